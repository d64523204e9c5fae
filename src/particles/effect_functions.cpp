// The ready-made effects as scripts call them.
#include "base/colour_mixing.h"
#include "particles/connect_particles.h"
#include "particles/effects.h"
#include "particles/particle_call.h"

namespace qv {

namespace {

// kAbove picks the upper or the lower effect system. The arguments are kind, x, y, size and
// colour: kind and size are clamped to integers, and colour is read through ColourArgument.
template <bool kAbove>
void Create(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    CreateEffect(rc.game, kAbove, rc.ClampedInt(0), rc.Real(1), rc.Real(2), rc.ClampedInt(3),
                 ColourArgument(rc.Real(4)));
  });
}

void Clear(CallContext& call) {
  WithParticles(call, [](RuntimeCall&, ParticleState& ps) { ClearEffects(ps); });
}

// The number after each name is the argument count that function is registered with.
constexpr FunctionSpec kEffectFunctions[] = {
    {"effect_create_below", 5, Create<false>},
    {"effect_create_above", 5, Create<true>},
    {"effect_clear", 0, Clear},
};

}  // namespace

void RegisterEffectFunctions(FunctionRegistry& registry) { registry.RegisterTable(kEffectFunctions); }

}  // namespace qv
