// The drag-and-drop particle actions. They work on one system of their own and name
// their types and emitters by numbers of their own, made when first used. Positions
// of a relative action are offsets from the instance.
#include "base/colour_mixing.h"
#include "particles/connect_particles.h"
#include "particles/effects.h"
#include "particles/particle_call.h"

namespace qv {

namespace {

using RC = const RuntimeCall&;

double OffsetX(RC rc) { return rc.game.runtime.argument_relative && rc.self ? rc.self->x : 0; }
double OffsetY(RC rc) { return rc.game.runtime.argument_relative && rc.self ? rc.self->y : 0; }

ParticleSystem* ActionSystem(ParticleState& ps) { return FindSystem(ps, ps.actions.system); }

// The type the action number names, made when it is missing.
ParticleType& ActionType(ParticleState& ps, int32_t number) {
  auto [it, added] = ps.actions.types.try_emplace(number, -1);
  if (!FindType(ps, it->second)) it->second = CreateType(ps);
  return *FindType(ps, it->second);
}

// The type id of an action number; -1 for one never made.
int32_t TypeId(const ParticleState& ps, int32_t number) {
  auto it = ps.actions.types.find(number);
  return it == ps.actions.types.end() ? -1 : it->second;
}

// The emitter an action number names in the action system; null without one.
Emitter* ActionEmitter(ParticleState& ps, int32_t number, bool make) {
  ParticleSystem* s = ActionSystem(ps);
  if (!s) return nullptr;
  auto it = ps.actions.emitters.find(number);
  if (it != ps.actions.emitters.end())
    if (Emitter* e = FindSlot(s->emitters, it->second)) return e;
  if (!make) return nullptr;
  const int32_t id = FirstFreeSlot(s->emitters);
  ps.actions.emitters[number] = id;
  return &s->emitters[size_t(id)];
}

template <void (*kBody)(RC, ParticleState&)>
void Action(CallContext& call) {
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) { kBody(rc, ps); });
}

// Depth.
void SystemCreate(RC rc, ParticleState& ps) {
  if (!ActionSystem(ps)) {
    ps.actions.system = CreateSystem(ps);
    ps.actions.emitters.clear();
  }
  ActionSystem(ps)->depth = rc.Real(0);
}
void SystemDestroy(RC, ParticleState& ps) {
  DestroySystem(ps, ps.actions.system);
  ps.actions.system = -1;
  ps.actions.emitters.clear();
}
void SystemClear(RC, ParticleState& ps) {
  if (ParticleSystem* s = ActionSystem(ps)) s->particles.clear();
}

// The picture: the sprite when it names one, else the shape.
void SetPicture(RC rc, ParticleType& t, int32_t shape, int32_t sprite) {
  t.shape = shape;
  t.sprite = rc.game.data.sprites.Exists(sprite) ? sprite : -1;
}

// Type, shape, sprite, smallest size, largest size, size increase.
void TypeCreate(RC rc, ParticleState& ps) {
  ParticleType& t = ActionType(ps, rc.ClampedInt(0));
  SetPicture(rc, t, rc.ClampedInt(1), rc.ClampedInt(2));
  t.size_min = rc.Real(3);
  t.size_max = rc.Real(4);
  t.size_incr = rc.Real(5);
}
// Type, shape, smallest size, largest size, start colour, end colour.
void TypeCreateOld(RC rc, ParticleState& ps) {
  ParticleType& t = ActionType(ps, rc.ClampedInt(0));
  SetPicture(rc, t, rc.ClampedInt(1), -1);
  t.size_min = rc.Real(2);
  t.size_max = rc.Real(3);
  t.colour_mode = 1;
  t.colour[0] = Rounded(rc.Real(4));
  t.colour[1] = Rounded(rc.Real(5));
}
// Type, mode (0 changing, 1 mixed), colour 1, colour 2, start alpha, end alpha.
void TypeColour(RC rc, ParticleState& ps) {
  ParticleType& t = ActionType(ps, rc.ClampedInt(0));
  t.colour_mode = rc.ClampedInt(1) == 1 ? 5 : 1;
  t.colour[0] = Rounded(rc.Real(2));
  t.colour[1] = Rounded(rc.Real(3));
  t.alpha1 = rc.Real(4);
  t.alpha3 = rc.Real(5);
  t.alpha2 = (t.alpha1 + t.alpha3) / 2;
}
// Type, shortest life, longest life.
void TypeLife(RC rc, ParticleState& ps) {
  ParticleType& t = ActionType(ps, rc.ClampedInt(0));
  t.life_min = rc.ClampedInt(1);
  t.life_max = rc.ClampedInt(2);
}
// Type, least speed, most speed, least direction, most direction, friction.
void TypeSpeed(RC rc, ParticleState& ps) {
  ParticleType& t = ActionType(ps, rc.ClampedInt(0));
  t.speed_min = rc.Real(1);
  t.speed_max = rc.Real(2);
  t.direction_min = rc.Real(3);
  t.direction_max = rc.Real(4);
  t.speed_incr = -rc.Real(5);
}
// Type, amount, direction.
void TypeGravity(RC rc, ParticleState& ps) {
  ParticleType& t = ActionType(ps, rc.ClampedInt(0));
  t.gravity = rc.Real(1);
  t.gravity_direction = rc.Real(2);
}
// Type, step type, step number, death type, death number; the types as action numbers.
void TypeSecondary(RC rc, ParticleState& ps) {
  const int32_t step_type = TypeId(ps, rc.ClampedInt(1)), death_type = TypeId(ps, rc.ClampedInt(3));
  ParticleType& t = ActionType(ps, rc.ClampedInt(0));
  t.step_type = step_type;
  t.step_number = rc.ClampedInt(2);
  t.death_type = death_type;
  t.death_number = rc.ClampedInt(4);
}

// Emitter, shape, xmin, xmax, ymin, ymax.
void EmitterCreate(RC rc, ParticleState& ps) {
  Emitter* e = ActionEmitter(ps, rc.ClampedInt(0), true);
  if (!e) return;
  const double dx = OffsetX(rc), dy = OffsetY(rc);
  e->shape = rc.ClampedInt(1);
  e->region = {rc.Real(2) + dx, rc.Real(3) + dx, rc.Real(4) + dy, rc.Real(5) + dy};
}
void EmitterDestroy(RC rc, ParticleState& ps) {
  if (Emitter* e = ActionEmitter(ps, rc.ClampedInt(0), false)) *e = Emitter{};
}
// Emitter, type, number.
void EmitterBurst(RC rc, ParticleState& ps) {
  Emitter* e = ActionEmitter(ps, rc.ClampedInt(0), false);
  if (e) Burst(ContextOf(rc.game), *ActionSystem(ps), *e, TypeId(ps, rc.ClampedInt(1)), rc.ClampedInt(2));
}
void EmitterStream(RC rc, ParticleState& ps) {
  if (Emitter* e = ActionEmitter(ps, rc.ClampedInt(0), false)) {
    e->stream_type = TypeId(ps, rc.ClampedInt(1));
    e->stream_number = rc.ClampedInt(2);
  }
}

// Kind, x, y, size, colour, where (0 below the instances, 1 above).
void Effect(RC rc, ParticleState&) {
  CreateEffect(rc.game, rc.Truth(5), rc.ClampedInt(0), rc.Real(1) + OffsetX(rc), rc.Real(2) + OffsetY(rc),
               rc.ClampedInt(3), ColourArgument(rc.Real(4)));
}

constexpr FunctionSpec kParticleActions[] = {
    {"action_partsyst_create", 1, Action<SystemCreate>},
    {"action_partsyst_destroy", 0, Action<SystemDestroy>},
    {"action_partsyst_clear", 0, Action<SystemClear>},
    {"action_parttype_create_old", 6, Action<TypeCreateOld>},
    {"action_parttype_create", 6, Action<TypeCreate>},
    {"action_parttype_color", 6, Action<TypeColour>},
    {"action_parttype_life", 3, Action<TypeLife>},
    {"action_parttype_speed", 6, Action<TypeSpeed>},
    {"action_parttype_gravity", 3, Action<TypeGravity>},
    {"action_parttype_secondary", 5, Action<TypeSecondary>},
    {"action_partemit_create", 6, Action<EmitterCreate>},
    {"action_partemit_destroy", 1, Action<EmitterDestroy>},
    {"action_partemit_burst", 3, Action<EmitterBurst>},
    {"action_partemit_stream", 3, Action<EmitterStream>},
    {"action_effect", 6, Action<Effect>},
};

}  // namespace

void RegisterParticleActions(FunctionRegistry& registry) { registry.RegisterTable(kParticleActions); }

}  // namespace qv
