// Headless cost of the real stages (Stage00, Stage01): from the load until the start sequence hands the
// stage to the player, the frame rate of the logic once it is interactive, and the scene load alone,
// cold (nothing parsed yet this run) and warm (the same scene loaded again).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "app/AppTypes.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/ContactSystem.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/WebRequestPump.h"

namespace {
constexpr float kStep = 1.0f / 60.0f;

struct Game {
  std::shared_ptr<mw::SilentAudioBackend> backend;
  std::unique_ptr<mw::AudioItemPlayer> player;
  Game() {
    mw::Log::SetStderrLevel(mw::LogLevel::Error);
    RegisterGameTypes();
    mw::Engine::Shutdown();
    mw::PrefsStore::Instance().Open(":memory:");
    backend = std::make_shared<mw::SilentAudioBackend>(mw::Time::time, "");
    mw::AudioBackend::SetCurrent(backend);
    player = std::make_unique<mw::AudioItemPlayer>(backend);
    player->LoadItems(std::string(MW_DATA_DIR) + "/audio/items.yaml");
    mw::AudioItemPlayer::SetCurrent(player.get());
    mw::SceneLoader::SetDataDir(MW_DATA_DIR);
    mw::SceneManager::SetBuilder(mw::SceneLoader::Builder());
    // the same per-frame services as the game: main-thread work, web requests (the packaged hint
    // files are read through them), audio
    mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "main-thread work",
                        [] { mw::MainThreadDispatcher::Instance().Drain(); });
    mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "web requests", [] { mw::WebRequestPump::Poll(); });
    mw::Engine::AddHook(mw::EnginePhase::AfterUpdate, "audio items",
                        [] { mw::AudioItemPlayer::Current()->Update(); });
    mw::PointerDispatcher::Install();
    mw::ContactSystem::Install();
  }
  ~Game() {
    mw::Engine::Shutdown();
    mw::AudioItemPlayer::SetCurrent(nullptr);
  }
  // True while the stage's start sequence still runs.
  static bool Starting() {
    for (const std::string& r : mw::RoutineScheduler::Dump())
      if (r.size() >= 6 && r.compare(r.size() - 6, 6, "/Start") == 0) return true;
    return false;
  }
};

double PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

// args: 0 = Stage00, 1 = Stage01
const char* StageName(const benchmark::State& state) {
  return state.range(0) == 0 ? "Stage00" : "Stage01";
}

void BM_StageStartToInteractive(benchmark::State& state) {
  Game game;
  long frames = 0;
  for (auto _ : state) {
    mw::SceneManager::LoadSceneNow(StageName(state));
    frames = 0;
    do {
      mw::Engine::Tick(kStep);
      ++frames;
    } while (Game::Starting() && frames < 6000);
  }
  state.SetLabel(StageName(state));
  state.counters["frames_to_interactive"] = static_cast<double>(frames);
  state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_StageStartToInteractive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StageFrames(benchmark::State& state) {
  Game game;
  mw::SceneManager::LoadSceneNow(StageName(state));
  for (int i = 0; i < 600 && Game::Starting(); ++i) mw::Engine::Tick(kStep);
  for (auto _ : state) mw::Engine::Tick(kStep);
  state.SetLabel(StageName(state));
  state.SetItemsProcessed(state.iterations());
  state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_StageFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The scene load alone, cold (nothing parsed yet this run) and warm (the same scene loaded again).
void BM_StageLoad(benchmark::State& state, bool cold) {
  Game game;
  mw::SceneManager::LoadSceneNow(StageName(state));
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      mw::SceneLoader::ForgetParsedFiles();
      state.ResumeTiming();
    }
    mw::SceneManager::LoadSceneNow(StageName(state));
  }
  state.SetLabel(StageName(state));
}
BENCHMARK_CAPTURE(BM_StageLoad, cold, true)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageLoad, warm, false)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace
