/*
 * Builds and runs the pop-up menu. ParseMenuItems numbers the items that are not separators from
 * 0. Arrange measures the rows and the width, and Frame draws them and reports a click through
 * Choose, which is the only place that sets chosen_ and the result. Escape, a lost focus or an
 * unusable answer leave the default result.
 */
#include "dialogs/menu_form.h"

#include <algorithm>

#include "dialogs/integer_text.h"

namespace qv {

namespace {

constexpr float kSeparatorHeight = 9;
constexpr float kSidePadding = 16;
constexpr KitColour kMenuBackground = 0xF0F0F0;

// Separators carry index -1 and are not counted, so Choose's bound covers items only.
int32_t ItemCount(const std::vector<MenuEntry>& entries) {
  int32_t n = 0;
  for (const MenuEntry& e : entries) n += e.index >= 0;
  return n;
}

}  // namespace

std::vector<MenuEntry> ParseMenuItems(const std::string& items) {
  std::vector<MenuEntry> entries;
  int32_t next = 0;
  size_t start = 0;
  for (;;) {
    size_t bar = items.find('|', start);
    std::string text = items.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    // For example, "Open|-|Quit" gives Open at 0, a separator and Quit at 1; an empty string gives
    // one item "" at 0.
    if (text == "-") entries.push_back({text, -1});
    else entries.push_back({text, next++});
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return entries;
}

MenuForm::MenuForm(std::string kind, const std::string& items, int32_t x, int32_t y, double default_result)
    : kind_(std::move(kind)), entries_(ParseMenuItems(items)), x_(x), y_(y), result_(default_result) {}

void MenuForm::Choose(int32_t index) {
  if (index < 0 || index >= ItemCount(entries_)) return;
  result_ = index;
  chosen_ = done_ = true;
}

KitWindowSpec MenuForm::Arrange(KitMeasure& measure) {
  const float row_height = font_.pixels + 8;
  float y = 2;
  width_ = 60;
  rows_.clear();
  for (const MenuEntry& e : entries_) {
    const float h = e.index < 0 ? kSeparatorHeight : row_height;
    rows_.push_back({2, y, 0, h});
    y += h;
    // The width is the widest item plus 16 on each side, and at least 60.
    if (e.index >= 0) width_ = std::max(width_, measure.TextSize(TextForKit(e.text), font_).width + 2 * kSidePadding);
  }
  for (KitRect& r : rows_) r.width = width_;
  KitWindowSpec spec;
  spec.caption = "Menu";
  spec.border = false;
  // Negative coordinates are moved to the screen's edge.
  spec.x = std::max(0, x_);
  spec.y = std::max(0, y_);
  // The 4 adds the 2-pixel border on each side, and the 0.5 rounds.
  spec.width = int32_t(width_ + 4.5f);
  spec.height = int32_t(y + 2.5f);
  spec.close_on_focus_loss = true;
  return spec;
}

void MenuForm::Frame(KitFrame& frame) {
  for (const KitKey& key : frame.Keys())
    if (key.key == 27) Cancel();
  frame.Fill({0, 0, width_ + 4, rows_.empty() ? 4 : rows_.back().y + rows_.back().height + 2}, kMenuBackground);
  for (size_t i = 0; i < entries_.size() && i < rows_.size(); ++i) {
    const MenuEntry& e = entries_[i];
    if (e.index < 0) frame.Separator(rows_[i]);
    else if (frame.MenuItem(int(i), rows_[i], TextForKit(e.text), font_)) Choose(e.index);
  }
}

void MenuForm::Answer(const std::optional<std::string>& answer) {
  // An index out of range is refused by Choose, so the default stays while the menu still closes.
  if (answer)
    if (std::optional<int32_t> index = ParseIntegerText(*answer)) Choose(*index);
  done_ = true;
}

std::string MenuForm::Describe() const {
  std::vector<std::string> texts;
  for (const MenuEntry& e : entries_) texts.push_back(e.text);
  return kind_ + " " + ListForNote(texts);
}

std::string MenuForm::AnswerTaken() const { return chosen_ ? std::to_string(int32_t(result_)) : "cancel"; }

}  // namespace qv
