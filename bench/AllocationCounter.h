#pragma once
// Counts the C++ allocations a benchmark's own thread makes while asked to, for the budgets
// that demand none in a frame where nothing changes. Include it in exactly one source of a
// benchmark program: it replaces the program's global allocation functions.
//
// FLINTVALE_BENCH_ALLOC_TRACE=N prints the call stack of the first N counted allocations to
// standard error (addresses; `addr2line -fCe PROGRAM` names them), to find where they are.

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

// GCC pairs the replaced operator new with std::free in the replaced deletes and, not seeing
// both are ours, calls it a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {

// Allocations of other threads (the logger, the audio mixer) are not part of a frame.
inline thread_local bool tCounting = false;
inline thread_local long tAllocations = 0;
inline long gTracesLeft = -1;
inline thread_local bool tTracing = false;

// Counts the allocations of the calling thread for as long as it lives.
class AllocationCount {
 public:
  AllocationCount() : before_(tAllocations) { tCounting = true; }
  ~AllocationCount() { tCounting = false; }
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  long count() const { return tAllocations - before_; }

 private:
  long before_;
};

inline void TraceAllocation() {
  if (gTracesLeft < 0) {
    const char* n = std::getenv("FLINTVALE_BENCH_ALLOC_TRACE");
    gTracesLeft = n ? std::atol(n) : 0;
  }
  if (gTracesLeft == 0 || tTracing) return;
  --gTracesLeft;
  tTracing = true;
  void* frames[32];
  const int depth = backtrace(frames, 32);
  static const char kSeparator[] = "--- allocation\n";
  (void)!write(2, kSeparator, sizeof kSeparator - 1);
  backtrace_symbols_fd(frames, depth, 2);
  tTracing = false;
}

inline void* CountedAlloc(std::size_t size) noexcept {
  if (tCounting) {
    ++tAllocations;
    TraceAllocation();
  }
  return std::malloc(size ? size : 1);
}

}  // namespace bench

void* operator new(std::size_t size) {
  if (void* p = bench::CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return bench::CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return bench::CountedAlloc(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
