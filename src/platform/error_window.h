#pragma once
// The error window's logic: the run's error list with Abort, Ignore (when allowed),
// Copy and Clear, on the window kit.
#include <string>

#include "platform/window_kit.h"

namespace qv {

class ErrorWindow final : public KitWindow {
 public:
  // `memo` is the run's list (Windows-1252 text, "\n" between lines); Clear empties it.
  ErrorWindow(std::string& memo, bool allow_ignore, KitFont memo_font)
      : memo_(memo), allow_ignore_(allow_ignore), font_(std::move(memo_font)) {}

  KitWindowSpec Arrange(KitMeasure& measure) override;
  void Frame(KitFrame& frame) override;
  bool Done() const override { return done_; }
  void Cancel() override { Close(true); }
  // A key as the window takes it: Enter is Abort, Alt with a caption's letter its button.
  void Key(const KitKey& key, KitFrame& frame);
  // A button by its number: 1 Abort, 2 Ignore, 3 Copy, 4 Clear.
  void Press(int button, KitFrame& frame);
  void Abort() { Close(true); }
  void Ignore() {
    if (allow_ignore_) Close(false);
  }
  void Copy(KitFrame& frame);
  void Clear() { memo_.clear(); }
  bool AbortRequested() const { return abort_; }

 private:
  void Close(bool abort) {
    abort_ = abort;
    done_ = true;
  }

  std::string& memo_;
  bool allow_ignore_;
  KitFont font_;
  bool done_ = false;
  bool abort_ = true;
  bool scrolled_ = false;
};

}  // namespace qv
