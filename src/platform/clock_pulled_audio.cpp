/*
 * Drives an audio callback at a clock's pace instead of a device's. Open records the format and
 * the clock's start time. Each Advance then asks the callback for every frame due since that
 * start, at most one buffer at a time.
 */
#include <algorithm>

#include "platform/audio_device.h"

namespace qv {

bool ClockPulledAudio::Open(const AudioFormat& wanted, AudioCallback callback) {
  format_ = wanted;
  format_.rate = std::max(1, format_.rate);
  format_.channels = std::max(1, format_.channels);
  format_.frames = std::max(1, format_.frames);
  callback_ = std::move(callback);
  buffer_.assign(size_t(format_.frames) * size_t(format_.channels), 0.0f);
  start_micros_ = clock_ ? clock_() : 0;
  frames_pulled_ = 0;
  return counts_as_device_;
}

void ClockPulledAudio::Close() { callback_ = nullptr; }

void ClockPulledAudio::Advance() {
  // advancing_ keeps a callback that calls Advance from recursing.
  if (!callback_ || !clock_ || advancing_) return;
  const int64_t elapsed = clock_() - start_micros_;
  if (elapsed <= 0) return;
  // Whole seconds first, so the product cannot overflow on long runs.
  const int64_t due = elapsed / 1000000 * format_.rate + elapsed % 1000000 * format_.rate / 1000000;
  advancing_ = true;
  while (frames_pulled_ < due) {
    const int32_t n = int32_t(std::min<int64_t>(due - frames_pulled_, format_.frames));
    callback_(buffer_.data(), n);
    frames_pulled_ += n;
  }
  advancing_ = false;
}

}  // namespace qv
