#pragma once
// Sorting the items of a list by the value comparison, with the insertion sort's result.
#include <span>
#include <vector>

#include "functions/ds_value.h"

namespace qv {

// Ascending keeps equal items in their order; descending puts equal items in the reverse
// of their order. Quadratic only where the comparison is not a strict weak ordering.
void SortValues(std::span<RValue> items, bool ascending, double precision);

// True when CompareValues orders these values as a strict weak ordering: no two distinct
// reals lie within the tolerance, and none is infinite or NaN.
bool ComparisonIsStrictWeak(const std::vector<const RValue*>& values, double precision);

}  // namespace qv
