#pragma once
// What the particle functions get from a call: the game's particle state, and the
// type, system or part of a system the arguments name. An id that names nothing
// makes the function do nothing (and return 0); outside a game there are no particles.
#include <cmath>
#include <vector>

#include "particles/particle_state.h"
#include "runtime/runtime_call.h"

namespace qv {

template <class F>
void WithParticles(CallContext& call, F body) {
  WithRuntime(call, [&](RuntimeCall& rc) { body(rc, Particles(rc.game)); });
}

// The type in argument 0.
template <void (*kSet)(const RuntimeCall&, ParticleType&)>
void TypeSetter(CallContext& call) {
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) {
    if (ParticleType* t = FindType(ps, rc.ClampedInt(0))) kSet(rc, *t);
  });
}

// The system in argument 0.
template <void (*kSet)(const RuntimeCall&, ParticleSystem&)>
void SystemSetter(CallContext& call) {
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) {
    if (ParticleSystem* s = FindSystem(ps, rc.ClampedInt(0))) kSet(rc, *s);
  });
}

// Whole numbers kept as reals, as the colour parameters are.
inline double Rounded(double v) { return std::isfinite(v) ? std::nearbyint(v) : 0; }

}  // namespace qv
