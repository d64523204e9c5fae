/*
 * Plays sound through an SDL audio device, whose audio thread reaches the stored callback through
 * Trampoline. When the audio subsystem or a device cannot be had, the callback goes to the
 * clock-pulled fallback and Open returns false. format_ holds what SDL granted, whose rate may
 * differ from the one asked for.
 */
#include "platform/sdl/sdl_audio_device.h"

#include <SDL.h>

namespace qv {

SdlAudioDevice::SdlAudioDevice(std::function<int64_t()> clock) : fallback_(std::move(clock), false) {}

SdlAudioDevice::~SdlAudioDevice() { Close(); }

void SdlAudioDevice::Trampoline(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // SDL passes a byte count: with 4-byte float samples in stereo, 4096 bytes are 4096 / 8 = 512
  // frames.
  const int32_t frames = bytes / int32_t(sizeof(float) * size_t(device->format_.channels));
  device->callback_(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudioDevice::Open(const AudioFormat& wanted, AudioCallback callback) {
  // Closes first, so reopening drops the earlier device, callback and fallback.
  Close();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    fallback_.Open(wanted, std::move(callback));
    return false;
  }
  callback_ = std::move(callback);
  SDL_AudioSpec want{};
  want.freq = wanted.rate;
  want.format = AUDIO_F32SYS;
  want.channels = Uint8(wanted.channels);
  want.samples = Uint16(wanted.frames);
  want.callback = Trampoline;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only the frequency may change, so SDL converts everything else and samples always arrive as
  // floats in the requested channel count.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    fallback_.Open(wanted, std::move(callback_));
    callback_ = nullptr;
    return false;
  }
  format_ = {have.freq, have.channels, have.samples};
  opened_ = true;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  fallback_.Close();
  if (!opened_) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  opened_ = false;
  callback_ = nullptr;
}

}  // namespace qv
