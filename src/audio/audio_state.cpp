/*
 * Owns the game's sound output: Start opens the device with a mixing callback, builds the engine,
 * samples and media commands for the format the device actually gave, and publishes the engine's
 * mixer last. Mix runs from the device callback, reading that mixer through an atomic and writing
 * silence until it is set. The destructor closes the device first so that no callback runs while
 * these parts are torn down.
 */
#include "audio/audio_state.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "platform/audio_device.h"
#include "runtime/game.h"

namespace qv {

void AudioStateDeleter::operator()(AudioState* state) const { delete state; }

namespace {

// 48 kHz stereo, at most 1024 frames (about 21 ms) per callback.
constexpr AudioFormat kWantedFormat{48000, 2, 1024};

std::vector<std::string> SoundFonts() {
  std::vector<std::string> files;
  for (const char* const* f = kSoundFontFiles; *f; ++f) files.emplace_back(*f);
  return files;
}

}  // namespace

AudioState::AudioState(AudioDevice& d) : device(d), bank(SoundFonts()) {}

AudioState::~AudioState() {
  device.Close();
  if (recorder) recorder->Close();
  mci.reset();
  samples.reset();
  engine.reset();
  for (const std::string& file : temp_files) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
}

void AudioState::Mix(float* out, int32_t frames) {
  Mixer* mixer = mixer_.load(std::memory_order_acquire);
  const AudioFormat& format = device.Format();
  if (!mixer) {
    // Before Start has published a mixer, the buffer is filled with silence across every channel.
    std::fill_n(out, size_t(frames) * size_t(format.channels), 0.0f);
    return;
  }
  mixer->Mix(out, frames);
  if (recorder) recorder->Append(out, frames);
}

bool AudioState::Start() {
  const bool heard = device.Open(kWantedFormat, [this](float* out, int32_t frames) { Mix(out, frames); });
  const AudioFormat format = device.Format();
  engine = std::make_unique<SoundEngine>(format.rate, format.channels, &bank);
  engine->SetThreaded(device.Threaded());
  samples = std::make_unique<SoundSamples>(*engine);
  mci = std::make_unique<MciCommands>(*engine);
  // This release store pairs with the acquire load in Mix, so the callback only sees the mixer
  // once the engine is fully built.
  mixer_.store(&engine->GetMixer(), std::memory_order_release);
  return heard;
}

}  // namespace qv
