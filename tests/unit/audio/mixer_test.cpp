/*
 * Tests the SoundEngine's mixer, run by hand on the test thread, with the effect chain, effect
 * parameter checks, decibel mappings and 3D gains it uses. Sounds are constant levels, so an
 * output frame can be compared with an exact product of level and gains. Paths are made with
 * NewPath and a kind (normal, music, spatial). Play, SetVolume, SetPan and the other calls change
 * a path, and Mix then renders interleaved stereo frames. Playing reports what the commands left,
 * even before the mixer has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/decibels.h"
#include "audio/effect.h"
#include "audio/mixer.h"
#include "audio/sound_engine.h"
#include "audio_test_sounds.h"

namespace qv {
namespace {

using test::ConstantSound;

// At this rate 1 ms is 48 frames, which turns the fade and echo times below into frame indices.
constexpr int32_t kRate = 48000;

// An engine whose mixer runs on the test's thread, and what it has mixed.
class MixerTest : public ::testing::Test {
 protected:
  // Mixes `frames` more frames and returns them (interleaved left, right).
  std::vector<float> Mix(int32_t frames) {
    // Two floats per frame, left then right.
    std::vector<float> out(size_t(frames) * 2);
    engine_.GetMixer().Mix(out.data(), frames);
    return out;
  }
  static float Left(const std::vector<float>& out, size_t frame) { return out[2 * frame]; }
  static float Right(const std::vector<float>& out, size_t frame) { return out[2 * frame + 1]; }

  SoundEngine engine_{kRate, 2, nullptr};
};

TEST_F(MixerTest, NormalSoundsOverlapAndEnd) {
  SoundPath* path = engine_.NewPath(PathKind::kNormal);
  auto sound = ConstantSound(0.25, 1000);
  engine_.Play(path, sound, false);
  EXPECT_TRUE(engine_.Playing(path)) << "a play counts before the mixer has run";
  // After 500 frames the first play has 500 left, and the second starts at the next block. So
  // frames 0 to 499 of that block hold both (0.5) and frames 500 to 999 only the second.
  std::vector<float> out = Mix(500);
  engine_.Play(path, sound, false);
  out = Mix(1000);
  EXPECT_FLOAT_EQ(Left(out, 0), 0.5f) << "the second play adds to the first";
  EXPECT_FLOAT_EQ(Right(out, 499), 0.5f);
  EXPECT_FLOAT_EQ(Left(out, 500), 0.25f) << "the first has ended";
  EXPECT_FLOAT_EQ(Left(out, 999), 0.25f);
  // The second play's 1000 frames end exactly with this 1000-frame block.
  EXPECT_FALSE(engine_.Playing(path)) << "the second ended with the block";
  out = Mix(10);
  EXPECT_FLOAT_EQ(Left(out, 0), 0.0f);
}

TEST_F(MixerTest, MusicReplacesMusicButNotSounds) {
  SoundPath* a = engine_.NewPath(PathKind::kMusic);
  SoundPath* b = engine_.NewPath(PathKind::kMusic);
  SoundPath* effect = engine_.NewPath(PathKind::kNormal);
  engine_.Play(a, ConstantSound(0.25, 100000), false);
  engine_.Play(effect, ConstantSound(0.125, 100000), false);
  Mix(100);
  // Music on b replaces music on a, while the normal path's sound goes on; the mix is 0.125 from
  // it plus 0.0625 from b.
  engine_.Play(b, ConstantSound(0.0625, 100000), false);
  EXPECT_FALSE(engine_.Playing(a)) << "known at once, before the mixer stops it";
  EXPECT_TRUE(engine_.Playing(b));
  std::vector<float> out = Mix(100);
  EXPECT_FLOAT_EQ(Left(out, 0), 0.125f + 0.0625f);
  EXPECT_FALSE(engine_.Playing(a));
  EXPECT_TRUE(engine_.Playing(effect));
}

TEST_F(MixerTest, LoopKeepsPlayingAndStopEndsIt) {
  SoundPath* path = engine_.NewPath(PathKind::kNormal);
  // A 100-frame loop is still at its level after 1000 frames.
  engine_.Play(path, ConstantSound(0.25, 100), true);
  std::vector<float> out = Mix(1000);
  EXPECT_FLOAT_EQ(Left(out, 999), 0.25f);
  EXPECT_TRUE(engine_.Playing(path));
  engine_.Stop(path);
  EXPECT_FALSE(engine_.Playing(path));
  out = Mix(10);
  EXPECT_FLOAT_EQ(Left(out, 0), 0.0f);
  engine_.Play(path, ConstantSound(0.25, 100), true);
  // StopAll also ends a looping sound.
  engine_.StopAll();
  Mix(10);
  EXPECT_FALSE(engine_.Playing(path));
}

TEST_F(MixerTest, VolumeAndPanFollowTheirDecibelMappings) {
  struct Case {
    int32_t volume, pan;
    float left, right;
  };
  // Values are in millibels (hundredths of a decibel). -600 is -6 dB, a gain of 10^-0.3 on both
  // sides. A positive pan lowers the left by that much: 2000 gives 20 dB, a factor of 0.1. -10000
  // lowers the right by 100 dB, to 1e-5. Volume -2000 gives 0.05, and a pan of -4000 takes the
  // right a further 40 dB down.
  const Case cases[] = {
      {0, 0, 0.5f, 0.5f},
      {-600, 0, float(0.5 * std::pow(10.0, -0.3)), float(0.5 * std::pow(10.0, -0.3))},
      {0, 2000, float(0.5 * 0.1), 0.5f},  // the left side 20 dB down
      {0, -10000, 0.5f, float(0.5 * 1e-5)},
      {-2000, -4000, float(0.05), float(0.05 * 0.01)},
  };
  for (const Case& c : cases) {
    SoundPath* path = engine_.NewPath(PathKind::kNormal);
    engine_.SetVolume(path, c.volume, 0);
    engine_.SetPan(path, c.pan);
    engine_.Play(path, ConstantSound(0.5, 1000), false);
    std::vector<float> out = Mix(10);
    EXPECT_NEAR(Left(out, 5), c.left, 1e-6) << c.volume << " " << c.pan;
    EXPECT_NEAR(Right(out, 5), c.right, 1e-6) << c.volume << " " << c.pan;
    // The expected values assume that a freed path's sound is not mixed into the next case.
    engine_.FreePath(path);
  }
}

TEST_F(MixerTest, MusicTakesNoVolume) {
  SoundPath* music = engine_.NewPath(PathKind::kMusic);
  // A music path at default settings passes the sound through at its own level.
  engine_.Play(music, ConstantSound(0.5, 1000), false);
  std::vector<float> out = Mix(10);
  EXPECT_FLOAT_EQ(Left(out, 5), 0.5f);
}

TEST_F(MixerTest, FadeIsLinearInDecibels) {
  SoundPath* path = engine_.NewPath(PathKind::kNormal);
  engine_.SetVolume(path, -4000, 0);
  // The fade goes from -4000 to 0 mB over 100 ms, which is 4800 frames. Being linear in millibels,
  // it reaches -2000 at the halfway frame, 2399, and -3000 at the quarter, 1199.
  engine_.SetVolume(path, 0, 100);  // 4800 frames
  engine_.Play(path, ConstantSound(0.5, 100000), false);
  std::vector<float> out = Mix(9600);
  EXPECT_NEAR(Left(out, 2399), 0.5 * MillibelsToGain(-2000), 0.5 * 0.02);
  EXPECT_NEAR(Left(out, 1199), 0.5 * MillibelsToGain(-3000), 0.5 * 0.02);
  EXPECT_FLOAT_EQ(Left(out, 5000), 0.5f) << "reached by the end of the block where the fade ends";
  EXPECT_FLOAT_EQ(Left(out, 9599), 0.5f);
}

TEST_F(MixerTest, FadeGoesOnWhileNothingPlays) {
  SoundPath* path = engine_.NewPath(PathKind::kNormal);
  // The fade to -96 dB runs its full 100 ms with no sound playing. A sound started afterwards
  // comes out near 0.5 × 10^-4.8 ≈ 8e-6.
  engine_.SetVolume(path, -9600, 100);
  Mix(9600);
  engine_.Play(path, ConstantSound(0.5, 1000), false);
  std::vector<float> out = Mix(10);
  EXPECT_LT(Left(out, 5), 1e-4f);
}

TEST_F(MixerTest, GlobalVolumeScalesFromFullScaleAtItsTop) {
  SoundPath* path = engine_.NewPath(PathKind::kNormal);
  engine_.Play(path, ConstantSound(0.5, 100000), false);
  struct Case {
    double global;
    float level;
  };
  // The top value, +1000 mB, plays at full scale, so the applied gain is the master less 1000 mB.
  // Global 0 maps to -10000 and comes out 110 dB down: 1e-5 × 0.316.
  const Case cases[] = {{1, 0.5f}, {0.5, float(0.5 * MillibelsToGain(-5500))}, {0, float(0.5 * 1e-5 * 0.316227766)}};
  for (const Case& c : cases) {
    engine_.SetMaster(GlobalVolumeMillibels(c.global));
    std::vector<float> out = Mix(512);
    EXPECT_NEAR(Left(out, 511), c.level, c.level * 1e-4) << c.global;
  }
}

TEST_F(MixerTest, LoudMixesAreLimitedNotWrapped) {
  SoundPath* path = engine_.NewPath(PathKind::kNormal);
  // Volume 2 maps to +9600 mB, driving the -0.5 sound far past full scale; the output must stay
  // between -1 and -0.8, with no wrap to a positive value.
  engine_.SetVolume(path, SampleVolumeMillibels(2), 0);
  engine_.Play(path, ConstantSound(-0.5, 1000), false);
  std::vector<float> out = Mix(10);
  EXPECT_LT(Left(out, 5), -0.8f);
  EXPECT_GE(Left(out, 5), -1.0f);
  EXPECT_FLOAT_EQ(SoftClip(0.5f), 0.5f);
  EXPECT_LT(SoftClip(1e9f), 1.0001f);
  // NaN comes out as silence.
  EXPECT_EQ(SoftClip(std::nanf("")), 0.0f);
}

TEST_F(MixerTest, SpatialPathsMixToMonoAndTakeTheirPlace) {
  SoundPath* path = engine_.NewPath(PathKind::kSpatial);
  Spatial3D s;
  s.position = {4, 0, 0};  // to the right, four times the minimum distance
  engine_.SetSpatial(path, s);
  engine_.Play(path, ConstantSound(0.5, 1000, 2), false);
  std::vector<float> out = Mix(10);
  EXPECT_NEAR(Left(out, 5), 0.0f, 1e-6);
  // The stereo sound is mixed to mono at 0.5, then divided by the distance of 4 to give 0.125, all
  // on the right.
  EXPECT_NEAR(Right(out, 5), 0.125f, 1e-6);
}

TEST_F(MixerTest, EchoRepeatsAfterItsDelay) {
  SoundPath* path = engine_.NewPath(PathKind::kNormal);
  engine_.SetEffects(path, kEffectEcho);
  const float echo[] = {50, 0, 10, 20, 0};  // half wet, no feedback, 10 ms left, 20 ms right
  // Parameters are accepted only for an effect that is in the path's chain.
  ASSERT_TRUE(engine_.SetEffectParameters(path, kEffectEcho, echo));
  EXPECT_FALSE(engine_.SetEffectParameters(path, kEffectChorus, echo)) << "no chorus in the chain";
  engine_.Play(path, ConstantSound(0.5, 100), false);
  std::vector<float> out = Mix(2000);
  // While the 100-frame sound plays, the output is its dry half, 0.5 × 50%.
  EXPECT_FLOAT_EQ(Left(out, 50), 0.25f) << "the dry half";
  // Frame 200 lies after the sound and before the first repeat at 480.
  EXPECT_FLOAT_EQ(Left(out, 200), 0.0f);
  // 10 ms at 48 kHz is 480 frames, so the sound's frame 50 repeats at 530.
  EXPECT_FLOAT_EQ(Left(out, 480 + 50), 0.25f) << "the left repeat after 10 ms";
  EXPECT_FLOAT_EQ(Right(out, 480 + 50), 0.0f);
  EXPECT_FLOAT_EQ(Right(out, 960 + 50), 0.25f) << "the right repeat after 20 ms";
  EXPECT_FALSE(engine_.Playing(path)) << "an effect's tail is not the sound playing";
}

TEST(EffectChain, FollowsTheFixedOrder) {
  struct Case {
    int32_t flags;
    std::vector<int32_t> kinds;
  };
  // The order in the chain is fixed and does not follow the order of the bits. 511 sets all nine
  // flags, and the bit 512 is ignored.
  const Case cases[] = {
      {kEffectEcho | kEffectReverb, {kEffectEcho, kEffectReverb}},
      {kEffectReverb | kEffectEqualizer, {kEffectEqualizer, kEffectReverb}},
      {511,
       {kEffectChorus, kEffectEcho, kEffectFlanger, kEffectGargle, kEffectEqualizer, kEffectReverb, kEffectCompressor,
        kEffectDistortion, kEffectEnvironmentalReverb}},
      {512 | kEffectGargle, {kEffectGargle}},
      {0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(EffectChain(c.flags, kRate).Kinds(), c.kinds) << c.flags;
}

TEST(EffectChain, EveryEffectStaysFiniteOnLoudNoise) {
  EffectChain chain(511, kRate);
  std::vector<float> l(kMixBlock), r(kMixBlock);
  uint32_t seed = 1;
  for (int block = 0; block < 400; ++block) {
    for (int i = 0; i < kMixBlock; ++i) {
      // A linear congruential generator keeps the noise the same on every run.
      seed = seed * 1664525u + 1013904223u;
      // The shifted value is below 2^24 and so never negative; modulo 2000 and divided by 1000 it
      // lies in [0, 2), up to twice full scale.
      l[size_t(i)] = float(int32_t(seed >> 8) % 2000) / 1000.0f;
      r[size_t(i)] = -l[size_t(i)];
    }
    chain.Process(l.data(), r.data(), kMixBlock);
    for (int i = 0; i < kMixBlock; ++i) ASSERT_TRUE(std::isfinite(l[size_t(i)]) && std::isfinite(r[size_t(i)]));
  }
}

TEST(EffectParameters, AreRoundedAndCheckedAgainstTheSettersRanges) {
  float out[8];
  const double gargle[] = {20.5, 0.4};
  ASSERT_TRUE(PrepareEffectParameters(kEffectGargle, gargle, out));
  // 20.5 rounds to the even 20, and 0.4 rounds to 0.
  EXPECT_EQ(out[0], 20.0f) << "the rate is a whole number, half to even";
  EXPECT_EQ(out[1], 0.0f);
  struct Case {
    int32_t flag;
    std::vector<double> values;
    bool accepted;
  };
  // The echo's third value is its left delay (as in the echo test above), and 2001 and 0.5 fall
  // outside its range. NaN is refused, and so is a wrong number of values: none for distortion,
  // three for gargle.
  const Case cases[] = {
      {kEffectEcho, {50, 50, 500, 500, 0}, true},
      {kEffectEcho, {50, 50, 2001, 500, 0}, false},
      {kEffectEcho, {50, 50, 0.5, 500, 0}, false},
      {kEffectChorus, {50, 10, 25, 1.1, 1, 16, 4.4}, true},
      {kEffectChorus, {50, 10, 25, 1.1, 1, 16, 4.6}, false},
      {kEffectFlanger, {50, 100, -99, 0.25, 1, 4.01, 2}, false},
      {kEffectReverb, {0, -96, 0.001, 0.999}, true},
      {kEffectReverb, {0.1, 0, 1000, 0.5}, false},
      {kEffectCompressor, {60, 0.01, 50, -60, 1, 4}, true},
      {kEffectCompressor, {0, 10, 200, -20, 0.5, 4}, false},
      {kEffectEqualizer, {8000, 12, 15.5}, false},
      {kEffectEqualizer, {8000, 12, std::nan("")}, false},
      {kEffectDistortion, {}, false},
      {kEffectGargle, {20, 0, 1}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrepareEffectParameters(c.flag, c.values, out), c.accepted) << c.flag << " " << c.values.size();
}

TEST(Decibels, MapTheGamesNumbers) {
  // Sample volume is linear in level: 0 gives -9600, 0.5 gives -4800, 1 gives 0.
  EXPECT_EQ(SampleVolumeMillibels(0), -9600);
  EXPECT_EQ(SampleVolumeMillibels(1), 0);
  EXPECT_EQ(SampleVolumeMillibels(2), 9600) << "not clamped";
  EXPECT_EQ(SampleVolumeMillibels(0.5), -4800);
  // Global volume is clamped to the range -10000 to 1000.
  EXPECT_EQ(GlobalVolumeMillibels(1), 1000);
  EXPECT_EQ(GlobalVolumeMillibels(0), -10000);
  EXPECT_EQ(GlobalVolumeMillibels(5), 1000);
  EXPECT_EQ(GlobalVolumeMillibels(-1), -10000);
  // Pan is scaled by 10000, and NaN gives a centred 0.
  EXPECT_EQ(PanMillibels(-0.25), -2500);
  EXPECT_EQ(PanMillibels(std::nan("")), 0);
}

TEST(Spatial, DistanceConeAndSide) {
  Spatial3D s;
  s.min_distance = 2;
  s.max_distance = 8;
  s.position = {0, 0, 4};
  StereoGains g = SpatialGains(s);
  // A minimum distance of 2 at a distance of 4 gives 2 / 4 = 0.5.
  EXPECT_NEAR(g.left, 0.5f, 1e-6) << "inverse distance beyond the minimum";
  EXPECT_NEAR(g.right, 0.5f, 1e-6) << "straight ahead: both sides";
  s.position = {0, 0, 100};
  // Distances are clamped at the maximum of 8, so the gain stays at 2 / 8.
  EXPECT_NEAR(SpatialGains(s).left, 0.25f, 1e-6) << "no further fall beyond the maximum";
  s.position = {0, 0, 1};
  EXPECT_NEAR(SpatialGains(s).left, 1.0f, 1e-6) << "full level inside the minimum";
  // Entirely to the left, so the right side gets nothing.
  s.position = {-3, 0, 0};
  g = SpatialGains(s);
  EXPECT_GT(g.left, 0.6f);
  EXPECT_NEAR(g.right, 0.0f, 1e-6);
  // A cone pointing away from the listener: outside it, the outside volume.
  s = Spatial3D{};
  s.position = {0, 0, 1};
  s.cone_orientation = {0, 0, 1};
  s.inside_angle = 90;
  s.outside_angle = 180;
  s.outside_millibels = -2000;
  // The cone points along +z, away from the listener at the origin, so the listener is outside it
  // and gets -2000 mB, a gain of 0.1.
  EXPECT_NEAR(SpatialGains(s).left, 0.1f, 1e-6);
  s.cone_orientation = {0, 0, -1};
  EXPECT_NEAR(SpatialGains(s).left, 1.0f, 1e-6) << "facing the listener";
}

}  // namespace
}  // namespace qv
