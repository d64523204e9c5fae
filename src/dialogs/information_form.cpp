/*
 * Shows the game information text in a scrolling window. The constructor parses the rich text
 * once. Arrange takes the game's client rectangle, or the information's size clipped to the
 * screen, and lays the text out at the inner width, so it must run before Key or Frame. Frame
 * passes keys to Key, which keeps scroll_ between 0 and the hidden height, then paints the colour
 * and draws the layout at that offset.
 */
#include "dialogs/information_form.h"

#include <algorithm>

#include "base/text_encoding.h"
#include "dialogs/dialog_window.h"

namespace qv {

namespace {

constexpr int32_t kEscape = 27, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kUp = 38, kDown = 40;
constexpr float kMargin = 4, kLineStep = 16;

RichFormat InformationText() {
  RichFormat format;
  format.family = "Arial";
  format.half_points = 24;  // 16 pixels
  return format;
}

}  // namespace

InformationForm::InformationForm(const GameInformation& info, const std::optional<KitRect>& over_game)
    : info_(info), over_game_(over_game), document_(ReadRichText(info.text, InformationText())) {}

KitWindowSpec InformationForm::Arrange(KitMeasure& measure) {
  KitWindowSpec spec;
  if (over_game_) {
    spec.border = false;
    spec.x = int32_t(over_game_->x);
    spec.y = int32_t(over_game_->y);
    // At least 1 pixel each way, even for an empty client area.
    spec.width = std::max(1, int32_t(over_game_->width));
    spec.height = std::max(1, int32_t(over_game_->height));
  } else {
    const KitSize screen = measure.ScreenSize();
    spec.caption = Windows1252ToUtf8(info_.caption);
    spec.border = info_.show_border;
    spec.width = std::max(1, std::min(info_.width, int32_t(screen.width)));
    spec.height = std::max(1, std::min(info_.height, int32_t(screen.height)));
    // A negative left or top centres the window: a 600-wide window on a 1920-wide screen gets x
    // 660.
    spec.x = info_.left >= 0 ? info_.left : (int32_t(screen.width) - spec.width) / 2;
    spec.y = info_.top >= 0 ? info_.top : (int32_t(screen.height) - spec.height) / 2;
  }
  width_ = float(spec.width);
  height_ = float(spec.height);
  layout_ = LayOutRichText(document_, width_ - 2 * kMargin, measure);
  return spec;
}

void InformationForm::Key(const KitKey& key) {
  // A page is the inner height less one line, so one line stays in view; with a 400-high window
  // that is 400 - 8 - 16 = 376, and never less than one line.
  const float page = std::max(kLineStep, height_ - 2 * kMargin - kLineStep);
  // The furthest scroll puts the text's bottom at the inner bottom; it is 0 when the text fits.
  const float last = std::max(0.0f, layout_.height - (height_ - 2 * kMargin));
  switch (key.key) {
    case kEscape: done_ = true; break;
    case kUp: scroll_ -= kLineStep; break;
    case kDown: scroll_ += kLineStep; break;
    case kPageUp: scroll_ -= page; break;
    case kPageDown: scroll_ += page; break;
    case kHome: scroll_ = 0; break;
    case kEnd: scroll_ = last; break;
    default: break;
  }
  // The clamp runs after every key, so Up at the top and Down at the end stay within range.
  scroll_ = std::clamp(scroll_, 0.0f, last);
}

void InformationForm::Frame(KitFrame& frame) {
  for (const KitKey& key : frame.Keys()) Key(key);
  frame.Fill({0, 0, width_, height_}, KitColour(info_.background_colour) & 0xFFFFFF);
  DrawRichLayout(frame, layout_, {kMargin, kMargin, width_ - 2 * kMargin, height_ - 2 * kMargin}, scroll_);
}

std::string InformationForm::Describe() const {
  // A laid-over window counts as "in game", whatever freeze_game says.
  const char* where = over_game_ ? "in game" : info_.freeze_game ? "modal" : "window";
  return "game_information " + QuotedForNote(info_.caption) + " " + std::to_string(info_.width) + "x" +
         std::to_string(info_.height) + " " + where + " " + QuotedForNote(RichPlainText(document_));
}

}  // namespace qv
