#pragma once
// The largest single allocation made through operator new while a probe lives: shows
// that a reader refused a hostile size before allocating for it.
#include <cstddef>

namespace qv::test {

class AllocationProbe {
 public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  size_t Largest() const;
};

}  // namespace qv::test
