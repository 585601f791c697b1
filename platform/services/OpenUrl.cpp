#include "platform/services/OpenUrl.h"

#include <SDL.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
extern char** environ;
#define MW_OPEN_WITH_XDG_OPEN 1
#endif

namespace mw {
namespace {
struct OpenUrlState {
  std::mutex mutex;
  bool headless = false;
  bool headless_fails = false;
  std::vector<std::string> opened;
};
// Never freed, so calls made during static destruction at exit still find a live mutex.
OpenUrlState& State() {
  static OpenUrlState* state = new OpenUrlState();
  return *state;
}

// Empty when the URL is acceptable, else why not.
std::string Refusal(const std::string& url) {
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return "control character in URL";
  const size_t colon = url.find(':');
  if (colon == std::string::npos) return "no scheme";
  std::string scheme;
  for (size_t i = 0; i < colon; ++i)
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  const std::string rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.size() <= 2 || rest.compare(0, 2, "//") != 0) return "no host";
    return {};
  }
  if (scheme == "mailto") return rest.empty() ? "no address" : "";
  return "scheme \"" + scheme + "\" is not allowed (only http, https and mailto)";
}
// A link that was handed on but could not be opened: logged, and the caller told, on the main thread.
void ReportFailure(const std::string& url, const std::string& why, std::function<void()> on_failure) {
  MainThreadDispatcher::Instance().Post([url, why, on_failure = std::move(on_failure)] {
    Log::Error("open url failed: " + url + ": " + why);
    if (on_failure) on_failure();
  });
}

#ifdef MW_OPEN_WITH_XDG_OPEN
// The desktop's opener, started as SDL starts it but watched: SDL only says whether xdg-open could be
// started, while its exit status says whether anything could open the link (3: no browser at all). A
// browser it starts may keep it waiting, so a thread of its own waits. Its own messages go nowhere; the
// log line says what happened.
bool OpenWithXdgOpen(const std::string& url, std::function<void()> on_failure, std::string* error) {
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const char* args[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &quiet, nullptr, const_cast<char**>(args), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) {
    *error = std::string("cannot start xdg-open: ") + std::strerror(spawned);
    return false;
  }
  std::thread([pid, url, on_failure = std::move(on_failure)]() mutable {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) return;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    const std::string why = WIFEXITED(status)
                                ? "xdg-open ended with status " + std::to_string(WEXITSTATUS(status))
                                : "xdg-open was stopped";
    ReportFailure(url, why, std::move(on_failure));
  }).detach();
  return true;
}
#endif

}  // namespace

bool OpenUrl::Open(const std::string& url, std::function<void()> on_failure) {
  const std::string refusal = Refusal(url);
  if (!refusal.empty()) {
    Log::Warning("open url refused: " + refusal + ": \"" + url + "\"");
    return false;
  }
  OpenUrlState& s = State();
  bool headless = false, headless_fails = false;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    headless = s.headless;
    headless_fails = s.headless_fails;
    if (headless) s.opened.push_back(url);
  }
  if (headless) {
    if (headless_fails) ReportFailure(url, "nothing here opens links", std::move(on_failure));
  } else {
    std::string error;
#ifdef MW_OPEN_WITH_XDG_OPEN
    const bool handed_on = OpenWithXdgOpen(url, std::move(on_failure), &error);
#else
    const bool handed_on = SDL_OpenURL(url.c_str()) == 0;
    if (!handed_on) error = SDL_GetError();
#endif
    if (!handed_on) {
      Log::Error("open url failed: " + url + ": " + error);
      return false;
    }
  }
  Log::Info("open url " + url);
  return true;
}

void OpenUrl::SetHeadlessFailure(bool fails) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().headless_fails = fails;
}

void OpenUrl::SetHeadless(bool headless) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().headless = headless;
}

bool OpenUrl::Headless() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().headless;
}

std::vector<std::string> OpenUrl::Opened() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().opened;
}

void OpenUrl::ClearOpened() {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().opened.clear();
}

}  // namespace mw
