/*
 * Drives the error window each frame. Keys are handled first, then the memo and buttons are drawn.
 * Both keys and clicks go through Press, so the keyboard and mouse act alike. The memo's
 * Windows-1252 text is converted to UTF-8 for display and for the clipboard.
 */
#include "platform/error_window.h"

#include <cctype>

#include "base/text_encoding.h"

namespace qv {

namespace {

enum Buttons { kAbort = 1, kIgnore, kCopy, kClear };

struct ButtonPlace {
  int id;
  const char* caption;
  float x;
};
constexpr ButtonPlace kButtons[] = {
    {kAbort, "&Abort", 8}, {kIgnore, "&Ignore", 96}, {kCopy, "&Copy", 328}, {kClear, "C&lear", 416}};

}  // namespace

KitWindowSpec ErrorWindow::Arrange(KitMeasure& measure) {
  measure.LoadFont(font_);
  measure.LoadFont(KitButtonLook().font);
  KitWindowSpec spec;
  spec.caption = "Error Messages";
  spec.width = 499;
  spec.height = 361;
  return spec;
}

void ErrorWindow::Copy(KitFrame& frame) { frame.SetClipboard(Windows1252ToUtf8(memo_)); }

void ErrorWindow::Press(int button, KitFrame& frame) {
  if (button == kAbort) Abort();
  if (button == kIgnore) Ignore();
  if (button == kCopy) Copy(frame);
  if (button == kClear) Clear();
}

void ErrorWindow::Key(const KitKey& key, KitFrame& frame) {
  // Key 13 is Enter, which aborts even without Alt.
  if (key.key == 13) return Abort();
  if (!key.alt || key.key == 0) return;
  for (const ButtonPlace& b : kButtons) {
    // The shortcut letter is compared upper-cased, so a lower-case caption letter still matches
    // the key's code.
    if (std::toupper(static_cast<unsigned char>(ShortcutOf(b.caption))) == key.key) Press(b.id, frame);
  }
}

void ErrorWindow::Frame(KitFrame& frame) {
  for (const KitKey& key : frame.Keys()) Key(key, frame);
  frame.Memo(0, {8, 8, 481, 305}, Windows1252ToUtf8(memo_), font_, !scrolled_);
  // Only the first frame passes true as the memo's last argument.
  scrolled_ = true;
  const KitButtonLook look;
  for (const ButtonPlace& b : kButtons) {
    if (b.id == kIgnore && !allow_ignore_) continue;
    if (frame.Button(b.id, {b.x, 328, 75, 25}, b.caption, look)) Press(b.id, frame);
  }
}

}  // namespace qv
