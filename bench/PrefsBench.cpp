// Latency of one preference write as the frame thread sees it, on a real file: MW_BENCH_DIR (default
// the build folder, which is on the project's disk; a tmpfs would hide the disk wait). Reports the
// median, the 99th percentile and the worst write.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"

namespace {
void BM_PrefsWrite(benchmark::State& state) {
  mw::Log::SetStderrLevel(mw::LogLevel::Error);
  const char* dir = std::getenv("MW_BENCH_DIR");
  std::filesystem::path path = std::filesystem::path(dir ? dir : MW_BENCH_DIR) / "prefs-bench.sqlite3";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  mw::PrefsStore store;
  store.Open(path.string());
  std::vector<double> us;
  int i = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    store.SetInt("bench_key_" + std::to_string(i % 16), i);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    ++i;
  }
  store.Close();
  std::sort(us.begin(), us.end());
  auto at = [&](double q) { return us.empty() ? 0.0 : us[std::min(us.size() - 1, size_t(q * us.size()))]; };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = us.empty() ? 0.0 : us.back();
}
BENCHMARK(BM_PrefsWrite)->Iterations(5000)->Unit(benchmark::kMicrosecond);
}  // namespace
