#pragma once
// The splash window: a picture, a video or a text over the splash colour, in a window of
// its own, full screen or over the game window. Escape (with the stop key), the close
// button, the delay or the video's end (unless it loops) end it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/bitmap32.h"
#include "dialogs/rich_text_layout.h"
#include "dialogs/splash_settings.h"
#include "dialogs/splash_sound.h"
#include "platform/video_reader.h"
#include "platform/window_kit.h"

namespace qv {

class Platform;

struct SplashContent {
  std::string kind;  // "image", "video" or "text"
  std::string file;  // as the game named it
  std::optional<TBitmap32> image;  // a video's picture of the moment
  RichDocument text;
  std::unique_ptr<VideoReader> video;
  bool loop = false;
  std::unique_ptr<SplashSound> sound;  // a video's, started when the window opens
};

class SplashForm final : public KitWindow {
 public:
  // `over_game`: the game window's client area, for a splash in main mode. `delay_ms`
  // 0 or less: no timer.
  SplashForm(const SplashSettings& settings, SplashContent content, const std::optional<KitRect>& over_game,
             Platform& platform, int64_t delay_ms);

  KitWindowSpec Arrange(KitMeasure& measure) override;
  void Frame(KitFrame& frame) override;
  bool Done() const override { return done_; }
  void Cancel() override { done_ = true; }

  // The window's place and size and the content's rectangle on a screen of that size;
  // Arrange calls it.
  KitWindowSpec Place(KitSize screen);
  void Key(const KitKey& key);
  const KitRect& ContentRect() const { return content_rect_; }
  // The line of a run without a screen: kind, file, sizes, where and delay.
  std::string Describe() const;

 private:
  bool HasPicture() const { return content_.image || content_.video; }
  void AdvanceVideo();

  const SplashSettings& settings_;
  SplashContent content_;
  std::optional<KitRect> over_game_;
  Platform& platform_;
  int64_t delay_ms_;
  int64_t started_ = 0;
  RichLayout layout_;
  float width_ = 0, height_ = 0;
  KitRect content_rect_;
  bool done_ = false;
  std::optional<TBitmap32> next_picture_;
  int64_t next_micros_ = 0;
  int64_t pictures_since_start_ = 0;
};

}  // namespace qv
