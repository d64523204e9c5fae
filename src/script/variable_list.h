#pragma once
// Variables by numeric id, each a plain value with an optional two-dimensional array.
// Used for instance variables, the globals and the temporaries of one execution.
#include <cstdint>
#include <utility>
#include <vector>

#include "script/element_rows.h"
#include "script/rvalue.h"

namespace qv {

class CStream;

// Combined array index: row * 32000 + column; 0 is the plain value.
constexpr int32_t kArrayRowLength = 32000;

struct RVariable {
  int32_t id = 0;
  RValue value;  // also element 0
  ElementRows rows;
};

// A list's variables where they stand, for several hinted finds in a row that add no
// variable: the list's ends are loaded once for all of them.
struct HintedVariables {
  RVariable* items;
  size_t bytes;  // the list's length in bytes, which spares dividing it
  // The variable at the hinted place when the hint is right, else nullptr. A negative
  // hint is beyond any length as unsigned.
  [[gnu::always_inline]] RVariable* At(int32_t id, int32_t hint) const {
    const size_t offset = size_t{static_cast<uint32_t>(hint)} * sizeof(RVariable);
    if (offset >= bytes) return nullptr;
    RVariable* v = reinterpret_cast<RVariable*>(reinterpret_cast<char*>(items) + offset);
    if (v->id == id) [[likely]]
      return v;
    return nullptr;
  }
};

class CVariableList {
 public:
  static constexpr int32_t kStreamVersion = 440;

  CVariableList() = default;
  CVariableList(const CVariableList& other) : items_(other.items_) { Moved(); }
  CVariableList(CVariableList&& other) noexcept : items_(std::move(other.items_)) {
    Moved();
    other.Moved();
  }
  CVariableList& operator=(const CVariableList& other) {
    Assign(other);
    return *this;
  }
  CVariableList& operator=(CVariableList&& other) noexcept {
    items_ = std::move(other.items_);
    Moved();
    other.Moved();
    return *this;
  }

  void Clear() {
    items_.clear();
    Moved();
  }
  // Deep copy of another list (strings are immutable and shared).
  void Assign(const CVariableList& other) {
    items_ = other.items_;
    Moved();
  }

  // The element, or nullptr when the variable or element does not exist.
  const RValue* Find(int32_t id, int32_t index) const;
  // Same, using and updating a caller-held position hint (a per-site cache).
  const RValue* Find(int32_t id, int32_t index, int32_t& hint) const {
    if (static_cast<uint32_t>(hint) < items_.size() && items_[static_cast<size_t>(hint)].id == id) {
      return index == 0 ? &items_[static_cast<size_t>(hint)].value : ElementOf(items_[static_cast<size_t>(hint)], index);
    }
    return FindSlow(id, index, hint);
  }
  // The same by row and column.
  const RValue* FindAt(int32_t id, int32_t row, int32_t column, int32_t& hint) const {
    if (static_cast<uint32_t>(hint) < items_.size() && items_[static_cast<size_t>(hint)].id == id) {
      return ElementAt(items_[static_cast<size_t>(hint)], row, column);
    }
    return FindSlow(id, row * kArrayRowLength + column, hint);
  }
  // The plain value at the hinted place when the hint is right, else nullptr without a
  // search: the inline part of a read whose search stays out of line.
  const RValue* AtHint(int32_t id, int32_t hint) const {
    const RVariable* v = VariableAtHint(id, hint);
    return v ? &v->value : nullptr;
  }
  RValue* AtHint(int32_t id, int32_t hint) {
    return const_cast<RValue*>(static_cast<const CVariableList*>(this)->AtHint(id, hint));
  }
  // The variable itself at the hinted place when the hint is right, else nullptr
  // without a search; it stays where it is until a variable is added to the list.
  const RVariable* VariableAtHint(int32_t id, int32_t hint) const { return Hinted().At(id, hint); }
  RVariable* VariableAtHint(int32_t id, int32_t hint) {
    return const_cast<RVariable*>(static_cast<const CVariableList*>(this)->VariableAtHint(id, hint));
  }
  // Only valid until a variable is added to the list.
  HintedVariables Hinted() const { return hinted_; }
  // The same kept up to date, where it stands as long as the list does.
  const HintedVariables& HintedInPlace() const { return hinted_; }
  bool Get(int32_t id, int32_t index, RValue& out) const;
  void Set(int32_t id, int32_t index, const RValue& value) { Element(id, index) = value; }
  // The element, created (with the array grown) when absent; for writes.
  RValue& Element(int32_t id, int32_t index);
  RValue& Element(int32_t id, int32_t index, int32_t& hint) {
    if (static_cast<uint32_t>(hint) < items_.size() && items_[static_cast<size_t>(hint)].id == id) {
      RVariable& v = items_[static_cast<size_t>(hint)];
      return index == 0 ? v.value : GrowTo(v, index);
    }
    return ElementSlow(id, index, hint);
  }
  RValue& ElementAt(int32_t id, int32_t row, int32_t column, int32_t& hint) {
    if (static_cast<uint32_t>(hint) < items_.size() && items_[static_cast<size_t>(hint)].id == id) {
      return GrowAt(items_[static_cast<size_t>(hint)], row, column);
    }
    return ElementSlow(id, row * kArrayRowLength + column, hint);
  }
  // FindAt where the hint holds, without a call: false when it does not.
  [[gnu::always_inline]] bool FindAtHinted(int32_t id, int32_t row, int32_t column, int32_t hint,
                                           const RValue*& out) const {
    const RVariable* v = VariableAtHint(id, hint);
    if (!v) return false;
    out = ElementAt(*v, row, column);
    return true;
  }
  // The element where the hint holds and the array already reaches it, without a
  // call; nullptr where ElementAt must decide (it may grow the array).
  [[gnu::always_inline]] RValue* ReachedAtHint(int32_t id, int32_t row, int32_t column, int32_t hint) {
    const RValue* found = nullptr;
    return FindAtHinted(id, row, column, hint, found) ? const_cast<RValue*>(found) : nullptr;
  }
  void Declare(int32_t id);

  size_t Count() const { return items_.size(); }
  // Asks for the first variables' line ahead of their use.
  void Prefetch() const { __builtin_prefetch(items_.data()); }
  const RVariable& At(size_t i) const { return items_[i]; }

  void SaveToStream(CStream& s) const;
  // Replaces the content; a version other than 440 leaves the list empty and the
  // rest unread. Throws StreamError on truncated or impossible counts.
  void LoadFromStream(CStream& s);

  // An element of one variable, or nullptr when the array does not reach it.
  static const RValue* ElementOf(const RVariable& v, int32_t index) {
    return ElementAt(v, index / kArrayRowLength, index % kArrayRowLength);
  }
  [[gnu::always_inline]] static const RValue* ElementAt(const RVariable& v, int32_t row, int32_t column) {
    if ((row | column) == 0) return &v.value;
    return v.rows.Find(static_cast<size_t>(row), static_cast<size_t>(column));
  }
  // The element, with the array grown to reach it.
  static RValue& GrowTo(RVariable& v, int32_t index) {
    return GrowAt(v, index / kArrayRowLength, index % kArrayRowLength);
  }
  static RValue& GrowAt(RVariable& v, int32_t row, int32_t column) {
    if ((row | column) == 0) return v.value;
    return v.rows.Reach(static_cast<size_t>(row), static_cast<size_t>(column));
  }

 private:
  int32_t IndexOf(int32_t id) const;
  int32_t IndexOf(int32_t id, int32_t& hint) const;
  const RValue* FindSlow(int32_t id, int32_t index, int32_t& hint) const;
  RValue& ElementSlow(int32_t id, int32_t index, int32_t& hint);

  // After anything that may move the variables or change their count.
  void Moved() { hinted_ = {items_.data(), items_.size() * sizeof(RVariable)}; }

  // Where the variables stand and their length in bytes, kept with every change so that
  // a hinted find loads them without working them out. First: an instance names its list
  // by where this stands, and a prefetch of the list brings it.
  HintedVariables hinted_{nullptr, 0};
  std::vector<RVariable> items_;

  friend class ScriptInstance;
};

void WriteValue(CStream& s, const RValue& v);
RValue ReadValue(CStream& s);

}  // namespace qv
