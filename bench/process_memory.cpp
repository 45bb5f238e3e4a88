#include "bench/process_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

namespace {

std::atomic<uint64_t> g_allocations = 0;

}  // namespace

// Takes the C library's place for every library in the process. `new` ends up here too.
extern "C" void* __libc_malloc(size_t size);
extern "C" [[gnu::visibility("default")]] void* malloc(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}

namespace da100 {

uint64_t AllocationsSoFar() { return g_allocations; }

double ResidentMebibytes() {
  malloc_trim(0);
  double pages = 0;
  double residentPages = 0;
  std::ifstream("/proc/self/statm") >> pages >> residentPages;
  return residentPages * sysconf(_SC_PAGESIZE) / (1 << 20);
}

}  // namespace da100
