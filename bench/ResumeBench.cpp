// What keeping the stage in progress costs the frame thread, on a real file (MW_BENCH_DIR, default the
// build folder): in the frame a stage comes to rest after a step, the recorder takes the stage's
// snapshot, keeps what differs from the stage as set up, and writes that record as one preference
// value. Reported for the whole step and for the store's write alone: median, 99th percentile, worst.
// Stage04 and Stage08, at their start with a few changes made (a record of about 5-8 KB, as in play).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppTypes.h"
#include "engine/GameEngine.h"
#include "engine/StageFingerprint.h"
#include "engine/StageProgress.h"
#include "engine/StageSnapshot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Label.h"

namespace {

struct Percentiles {
  std::vector<double> us;
  void Report(benchmark::State& state, const std::string& prefix) {
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us.empty() ? 0.0 : us[std::min(us.size() - 1, size_t(q * us.size()))]; };
    state.counters[prefix + "p50_us"] = at(0.5);
    state.counters[prefix + "p99_us"] = at(0.99);
    state.counters[prefix + "max_us"] = us.empty() ? 0.0 : us.back();
  }
};

void BM_StageProgressRecord(benchmark::State& state) {
  mw::Log::SetStderrLevel(mw::LogLevel::Error);
  RegisterGameTypes();
  mw::Engine::Shutdown();
  mw::SceneLoader::SetDataDir(MW_DATA_DIR);
  mw::SceneManager::SetBuilder(mw::SceneLoader::Builder());
  const char* dir = std::getenv("MW_BENCH_DIR");
  const std::filesystem::path path = std::filesystem::path(dir ? dir : MW_BENCH_DIR) / "resume-bench.sqlite3";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  mw::PrefsStore::Instance().Open(path.string());

  const int stage = static_cast<int>(state.range(0));
  mw::Scene* scene = mw::SceneManager::LoadSceneNow("Stage0" + std::to_string(stage));
  mw::Engine::Tick(1.0f / 60);  // the managers set up: the base of the record
  const StageSnapshot::List base = StageSnapshot::CaptureList(*scene);
  // a stage some way in: objects moved and switched, the story log grown
  std::vector<mw::GameObject*> some;
  for (auto& root : scene->roots())
    for (auto& child : root->children()) some.push_back(child.get());
  for (auto& root : scene->roots())
    if (auto* log = root->GetComponentInChildren<mw::Label>(true)) {
      log->text = std::string(5000, 'x');  // as the story log's text grows to a few thousand characters
      break;
    }

  Percentiles step, write;
  int i = 0;
  for (auto _ : state) {
    some[static_cast<size_t>(i) % some.size()]->localPosition.x += 1;  // each record differs from the last
    ++i;
    const auto t0 = std::chrono::steady_clock::now();
    StageProgress::Record record;
    record.stage_num = stage;
    record.fingerprint = StageFingerprint::Of(stage);
    record.changes = StageSnapshot::Changes(base, StageSnapshot::CaptureList(*scene));
    const std::string text = StageProgress::Write(record);
    const auto t1 = std::chrono::steady_clock::now();
    mw::PrefsStore::Instance().SetString(StageProgress::kKey, text);
    const auto t2 = std::chrono::steady_clock::now();
    step.us.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
    write.us.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    state.counters["record_bytes"] = static_cast<double>(text.size());
  }
  step.Report(state, "step_");
  write.Report(state, "write_");
  mw::PrefsStore::Instance().Close();
  mw::Engine::Shutdown();
  GameEngine::stage_num = -1;
}
BENCHMARK(BM_StageProgressRecord)->Arg(4)->Arg(8)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
