#pragma once
// The stored framing of a resource array: version, slot count, then one compressed
// block per slot holding "exists" and, for an existing slot, its name and record.
#include <memory>
#include <string>

#include "base/cstream.h"
#include "resources/read_checks.h"
#include "resources/resource_array.h"

namespace qv {

// `read_record(CStream&, T&) -> bool`. The array is replaced. A wrong version or a
// failing record returns false; damaged framing throws StreamError. Arrays whose
// slots carry no name (the triggers) pass with_names = false.
template <class T, class ReadRecord>
bool ReadResourceArray(CStream& s, int32_t version, ResourceArray<T>& array, ReadRecord&& read_record,
                       bool with_names = true) {
  array.Clear();
  if (s.ReadInteger() != version) return false;
  const int32_t count = ReadCount(s, 4);
  for (int32_t i = 0; i < count; ++i) {
    CStream block = s.ReadCompressed();
    if (!block.ReadBoolean()) {
      array.Add(std::string(), nullptr);
      continue;
    }
    std::string name = with_names ? block.ReadString() : std::string();
    auto item = std::make_unique<T>();
    if (!read_record(block, *item)) return false;
    array.Add(std::move(name), std::move(item));
  }
  return true;
}

// `write_record(CStream&, const T&)`.
template <class T, class WriteRecord>
void WriteResourceArray(CStream& s, int32_t version, const ResourceArray<T>& array, WriteRecord&& write_record,
                        bool with_names = true) {
  s.WriteInteger(version);
  s.WriteInteger(array.Count());
  for (int32_t i = 0; i < array.Count(); ++i) {
    CStream block;
    const T* item = array.Get(i);
    block.WriteBoolean(item != nullptr);
    if (item) {
      if (with_names) block.WriteString(array.Name(i));
      write_record(block, *item);
    }
    s.WriteCompressed(block);
  }
}

}  // namespace qv
