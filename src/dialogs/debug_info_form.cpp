/*
 * Lays out one debug text window. Arrange loads a size 14 Courier New face found among the system
 * fonts, plus the default kit font. Frame draws a Save button above a memo of window_.text. A
 * click only sets save_asked_, which the owner reads and clears through TakeSaveRequest.
 */
#include "dialogs/debug_info_form.h"

#include "dialogs/dialog_window.h"
#include "platform/system_fonts.h"

namespace qv {

namespace {

constexpr float kWidth = 360, kHeight = 400, kBar = 24;

}  // namespace

KitWindowSpec DebugInfoForm::Arrange(KitMeasure& measure) {
  const SystemFontFace face = FindSystemFont("Courier New", false, false);
  font_ = KitFont{face.path, face.index, 14};
  measure.LoadFont(font_);
  measure.LoadFont(KitFont());
  KitWindowSpec spec;
  spec.caption = TextForKit(window_.caption);
  spec.width = int32_t(kWidth);
  spec.height = int32_t(kHeight);
  return spec;
}

void DebugInfoForm::Frame(KitFrame& frame) {
  if (frame.Button(1, {0, 0, 120, kBar - 2}, "Save ...", KitButtonLook())) save_asked_ = true;
  frame.Memo(2, {0, kBar, kWidth, kHeight - kBar}, TextForKit(window_.text), font_, false);
}

}  // namespace qv
