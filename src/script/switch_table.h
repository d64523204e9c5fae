#pragma once
// A switch whose labels are all constants, made once when lowering: where a value
// goes is found without walking the labels (integral real labels close together by
// index, other reals by a search in order, strings by a small hash of their length
// and end bytes), and each label knows the statements it runs up to the first break
// written among them, so that break costs nothing.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct ExecNode;

class SwitchTable {
 public:
  // The switch's labels and statements in the order written.
  explicit SwitchTable(const std::vector<const ExecNode*>& entries);
  SwitchTable(const SwitchTable&) = delete;  // the runs point into statements_
  SwitchTable& operator=(const SwitchTable&) = delete;

  // The statements a value runs, from the first label in order that matches it or is
  // default; labels match exactly (no tolerance, a real never matches a string).
  struct Run {
    const ExecNode* const* begin = nullptr;
    const ExecNode* const* end = nullptr;
  };
  // Which run, or -1 for none.
  int32_t EntryOf(double real) const {
    if (dense_.empty()) return SortedEntryOf(real);
    // Only an integral value can equal an integral label; -0 is 0.
    if (real >= dense_low_ && real < dense_high_) {
      auto whole = static_cast<int32_t>(real);
      if (static_cast<double>(whole) == real) {
        int32_t entry = dense_[static_cast<size_t>(int64_t(whole) - dense_low_)];
        if (entry >= 0) return entry;
      }
    }
    return default_entry_;
  }
  int32_t EntryOf(std::string_view text) const {
    if (strings_.empty()) return default_entry_;
    const uint64_t head = HeadOf(text);
    for (size_t slot = SlotOf(head, text.size(), slot_mask_);; slot = (slot + 1) & slot_mask_) {
      const uint32_t at = slots_[slot];
      if (at == 0) return default_entry_;
      const StringLabel& l = strings_[at - 1];
      if (l.head == head && l.size == text.size() &&
          (text.size() <= 8 || std::memcmp(l.text.data() + 8, text.data() + 8, text.size() - 8) == 0))
        return l.entry;
    }
  }
  bool HasReals() const { return !reals_.empty() || !dense_.empty(); }
  const Run& RunOf(int32_t entry) const { return runs_[static_cast<size_t>(entry)]; }

 private:
  struct RealLabel {
    double value;
    int32_t entry;
  };
  // A string label by its head: its bytes when there are at most 8 of them (read in
  // overlapping pieces, so equal heads and lengths mean equal texts), else its first 8.
  struct StringLabel {
    uint64_t head;
    uint32_t size;
    int32_t entry;
    std::string text;
  };
  static uint64_t HeadOf(std::string_view text) {
    const char* p = text.data();
    const size_t n = text.size();
    auto word = [](const char* at, auto w) {
      std::memcpy(&w, at, sizeof w);
      return static_cast<uint64_t>(w);
    };
    if (n >= 8) return word(p, uint64_t{});
    if (n >= 4) return word(p, uint32_t{}) | word(p + n - 4, uint32_t{}) << 32;
    if (n == 0) return 0;
    return uint64_t(static_cast<unsigned char>(p[0])) | uint64_t(static_cast<unsigned char>(p[n / 2])) << 8 |
           uint64_t(static_cast<unsigned char>(p[n - 1])) << 16;
  }
  static size_t SlotOf(uint64_t head, size_t size, size_t mask) {
    return static_cast<size_t>(((head ^ (size << 56)) * 0x9E3779B97F4A7C15u) >> 40) & mask;
  }
  int32_t SortedEntryOf(double real) const;
  void IndexReals(std::vector<RealLabel> labels);
  void IndexStrings(std::vector<StringLabel> labels);

  std::vector<const ExecNode*> statements_;
  std::vector<Run> runs_;
  int32_t default_entry_ = -1;
  // Integral labels from dense_low_ on, by their distance from it (-1: none there).
  std::vector<int32_t> dense_;
  int32_t dense_low_ = 0;
  double dense_high_ = 0;  // dense_low_ plus the size of dense_
  // Otherwise the real labels by value, each once.
  std::vector<RealLabel> reals_;
  // String labels, each once, and an open-addressed table of their places plus one
  // (0: empty), at most half full.
  std::vector<StringLabel> strings_;
  std::vector<uint32_t> slots_;
  size_t slot_mask_ = 0;
};

}  // namespace qv
