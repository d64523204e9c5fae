// The drag-and-drop actions of sounds and the CD drive; they do what the functions of
// the same subject do.
#include "audio/audio_functions.h"

namespace qv {

namespace {

using Samples = SoundSamples;

// Sound, loop.
void ActionSound(CallContext& call) {
  WithSound(call, true, [](RuntimeCall& rc, Samples& s, int32_t sample) { s.PlaySample(sample, rc.Truth(1)); });
}
// Sound; the second argument is not used.
void ActionEndSound(CallContext& call) {
  WithSound(call, true, [](RuntimeCall&, Samples& s, int32_t sample) { s.StopSample(sample); });
}
void ActionIfSound(CallContext& call) {
  WithSound(call, false, [](RuntimeCall& rc, Samples& s, int32_t sample) { rc.Return(s.SampleIsPlaying(sample)); });
}

void ActionCdPlay(CallContext& call) {
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { d.Play(rc.ClampedInt(0), rc.ClampedInt(1)); });
}
void ActionCdStop(CallContext& call) {
  WithDrive(call, [](RuntimeCall&, CdDrive& d) { d.Stop(); });
}
void ActionCdPause(CallContext& call) {
  WithDrive(call, [](RuntimeCall&, CdDrive& d) { d.Pause(); });
}
void ActionCdResume(CallContext& call) {
  WithDrive(call, [](RuntimeCall&, CdDrive& d) { d.Resume(); });
}
void ActionCdPresent(CallContext& call) {
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { rc.Return(d.Present()); });
}
void ActionCdPlaying(CallContext& call) {
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { rc.Return(d.Playing()); });
}

constexpr FunctionSpec kSoundActions[] = {
    {"action_sound", 2, ActionSound},
    {"action_end_sound", 2, ActionEndSound},
    {"action_if_sound", 1, ActionIfSound},
    {"action_cd_play", 2, ActionCdPlay},
    {"action_cd_stop", 0, ActionCdStop},
    {"action_cd_pause", 0, ActionCdPause},
    {"action_cd_resume", 0, ActionCdResume},
    {"action_cd_present", 0, ActionCdPresent},
    {"action_cd_playing", 0, ActionCdPlaying},
};

}  // namespace

void RegisterSoundActions(FunctionRegistry& registry) { registry.RegisterTable(kSoundActions); }

}  // namespace qv
