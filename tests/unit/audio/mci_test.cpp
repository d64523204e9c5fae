/*
 * Tests the MCI-style string command interpreter on top of a SoundEngine. It opens a WAV under an
 * alias, then plays, pauses, seeks, repeats and closes it. Answers are strings, and an error
 * answers the empty string. The test thread drives the mixer by hand, so positions advance only
 * when Mix runs; 4800 frames at 48 kHz are 100 ms. CdDrive, which turns its calls into command
 * strings, is run once against the interpreter with no disc and once against a fake that answers a
 * few status queries and records what it was sent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/cd_drive.h"
#include "audio/mci_commands.h"
#include "audio/sound_engine.h"
#include "audio_test_sounds.h"

namespace qv {
namespace {

// A second of sine at 48 kHz, written to a file the commands open.
class MciTest : public ::testing::Test {
 protected:
  MciTest() {
    // A file per test: ctest runs them at the same time, and each removes its own.
    file_ = testing::TempDir() + "qv_mci_" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav";
    std::vector<uint8_t> wav = test::WavFile(test::SineSamples(440, 0.5, 48000, 48000), 48000, 1);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any command opens it.
    std::ofstream(file_, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
  }
  ~MciTest() override { std::filesystem::remove(file_); }

  // Output is thrown away; only the advance of playback positions matters.
  void Mix(int32_t frames) {
    std::vector<float> out(size_t(frames) * 2);
    engine_.GetMixer().Mix(out.data(), frames);
  }

  std::string file_;
  SoundEngine engine_{48000, 2, nullptr};
  // Declared after engine_, so it is built after the engine and destroyed before it.
  MciCommands mci_{engine_};
};

TEST_F(MciTest, OpenPlayStatusClose) {
  ASSERT_EQ(mci_.Send("open \"" + file_ + "\" type waveaudio alias snd"), "1");
  // The same alias in other letter case is refused, with an empty answer.
  EXPECT_EQ(mci_.Send("open " + file_ + " alias SND"), "") << "the alias is taken, in any case";
  EXPECT_EQ(mci_.Send("status snd mode"), "stopped");
  // 48000 frames at 48 kHz give a length of 1000 ms.
  EXPECT_EQ(mci_.Send("status snd length"), "1000");
  EXPECT_EQ(mci_.Send("status snd ready"), "true");
  EXPECT_EQ(mci_.Send("set snd time format ms"), "");
  EXPECT_EQ(mci_.Send("play snd from 250 notify"), "");
  EXPECT_EQ(mci_.Send("status snd mode"), "playing");
  EXPECT_EQ(mci_.Send("status snd position"), "250") << "before the mixer has started it";
  Mix(4800);
  // 4800 frames are 100 ms, so 250 becomes 350.
  EXPECT_EQ(mci_.Send("status snd position"), "350");
  EXPECT_EQ(mci_.Send("pause snd"), "");
  EXPECT_EQ(mci_.Send("status snd mode"), "paused");
  Mix(4800);
  // While paused, mixing does not advance the position.
  EXPECT_EQ(mci_.Send("status snd position"), "350");
  EXPECT_EQ(mci_.Send("resume snd"), "");
  // A full second more than covers the 650 ms left.
  Mix(48000);
  EXPECT_EQ(mci_.Send("status snd mode"), "stopped") << "played to its end";
  EXPECT_EQ(mci_.Send("status snd position"), "1000");
  EXPECT_EQ(mci_.Send("seek snd to start"), "");
  EXPECT_EQ(mci_.Send("status snd position"), "0");
  EXPECT_EQ(mci_.Send("play snd from 100 to 200 repeat"), "");
  Mix(48000);
  // The 100 to 200 ms range loops, so a whole second of mixing still finds it playing.
  EXPECT_EQ(mci_.Send("status snd mode"), "playing") << "repeat";
  EXPECT_EQ(mci_.Send("stop snd"), "");
  EXPECT_EQ(mci_.Send("status snd mode"), "stopped");
  EXPECT_EQ(mci_.Send("close snd"), "");
  EXPECT_EQ(mci_.Send("status snd mode"), "") << "closed";
}

TEST_F(MciTest, ErrorsAnswerNothing) {
  ASSERT_EQ(mci_.Send("open " + file_ + " alias a"), "1");
  // Each of these must answer empty: no alias or an unknown one, a start past the length or after
  // the end, an unknown keyword, a seek past the end or without a target, status and time-format
  // items not handled, recording, a missing file, capability and a malformed open.
  const char* commands[] = {
      "",          "play",        "play nothing",         "play a from 2000",  "play a from 500 to 100",
      "play a at 3", "seek a to 5000", "seek a",          "status a volume",   "set a time format frames",
      "open new type waveaudio alias rec", "open /nonexistent/file.wav alias b", "capability a can play",
      "open a b c",
  };
  for (const char* c : commands) EXPECT_EQ(mci_.Send(c), "") << c;
  // None of the failed plays started the sound.
  EXPECT_EQ(mci_.Send("status a mode"), "stopped") << "nothing played";
  EXPECT_EQ(mci_.Send("status b mode"), "");
}

TEST_F(MciTest, AFilePlaysWithoutOpenAndCloseAllEndsEverything) {
  // With no alias, the file path itself names the device.
  EXPECT_EQ(mci_.Send("play " + file_), "");
  EXPECT_EQ(mci_.Send("status " + file_ + " mode"), "playing");
  EXPECT_EQ(mci_.Send("close all"), "");
  EXPECT_EQ(mci_.Send("status " + file_ + " mode"), "");
}

TEST_F(MciTest, TheCdDriveHasNoDisc) {
  // The CD device opens (answer "1") but reports no media.
  EXPECT_EQ(mci_.Send("open cdaudio"), "1");
  EXPECT_EQ(mci_.Send("open cdaudio"), "") << "already open";
  EXPECT_EQ(mci_.Send("status cdaudio media present"), "false");
  EXPECT_EQ(mci_.Send("status cdaudio number of tracks"), "");
  EXPECT_EQ(mci_.Send("set cdaudio time format tmsf wait"), "");
  EXPECT_EQ(mci_.Send("play cdaudio from 1"), "");
  // CdDrive takes a function that sends a command and returns its answer; here it goes to the
  // interpreter.
  CdDrive drive([this](std::string_view c) { return mci_.Send(c); });
  EXPECT_FALSE(drive.Present());
  EXPECT_EQ(drive.Number(), 0);
  EXPECT_FALSE(drive.Playing());
  EXPECT_FALSE(drive.Paused());
  EXPECT_EQ(drive.Length(), 0);
  EXPECT_EQ(drive.TrackLength(1), 0);
  EXPECT_EQ(drive.TrackPosition(), 0);
  // Playing, opening the door and starting over still find no disc.
  drive.Play(1, 3);
  drive.OpenDoor();
  drive.Init();
  EXPECT_FALSE(drive.Present());
}

// Every digit in the answer is taken in order and everything else is skipped: "01:02:03" gives
// 10203 and the minus sign is dropped. Values past INT64_MAX stay at INT64_MAX.
TEST(AnswerNumber, TakesEveryDigitAndSaturates) {
  EXPECT_EQ(AnswerNumber(""), 0);
  EXPECT_EQ(AnswerNumber("true"), 0);
  EXPECT_EQ(AnswerNumber("01:02:03"), 10203);
  EXPECT_EQ(AnswerNumber("-42"), 42);
  EXPECT_EQ(AnswerNumber("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(AnswerNumber("99999999999999999999999"), INT64_MAX);
}

// A drive with a disc of ten tracks, recording the commands it gets.
struct FakeDisc {
  std::vector<std::string> sent;
  std::string mode = "stopped";
  // Track, minutes, seconds and frames: track 3 at 1:15, which is 75000 ms into it.
  std::string position = "03:01:15:00";
  std::string Send(std::string_view command) {
    sent.emplace_back(command);
    // Only these exact strings get an answer; every other command gets the empty string.
    if (command == "status cdaudio media present") return "true";
    if (command == "status cdaudio number of tracks") return "10";
    if (command == "status cdaudio mode") return mode;
    if (command == "status cdaudio position") return position;
    if (command == "status cdaudio length track 3") return "245000";
    return "";
  }
  // The commands other than the open and the presence checks.
  std::vector<std::string> Acting() const {
    std::vector<std::string> out;
    // Drops the setup queries, so each case compares only the commands its action sent.
    for (const std::string& c : sent)
      if (c != "open cdaudio" && c != "status cdaudio media present" && c != "status cdaudio number of tracks" &&
          c != "status cdaudio mode" && c != "set cdaudio time format tmsf wait")
        out.push_back(c);
    return out;
  }
};

TEST(CdDrive, SendsTheCommandsOfADiscDrive) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    void (*act)(CdDrive&);
    const char* mode;
    Lines acting;
  };
  // Play(2, 2) ends at the start of track 3. Track 10 is the disc's last, so there is no "to".
  // Track 0 is raised to 1. A first track after the last sends nothing. A track position reads the
  // current track and seeks within it. A position while playing plays again from that millisecond.
  // Resume while paused sends a bare play.
  const Case cases[] = {
      {"play 2 2", [](CdDrive& d) { d.Play(2, 2); }, "stopped", {"play cdaudio from 2 to 3"}},
      {"play 2 10", [](CdDrive& d) { d.Play(2, 10); }, "stopped", {"play cdaudio from 2"}},
      {"play 0 3", [](CdDrive& d) { d.Play(0, 3); }, "stopped", {"play cdaudio from 1 to 4"}},
      {"play 3 2", [](CdDrive& d) { d.Play(3, 2); }, "stopped", {}},
      {"track position 75000", [](CdDrive& d) { d.SetTrackPosition(75000); }, "stopped",
       {"status cdaudio position", "seek cdaudio to 3:1:15", "set cdaudio time format tmsf"}},
      {"position while playing", [](CdDrive& d) { d.SetPosition(5000); }, "playing",
       {"set cdaudio time format milliseconds wait", "play cdaudio from 5000", "set cdaudio time format tmsf"}},
      {"resume", [](CdDrive& d) { d.Resume(); }, "paused", {"play cdaudio"}},
  };
  for (const Case& c : cases) {
    FakeDisc disc;
    disc.mode = c.mode;
    CdDrive drive([&disc](std::string_view s) { return disc.Send(s); });
    c.act(drive);
    EXPECT_EQ(disc.Acting(), c.acting) << c.name;
  }
  FakeDisc disc;
  CdDrive drive([&disc](std::string_view s) { return disc.Send(s); });
  // The track comes from the first field of the fake's position, and 1:15 gives 75000 ms.
  EXPECT_TRUE(drive.Paused()) << "a stopped drive counts as paused";
  EXPECT_EQ(drive.Track(), 3);
  EXPECT_EQ(drive.TrackPosition(), 75000);
  EXPECT_EQ(drive.TrackLength(3), 245000);
  // Tracks outside 1 to 10 have length 0.
  EXPECT_EQ(drive.TrackLength(0), 0);
  EXPECT_EQ(drive.TrackLength(11), 0);
}

}  // namespace
}  // namespace qv
