#pragma once
// The sound system of one game: the mixer on the platform's sound device, the sample
// table, the media-command devices and, headless, the WAV file of what was heard.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "audio/mci_commands.h"
#include "audio/midi_synth.h"
#include "audio/sound_engine.h"
#include "audio/sound_samples.h"
#include "audio/wav_writer.h"

namespace qv {

class AudioDevice;

struct AudioState {
  explicit AudioState(AudioDevice& device);
  ~AudioState();  // the device stops first

  // Opens the device and makes the mixer at the rate it got; false when there is no
  // sound device (the mixer then runs to nowhere as time passes).
  bool Start();

  AudioDevice& device;
  MidiBank bank;
  std::unique_ptr<SoundEngine> engine;
  std::unique_ptr<SoundSamples> samples;
  std::unique_ptr<MciCommands> mci;
  std::unique_ptr<WavWriter> recorder;  // --audio-out
  std::vector<std::string> temp_files;  // written for multimedia sounds; removed at the end

 private:
  void Mix(float* out, int32_t frames);
  std::atomic<Mixer*> mixer_{nullptr};
};

}  // namespace qv
