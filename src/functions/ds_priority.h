#pragma once
// A priority queue: entries in storage order, the least or greatest priority found as
// a scan from the first position would find it. An ordered index answers that scan
// quickly while the priorities are ordered consistently (no two distinct reals within
// the tolerance, none infinite); otherwise the scan runs.
#include <cstdint>
#include <set>
#include <vector>

#include "functions/ds_value.h"

namespace qv {

class DsPriority {
 public:
  int32_t Count() const { return static_cast<int32_t>(values_.size()); }
  const RValue& ValueAt(int32_t pos) const { return values_[static_cast<size_t>(pos)]; }
  const RValue& PriorityAt(int32_t pos) const { return priorities_[static_cast<size_t>(pos)]; }

  void Add(const RValue& value, const RValue& priority);
  // The first position whose value equals the value, or -1.
  int32_t FindValue(const RValue& value, double precision) const;
  void ChangePriority(int32_t pos, const RValue& priority);
  // The last entry moves into the removed one's place.
  void Remove(int32_t pos);
  // The first position of least (greatest) priority; -1 when empty.
  int32_t MinPosition(double precision);
  int32_t MaxPosition(double precision);

  void Clear();
  void Assign(std::vector<RValue> values, std::vector<RValue> priorities);

 private:
  struct Node {
    RValue priority;
    int32_t pos;
  };
  struct NodeLess {
    bool operator()(const Node& a, const Node& b) const {
      if (ExactlyLess(a.priority, b.priority)) return true;
      if (ExactlyLess(b.priority, a.priority)) return false;
      return a.pos < b.pos;
    }
  };
  using Index = std::set<Node, NodeLess>;

  void IndexInsert(int32_t pos);
  void IndexErase(int32_t pos);
  // Whether two neighbouring distinct priorities of the index compare equal.
  int CloseAround(Index::const_iterator a, Index::const_iterator b) const;
  bool IndexAnswers(double precision);
  int32_t Scan(double precision, int sign) const;
  void RebuildIndex();

  std::vector<RValue> values_;
  std::vector<RValue> priorities_;
  Index index_;
  // Neighbouring distinct priorities within the tolerance, counted at counted_precision_.
  int64_t close_pairs_ = 0;
  int64_t non_finite_ = 0;
  double counted_precision_ = 1e-8;
};

}  // namespace qv
