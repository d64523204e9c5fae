#pragma once
// The sound card through SDL's audio callback; where none can be opened, the real clock
// pulls the sound to nowhere (advanced by the platform's event pump).
#include <functional>
#include <memory>

#include "platform/audio_device.h"

namespace qv {

class SdlAudioDevice final : public AudioDevice {
 public:
  explicit SdlAudioDevice(std::function<int64_t()> clock);
  ~SdlAudioDevice() override;

  bool Open(const AudioFormat& wanted, AudioCallback callback) override;
  void Close() override;
  const AudioFormat& Format() const override { return opened_ ? format_ : fallback_.Format(); }
  bool Threaded() const override { return opened_; }
  // Moves the fallback along the real clock; nothing while a sound card plays.
  void Advance() { fallback_.Advance(); }

 private:
  static void Trampoline(void* self, unsigned char* stream, int bytes);

  AudioFormat format_;
  AudioCallback callback_;
  ClockPulledAudio fallback_;
  unsigned int device_ = 0;
  bool opened_ = false;
};

}  // namespace qv
