// A sound's effect chain and each effect's parameters, and the places of 3D sounds.
#include <array>

#include "audio/audio_functions.h"
#include "audio/effect.h"

namespace qv {

namespace {

using Samples = SoundSamples;

// The setter's values follow the sound in arguments 1 to N.
template <int32_t Flag, size_t N>
void EffectSetter(CallContext& call) {
  // Argument 0 is the sound; the N reals after it become the effect's parameters and are passed
  // with the template's flag.
  WithSound(call, true, [](RuntimeCall& rc, Samples& s, int32_t sample) {
    std::array<double, N> values;
    for (size_t i = 0; i < N; ++i) values[i] = rc.Real(int(i) + 1);
    s.SetEffectParameters(sample, Flag, values);
  });
}

void SoundEffectSet(CallContext& call) {
  // Argument 1 carries the effect flags as an integer.
  WithSound(call, true,
            [](RuntimeCall& rc, Samples& s, int32_t sample) { s.SetSampleEffects(sample, rc.ClampedInt(1)); });
}
void Sound3dPosition(CallContext& call) {
  WithSound(call, true, [](RuntimeCall& rc, Samples& s, int32_t sample) {
    // Three reals follow the sound, in the order x, y, z.
    s.Set3DPosition(sample, rc.Real(1), rc.Real(2), rc.Real(3));
  });
}
void Sound3dVelocity(CallContext& call) {
  WithSound(call, true, [](RuntimeCall& rc, Samples& s, int32_t sample) {
    s.Set3DVelocity(sample, rc.Real(1), rc.Real(2), rc.Real(3));
  });
}
void Sound3dDistance(CallContext& call) {
  // Two reals follow the sound here.
  WithSound(call, true,
            [](RuntimeCall& rc, Samples& s, int32_t sample) { s.Set3DDistance(sample, rc.Real(1), rc.Real(2)); });
}
void Sound3dCone(CallContext& call) {
  WithSound(call, true, [](RuntimeCall& rc, Samples& s, int32_t sample) {
    // Six reals follow the sound, which is why the table gives this function 7 arguments.
    s.Set3DCone(sample, rc.Real(1), rc.Real(2), rc.Real(3), rc.Real(4), rc.Real(5), rc.Real(6));
  });
}

// Each count is the sound plus its values: sound_effect_echo takes 6, the sound and the 5 reals
// that EffectSetter<kEffectEcho, 5> reads, and sound_effect_gargle takes 3.
constexpr FunctionSpec kSoundEffectFunctions[] = {
    {"sound_effect_set", 2, SoundEffectSet},
    {"sound_effect_chorus", 8, EffectSetter<kEffectChorus, 7>},
    {"sound_effect_echo", 6, EffectSetter<kEffectEcho, 5>},
    {"sound_effect_flanger", 8, EffectSetter<kEffectFlanger, 7>},
    {"sound_effect_gargle", 3, EffectSetter<kEffectGargle, 2>},
    {"sound_effect_reverb", 5, EffectSetter<kEffectReverb, 4>},
    {"sound_effect_compressor", 7, EffectSetter<kEffectCompressor, 6>},
    {"sound_effect_equalizer", 4, EffectSetter<kEffectEqualizer, 3>},
    {"sound_3d_set_sound_position", 4, Sound3dPosition},
    {"sound_3d_set_sound_velocity", 4, Sound3dVelocity},
    {"sound_3d_set_sound_distance", 3, Sound3dDistance},
    {"sound_3d_set_sound_cone", 7, Sound3dCone},
};

}  // namespace

void RegisterSoundEffectFunctions(FunctionRegistry& registry) { registry.RegisterTable(kSoundEffectFunctions); }

}  // namespace qv
