#pragma once
// The tables of the sound, effect, CD and action functions, and what their handlers
// share: the game's sound system and the sample of a sound argument.
#include <cstdint>

#include "audio/audio_state.h"
#include "audio/cd_drive.h"
#include "runtime/runtime_call.h"

namespace qv {

class FunctionRegistry;

void RegisterSoundFunctions(FunctionRegistry& registry);
void RegisterSoundEffectFunctions(FunctionRegistry& registry);
void RegisterCdFunctions(FunctionRegistry& registry);
void RegisterSoundActions(FunctionRegistry& registry);
void RegisterSoundResourceFunctions(FunctionRegistry& registry);

// Calls `body(rc, samples, sample)` with the sample of the sound in argument 0, prepared
// on first use. A sound that does not exist is reported ("Sound does not exist.") when
// `report`; without a sound system or a sample nothing happens.
template <class F>
void WithSound(CallContext& call, bool report, F body);

// Calls `body(rc, audio)` when the game has a sound system.
template <class F>
void WithAudio(CallContext& call, F body) {
  WithRuntime(call, [&](RuntimeCall& rc) {
    if (rc.game.audio) body(rc, *rc.game.audio);
  });
}

// Calls `body(rc, drive)` with the CD drive over the game's media commands.
template <class F>
void WithDrive(CallContext& call, F body) {
  WithAudio(call, [&](RuntimeCall& rc, AudioState& a) {
    CdDrive drive([&a](std::string_view command) { return a.mci->Send(command); });
    body(rc, drive);
  });
}

int32_t SoundSampleOfCall(RuntimeCall& rc, bool report);

template <class F>
void WithSound(CallContext& call, bool report, F body) {
  WithRuntime(call, [&](RuntimeCall& rc) {
    const int32_t sample = SoundSampleOfCall(rc, report);
    if (sample >= 0) body(rc, *rc.game.audio->samples, sample);
  });
}

}  // namespace qv
