// Live heap bytes, as malloc hands them out (its rounding included). A program that links
// zedra_bench_live_heap counts every allocation made between StartCountingHeap and
// StopCountingHeap, so that the timed runs pay nothing for it.
#pragma once

#include <cstddef>

namespace zedra::bench {

void StartCountingHeap();
void StopCountingHeap();
// The bytes allocated and not yet freed while counting was on.
size_t LiveHeapBytes();

}  // namespace zedra::bench
