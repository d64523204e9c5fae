/*
 * Tests turning file bytes into sounds for the mixer. WAV and MP3 become PCM resampled to the
 * mixer's rate. MIDI, bare or wrapped in RIFF, is kept as bytes for the synthesizer, and bytes no
 * decoder accepts give null. Inputs are built in memory by the shared test helpers, except the
 * MP3, which libsndfile writes through a temporary file. The last test plays MIDI through a bank
 * of sound fonts and is skipped when none is installed.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "audio/decode.h"
#include "audio/midi_synth.h"
#include "audio/sound_engine.h"
#include "audio_test_sounds.h"

namespace qv {
namespace {

using test::MidiFile;
using test::SineSamples;
using test::WavFile;

// Largest absolute sample as a fraction of full scale; dividing by 32768 makes -32768 give exactly
// 1.0.
double Peak(const PcmData& pcm) {
  double peak = 0;
  for (int16_t s : pcm.samples) peak = std::max(peak, std::fabs(s / 32768.0));
  return peak;
}

TEST(Decode, WavAtAnyRateBecomesFramesAtTheMixersRate) {
  struct Case {
    int32_t rate, channels;
    int64_t frames_in, frames_out;
  };
  // Each case gives input rate, channels, frames in and frames expected at 48 kHz. 2205 frames at
  // 22050 Hz are a tenth of a second, so 4800 out; 1102 at 11025 Hz give 1102 × 48000 / 11025 ≈
  // 4797.8, hence 4798, allowed to be 2 frames off.
  const Case cases[] = {{48000, 1, 4800, 4800}, {22050, 1, 2205, 4800}, {11025, 2, 1102, 4798}, {44100, 2, 44100, 48000}};
  for (const Case& c : cases) {
    std::vector<int16_t> samples;
    // Each mono sine value is repeated once per channel so the samples are interleaved frames.
    for (int16_t s : SineSamples(440, 0.5, c.rate, c.frames_in))
      for (int32_t ch = 0; ch < c.channels; ++ch) samples.push_back(s);
    std::shared_ptr<const DecodedSound> sound = DecodeSound(WavFile(samples, c.rate, c.channels), 48000);
    ASSERT_TRUE(sound) << c.rate;
    EXPECT_EQ(sound->form, DecodedSound::Form::kPcm);
    EXPECT_EQ(sound->pcm.channels, c.channels);
    EXPECT_NEAR(double(sound->pcm.frames), double(c.frames_out), 2) << c.rate;
    // The sine was made at half amplitude, so resampling must keep the peak near 0.5.
    EXPECT_NEAR(Peak(sound->pcm), 0.5, 0.02) << c.rate;
    EXPECT_EQ(sound->LengthMillis(48000), sound->pcm.frames * 1000 / 48000);
  }
}

TEST(Decode, ALowRateFileGrowsNoFurtherThanTheDecodersLimit) {
  RawPcm raw;
  raw.rate = 1;
  raw.channels = 1;
  raw.samples.assign(200000, 1000);  // 200,000 s at 1 Hz: 9.6 billion frames at 48 kHz
  // ToMixerFormat must stop at kMaxDecodedSamples instead of producing the full resampled length.
  PcmData pcm = ToMixerFormat(std::move(raw), 48000);
  EXPECT_GT(pcm.frames, 0);
  EXPECT_LE(pcm.frames, kMaxDecodedSamples);
}

TEST(Decode, BytesNoDecoderTakesGiveNothing) {
  std::vector<uint8_t> wav = WavFile(SineSamples(440, 0.5, 22050, 1000), 22050, 1);
  std::vector<std::vector<uint8_t>> bad = {
      {},
      {'R', 'I', 'F', 'F'},
      std::vector<uint8_t>(wav.begin(), wav.begin() + 30),  // the header cut short
      std::vector<uint8_t>(5000, 0x55),
      {0xFF, 0xFB, 0x90, 0x00, 1, 2, 3},  // an MP3 frame header and nothing behind it
  };
  for (const auto& bytes : bad) EXPECT_FALSE(DecodeSound(bytes, 48000)) << bytes.size();
  // A data chunk claiming more than there is plays what there is.
  std::vector<uint8_t> long_claim = wav;
  // In the layout WavFile writes, the data chunk's size is at bytes 40 to 43 (12 bytes of RIFF
  // header, 24 of fmt chunk, then 'data'). 0x7FFFFFFF claims far more than the 2000 bytes that
  // follow.
  long_claim[40] = 0xFF, long_claim[41] = 0xFF, long_claim[42] = 0xFF, long_claim[43] = 0x7F;
  // Decoding at the file's own rate keeps the frame count at exactly 1000, with no resampling.
  std::shared_ptr<const DecodedSound> sound = DecodeSound(long_claim, 22050);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->pcm.frames, 1000);
}

TEST(Decode, MidiIsKeptForTheSynthesizerAlsoInsideRiff) {
  const std::vector<uint8_t> midi = MidiFile(2);
  std::shared_ptr<const DecodedSound> sound = DecodeSound(midi, 48000);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->form, DecodedSound::Form::kMidi);
  EXPECT_EQ(sound->midi, midi);
  // A RIFF header with size 0 and form type RMID, then a data chunk whose size goes in bytes 16 to
  // 19 and whose payload is the MIDI file.
  std::vector<uint8_t> rmid = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D', 'd', 'a', 't', 'a'};
  test::PutLe(rmid, uint32_t(midi.size()), 4);
  rmid.insert(rmid.end(), midi.begin(), midi.end());
  sound = DecodeSound(rmid, 48000);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->midi, midi);
  // Byte 16 is the low byte of that size; 255 is more than the bytes that follow, and the file
  // must be refused.
  rmid[16] = 0xFF;  // a chunk longer than the file
  EXPECT_FALSE(DecodeSound(rmid, 48000));
}

// libsndfile writes MP3 where it was built with an encoder; the test makes its own.
std::vector<uint8_t> Mp3OfSine(int32_t rate, int64_t frames) {
  const std::string file = testing::TempDir() + "qv_decode_test.mp3";
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
  // An empty result means libsndfile could not open an MP3 for writing; the test takes that to
  // mean no encoder.
  if (!f) return {};
  std::vector<int16_t> samples = SineSamples(440, 0.5, rate, frames);
  sf_write_short(f, samples.data(), sf_count_t(samples.size()));
  sf_close(f);
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses keep this a variable definition rather than a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  return bytes;
}

TEST(Decode, Mp3ThroughItsOwnDecoder) {
  // One second of mono at 22050 Hz, so about 48000 frames once resampled.
  const std::vector<uint8_t> mp3 = Mp3OfSine(22050, 22050);
  if (mp3.empty()) GTEST_SKIP() << "no MP3 encoder in libsndfile";
  // Sniffing and MP3 decoding are checked on their own first, so a failure shows which step broke
  // before resampling is involved.
  ASSERT_TRUE(LooksLikeMp3(mp3));
  RawPcm raw;
  ASSERT_TRUE(DecodeMp3(mp3, raw));
  EXPECT_EQ(raw.rate, 22050);
  std::shared_ptr<const DecodedSound> sound = DecodeSound(mp3, 48000);
  ASSERT_TRUE(sound);
  // The encoder adds a little silence at each end.
  EXPECT_NEAR(double(sound->pcm.frames), 48000.0, 4800.0);
  EXPECT_NEAR(Peak(sound->pcm), 0.5, 0.1);
}

// Frames the synthesizer plays before the stream ends (0 when it never starts).
int64_t MidiFramesUntilEnd(MidiBank& bank, const std::vector<uint8_t>& midi, double tempo, double* peak) {
  std::unique_ptr<StreamSource> stream = bank.MakeStream(midi, 48000, tempo, false);
  if (!stream) return 0;
  std::vector<float> l(256), r(256);
  int64_t frames = 0;
  // Renders 256-frame blocks until a short block marks the end, at most 20 seconds at 48 kHz in
  // case the stream never ends. The short last block is counted too, and the peak is taken from
  // the left channel only.
  for (int32_t got = 256; got == 256 && frames < 48000 * 20; frames += got) {
    got = stream->Render(l.data(), r.data(), 256);
    for (int32_t i = 0; i < got; ++i) *peak = std::max(*peak, double(std::fabs(l[size_t(i)])));
  }
  return frames;
}

TEST(Midi, PlaysThroughTheSoundFontAndFollowsTheTempo) {
  std::vector<std::string> fonts;
  // kSoundFontFiles ends with a null pointer.
  for (const char* const* f = kSoundFontFiles; *f; ++f) fonts.emplace_back(*f);
  MidiBank bank(fonts);
  double peak = 0;
  const int64_t normal = MidiFramesUntilEnd(bank, MidiFile(4), 1, &peak);
  if (normal == 0) GTEST_SKIP() << "no General MIDI sound font installed";
  EXPECT_GT(peak, 0.01);
  // Four half-second notes are 96000 frames; the upper bound leaves room for the release.
  EXPECT_GT(normal, 2 * 48000) << "four half-second notes";
  EXPECT_LT(normal, 5 * 48000) << "and the last one's release";
  double fast_peak = 0;
  const int64_t fast = MidiFramesUntilEnd(bank, MidiFile(4), 2, &fast_peak);
  // Twice the tempo turns two seconds of notes into one, so the margin of half a second leaves
  // room for the release.
  EXPECT_LT(fast, normal - 48000 / 2) << "twice the tempo ends a second sooner";
  // Only six bytes of header, with no track.
  EXPECT_FALSE(bank.MakeStream({'M', 'T', 'h', 'd', 0, 0}, 48000, 1, false)) << "a broken file";
  MidiBank nowhere({"/nonexistent.sf2"});
  EXPECT_FALSE(nowhere.MakeStream(MidiFile(1), 48000, 1, false));
}

}  // namespace
}  // namespace qv
