/*
 * Tests VideoReader through OpenVideo on an 8 by 6 clip of three pictures from test::SmallVideo.
 * The pictures come out in order, opaque and stamped 0, 100000 and 200000 microseconds, and Rewind
 * starts again from the first. Files that are missing, not video or zero-sized are refused. A
 * truncated clip gives no more pictures than it holds whole.
 */
#include <gtest/gtest.h>

#include "platform/video_reader.h"
#include "scratch_folder.h"
#include "small_video.h"

namespace qv {
namespace {

// Reads the low byte of the top-left pixel; the clip's pictures run from dark to bright, so this
// tells them apart.
int Brightness(const TBitmap32& picture) { return int(picture.At(0, 0) & 0xFF); }

TEST(VideoReader, PicturesInOrderWithTheirTimesAndAgainAfterRewinding) {
  test::ScratchFolder dir;
  std::unique_ptr<VideoReader> video = OpenVideo(dir.Write("clip.y4m", test::SmallVideo(3)));
  ASSERT_TRUE(video);
  EXPECT_EQ(video->Width(), 8);
  EXPECT_EQ(video->Height(), 6);
  TBitmap32 picture;
  int64_t micros = -1;
  std::vector<int> brightness;
  for (int64_t want : {0, 100000, 200000}) {
    ASSERT_TRUE(video->Next(picture, micros));
    EXPECT_EQ(micros, want);
    EXPECT_EQ(picture.width, 8);
    EXPECT_EQ(picture.height, 6);
    EXPECT_EQ(picture.At(7, 5) >> 24, 0xFFu) << "opaque";
    brightness.push_back(Brightness(picture));
  }
  EXPECT_LT(brightness[0], 10);
  EXPECT_GT(brightness[2], 245);
  // After the third picture Next reports the end. Rewind must then give the first picture again,
  // at time 0 and with the same brightness.
  EXPECT_FALSE(video->Next(picture, micros));
  ASSERT_TRUE(video->Rewind());
  ASSERT_TRUE(video->Next(picture, micros));
  EXPECT_EQ(micros, 0);
  EXPECT_EQ(Brightness(picture), brightness[0]);
}

TEST(VideoReader, FilesThatAreNoVideoAreRefusedAndDamageEndsThePictures) {
  test::ScratchFolder dir;
  EXPECT_FALSE(OpenVideo(dir / "missing.y4m"));
  EXPECT_FALSE(OpenVideo(dir.Write("text.avi", "not a video at all")));
  EXPECT_FALSE(OpenVideo(dir.Write("empty.avi", "")));
  EXPECT_FALSE(OpenVideo(dir.Write("zero.y4m", "YUV4MPEG2 W0 H0 F10:1 C420jpeg\nFRAME\n")));
  const std::string whole = test::SmallVideo(3);
  // The clip is cut 10 bytes short of two thirds, and the cut file may or may not open. If it
  // opens, the loop is capped at 10 so a reader that never ends fails instead of hanging.
  std::unique_ptr<VideoReader> cut = OpenVideo(dir.Write("cut.y4m", whole.substr(0, whole.size() * 2 / 3 - 10)));
  if (cut) {
    TBitmap32 picture;
    int64_t micros = 0;
    int pictures = 0;
    while (pictures < 10 && cut->Next(picture, micros)) ++pictures;
    EXPECT_LE(pictures, 2);
  }
}

}  // namespace
}  // namespace qv
