#pragma once
// A text window of the debug window (global or local variables, instances, messages):
// the text read-only in a fixed-pitch face, and a button that saves it.
#include "dialogs/debug_session.h"
#include "platform/window_kit.h"

namespace qv {

class DebugInfoForm final : public KitWindow {
 public:
  explicit DebugInfoForm(DebugInfoWindow& window) : window_(window) {}

  KitWindowSpec Arrange(KitMeasure& measure) override;
  void Frame(KitFrame& frame) override;
  // Closing only hides it; it comes back when shown again.
  bool Done() const override { return !window_.visible; }
  void Cancel() override { window_.visible = false; }

  const DebugInfoWindow& Window() const { return window_; }
  bool TakeSaveRequest() {
    const bool asked = save_asked_;
    save_asked_ = false;
    return asked;
  }

 private:
  DebugInfoWindow& window_;
  KitFont font_;
  bool save_asked_ = false;
};

}  // namespace qv
