// The part_system_ and part_particles_ functions: systems, their settings, and
// particles made or removed by scripts.
#include "base/colour_mixing.h"
#include "particles/connect_particles.h"
#include "particles/particle_call.h"

namespace qv {

namespace {

using RC = const RuntimeCall&;
using S = ParticleSystem;

// Returns the new system's id; the first system created also builds the shape pictures once a
// canvas exists.
void Create(CallContext& call) {
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) { rc.Return(CreateSystem(ps)); });
}

void Destroy(CallContext& call) {
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) { DestroySystem(ps, rc.ClampedInt(0)); });
}

void Exists(CallContext& call) {
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) { rc.Return(FindSystem(ps, rc.ClampedInt(0)) ? 1 : 0); });
}

void Clear(RC, S& s) {
  // Resets every setting and drops all particles and parts, but keeps the system existing under
  // its id.
  s = ParticleSystem{};
  s.exists = true;
}
// Setters get argument 0 as the system id, so their own values start at argument 1.
void DrawOrder(RC rc, S& s) { s.old_to_new = rc.Truth(1); }
void Depth(RC rc, S& s) { s.depth = rc.Real(1); }
void Position(RC rc, S& s) {
  s.x = rc.Real(1);
  s.y = rc.Real(2);
}
void AutomaticUpdate(RC rc, S& s) { s.automatic_update = rc.Truth(1); }
void AutomaticDraw(RC rc, S& s) { s.automatic_draw = rc.Truth(1); }
// Updates the system now, whether or not automatic update is on.
void Update(RC rc, S& s) { UpdateSystem(ContextOf(rc.game), s); }

void DrawIt(CallContext& call) {
  // Draws the system now, whether or not automatic drawing is on; an unknown id does nothing.
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) { DrawSystemNow(ps, rc.ClampedInt(0)); });
}

void CreateParticlesAt(RC rc, S& s) {
  // Arguments 1 and 2 are the position; arguments 3 and 4 are passed on as integers.
  CreateParticles(ContextOf(rc.game), s, rc.Real(1), rc.Real(2), rc.ClampedInt(3), rc.ClampedInt(4));
}

// As part_particles_create, then every new particle takes the colour.
void CreateColoured(RC rc, S& s) {
  // The colour is argument 4 and the last integer comes from argument 5, so
  // part_particles_create_color takes 6 arguments.
  CreateColouredParticles(ContextOf(rc.game), s, rc.Real(1), rc.Real(2), rc.ClampedInt(3), rc.ClampedInt(5),
                          ColourArgument(rc.Real(4)));
}

void ClearParticles(RC, S& s) { s.particles.clear(); }

void Count(CallContext& call) {
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) {
    // With no such system nothing is returned; the count is given as a real.
    if (const ParticleSystem* s = FindSystem(ps, rc.ClampedInt(0))) rc.Return(double(s->particles.size()));
  });
}

// Each entry gives a script name, its argument count and its handler.
constexpr FunctionSpec kParticleSystemFunctions[] = {
    {"part_system_create", 0, Create},
    {"part_system_destroy", 1, Destroy},
    {"part_system_exists", 1, Exists},
    {"part_system_clear", 1, SystemSetter<Clear>},
    {"part_system_draw_order", 2, SystemSetter<DrawOrder>},
    {"part_system_depth", 2, SystemSetter<Depth>},
    {"part_system_position", 3, SystemSetter<Position>},
    {"part_system_automatic_update", 2, SystemSetter<AutomaticUpdate>},
    {"part_system_automatic_draw", 2, SystemSetter<AutomaticDraw>},
    {"part_system_update", 1, SystemSetter<Update>},
    {"part_system_drawit", 1, DrawIt},
    {"part_particles_create", 5, SystemSetter<CreateParticlesAt>},
    {"part_particles_create_color", 6, SystemSetter<CreateColoured>},
    {"part_particles_clear", 1, SystemSetter<ClearParticles>},
    {"part_particles_count", 1, Count},
};

}  // namespace

void RegisterParticleSystemFunctions(FunctionRegistry& registry) { registry.RegisterTable(kParticleSystemFunctions); }

}  // namespace qv
