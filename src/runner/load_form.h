#pragma once
// The loading window: lays out picture, bars and label from the game settings and
// hands the result to the platform to paint.
#include <string>

#include "platform/platform.h"

namespace qv {

struct GameSettings;

class LoadForm {
 public:
  // With `print_progress` (--verbose) every new label also goes to standard error.
  explicit LoadForm(Platform& platform, bool print_progress = false)
      : platform_(platform), print_progress_(print_progress) {}

  // Applies the loading-window settings (taking the stored pictures) and shows it.
  void Show(GameSettings& settings, bool show_messages);
  void SetProgress(int percent, const std::string& message);
  void Hide();

  const LoadWindowLayout& Layout() const { return layout_; }
  int FullBarWidth() const { return full_bar_width_; }
  const std::string& Label() const { return label_; }
  bool Visible() const { return visible_; }

 private:
  Platform& platform_;
  bool print_progress_;
  std::string printed_label_;
  LoadWindowLayout layout_;
  int full_bar_width_ = 105;
  std::string label_;
  bool visible_ = false;
};

// Width of the filled bar for `percent` of the empty bar's width, halves to even.
int ProgressBarWidth(int empty_width, int percent);
// A neutral picture for the loading window when the game stores none.
TBitmap32 DefaultLoadingPicture(int width, int height);

}  // namespace qv
