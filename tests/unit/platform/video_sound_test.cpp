/*
 * Tests DecodeVideoSound, which gives a file's sound as interleaved samples at an asked rate and
 * channel count, with a cap on how many come back. A clip built by test::SmallVideoWithSound holds
 * constant left and right levels beside three pictures. It must decode to about three tenths of a
 * second at the new rate, and the same file must still open as video. Silent or unreadable files,
 * a zero rate or zero channels give no result. A truncated file gives either nothing or no more
 * than the whole clip would.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/video_reader.h"
#include "platform/video_sound.h"
#include "scratch_folder.h"
#include "small_video.h"

namespace qv {
namespace {

// 2^40 samples, far beyond any test clip, so the cap never cuts.
constexpr int64_t kNoLimit = int64_t(1) << 40;

TEST(VideoSound, TheSoundStreamComesOutAtTheAskedRateBesideThePictures) {
  test::ScratchFolder dir;
  const std::string file = dir.Write("clip.avi", test::SmallVideoWithSound(3, 22050, 8000, -8000));
  // Resampled from the clip's 22050 Hz to 48000 Hz stereo. Three pictures last 0.3 s, so about
  // 14400 frames, with 100 frames of slack.
  std::optional<VideoSoundFrames> sound = DecodeVideoSound(file, 48000, 2, kNoLimit);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->channels, 2);
  const int64_t frames = int64_t(sound->samples.size()) / 2;
  EXPECT_NEAR(double(frames), 0.3 * 48000, 100) << "three tenths of a second";
  // Samples at a quarter, a half and three quarters of the way stay clear of the ends. The clip
  // holds 8000 on the left and -8000 on the right throughout, so each sample must land within 80
  // of that.
  for (int64_t f : {frames / 4, frames / 2, frames * 3 / 4}) {
    EXPECT_NEAR(sound->samples[size_t(2 * f)], 8000, 80) << "left at frame " << f;
    EXPECT_NEAR(sound->samples[size_t(2 * f + 1)], -8000, 80) << "right at frame " << f;
  }
  // The same AVI also opens as pictures, and exactly three come out; the loop is capped at 10.
  std::unique_ptr<VideoReader> pictures = OpenVideo(file);
  ASSERT_TRUE(pictures) << "the same file is a video";
  TBitmap32 picture;
  int64_t micros = 0;
  int count = 0;
  while (count < 10 && pictures->Next(picture, micros)) ++count;
  EXPECT_EQ(count, 3);

  // Mono at 11025 Hz with a cap of 1000: exactly 1000 samples come back.
  std::optional<VideoSoundFrames> mono = DecodeVideoSound(file, 11025, 1, 1000);
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->samples.size(), 1000u) << "stopped at the limit";
}

TEST(VideoSound, VideosWithoutSoundAndFilesThatAreNoVideoGiveNothing) {
  test::ScratchFolder dir;
  EXPECT_FALSE(DecodeVideoSound(dir.Write("silent.y4m", test::SmallVideo(3)), 48000, 2, kNoLimit));
  EXPECT_FALSE(DecodeVideoSound(dir / "missing.avi", 48000, 2, kNoLimit));
  EXPECT_FALSE(DecodeVideoSound(dir.Write("text.avi", "not a video at all"), 48000, 2, kNoLimit));
  EXPECT_FALSE(DecodeVideoSound(dir.Write("empty.avi", ""), 48000, 2, kNoLimit));
  const std::string file = dir.Write("clip.avi", test::SmallVideoWithSound(3, 22050, 100, 100));
  // A zero rate or zero channels make an otherwise good file give nothing.
  EXPECT_FALSE(DecodeVideoSound(file, 0, 2, kNoLimit)) << "no rate";
  EXPECT_FALSE(DecodeVideoSound(file, 48000, 0, kNoLimit)) << "no channels";
  const std::string whole = test::SmallVideoWithSound(3, 22050, 100, 100);
  // Cut at a third, at a half and 7 bytes short of the end. Each cut may fail outright, but a
  // result must not exceed the whole clip's 2 × 0.3 × 48000 = 28800 samples plus 200.
  for (size_t cut : {whole.size() / 3, whole.size() / 2, whole.size() - 7}) {
    std::optional<VideoSoundFrames> part = DecodeVideoSound(dir.Write("cut.avi", whole.substr(0, cut)), 48000, 2, kNoLimit);
    if (part) EXPECT_LE(part->samples.size(), size_t(2 * 0.3 * 48000 + 200)) << "damage ends the sound early";
  }
}

}  // namespace
}  // namespace qv
