#pragma once
// The media-command interpreter: the command strings games send, played through the
// mixer. Files open as devices named by their alias; "cdaudio" is a drive without a
// disc. Nothing a game sends reaches a shell or another program.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/decoded_sound.h"

namespace qv {

class SoundEngine;
struct SoundPath;

class MciCommands {
 public:
  explicit MciCommands(SoundEngine& engine);
  ~MciCommands();

  // The answer to one command: a device id for open, the value asked by status, and
  // the empty text for everything else and for every error.
  std::string Send(std::string_view command);

 private:
  struct Device;
  Device* Named(std::string_view name);
  std::string Open(const std::vector<std::string>& words);
  std::string Close(const std::string& name);
  std::string Play(Device& d, const std::vector<std::string>& words, bool& ok);
  std::string Status(Device& d, const std::vector<std::string>& words, bool& ok);
  std::string Set(Device& d, const std::vector<std::string>& words, bool& ok);
  std::string Seek(Device& d, const std::vector<std::string>& words, bool& ok);
  void Stop(Device& d);
  // Milliseconds, as the device is now.
  int64_t PositionMillis(Device& d);
  bool Ended(Device& d);

  SoundEngine& engine_;
  std::vector<std::unique_ptr<Device>> devices_;
  int32_t next_id_ = 1;
};

// The number made of every digit of an answer, other characters dropped; 0 without any
// digit; the largest 64-bit number when the digits say more.
int64_t AnswerNumber(std::string_view answer);

}  // namespace qv
