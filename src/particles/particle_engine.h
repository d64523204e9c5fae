#pragma once
// Creating, moving and ending particles: the random ranges, the wiggles, bursts of
// emitters and the update of a whole system, stage by stage.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "particles/particle_records.h"

namespace qv {

class RandomGenerator;

// A system holds at most this many particles; more are not created.
inline constexpr size_t kMaxParticlesPerSystem = size_t(1) << 20;

// What the engine works with: the types particles refer to, and the game's generator.
struct ParticleContext {
  const std::vector<ParticleType>& types;
  RandomGenerator& random;
};

// A value between min and max (min itself, without a draw, when max ≤ min) spread
// linearly (0), gaussian around the middle (1) or crowding at both ends (2).
double RandomRange(RandomGenerator& random, int32_t distribution, double min, double max);
// A triangle wave over a period: m in 0 … period − 1 gives a value in [−1, 1].
double Wiggle(int64_t m, int32_t period);
// The direction of a motion (vx, vy) in degrees, counter-clockwise, in [0, 360).
double VectorDirection(double vx, double vy);

bool TypeExists(const std::vector<ParticleType>& types, int32_t type);
// The type's settings, or the defaults for an id that names no slot.
const ParticleType& TypeOf(const std::vector<ParticleType>& types, int32_t type);

// A new particle of the type at (x, y); false, without any draw, when the type does not exist.
bool NewParticle(const ParticleContext& c, int32_t type, double x, double y, Particle& out);
// `number` particles at (x, y); none for number < 1 or a type that does not exist.
void CreateParticles(const ParticleContext& c, ParticleSystem& s, double x, double y, int32_t type, int32_t number);
// The same, all of them in the colour.
void CreateColouredParticles(const ParticleContext& c, ParticleSystem& s, double x, double y, int32_t type,
                             int32_t number, int32_t colour);
// `number` particles placed in the emitter's region (number < 0: one, by chance 1 / |number|).
void Burst(const ParticleContext& c, ParticleSystem& s, const Emitter& e, int32_t type, int32_t number);
// One step: life, motion, deflectors, changers, destroyers, appearance, streams.
void UpdateSystem(const ParticleContext& c, ParticleSystem& s);

}  // namespace qv
