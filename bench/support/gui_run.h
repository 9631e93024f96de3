// The main of the benchmark programs that show windows: Qt's offscreen platform unless the caller
// chose one, and the application started with the arguments that Google Benchmark leaves.
#pragma once

#include <cstdlib>

#include "bench/support/run.h"
#include "platform/ui/forms.h"

namespace zedra::bench {

// Started runs once the application has started, before the runs (figures printed first, say).
template <class Reporter, class Started>
int RunGuiBenchmarks(int argc, char** argv, Started started) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return RunBenchmarks<Reporter>(argc, argv, [&](int& remaining, char** args) {
    Application->Initialize(remaining, args);
    started();
  });
}

template <class Reporter>
int RunGuiBenchmarks(int argc, char** argv) {
  return RunGuiBenchmarks<Reporter>(argc, argv, [] {});
}

}  // namespace zedra::bench
