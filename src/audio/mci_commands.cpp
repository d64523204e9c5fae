/*
 * Carries out text commands addressed to named devices. A device opened on a sound file is decoded
 * once and given its own engine path, which play, pause, resume, seek and stop drive. A cdaudio
 * device has no disc and answers only status and set. Send splits the command into words, finds
 * the device by its lower-case alias (opening a file on its first play) and returns the answer
 * text, or an empty string on any failure. Each device tracks its own mode and stopped frame;
 * Ended notices when the engine has finished a play. Positions are given in milliseconds and kept
 * in frames at the engine rate.
 */
#include "audio/mci_commands.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "audio/decode.h"
#include "audio/sound_engine.h"
#include "audio/sound_files.h"

namespace qv {

struct MciCommands::Device {
  enum class Mode { kStopped, kPlaying, kPaused };
  std::string alias;  // lower case
  // Taken from next_id_ and returned as the answer to open.
  int32_t id = 0;
  bool cd = false;
  // Owned here and freed by Close or the destructor; null for a cdaudio device.
  SoundPath* path = nullptr;
  std::shared_ptr<const DecodedSound> sound;
  Mode mode = Mode::kStopped;
  int64_t stopped_at = 0;  // frame where it stands when not playing
  int64_t play_to = -1;    // frame where the current play ends; -1 the end
};

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char keeps bytes above 127 in range for tolower.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// Words separated by blanks; a double-quoted word may hold blanks. "wait" and "notify"
// change nothing here: every command is carried out at once and no window is told.
std::vector<std::string> Words(std::string_view command) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < command.size()) {
    if (command[i] == ' ' || command[i] == '\t' || command[i] == '\r' || command[i] == '\n') {
      ++i;
      continue;
    }
    std::string word;
    // A quoted word runs to the next quote, or to the end of the command if none follows. So open
    // "my song.wav" alias a gives four words.
    if (command[i] == '"') {
      const size_t end = command.find('"', i + 1);
      word = std::string(command.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
      i = end == std::string_view::npos ? command.size() : end + 1;
    } else {
      const size_t end = command.find_first_of(" \t\r\n", i);
      word = std::string(command.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
      i = end == std::string_view::npos ? command.size() : end;
    }
    const std::string lower = Lower(word);
    // The verb and device name are always kept, so a device named wait can still be addressed.
    if (words.size() >= 2 && (lower == "wait" || lower == "notify")) continue;
    words.push_back(std::move(word));
  }
  return words;
}

// The whole text must be a non-negative decimal number, so "12ms", "-5", an empty string and
// out-of-range values all fail.
bool WholeNumber(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && out >= 0;
}

// The words from `from` on, lower case and joined by single blanks.
std::string Rest(const std::vector<std::string>& words, size_t from) {
  std::string out;
  for (size_t i = from; i < words.size(); ++i) out += (out.empty() ? "" : " ") + Lower(words[i]);
  return out;
}

}  // namespace

// Ignores every non-digit, so "1,234 ms" gives 1234 and empty text gives 0. The result sticks at
// INT64_MAX instead of overflowing.
int64_t AnswerNumber(std::string_view answer) {
  int64_t n = 0;
  for (char c : answer) {
    if (c < '0' || c > '9') continue;
    const int64_t digit = c - '0';
    n = n > (INT64_MAX - digit) / 10 ? INT64_MAX : n * 10 + digit;
  }
  return n;
}

MciCommands::MciCommands(SoundEngine& engine) : engine_(engine) {}

MciCommands::~MciCommands() {
  for (auto& d : devices_)
    if (d->path) engine_.FreePath(d->path);
}

// Matches case-insensitively, since aliases are stored in lower case.
MciCommands::Device* MciCommands::Named(std::string_view name) {
  const std::string alias = Lower(name);
  for (auto& d : devices_)
    if (d->alias == alias) return d.get();
  return nullptr;
}

std::string MciCommands::Send(std::string_view command) {
  const std::vector<std::string> words = Words(command);
  // Anything shorter than a verb and a name gives no answer.
  if (words.size() < 2) return {};
  const std::string verb = Lower(words[0]);
  if (verb == "open") return Open(words);
  if (verb == "close") return Close(words[1]);
  Device* d = Named(words[1]);
  // An unknown name given to play is opened as a file. Its alias is the lower-cased name, so the
  // next line finds the new device.
  if (!d && verb == "play" && Open({"open", words[1]}).empty()) return {};  // a file plays without open
  if (!d) d = Named(words[1]);
  if (!d) return {};
  bool ok = true;
  std::string answer;
  if (verb == "status") {
    answer = Status(*d, words, ok);
  } else if (verb == "set") {
    answer = Set(*d, words, ok);
  } else if (d->cd) {
    ok = false;  // no disc: nothing to play, stop, pause or seek
  } else if (verb == "play") {
    answer = Play(*d, words, ok);
  } else if (verb == "seek") {
    answer = Seek(*d, words, ok);
  } else if (verb == "stop" && words.size() == 2) {
    Stop(*d);
  } else if (verb == "pause" && words.size() == 2) {
    // Ended runs first, so a play that has already run out is not paused. The position is read
    // before pausing.
    if (d->mode == Device::Mode::kPlaying && !Ended(*d)) {
      d->stopped_at = engine_.Position(d->path);
      engine_.Pause(d->path);
      d->mode = Device::Mode::kPaused;
    }
  } else if (verb == "resume" && words.size() == 2) {
    if (d->mode == Device::Mode::kPaused) {
      engine_.Resume(d->path);
      d->mode = Device::Mode::kPlaying;
    }
  } else {
    ok = false;
  }
  // On failure the partial answer is dropped.
  return ok ? answer : std::string();
}

std::string MciCommands::Open(const std::vector<std::string>& words) {
  const std::string element = words[1];
  std::string type, alias;
  // Only type, alias (each with a value) and shareable are allowed; any other word fails the open.
  for (size_t i = 2; i < words.size(); ++i) {
    const std::string w = Lower(words[i]);
    if ((w == "type" || w == "alias") && i + 1 < words.size()) {
      (w == "type" ? type : alias) = words[++i];
    } else if (w != "shareable") {
      return {};
    }
  }
  const bool cd = Lower(element) == "cdaudio" || Lower(type) == "cdaudio";
  if (!cd && Lower(element) == "new") return {};  // recording is not offered
  auto d = std::make_unique<Device>();
  d->alias = Lower(alias.empty() ? element : alias);
  d->cd = cd;
  // A duplicate alias fails before any file is read.
  if (Named(d->alias)) return {};
  if (!cd) {
    std::optional<std::vector<uint8_t>> bytes = ReadSoundFile(SoundFilePath(element));
    // Decoded at the engine rate. A missing file or undecodable data fails the open.
    d->sound = bytes ? DecodeSound(*bytes, engine_.Rate()) : nullptr;
    if (!d->sound) return {};
    d->path = engine_.NewPath(PathKind::kDevice);
  }
  d->id = next_id_++;
  devices_.push_back(std::move(d));
  // The answer is the new device's id.
  return std::to_string(devices_.back()->id);
}

std::string MciCommands::Close(const std::string& name) {
  // "all" closes every device. An unknown name closes nothing and still answers empty.
  const bool all = Lower(name) == "all";
  std::erase_if(devices_, [&](const std::unique_ptr<Device>& d) {
    if (!all && d->alias != Lower(name)) return false;
    if (d->path) engine_.FreePath(d->path);
    return true;
  });
  return {};
}

// Returns true only on the call that sees the engine stop, leaving the device at play_to or at the
// end of the sound.
bool MciCommands::Ended(Device& d) {
  if (d.mode != Device::Mode::kPlaying || engine_.Playing(d.path)) return false;
  d.mode = Device::Mode::kStopped;
  d.stopped_at = d.play_to >= 0 ? d.play_to : d.sound->pcm.frames;
  return true;
}

int64_t MciCommands::PositionMillis(Device& d) {
  Ended(d);
  const int64_t frame = d.mode == Device::Mode::kPlaying && engine_.Started(d.path) ? engine_.Position(d.path)
                                                                                      : d.stopped_at;
  return frame * 1000 / engine_.Rate();
}

void MciCommands::Stop(Device& d) {
  if (d.mode == Device::Mode::kStopped) return;
  // Passing through milliseconds truncates, so frame 22070 becomes 500 ms and then frame 22050.
  d.stopped_at = PositionMillis(d) * engine_.Rate() / 1000;
  engine_.Stop(d.path);
  d.mode = Device::Mode::kStopped;
}

std::string MciCommands::Play(Device& d, const std::vector<std::string>& words, bool& ok) {
  const int64_t rate = engine_.Rate();
  const int64_t frames = d.sound->pcm.frames;
  // With no from, play continues from where the device stands, after a pause or a stop.
  int64_t from = PositionMillis(d) * rate / 1000, to = -1;
  bool loop = false;
  for (size_t i = 2; i < words.size() && ok; ++i) {
    const std::string w = Lower(words[i]);
    int64_t ms = 0;
    if ((w == "from" || w == "to") && i + 1 < words.size() && WholeNumber(words[i + 1], ms)) {
      (w == "from" ? from : to) = std::min(ms, INT64_MAX / rate) * rate / 1000;
      ++i;
    } else if (w == "repeat") {
      loop = true;
    } else {
      ok = false;
    }
  }
  // from may equal the end; to must lie between from and the end.
  if (!ok || from > frames || (to >= 0 && (to > frames || to < from))) {
    ok = false;
    return {};
  }
  d.play_to = to;
  d.stopped_at = from;
  d.mode = Device::Mode::kPlaying;
  engine_.Play(d.path, d.sound, loop, from, to);
  return {};
}

std::string MciCommands::Seek(Device& d, const std::vector<std::string>& words, bool& ok) {
  const int64_t rate = engine_.Rate();
  const int64_t frames = d.sound->pcm.frames;
  const std::string where = words.size() >= 3 ? Lower(words[2]) : "";
  int64_t ms = 0;
  int64_t to = -1;
  // Only seek name to start, to end or to a number of milliseconds is accepted; every other form
  // leaves to at -1 and fails.
  if (words.size() == 3 && where == "to") ok = false;
  else if (where == "to" && words.size() == 4 && Lower(words[3]) == "start") to = 0;
  else if (where == "to" && words.size() == 4 && Lower(words[3]) == "end") to = frames;
  else if (where == "to" && words.size() == 4 && WholeNumber(words[3], ms)) to = std::min(ms, INT64_MAX / rate) * rate / 1000;
  if (to < 0 || to > frames) {
    ok = false;
    return {};
  }
  // Seeking always leaves the device stopped at the new frame.
  engine_.Stop(d.path);
  d.mode = Device::Mode::kStopped;
  d.stopped_at = to;
  return {};
}

std::string MciCommands::Status(Device& d, const std::vector<std::string>& words, bool& ok) {
  // The item is every word after the name, lower-cased and joined, so "Time  Format" matches "time
  // format".
  const std::string item = Rest(words, 2);
  if (d.cd) {
    // A cdaudio device reports no disc.
    if (item == "media present" || item == "ready") return "false";
    if (item == "mode") return "not ready";
    ok = false;
    return {};
  }
  if (item == "mode") {
    Ended(d);
    return d.mode == Device::Mode::kPlaying ? "playing" : d.mode == Device::Mode::kPaused ? "paused" : "stopped";
  }
  // The length is reported in milliseconds.
  if (item == "length") return std::to_string(d.sound->LengthMillis(engine_.Rate()));
  if (item == "position") return std::to_string(PositionMillis(d));
  if (item == "ready" || item == "media present") return "true";
  if (item == "time format") return "milliseconds";
  if (item == "number of tracks") return "1";
  ok = false;
  return {};
}

std::string MciCommands::Set(Device& d, const std::vector<std::string>& words, bool& ok) {
  const std::string what = Rest(words, 2);
  // Milliseconds is the only time format, so setting it changes nothing.
  if (what == "time format ms" || what == "time format milliseconds") return {};
  if (d.cd && (what == "time format tmsf" || what == "time format msf" || what == "door open" ||
               what == "door closed"))
    return {};
  // Audio settings are accepted and ignored.
  if (what.starts_with("audio ")) return {};
  ok = false;
  return {};
}

}  // namespace qv
