#include "bench/support/live_heap.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
bool g_counting = false;
size_t g_liveBytes = 0;
}  // namespace

namespace zedra::bench {

void StartCountingHeap() { g_counting = true; }
void StopCountingHeap() { g_counting = false; }
size_t LiveHeapBytes() { return g_liveBytes; }

}  // namespace zedra::bench

// GCC takes the replaced pair below, inlined, for a mismatch of new and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  void* p = std::malloc(size != 0 ? size : 1);
  if (p == nullptr) throw std::bad_alloc();
  if (g_counting) g_liveBytes += malloc_usable_size(p);
  return p;
}
void operator delete(void* p) noexcept {
  if (g_counting && p != nullptr) g_liveBytes -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }
