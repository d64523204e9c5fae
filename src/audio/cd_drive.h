#pragma once
// The CD functions as media commands to the device "cdaudio". Each command's answer is
// kept as a 20-character buffer keeps it (19 characters at most). Most functions act
// only with a disc in the drive; ours has none, but the commands are the same either way.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qv {

class CdDrive {
 public:
  using Send = std::function<std::string(std::string_view)>;
  explicit CdDrive(Send send) : send_(std::move(send)) {}

  void Init();
  bool Present();
  int64_t Number();
  bool Playing();
  bool Paused();
  int64_t Track();
  int64_t Length();
  int64_t TrackLength(int64_t track);
  int64_t Position();
  int64_t TrackPosition();
  void Play(int64_t first, int64_t last);
  void Stop();
  void Pause();
  void Resume();
  void SetPosition(int64_t millis);
  void SetTrackPosition(int64_t millis);
  void OpenDoor();
  void CloseDoor();

 private:
  std::string Command(std::string_view command);
  Send send_;
};

}  // namespace qv
