// One benchmark binary for every scene benchmark.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
