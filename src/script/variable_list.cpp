/*
 * Lookup, growth and stream form of a variable list. The hinted IndexOf checks a caller-held
 * position before a full scan and updates it on a hit; reads go through ElementOf, while writes go
 * through ElementSlow, which appends a missing variable. Every change to items_ is followed by
 * Moved(), so the cached pointer and byte length match the vector.
 */
#include "script/variable_list.h"

#include "base/cstream.h"

namespace qv {

// Scans from the last variable back; ids are unique because variables are only added when absent,
// so the direction changes speed, not the result.
int32_t CVariableList::IndexOf(int32_t id) const {
  for (size_t i = items_.size(); i-- > 0;) {
    if (items_[i].id == id) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t CVariableList::IndexOf(int32_t id, int32_t& hint) const {
  // Ids are unique in a list, so a matching id at the hinted place is the variable.
  if (static_cast<uint32_t>(hint) < items_.size() && items_[static_cast<size_t>(hint)].id == id) return hint;
  int32_t found = IndexOf(id);
  // A miss leaves the hint unchanged.
  if (found >= 0) hint = found;
  return found;
}

const RValue* CVariableList::Find(int32_t id, int32_t index) const {
  int32_t i = IndexOf(id);
  return i < 0 ? nullptr : ElementOf(items_[static_cast<size_t>(i)], index);
}

const RValue* CVariableList::FindSlow(int32_t id, int32_t index, int32_t& hint) const {
  int32_t i = IndexOf(id, hint);
  return i < 0 ? nullptr : ElementOf(items_[static_cast<size_t>(i)], index);
}

bool CVariableList::Get(int32_t id, int32_t index, RValue& out) const {
  const RValue* v = Find(id, index);
  if (!v) return false;
  out = *v;
  return true;
}

RValue& CVariableList::Element(int32_t id, int32_t index) {
  int32_t hint = -1;
  return Element(id, index, hint);
}

RValue& CVariableList::ElementSlow(int32_t id, int32_t index, int32_t& hint) {
  int32_t i = IndexOf(id, hint);
  // An absent variable is appended with an empty value and no rows, and the hint gets its new
  // index; Moved() comes before any hinted access because push_back may have moved every variable.
  if (i < 0) {
    hint = static_cast<int32_t>(items_.size());
    items_.push_back(RVariable{id, RValue(), {}});
    Moved();
    return GrowTo(items_.back(), index);
  }
  return GrowTo(items_[static_cast<size_t>(i)], index);
}

void CVariableList::Declare(int32_t id) {
  if (IndexOf(id) >= 0) return;
  items_.push_back(RVariable{id, RValue(), {}});
  Moved();
}

// All three fields are written whatever the kind; ReadValue reads all three back and keeps the one
// the kind selects.
void WriteValue(CStream& s, const RValue& v) {
  s.WriteInteger(v.Kind());
  s.WriteReal(v.Real());
  s.WriteString(v.Str());
}

RValue ReadValue(CStream& s) {
  int32_t kind = s.ReadInteger();
  double real = s.ReadReal();
  std::string text = s.ReadString();
  if (kind == RValue::kReal) return RValue(real);
  if (kind == RValue::kString) return RValue::String(text);
  throw StreamError("unknown value kind");
}

namespace {

// Smallest stream sizes of the records, so that a count can be checked before allocating.
constexpr size_t kMinValueBytes = 4 + 8 + 4;
constexpr size_t kMinVariableBytes = 4 + kMinValueBytes + 4;

// Refuses a negative count or one whose records could not fit in the bytes left: with 100 bytes
// remaining and 24 per variable, at most 4 variables are accepted.
size_t ReadCount(CStream& s, size_t min_bytes_each) {
  int32_t n = s.ReadInteger();
  if (n < 0 || static_cast<size_t>(n) > s.Remaining() / min_bytes_each) throw StreamError("bad count in variable list");
  return static_cast<size_t>(n);
}

size_t ReadBoundedCount(CStream& s, size_t min_bytes_each) {
  size_t n = ReadCount(s, min_bytes_each);
  if (n > size_t(kArrayRowLength)) throw StreamError("array larger than any subscript reaches");
  return n;
}

}  // namespace

void CVariableList::SaveToStream(CStream& s) const {
  s.WriteInteger(kStreamVersion);
  s.WriteInteger(static_cast<int32_t>(items_.size()));
  for (const RVariable& v : items_) {
    s.WriteInteger(v.id);
    WriteValue(s, v.value);
    s.WriteInteger(static_cast<int32_t>(v.rows.RowCount()));
    for (size_t r = 0; r < v.rows.RowCount(); ++r) {
      const size_t length = v.rows.RowLength(r);
      s.WriteInteger(static_cast<int32_t>(length));
      const RValue* cells = v.rows.Row(r);
      for (size_t i = 0; i < length; ++i) WriteValue(s, cells[i]);
    }
  }
}

void CVariableList::LoadFromStream(CStream& s) {
  // The list is emptied first and the new items are built aside, so a StreamError thrown midway
  // leaves the list empty rather than half-loaded.
  Clear();
  if (s.ReadInteger() != kStreamVersion) return;
  std::vector<RVariable> items(ReadCount(s, kMinVariableBytes));
  for (RVariable& v : items) {
    v.id = s.ReadInteger();
    v.value = ReadValue(s);
    // No subscript reaches past 32000 rows or columns: more is damage, not data.
    const size_t rows = ReadBoundedCount(s, 4);
    for (size_t r = 0; r < rows; ++r) {
      const size_t length = ReadBoundedCount(s, kMinValueBytes);
      RValue* cells = v.rows.AppendRow(length);
      for (size_t i = 0; i < length; ++i) cells[i] = ReadValue(s);
    }
  }
  items_ = std::move(items);
  Moved();
}

}  // namespace qv
