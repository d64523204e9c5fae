/*
 * Sizes and places a splash window, fits a picture, a video's current picture or laid-out text
 * into it, and draws it each frame until something marks it done. Arrange calls Place to fix the
 * window and the content rectangle, lays out text when there is no picture, then starts the clock
 * and the sound. Frame reads keys, checks the delay, moves the video on against that clock and
 * draws. Describe reads the content rectangle that Place computed, so Place must run before it.
 */
#include "dialogs/splash_form.h"

#include <algorithm>
#include <cmath>

#include "base/text_encoding.h"
#include "dialogs/dialog_window.h"
#include "platform/platform.h"

namespace qv {

namespace {

constexpr int32_t kEscape = 27;
constexpr float kCloseButtonSize = 24, kTextMargin = 4;
constexpr KitColour kTooltipColour = 0xE1FFFF;
// Caps the factor whether it is fitted or given: a 2x2 picture with scale 1e6 is drawn at
// 20000x20000.
constexpr double kLargestScale = 10000;

// Truncates to whole pixels toward zero: 640.7 by 480 gives "640x480".
std::string SizeText(float width, float height) {
  return std::to_string(int64_t(width)) + "x" + std::to_string(int64_t(height));
}

}  // namespace

KitRect FitSplashContent(KitSize natural, KitSize panel, double scale) {
  // The centre is computed first so that empty input still gets a position. A 641x480 panel gives
  // a centre of 320,240.
  const float centre_x = std::trunc(panel.width / 2), centre_y = std::trunc(panel.height / 2);
  if (!(natural.width > 0 && natural.height > 0 && panel.width > 0 && panel.height > 0)) return {centre_x, centre_y, 0, 0};
  // The fit takes the smaller of the two ratios so that both sides fit. A 320x200 picture in a
  // 640x480 panel gets min(2, 2.4) = 2, so it shows at 640x400 placed at 0,40.
  double factor = scale > 0 ? scale : std::min(double(panel.width) / natural.width, double(panel.height) / natural.height);
  factor = std::min(factor, kLargestScale);
  const float width = float(std::nearbyint(natural.width * factor));
  const float height = float(std::nearbyint(natural.height * factor));
  // A picture larger than the panel gets negative offsets and is centred over it.
  return {std::trunc((panel.width - width) / 2), std::trunc((panel.height - height) / 2), width, height};
}

SplashForm::SplashForm(const SplashSettings& settings, SplashContent content, const std::optional<KitRect>& over_game,
                       Platform& platform, int64_t delay_ms)
    : settings_(settings), content_(std::move(content)), over_game_(over_game), platform_(platform),
      delay_ms_(delay_ms) {}

KitWindowSpec SplashForm::Place(KitSize screen) {
  KitWindowSpec spec;
  spec.caption = Windows1252ToUtf8(settings_.caption);
  if (settings_.full_screen) {
    spec.border = false;
    spec.x = spec.y = 0;
    spec.width = int32_t(screen.width);
    spec.height = int32_t(screen.height);
  } else if (over_game_) {
    spec.border = false;
    spec.x = int32_t(over_game_->x);
    spec.y = int32_t(over_game_->y);
    spec.width = int32_t(over_game_->width);
    spec.height = int32_t(over_game_->height);
  } else {
    spec.border = settings_.border;
    // Every negative setting (which means centred) reaches the window spec as -1.
    spec.x = std::max(-1, settings_.x);
    spec.y = std::max(-1, settings_.y);
    spec.width = settings_.width;
    spec.height = settings_.height;
  }
  // The window is at least 1x1, even when the settings give zero or negative sizes.
  spec.width = std::max(1, spec.width);
  spec.height = std::max(1, spec.height);
  const KitSize panel{float(spec.width), float(spec.height)};
  if (HasPicture()) {
    const KitSize natural = content_.video ? KitSize{float(content_.video->Width()), float(content_.video->Height())}
                                           : KitSize{float(content_.image->width), float(content_.image->height)};
    content_rect_ = FitSplashContent(natural, panel, settings_.scale);
    // Adapting resizes only a window of its own to the content, and the content then starts at the
    // window's corner. Full-screen and over-game panels keep their size.
    if (settings_.adapt && !over_game_ && !settings_.full_screen) {
      spec.width = std::max(1, int32_t(content_rect_.width));
      spec.height = std::max(1, int32_t(content_rect_.height));
      content_rect_.x = content_rect_.y = 0;
    }
  } else {
    content_rect_ = {0, 0, panel.width, panel.height};
  }
  // Frame and Arrange's text layout read these values, so they reflect any adapting done above.
  width_ = float(spec.width);
  height_ = float(spec.height);
  return spec;
}

KitWindowSpec SplashForm::Arrange(KitMeasure& measure) {
  KitWindowSpec spec = Place(measure.ScreenSize());
  // Text wraps inside a 4-pixel margin on each side, so a 640-wide window wraps at 632.
  if (!HasPicture()) layout_ = LayOutRichText(content_.text, width_ - 2 * kTextMargin, measure);
  // The clock for the delay and the video starts when the window is arranged, not when the form is
  // built.
  started_ = platform_.MicroTime();
  if (content_.sound) content_.sound->Start();
  return spec;
}

// Shows the picture whose time has come; late pictures are skipped. The last picture
// shows for one frame; then a looping video starts again, unless it showed nothing since
// it last started, and any other ends the splash.
void SplashForm::AdvanceVideo() {
  constexpr int kMostPicturesPerFrame = 64;
  bool shown = false;
  // At most 64 pictures are taken per frame, so a video that is far behind catches up over several
  // frames.
  for (int i = 0; i < kMostPicturesPerFrame; ++i) {
    if (!next_picture_) {
      TBitmap32 picture;
      // A picture read here waits in next_picture_ until its time, next_micros_, comes.
      if (content_.video->Next(picture, next_micros_)) {
        next_picture_ = std::move(picture);
      } else if (shown) {
        return;
      } else if (content_.loop && pictures_since_start_ > 0 && content_.video->Rewind()) {
        // Restarting the clock makes the rewound video's picture times count from now.
        started_ = platform_.MicroTime();
        pictures_since_start_ = 0;
        if (content_.sound) content_.sound->Start();
        continue;
      } else {
        done_ = true;
        return;
      }
    }
    // A picture that is not yet due stays queued for a later frame. Its time is compared with the
    // microseconds elapsed since started_.
    if (next_micros_ > platform_.MicroTime() - started_) return;
    content_.image = std::move(next_picture_);
    next_picture_.reset();
    ++pictures_since_start_;
    shown = true;
  }
}

void SplashForm::Key(const KitKey& key) {
  if (key.key == kEscape && settings_.stop_key) done_ = true;
}

void SplashForm::Frame(KitFrame& frame) {
  for (const KitKey& key : frame.Keys()) Key(key);
  // The delay is in milliseconds and the clock in microseconds. A 3000 ms delay ends the splash
  // 3000000 µs after Arrange.
  if (delay_ms_ > 0 && platform_.MicroTime() - started_ >= delay_ms_ * 1000) done_ = true;
  // Once the form is done, no further pictures are read, and the current one stays drawn.
  if (content_.video && !done_) AdvanceVideo();
  // The background covers the whole window first, using only the low 24 bits of the colour.
  frame.Fill({0, 0, width_, height_}, settings_.colour & 0xFFFFFF);
  // Black fills the video's rectangle, which is what shows before the first picture arrives.
  if (content_.video) frame.Fill(content_rect_, 0);
  if (content_.image) {
    frame.Picture(*content_.image, content_rect_);
  } else if (!content_.video) {
    frame.Fill(content_rect_, kTooltipColour);
    DrawRichLayout(frame, layout_, {kTextMargin, kTextMargin, width_ - 2 * kTextMargin, height_ - 2 * kTextMargin}, 0);
  }
  // A 24-pixel square button sits at the top-right corner, with id 1 in the kit.
  if (settings_.close_button &&
      frame.Button(1, {width_ - kCloseButtonSize, 0, kCloseButtonSize, kCloseButtonSize}, "X", KitButtonLook{}))
    done_ = true;
}

std::string SplashForm::Describe() const {
  std::string line = "splash " + content_.kind + " " + QuotedForNote(content_.file);
  if (content_.video) line += " " + SizeText(float(content_.video->Width()), float(content_.video->Height()));
  else if (content_.image) line += " " + SizeText(float(content_.image->width), float(content_.image->height));
  // The shown size comes from content_rect_. RunSplash calls Place before Describe when there is
  // no window.
  line += " shown " + SizeText(content_rect_.width, content_rect_.height);
  line += settings_.full_screen ? " full screen" : over_game_ ? " in game" : " window";
  line += " delay " + std::to_string(delay_ms_);
  if (content_.loop) line += " loop";
  if (!HasPicture()) line += " " + QuotedForNote(RichPlainText(content_.text));
  return line;
}

}  // namespace qv
