/*
 * Builds and tears down a game's AudioState and turns the game's sound resources into mixer
 * samples on first use. PrepareSounds creates the state, starts the device, optionally opens a WAV
 * recorder at the device's format, sets the master volume, and loads the preloaded sounds through
 * SoundSample. SoundSample stores the sample index in the resource, so later calls return it
 * directly; DiscardSoundSample clears it, so the next call loads it again. When the sample table
 * rejects in-memory data, the sound is switched to the multimedia kind and loaded from a temporary
 * file. ShutdownSounds closes the recorder before dropping the state.
 */
#include "audio/connect_audio.h"

#include <cstdio>
#include <fstream>

#include "audio/audio_functions.h"
#include "audio/audio_state.h"
#include "platform/audio_device.h"
#include "platform/platform.h"
#include "resources/sound.h"
#include "runtime/game.h"

namespace qv {

namespace {

// The same text goes to stderr and to a message box.
constexpr const char* kNoSoundDevice = "No sound device detected. Sounds might not play.";

// Kind-3 data goes to a file of its own in the run's temporary folder, named by the
// runner; the sound's file type becomes its extension only when it cannot name a path.
bool WriteTemporaryFile(Game& game, CSound& sound) {
  std::string name = game.temp.TempFileName(SafeFileType(sound.file_type));
  if (name.empty()) return false;
  // The name is listed before writing, so a file left half-written is removed at the end too.
  game.audio->temp_files.push_back(name);
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(sound.data.data()), std::streamsize(sound.data.size()));
  // On a failed write the data stays in memory and temp_file stays empty, so SoundSample returns
  // -1.
  if (!out) return false;
  sound.temp_file = name;
  // The bytes are released once they are on disk. With has_data false, later calls do not write
  // the file again.
  sound.data.clear();
  sound.data.shrink_to_fit();
  sound.has_data = false;
  return true;
}

}  // namespace

bool PrepareSounds(Game& game) {
  // The reset replaces any state left from before.
  game.audio.reset(new AudioState(game.platform.Audio()));
  AudioState& audio = *game.audio;
  // A failed start is reported but not fatal; PrepareSounds returns true either way.
  if (!audio.Start()) {
    std::fprintf(stderr, "%s: %s\n", game.app_title.c_str(), kNoSoundDevice);
    game.platform.ShowMessage(game.app_title, kNoSoundDevice);
  }
  if (!game.options.audio_out.empty()) {
    const AudioFormat& format = audio.device.Format();
    auto recorder = std::make_unique<WavWriter>();
    std::string error;
    // The recorder is kept only when Open succeeds; otherwise the error is printed and the game
    // runs without recording.
    if (recorder->Open(game.options.audio_out, format.rate, format.channels, &error))
      audio.recorder = std::move(recorder);
    else
      std::fprintf(stderr, "qvrun: --audio-out: %s\n", error.c_str());
  }
  audio.samples->SetGlobalVolume(1.0);
  for (int32_t i = 0; i < game.data.sounds.Count(); ++i) {
    const CSound* sound = game.data.sounds.Get(i);
    // Preloading only fills the sample cache; its result is ignored.
    if (sound && sound->preload) SoundSample(game, i);
  }
  return true;
}

void ShutdownSounds(Game& game) {
  if (!game.audio) return;
  // A failed close is reported by the path, and the state is dropped regardless.
  if (game.audio->recorder && !game.audio->recorder->Close())
    std::fprintf(stderr, "qvrun: --audio-out: cannot write %s\n", game.options.audio_out.c_str());
  game.audio.reset();
}

int32_t SoundSample(Game& game, int32_t index) {
  CSound* sound = game.data.sounds.Get(index);
  if (!sound || !game.audio) return -1;
  // A cached index is returned as it is; -1 means not yet loaded.
  if (sound->sample >= 0) return sound->sample;
  SoundSamples& samples = *game.audio->samples;
  if (sound->kind >= kSampleNormal && sound->kind <= kSample3D && sound->has_data) {
    sound->sample = samples.LoadSampleFromMemory(sound->data, sound->kind);
    // After a failed memory load the kind becomes multimedia, so the block below writes the data
    // to a file in this same call.
    if (sound->sample < 0) sound->kind = kSampleMultimedia;
  }
  if (sound->kind == kSampleMultimedia) {
    if (sound->has_data) WriteTemporaryFile(game, *sound);
    // No data and no file, e.g. after a failed write, gives -1.
    if (sound->temp_file.empty()) return -1;
    sound->sample = samples.LoadSampleFromFile(sound->temp_file, kSampleMultimedia);
  }
  if (sound->sample >= 0) {
    // Effects are set only when some are given. Volume and pan are applied each time a sample is
    // made, including after a discard.
    if (sound->effects != 0) samples.SetSampleEffects(sound->sample, sound->effects);
    samples.SetSampleVolume(sound->sample, 0, sound->volume);
    samples.SetSamplePan(sound->sample, sound->pan);
  }
  return sound->sample;
}

void DiscardSoundSample(Game& game, int32_t index) {
  CSound* sound = game.data.sounds.Get(index);
  if (!sound || sound->sample < 0) return;
  // Without an audio state only the cached index is cleared.
  if (game.audio) game.audio->samples->FreeSample(sound->sample);
  sound->sample = -1;
}

void RegisterAudioFunctions(FunctionRegistry& registry) {
  RegisterSoundFunctions(registry);
  RegisterSoundEffectFunctions(registry);
  RegisterCdFunctions(registry);
  RegisterSoundActions(registry);
  RegisterSoundResourceFunctions(registry);
}

}  // namespace qv
