// The floor the game's window is measured against: SDL alone, opening the same portrait window with the
// same renderer the game picks (software into the window's framebuffer on a desktop with no GPU device,
// else accelerated; SDL_RENDER_DRIVER overrides), clearing it and presenting. It writes the game's
// frame-log line (MW_FRAME_LOG) per presented frame, so the benchmarks read both programs alike.
// Usage: morwick_bare_sdl [--quit-after N] [--rest]
//   --quit-after N  quit after N frames (default 1)
//   --rest          after the first frame wait for events only, as an idle window does, drawing again
//                   only when one comes (until SIGINT or SIGTERM)
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {
// The game's rule (platform/render/Window.cpp): no GPU device node, so GL would only be emulated.
bool NoGpu() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return false;
  }
  return !std::filesystem::exists("/dev/nvidiactl", ec);
}
}  // namespace

int main(int argc, char** argv) {
  long quit_after = 1;
  bool rest = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--quit-after") && i + 1 < argc)
      quit_after = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--rest"))
      rest = true;
    else {
      std::fprintf(stderr, "usage: %s [--quit-after N] [--rest]\n", argv[0]);
      return 2;
    }
  }
  FILE* log = nullptr;
  if (const char* path = std::getenv("MW_FRAME_LOG"); path && *path) log = std::fopen(path, "w");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* window = SDL_CreateWindow("Morwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 2;
  }
  bool software = !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && NoGpu();
  if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 2;
  }
  SDL_RenderSetLogicalSize(renderer, 1280, 1920);
  bool quit = false;
  for (long frame = 0; !quit && (rest || frame < quit_after); ++frame) {
    SDL_Event e;
    if (rest && frame > 0) {
      // (a timeout: a signal does not wake SDL_WaitEvent, and SIGINT is how the benchmarks quit it)
      if (!SDL_WaitEventTimeout(&e, 250)) continue;  // nothing came: nothing to draw
      if (e.type == SDL_QUIT) quit = true;
    }
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    Uint64 start = SDL_GetPerformanceCounter();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (log) {
      long long wall = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
      double ms = double(SDL_GetPerformanceCounter() - start) * 1000 / SDL_GetPerformanceFrequency();
      std::fprintf(log, "%ld %lld %.3f 0 0 0 %.3f 1\n", frame, wall, ms, ms);
      std::fflush(log);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  if (log) std::fclose(log);
  return 0;
}
