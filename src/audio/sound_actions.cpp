// The drag-and-drop actions of sounds; they do what the sound functions do.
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

constexpr FunctionSpec kSoundActions[] = {
    {"action_sound", 2, ActionSound},
    {"action_end_sound", 2, ActionEndSound},
    {"action_if_sound", 1, ActionIfSound},
};

}  // namespace

void RegisterSoundActions(FunctionRegistry& registry) { registry.RegisterTable(kSoundActions); }

}  // namespace qv
