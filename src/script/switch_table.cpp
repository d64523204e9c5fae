/*
 * Builds a constant switch's lookup when lowering. The constructor splits the entries into labels
 * and a flat list of statements, gives each label the run of statements it starts and its entry,
 * then hands the real labels to IndexReals and the string labels to IndexStrings. Integral reals
 * that lie close together go into a direct array and other reals into a sorted vector searched by
 * SortedEntryOf. Strings go into an open-addressed table.
 */
#include "script/switch_table.h"

#include <algorithm>
#include <cmath>

#include "script/exec_node.h"
#include "script/token_kinds.h"

namespace qv {

namespace {

// Integral labels are indexed directly when their span is at most this many times
// their count (and small): a few holes cost less than a search.
constexpr int64_t kDenseSpanPerLabel = 4;
// Any span up to 64 is dense whatever the count; the ceiling caps the array at 65536 entries.
constexpr int64_t kDenseSpanFloor = 64;
constexpr int64_t kDenseSpanCeiling = 1 << 16;

// Bounded to the int32 range, so the casts to int32 in IndexReals and EntryOf stay exact.
bool IsIntegral(double v) { return v >= -2147483648.0 && v <= 2147483647.0 && std::trunc(v) == v; }

}  // namespace

SwitchTable::SwitchTable(const std::vector<const ExecNode*>& entries) {
  // First pass: each label gets a placeholder run so that run indices follow label order, and
  // default_entry_ keeps the first default.
  for (const ExecNode* entry : entries) {
    if (entry->kind == tok::kDefault) {
      if (default_entry_ < 0) default_entry_ = static_cast<int32_t>(runs_.size());
      runs_.emplace_back();
    } else if (entry->kind == tok::kCase) {
      runs_.emplace_back();
    } else {
      statements_.push_back(entry);
    }
  }
  // Each label runs from the statements after it to the first break among them.
  std::vector<RealLabel> reals;
  std::vector<StringLabel> strings;
  // `at` is the index in statements_ of the first statement after the current label.
  size_t label = 0, at = 0;
  for (const ExecNode* entry : entries) {
    if (entry->kind != tok::kDefault && entry->kind != tok::kCase) {
      ++at;
      continue;
    }
    size_t stop = at;
    while (stop < statements_.size() && statements_[stop]->kind != tok::kBreak) ++stop;
    runs_[label] = {statements_.data() + at, statements_.data() + stop};
    // A default written earlier than the matching label wins.
    auto entry_at = static_cast<int32_t>(label);
    // For example, a default at label 0 and a case 5 at label 1 give case 5 entry 0.
    if (default_entry_ >= 0) entry_at = std::min(entry_at, default_entry_);
    if (entry->kind == tok::kCase) {
      const RValue& value = entry->a->value;
      if (value.IsReal()) {
        reals.push_back({value.Real(), entry_at});
      } else {
        strings.push_back({0, 0, entry_at, std::string(value.Str())});
      }
    }
    ++label;
  }
  IndexReals(std::move(reals));
  IndexStrings(std::move(strings));
}

void SwitchTable::IndexReals(std::vector<RealLabel> labels) {
  // NaN matches nothing; of equal labels (0 and -0 too) the first written wins.
  std::erase_if(labels, [](const RealLabel& l) { return std::isnan(l.value); });
  // A stable sort keeps equal values in written order, so unique keeps the first; -0 == 0 merges
  // them.
  std::stable_sort(labels.begin(), labels.end(), [](const RealLabel& a, const RealLabel& b) { return a.value < b.value; });
  labels.erase(std::unique(labels.begin(), labels.end(), [](const RealLabel& a, const RealLabel& b) { return a.value == b.value; }),
               labels.end());
  if (labels.empty()) return;
  bool integral = std::all_of(labels.begin(), labels.end(), [](const RealLabel& l) { return IsIntegral(l.value); });
  if (integral) {
    auto low = static_cast<int64_t>(labels.front().value), high = static_cast<int64_t>(labels.back().value);
    int64_t span = high - low + 1;
    // For example, labels 0, 10 and 40 have span 41 ≤ max(64, 12), so they are dense.
    if (span <= kDenseSpanCeiling && span <= std::max(kDenseSpanFloor, kDenseSpanPerLabel * int64_t(labels.size()))) {
      dense_low_ = static_cast<int32_t>(low);
      dense_.assign(static_cast<size_t>(span), -1);
      // Exclusive bound: EntryOf accepts values from low up to low + span.
      dense_high_ = static_cast<double>(dense_low_) + static_cast<double>(dense_.size());
      for (const RealLabel& l : labels) dense_[static_cast<size_t>(static_cast<int64_t>(l.value) - low)] = l.entry;
      return;
    }
  }
  // Left sorted and unique, as the lower_bound in SortedEntryOf needs.
  reals_ = std::move(labels);
}

void SwitchTable::IndexStrings(std::vector<StringLabel> labels) {
  if (labels.empty()) return;
  // The smallest power of two that is at least twice the count, so at least half the slots stay
  // empty and every probe ends; 3 labels give 8 slots and mask 7.
  size_t slots = 2;
  while (slots < 2 * labels.size()) slots *= 2;
  slot_mask_ = slots - 1;
  slots_.assign(slots, 0);
  for (StringLabel& l : labels) {
    // Of equal labels the first written wins.
    if (std::any_of(strings_.begin(), strings_.end(), [&](const StringLabel& u) { return u.text == l.text; })) continue;
    l.head = HeadOf(l.text);
    l.size = static_cast<uint32_t>(l.text.size());
    size_t slot = SlotOf(l.head, l.size, slot_mask_);
    while (slots_[slot] != 0) slot = (slot + 1) & slot_mask_;
    strings_.push_back(std::move(l));
    // Position plus one, since 0 marks an empty slot.
    slots_[slot] = static_cast<uint32_t>(strings_.size());
  }
}

int32_t SwitchTable::SortedEntryOf(double real) const {
  auto at = std::lower_bound(reals_.begin(), reals_.end(), real,
                             [](const RealLabel& l, double v) { return l.value < v; });
  // A NaN or an empty reals_ finds no equal value and falls to the default.
  return at != reals_.end() && at->value == real ? at->entry : default_entry_;
}

}  // namespace qv
