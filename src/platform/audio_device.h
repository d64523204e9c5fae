#pragma once
// The sound output. The device asks the audio code for interleaved float frames through
// a callback: a real device from a thread of its own, otherwise the thread that moves the
// clock (the headless virtual clock, or the real clock where no device could be opened).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qv {

struct AudioFormat {
  int32_t rate = 48000;
  int32_t channels = 2;
  int32_t frames = 1024;  // frames asked for at most per callback
};

// Fills `out` with `frames` frames of interleaved floats, one per channel.
using AudioCallback = std::function<void(float* out, int32_t frames)>;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts calling back. False when nothing can be heard; the callback is then still
  // called as time passes, and its sound goes nowhere. Opening again replaces the callback.
  virtual bool Open(const AudioFormat& wanted, AudioCallback callback) = 0;
  // Once it returns, the callback is not running and is never called again.
  virtual void Close() = 0;
  // What was obtained (the rate may differ from the one asked for).
  virtual const AudioFormat& Format() const = 0;
  // True when the callback runs on a thread of its own.
  virtual bool Threaded() const = 0;
};

// A device without sound card: Advance pulls exactly the frames that the clock's time
// since Open is worth, on the caller's thread.
class ClockPulledAudio final : public AudioDevice {
 public:
  // `clock` gives microseconds; `counts_as_device`: what Open answers.
  ClockPulledAudio(std::function<int64_t()> clock, bool counts_as_device)
      : clock_(std::move(clock)), counts_as_device_(counts_as_device) {}

  bool Open(const AudioFormat& wanted, AudioCallback callback) override;
  void Close() override;
  const AudioFormat& Format() const override { return format_; }
  bool Threaded() const override { return false; }
  void Advance();

 private:
  std::function<int64_t()> clock_;
  bool counts_as_device_;
  AudioFormat format_;
  AudioCallback callback_;
  std::vector<float> buffer_;
  int64_t start_micros_ = 0;
  int64_t frames_pulled_ = 0;
  bool advancing_ = false;
};

}  // namespace qv
