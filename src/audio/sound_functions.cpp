// Playing sounds and music, their volume, pan and tempo, and the master volume.
#include "audio/audio_functions.h"
#include "audio/connect_audio.h"
#include "script/call_arguments.h"

namespace qv {

// Argument 0, clamped to an int, picks the sound; an unknown sound gives -1, with an error
// reported only when `report` is set, otherwise SoundSample gives the sound's sample index.
int32_t SoundSampleOfCall(RuntimeCall& rc, bool report) {
  const int32_t sound = rc.ClampedInt(0);
  if (!rc.game.data.sounds.Exists(sound)) {
    if (report) rc.call.engine.ReportError("Sound does not exist.", false);
    return -1;
  }
  return SoundSample(rc.game, sound);
}

namespace {

using Samples = SoundSamples;

void SoundPlay(CallContext& call) {
  WithSound(call, true, [](RuntimeCall&, Samples& s, int32_t sample) { s.PlaySample(sample, false); });
}
void SoundLoop(CallContext& call) {
  WithSound(call, true, [](RuntimeCall&, Samples& s, int32_t sample) { s.PlaySample(sample, true); });
}
void SoundStop(CallContext& call) {
  WithSound(call, true, [](RuntimeCall&, Samples& s, int32_t sample) { s.StopSample(sample); });
}
// Stops all samples with one engine command rather than sample by sample; multimedia samples go
// through the media player instead.
void SoundStopAll(CallContext& call) {
  WithAudio(call, [](RuntimeCall&, AudioState& a) { a.samples->StopAllSamples(); });
}
void SoundIsPlaying(CallContext& call) {
  WithSound(call, false, [](RuntimeCall& rc, Samples& s, int32_t sample) { rc.Return(s.SampleIsPlaying(sample)); });
}
// A fade time of 0 milliseconds sets the level from argument 1 at once.
void SoundVolume(CallContext& call) {
  WithSound(call, true,
            [](RuntimeCall& rc, Samples& s, int32_t sample) { s.SetSampleVolume(sample, 0, rc.Real(1)); });
}
// Argument 2 is the fade time in milliseconds and argument 1 the level it ends at.
void SoundFade(CallContext& call) {
  WithSound(call, true, [](RuntimeCall& rc, Samples& s, int32_t sample) {
    s.SetSampleVolume(sample, rc.ClampedInt(2), rc.Real(1));
  });
}
void SoundPan(CallContext& call) {
  WithSound(call, true, [](RuntimeCall& rc, Samples& s, int32_t sample) { s.SetSamplePan(sample, rc.Real(1)); });
}
// The tempo is passed through raw here; SoundSamples::SetTempo does the clamping.
void SoundBackgroundTempo(CallContext& call) {
  WithAudio(call, [](RuntimeCall& rc, AudioState& a) { a.samples->SetTempo(rc.Real(0)); });
}
void SoundGlobalVolume(CallContext& call) {
  WithAudio(call, [](RuntimeCall& rc, AudioState& a) { a.samples->SetGlobalVolume(rc.Real(0)); });
}
// The directory string from argument 0 is copied, so it outlives the call.
void SoundSetSearchDirectory(CallContext& call) {
  WithAudio(call, [](RuntimeCall& rc, AudioState& a) {
    a.samples->SetSearchDirectory(std::string(StringArg(rc.call, 0)));
  });
}

// Each entry holds the script name, the number of arguments the handler reads, and the handler;
// RegisterSoundFunctions hands the whole table to the registry in one call.
constexpr FunctionSpec kSoundFunctions[] = {
    {"sound_play", 1, SoundPlay},
    {"sound_loop", 1, SoundLoop},
    {"sound_stop", 1, SoundStop},
    {"sound_stop_all", 0, SoundStopAll},
    {"sound_isplaying", 1, SoundIsPlaying},
    {"sound_volume", 2, SoundVolume},
    {"sound_fade", 3, SoundFade},
    {"sound_pan", 2, SoundPan},
    {"sound_background_tempo", 1, SoundBackgroundTempo},
    {"sound_global_volume", 1, SoundGlobalVolume},
    {"sound_set_search_directory", 1, SoundSetSearchDirectory},
};

}  // namespace

void RegisterSoundFunctions(FunctionRegistry& registry) { registry.RegisterTable(kSoundFunctions); }

}  // namespace qv
