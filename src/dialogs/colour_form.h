#pragma once
// get_color's chooser: red, green and blue to pick, OK and Cancel.
#include "dialogs/dialog_window.h"

namespace qv {

class ColourForm final : public DialogWindow {
 public:
  explicit ColourForm(KitColour default_colour) : default_(default_colour), colour_(default_colour) {}

  KitWindowSpec Arrange(KitMeasure& measure) override;
  void Frame(KitFrame& frame) override;
  bool Done() const override { return done_; }
  void Cancel() override { Close(false); }
  void Answer(const std::optional<std::string>& answer) override;
  std::string Describe() const override;
  std::string AnswerTaken() const override;

  void Close(bool ok) {
    chosen_ = ok;
    done_ = true;
  }
  bool Chosen() const { return chosen_; }
  // The colour chosen, or the default when cancelled.
  KitColour Result() const { return chosen_ ? colour_ : default_; }

 private:
  KitColour default_, colour_;
  bool chosen_ = false;
  bool done_ = false;
};

}  // namespace qv
