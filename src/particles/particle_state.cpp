/*
 * Holds one game's particle engine state, made on first use, and is the path through which systems
 * are created, found, updated and drawn. Destroying a system resets its record in place, so other
 * ids never shift. NextSystemDepth and DrawSystemsAtDepth work as a pair: a caller can walk
 * downward by passing each found depth back as the bound, drawing the systems near it each time.
 */
#include "particles/particle_state.h"

#include <cmath>

#include "particles/particle_drawing.h"
#include "particles/particle_shapes.h"
#include "runtime/game.h"

namespace qv {

void ParticleStateDeleter::operator()(ParticleState* state) const { delete state; }

namespace {

constexpr double kNoSystemDepth = -1000000000;

}  // namespace

ParticleState& Particles(Game& game) {
  if (!game.particles) game.particles.reset(new ParticleState());
  return *game.particles;
}

ParticleContext ContextOf(Game& game) { return {Particles(game).types, game.random}; }

int32_t CreateType(ParticleState& ps) { return FirstFreeSlot(ps.types); }

ParticleType* FindType(ParticleState& ps, int32_t id) { return FindSlot(ps.types, id); }

int32_t CreateSystem(ParticleState& ps) {
  // Shapes are made only once a canvas exists; if MakeShapes reports failure, the next system
  // created tries again.
  if (!ps.shapes_made && ps.canvas) ps.shapes_made = ps.canvas->MakeShapes(MakeShapePictures());
  return FirstFreeSlot(ps.systems);
}

ParticleSystem* FindSystem(ParticleState& ps, int32_t id) { return FindSlot(ps.systems, id); }

void DestroySystem(ParticleState& ps, int32_t id) {
  if (ParticleSystem* s = FindSystem(ps, id)) *s = ParticleSystem{};
}

double NextSystemDepth(const ParticleState& ps, double below) {
  double best = kNoSystemDepth;
  for (const ParticleSystem& s : ps.systems)
    if (s.exists && s.automatic_draw && s.depth < below && s.depth > best) best = s.depth;
  return best;
}

void DrawSystemsAtDepth(ParticleState& ps, double depth) {
  if (!ps.canvas) return;
  for (const ParticleSystem& s : ps.systems)
    if (s.exists && s.automatic_draw && std::fabs(s.depth - depth) < 0.01) DrawSystem(ps.types, s, *ps.canvas);
}

void DrawSystemNow(ParticleState& ps, int32_t id) {
  // Draws even when automatic drawing is off; without a canvas it does nothing.
  if (ParticleSystem* s = FindSystem(ps, id); s && ps.canvas) DrawSystem(ps.types, *s, *ps.canvas);
}

void UpdateAutomaticSystems(Game& game) {
  ParticleState& ps = Particles(game);
  const ParticleContext c = ContextOf(game);
  for (ParticleSystem& s : ps.systems)
    if (s.exists && s.automatic_update) UpdateSystem(c, s);
}

void ClearEffects(ParticleState& ps) {
  // Only the particles go; the two systems and the effect types stay, and an id of -1 finds
  // nothing.
  for (int32_t id : {ps.effects.below, ps.effects.above})
    if (ParticleSystem* s = FindSystem(ps, id)) s->particles.clear();
}

}  // namespace qv
