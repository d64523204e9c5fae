// Replaces the global operator new of this test program with one that notes sizes
// while a probe is alive and otherwise only forwards to malloc.
#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> watching{false};
std::atomic<size_t> largest{0};

}  // namespace

void* operator new(std::size_t size) {
  if (watching.load(std::memory_order_relaxed)) {
    size_t seen = largest.load();
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace qv::test {

AllocationProbe::AllocationProbe() {
  largest = 0;
  watching = true;
}
AllocationProbe::~AllocationProbe() { watching = false; }
size_t AllocationProbe::Largest() const { return largest.load(); }

}  // namespace qv::test
