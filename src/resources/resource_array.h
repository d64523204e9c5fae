#pragma once
// Slots of one resource kind, indexed from 0, with a name beside each slot. A slot may
// be empty (deleted in the editor, or never used); empty slots keep their index.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

inline const std::string& UndefinedResourceName() {
  static const std::string name = "<undefined>";
  return name;
}

template <class T>
class ResourceArray {
 public:
  int32_t Count() const { return int32_t(slots_.size()); }

  T* Get(int32_t index) { return InRange(index) ? slots_[size_t(index)].get() : nullptr; }
  const T* Get(int32_t index) const { return InRange(index) ? slots_[size_t(index)].get() : nullptr; }
  bool Exists(int32_t index) const { return Get(index) != nullptr; }

  // "<undefined>" for an empty slot and for any index outside the array.
  const std::string& Name(int32_t index) const {
    return Exists(index) ? names_[size_t(index)] : UndefinedResourceName();
  }

  // Appends a slot and returns its index; a null item makes an empty, unnamed slot.
  int32_t Add(std::string name, std::unique_ptr<T> item) {
    if (!item) name.clear();
    slots_.push_back(std::move(item));
    names_.push_back(std::move(name));
    return Count() - 1;
  }

  // A resource made at run time: named by the prefix and its index ("__newsprite2").
  int32_t AddNew(std::string_view prefix, std::unique_ptr<T> item) {
    return Add(std::string(prefix) + std::to_string(Count()), std::move(item));
  }

  // Empties the slot and its name, handing over what it held (nullptr when it was empty).
  std::unique_ptr<T> Take(int32_t index) {
    if (!InRange(index)) return nullptr;
    names_[size_t(index)].clear();
    return std::move(slots_[size_t(index)]);
  }

  // Puts `item` into a slot inside the array, keeping the slot's name; hands back what
  // the slot held. Nothing changes (and `item` comes back) outside the array.
  std::unique_ptr<T> Replace(int32_t index, std::unique_ptr<T> item) {
    if (!InRange(index)) return item;
    std::swap(slots_[size_t(index)], item);
    return item;
  }

  // Empties the slot and its name, freeing what it held; the index stays taken.
  void Remove(int32_t index) { Take(index); }

  // Index of the first existing slot with this exact name, -1 when none.
  int32_t Find(std::string_view name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i] && names_[i] == name) return int32_t(i);
    return -1;
  }

  void Clear() {
    slots_.clear();
    names_.clear();
  }

 private:
  bool InRange(int32_t index) const { return index >= 0 && size_t(index) < slots_.size(); }

  std::vector<std::unique_ptr<T>> slots_;
  std::vector<std::string> names_;
};

}  // namespace qv
