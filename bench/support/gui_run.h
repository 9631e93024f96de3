// The main of the benchmark programs that show windows: Qt's offscreen platform unless the caller
// chose one, and the application started with the arguments that Google Benchmark leaves.
#pragma once

#include <cstdlib>

#include "bench/support/run.h"
#include "platform/ui/forms.h"

namespace zedra::bench {

template <class Reporter>
int RunGuiBenchmarks(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return RunBenchmarks<Reporter>(argc, argv,
                                 [](int& remaining, char** args) { Application->Initialize(remaining, args); });
}

}  // namespace zedra::bench
