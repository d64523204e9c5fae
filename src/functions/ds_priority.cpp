/*
 * Keeps values and priorities in parallel vectors by position, and mirrors them in a std::set of
 * (priority, position) nodes ordered exactly. Beside the set it counts neighbouring distinct
 * priorities that compare equal under the tolerance, and priorities that are not finite. The least
 * or greatest position comes from the set only while both counts are zero; otherwise a linear Scan
 * runs. Every write to priorities_ sits between IndexErase of the old node and IndexInsert of the
 * new one.
 */
#include "functions/ds_priority.h"

#include <climits>
#include <cmath>
#include <iterator>
#include <utility>

namespace qv {

namespace {

bool NonFinite(const RValue& v) { return v.IsReal() && !std::isfinite(v.Real()); }

}  // namespace

int DsPriority::CloseAround(Index::const_iterator a, Index::const_iterator b) const {
  // Returned as 0 or 1 so callers can add it straight to close_pairs_.
  return CompareValues(a->priority, b->priority, counted_precision_) == 0 ? 1 : 0;
}

// Only a priority new to the index changes which distinct priorities are neighbours.
void DsPriority::IndexInsert(int32_t pos) {
  const RValue& priority = priorities_[static_cast<size_t>(pos)];
  auto it = index_.insert(Node{priority, pos}).first;
  auto prev = it == index_.begin() ? index_.end() : std::prev(it);
  auto next = std::next(it);
  bool has_prev = prev != index_.end(), has_next = next != index_.end();
  // A priority already present as an exact neighbour leaves the distinct sequence unchanged.
  // Otherwise, with neighbours 1 and 2, inserting 1.5 replaces the pair (1,2) with (1,1.5) and
  // (1.5,2).
  if (!(has_prev && ExactlyEqual(prev->priority, priority)) && !(has_next && ExactlyEqual(next->priority, priority))) {
    if (has_prev && has_next) close_pairs_ -= CloseAround(prev, next);
    if (has_prev) close_pairs_ += CloseAround(prev, it);
    if (has_next) close_pairs_ += CloseAround(it, next);
  }
  non_finite_ += NonFinite(priority);
}

void DsPriority::IndexErase(int32_t pos) {
  // Must run while priorities_[pos] still holds the indexed priority, since find looks the node up
  // by it.
  const RValue& priority = priorities_[static_cast<size_t>(pos)];
  auto it = index_.find(Node{priority, pos});
  auto prev = it == index_.begin() ? index_.end() : std::prev(it);
  auto next = std::next(it);
  bool has_prev = prev != index_.end(), has_next = next != index_.end();
  if (!(has_prev && ExactlyEqual(prev->priority, priority)) && !(has_next && ExactlyEqual(next->priority, priority))) {
    if (has_prev) close_pairs_ -= CloseAround(prev, it);
    if (has_next) close_pairs_ -= CloseAround(it, next);
    if (has_prev && has_next) close_pairs_ += CloseAround(prev, next);
  }
  non_finite_ -= NonFinite(priority);
  index_.erase(it);
}

void DsPriority::RebuildIndex() {
  index_.clear();
  close_pairs_ = 0;
  non_finite_ = 0;
  for (int32_t pos = 0; pos < Count(); ++pos) IndexInsert(pos);
}

bool DsPriority::IndexAnswers(double precision) {
  // A negative or NaN precision never uses the set. A new precision recounts the pairs over
  // distinct neighbours only.
  if (!(precision >= 0)) return false;
  if (precision != counted_precision_) {
    counted_precision_ = precision;
    close_pairs_ = 0;
    for (auto it = index_.begin(); it != index_.end(); ++it) {
      auto next = std::next(it);
      if (next != index_.end() && !ExactlyEqual(it->priority, next->priority)) close_pairs_ += CloseAround(it, next);
    }
  }
  return close_pairs_ == 0 && non_finite_ == 0;
}

int32_t DsPriority::Scan(double precision, int sign) const {
  // Only a strictly better priority replaces best, so ties keep the first position; sign -1 seeks
  // the least.
  int32_t best = 0;
  for (int32_t i = 1; i < Count(); ++i) {
    if (CompareValues(priorities_[static_cast<size_t>(i)], priorities_[static_cast<size_t>(best)], precision) * sign > 0)
      best = i;
  }
  return best;
}

void DsPriority::Add(const RValue& value, const RValue& priority) {
  values_.emplace_back(value);
  priorities_.emplace_back(priority);
  IndexInsert(Count() - 1);
}

int32_t DsPriority::FindValue(const RValue& value, double precision) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (CompareValues(values_[static_cast<size_t>(i)], value, precision) == 0) return i;
  }
  return -1;
}

void DsPriority::ChangePriority(int32_t pos, const RValue& priority) {
  IndexErase(pos);
  priorities_[static_cast<size_t>(pos)] = priority;
  IndexInsert(pos);
}

void DsPriority::Remove(int32_t pos) {
  // The last entry's node records the position last, so it is erased before the move and
  // reinserted under pos. For example, removing 1 of 5 erases nodes 1 and 4, moves entry 4 into 1,
  // and indexes it as 1.
  auto last = static_cast<int32_t>(Count() - 1);
  IndexErase(pos);
  if (pos != last) {
    IndexErase(last);
    values_[static_cast<size_t>(pos)] = std::move(values_.back());
    priorities_[static_cast<size_t>(pos)] = std::move(priorities_.back());
  }
  values_.pop_back();
  priorities_.pop_back();
  if (pos != last) IndexInsert(pos);
}

int32_t DsPriority::MinPosition(double precision) {
  if (Count() == 0) return -1;
  // NodeLess breaks ties by position, so begin() is the least priority's first position.
  if (IndexAnswers(precision)) return index_.begin()->pos;
  return Scan(precision, -1);
}

int32_t DsPriority::MaxPosition(double precision) {
  if (Count() == 0) return -1;
  if (!IndexAnswers(precision)) return Scan(precision, 1);
  // The greatest priority's first position.
  return index_.lower_bound(Node{std::prev(index_.end())->priority, INT32_MIN})->pos;
}

void DsPriority::Clear() {
  values_.clear();
  priorities_.clear();
  // shrink_to_fit gives back capacity; RebuildIndex then zeroes both counts.
  values_.shrink_to_fit();
  priorities_.shrink_to_fit();
  RebuildIndex();
}

void DsPriority::Assign(std::vector<RValue> values, std::vector<RValue> priorities) {
  values_ = std::move(values);
  priorities_ = std::move(priorities);
  RebuildIndex();
}

}  // namespace qv
