#pragma once
// The pop-up menu of show_menu: items separated by "|", "-" a separator line that takes
// no index; the result is the index of the item chosen, or the default.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/dialog_window.h"

namespace qv {

struct MenuEntry {
  std::string text;
  int32_t index = -1;  // -1: a separator
};

std::vector<MenuEntry> ParseMenuItems(const std::string& items);

class MenuForm final : public DialogWindow {
 public:
  // (x, y): the menu's top left corner on the screen.
  MenuForm(std::string kind, const std::string& items, int32_t x, int32_t y, double default_result);

  KitWindowSpec Arrange(KitMeasure& measure) override;
  void Frame(KitFrame& frame) override;
  bool Done() const override { return done_; }
  void Cancel() override { done_ = true; }
  void Answer(const std::optional<std::string>& answer) override;
  std::string Describe() const override;
  std::string AnswerTaken() const override;

  void Choose(int32_t index);
  double Result() const { return result_; }

 private:
  std::string kind_;
  std::vector<MenuEntry> entries_;
  int32_t x_, y_;
  double result_;
  bool chosen_ = false;
  bool done_ = false;
  KitFont font_;
  std::vector<KitRect> rows_;
  float width_ = 0;
};

}  // namespace qv
