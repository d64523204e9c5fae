/*
 * Implements CdDrive by turning each call into text media commands for the device "cdaudio", sent
 * through the function given at construction, and reading the answers back as strings or numbers.
 * Every answer passes through Command, which cuts it to 19 characters. Most queries reopen the
 * device and ask whether media is present before anything else. Functions that read or set
 * positions switch the time format to milliseconds or tmsf (track:minutes:seconds:frames) first,
 * and those that use milliseconds switch back to tmsf afterwards. Without a disc, queries answer 0
 * or false; the door functions and Init send their commands regardless.
 */
#include "audio/cd_drive.h"

#include <string>

#include "audio/mci_commands.h"

namespace qv {

namespace {

// A 20-character buffer holds 19 characters and its closing zero.
constexpr size_t kAnswerCharacters = 19;

}  // namespace

// Every command goes through here. A 25-character answer comes back as its first 19 characters, so
// comparisons such as "true" or "playing" see the shortened string.
std::string CdDrive::Command(std::string_view command) {
  std::string answer = send_(command);
  if (answer.size() > kAnswerCharacters) answer.resize(kAnswerCharacters);
  return answer;
}

void CdDrive::Init() {
  Command("close cdaudio");
  Command("open cdaudio");
}

// Only the exact answer "true" counts as a disc; any other answer, including an empty one, reads
// as none.
bool CdDrive::Present() {
  Command("open cdaudio");
  return Command("status cdaudio media present") == "true";
}

int64_t CdDrive::Number() {
  Command("open cdaudio");
  if (!Present()) return 0;
  // The track count is parsed from the answer; without a disc no count is asked for.
  return AnswerNumber(Command("status cdaudio number of tracks"));
}

bool CdDrive::Playing() {
  Command("open cdaudio");
  return Present() && Command("status cdaudio mode") == "playing";
}

// A stopped drive counts as paused too.
bool CdDrive::Paused() {
  Command("open cdaudio");
  if (!Present()) return false;
  // The mode is asked a second time only when the first answer is not "paused".
  return Command("status cdaudio mode") == "paused" || Command("status cdaudio mode") == "stopped";
}

int64_t CdDrive::Track() {
  Command("open cdaudio");
  // The format is set before the presence check, so the position answer is in tmsf and its first
  // two characters are the track, e.g. "03" from "03:01:20:00".
  Command("set cdaudio time format tmsf wait");
  if (!Present()) return 0;
  return AnswerNumber(Command("status cdaudio position").substr(0, 2));
}

int64_t CdDrive::Length() {
  Command("open cdaudio");
  // The length is asked in milliseconds, and the format returns to tmsf before the result is
  // returned.
  Command("set cdaudio time format ms wait");
  const int64_t length = Present() ? AnswerNumber(Command("status cdaudio length wait")) : 0;
  Command("set cdaudio time format tmsf wait");
  return length;
}

int64_t CdDrive::TrackLength(int64_t track) {
  Command("open cdaudio");
  // The track is checked against Number before any format change, so 0, or one past the count,
  // returns 0 with the format untouched.
  if (track < 1 || track > Number()) return 0;
  Command("set cdaudio time format milliseconds wait");
  const int64_t length = Present() ? AnswerNumber(Command("status cdaudio length track " + std::to_string(track))) : 0;
  Command("set cdaudio time format tmsf wait");
  return length;
}

int64_t CdDrive::Position() {
  Command("open cdaudio");
  Command("set cdaudio time format milliseconds wait");
  const int64_t position = Present() ? AnswerNumber(Command("status cdaudio position")) : 0;
  Command("set cdaudio time format tmsf wait");
  return position;
}

// The answer is tt:mm:ss:ff.
int64_t CdDrive::TrackPosition() {
  Command("open cdaudio");
  Command("set cdaudio time format tmsf wait");
  if (!Present()) return 0;
  const std::string at = Command("status cdaudio position");
  // Minutes sit at characters 3-4 and seconds at 6-7, and frames are dropped, so "03:02:15:40"
  // gives 2*60000 + 15*1000 = 135000. The size checks pass an empty string when the answer is too
  // short.
  const int64_t minutes = AnswerNumber(at.size() > 3 ? at.substr(3, 2) : "");
  const int64_t seconds = AnswerNumber(at.size() > 6 ? at.substr(6, 2) : "");
  return minutes * 60000 + seconds * 1000;
}

void CdDrive::Play(int64_t first, int64_t last) {
  if (!Present()) return;
  Command("set cdaudio time format tmsf wait");
  // The format is set even when the range is rejected. A last track below the first plays nothing,
  // and a first track below 1 becomes 1.
  if (last < first) return;
  if (first < 1) first = 1;
  // The end is the start of the track after last, so last plays in full. Play(2, 4) on ten tracks
  // sends "play cdaudio from 2 to 5". When last reaches the count, play runs to the disc's end.
  if (last < Number())
    Command("play cdaudio from " + std::to_string(first) + " to " + std::to_string(last + 1));
  else
    Command("play cdaudio from " + std::to_string(first));
}

void CdDrive::Stop() {
  if (Present()) Command("stop cdaudio");
}

void CdDrive::Pause() {
  if (Present()) Command("pause cdaudio");
}

void CdDrive::Resume() {
  if (Present()) Command("play cdaudio");
}

void CdDrive::SetPosition(int64_t millis) {
  if (!Present()) return;
  Command("set cdaudio time format milliseconds wait");
  // A playing drive is told to play from the new point, so it keeps playing; a stopped or paused
  // drive only seeks.
  if (Playing())
    Command("play cdaudio from " + std::to_string(millis));
  else
    Command("seek cdaudio to " + std::to_string(millis));
  Command("set cdaudio time format tmsf");
}

void CdDrive::SetTrackPosition(int64_t millis) {
  if (!Present()) return;
  const int64_t track = Track();
  if (track < 1) return;
  // The point is in the current track, without zero padding: 135000 ms on track 3 gives "3:2:15".
  const std::string at =
      std::to_string(track) + ":" + std::to_string(millis / 60000) + ":" + std::to_string(millis % 60000 / 1000);
  Command("set cdaudio time format tmsf wait");
  if (Playing())
    Command("play cdaudio from " + at);
  else
    Command("seek cdaudio to " + at);
  Command("set cdaudio time format tmsf");
}

void CdDrive::OpenDoor() {
  Command("open cdaudio");
  Command("set cdaudio door open");
}

void CdDrive::CloseDoor() {
  Command("open cdaudio");
  Command("set cdaudio door closed");
}

}  // namespace qv
