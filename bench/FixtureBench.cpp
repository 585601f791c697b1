// Headless cost of the engine layer on the fixture scene: frames per second of the logic (one core),
// scene-file load time, and the peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "app/AppTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/input/ContactSystem.h"
#include "platform/input/PointerDispatcher.h"

namespace {
const std::string kFixture = std::string(MW_SOURCE_DIR) + "/tests/scenes/fixture.yaml";

// Run at the start of each benchmark, since an earlier one in the same process may have left
// engine state behind. The shutdown comes before the data directory, the builder and the input
// systems are set, so that these are put in place on a stopped engine.
void Setup() {
  mw::Log::SetStderrLevel(mw::LogLevel::Error);
  RegisterGameTypes();
  mw::Engine::Shutdown();
  mw::SceneLoader::SetDataDir(MW_DATA_DIR);
  mw::SceneManager::SetBuilder(mw::SceneLoader::Builder());
  mw::PointerDispatcher::Install();
  mw::ContactSystem::Install();
}

// Linux gives ru_maxrss in kilobytes, hence the division by 1024. The peak belongs to the whole
// process and never falls, so a later benchmark's figure includes what earlier ones used.
double PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

// The load stays outside the timed loop. One iteration is one tick of 1/60 s game time, so items
// per second reads as frames per second.
void BM_FixtureFrames(benchmark::State& state) {
  Setup();
  mw::SceneManager::LoadSceneNow(kFixture);
  for (auto _ : state) mw::Engine::Tick(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations());
  state.counters["peak_rss_mb"] = PeakRssMb();
  mw::Engine::Shutdown();
}
BENCHMARK(BM_FixtureFrames)->Unit(benchmark::kMicrosecond);

void BM_FixtureLoad(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    auto scene = mw::SceneLoader::LoadFile(kFixture);
    benchmark::DoNotOptimize(scene);
  }
  state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_FixtureLoad)->Unit(benchmark::kMillisecond);

// The first tick after the load is timed together with it, so work put off until the first frame
// counts too.
void BM_FixtureLoadAndStart(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    mw::SceneManager::LoadSceneNow(kFixture);
    mw::Engine::Tick(1.0f / 60.0f);
  }
  mw::Engine::Shutdown();
}
BENCHMARK(BM_FixtureLoadAndStart)->Unit(benchmark::kMillisecond);
}  // namespace
