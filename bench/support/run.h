// The main of every benchmark program: Google Benchmark's flags, then the runs, reported by Reporter,
// which prints the program's ratio table after the usual one.
#pragma once

#include <benchmark/benchmark.h>

namespace zedra::bench {

// Prepare runs once the flags are read and taken out of argv (an application to create, say).
template <class Reporter, class Prepare>
int RunBenchmarks(int argc, char** argv, Prepare prepare) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  prepare(argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

template <class Reporter>
int RunBenchmarks(int argc, char** argv) {
  return RunBenchmarks<Reporter>(argc, argv, [](int, char**) {});
}

}  // namespace zedra::bench
