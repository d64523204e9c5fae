/*
 * Tests that VideoSoundPlayer plays a video file's sound from its start at each Start through a
 * SoundEngine. The sound stops when it ends or when the player is destroyed, and a video without
 * sound plays nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/sound_engine.h"
#include "audio/video_sound_player.h"
#include "scratch_folder.h"
#include "small_video.h"

namespace qv {
namespace {

// The mixer runs on the test's thread.
std::vector<float> Mix(SoundEngine& engine, int32_t frames) {
  std::vector<float> out(size_t(frames) * 2);
  engine.GetMixer().Mix(out.data(), frames);
  return out;
}

TEST(VideoSoundPlayer, PlaysTheVideosSoundFromItsStartAtEachStartUntilItGoes) {
  test::ScratchFolder dir;
  // The left and right levels 8192 and -4096 are 0.25 and -0.125 of full scale.
  const std::string file = dir.Write("clip.avi", test::SmallVideoWithSound(3, 24000, 8192, -4096));
  SoundEngine engine(48000, 2, nullptr);
  auto player = std::make_unique<VideoSoundPlayer>(engine, file);
  EXPECT_FALSE(player->Playing()) << "nothing before the start";
  player->Start();
  EXPECT_TRUE(player->Playing());
  std::vector<float> out = Mix(engine, 4800);
  EXPECT_NEAR(out[2 * 2400], 0.25, 0.01) << "left at full level";
  EXPECT_NEAR(out[2 * 2400 + 1], -0.125, 0.01);
  // 14400 frames are 0.3 s at 48 kHz; 100 more pass the end of the sound.
  Mix(engine, 14400 - 4800 + 100);
  EXPECT_FALSE(player->Playing()) << "the sound ended after three tenths of a second";
  player->Start();
  out = Mix(engine, 4800);
  EXPECT_NEAR(out[2 * 2400], 0.25, 0.01) << "started again";
  // Destroying the player stops its sound.
  player.reset();
  out = Mix(engine, 100);
  EXPECT_FLOAT_EQ(out[2 * 50], 0.0f) << "stopped with the player";

  VideoSoundPlayer silent(engine, dir.Write("silent.y4m", test::SmallVideo(3)));
  silent.Start();
  EXPECT_FALSE(silent.Playing());
}

}  // namespace
}  // namespace qv
