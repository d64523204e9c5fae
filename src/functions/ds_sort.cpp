#include "functions/ds_sort.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

namespace {

// Every swap moves an item past a neighbour it is out of order with (for ascending) or
// not out of order with (for descending).
void InsertionSort(std::span<RValue> items, bool ascending, double precision) {
  for (size_t i = 1; i < items.size(); ++i) {
    for (size_t j = i; j >= 1; --j) {
      bool out_of_order = CompareValues(items[j - 1], items[j], precision) > 0;
      if (out_of_order != ascending) break;
      swap(items[j - 1], items[j]);
    }
  }
}

}  // namespace

bool ComparisonIsStrictWeak(const std::vector<const RValue*>& values, double precision) {
  // A NaN tolerance makes even equal reals unequal.
  if (!(precision >= 0)) return false;
  std::vector<double> reals;
  for (const RValue* v : values) {
    if (!v->IsReal()) continue;
    if (!std::isfinite(v->Real())) return false;
    reals.push_back(v->Real());
  }
  std::sort(reals.begin(), reals.end());
  // Neighbours far enough apart keep every farther pair apart too, for the absolute and
  // for the relative tolerance.
  for (size_t i = 1; i < reals.size(); ++i) {
    if (reals[i - 1] != reals[i] && CompareReals(reals[i - 1], reals[i], precision) == 0) return false;
  }
  return true;
}

void SortValues(std::span<RValue> items, bool ascending, double precision) {
  std::vector<const RValue*> values;
  values.reserve(items.size());
  for (const RValue& item : items) values.push_back(&item);
  if (!ComparisonIsStrictWeak(values, precision)) {
    InsertionSort(items, ascending, precision);
    return;
  }
  if (ascending) {
    std::stable_sort(items.begin(), items.end(),
                     [&](const RValue& a, const RValue& b) { return CompareValues(a, b, precision) < 0; });
  } else {
    std::reverse(items.begin(), items.end());
    std::stable_sort(items.begin(), items.end(),
                     [&](const RValue& a, const RValue& b) { return CompareValues(a, b, precision) > 0; });
  }
}

}  // namespace qv
