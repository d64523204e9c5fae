// The part_type_ functions: making types and setting how their particles look, move and live.
#include "particles/connect_particles.h"
#include "particles/particle_call.h"

namespace qv {

namespace {

using RC = const RuntimeCall&;
using T = ParticleType;

// Returns the id of the first free type slot, set to defaults and marked as existing.
void Create(CallContext& call) {
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) { rc.Return(CreateType(ps)); });
}

// Particles of a destroyed type go on with the default settings.
void Destroy(RC, T& t) { t = ParticleType{}; }
void Clear(RC, T& t) {
  // Unlike Destroy, the type stays existing under its id, with every setting back to its default.
  t = ParticleType{};
  t.exists = true;
}

void Exists(CallContext& call) {
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) { rc.Return(FindType(ps, rc.ClampedInt(0)) ? 1 : 0); });
}

void Shape(RC rc, T& t) {
  // Setting a shape also sets sprite to -1, overwriting the sprite chosen by any earlier
  // part_type_sprite.
  t.shape = rc.ClampedInt(1);
  t.sprite = -1;
}
void Sprite(RC rc, T& t) {
  // Arguments 2 to 4 are truth values, so part_type_sprite takes 5 arguments.
  t.sprite = rc.ClampedInt(1);
  t.animate = rc.Truth(2);
  t.stretch = rc.Truth(3);
  t.random_image = rc.Truth(4);
}
// Four reals from argument 1 on: least, most, increase and wiggle.
void Ranges(RC rc, double& min, double& max, double& incr, double& wiggle) {
  min = rc.Real(1);
  max = rc.Real(2);
  incr = rc.Real(3);
  wiggle = rc.Real(4);
}

// Size, speed and direction share the argument layout of Ranges, and each takes 5 arguments.
void Size(RC rc, T& t) { Ranges(rc, t.size_min, t.size_max, t.size_incr, t.size_wiggle); }
void Scale(RC rc, T& t) {
  t.xscale = rc.Real(1);
  t.yscale = rc.Real(2);
}
void Life(RC rc, T& t) {
  t.life_min = rc.ClampedInt(1);
  t.life_max = rc.ClampedInt(2);
}
void Step(RC rc, T& t) {
  // The number comes first, then the type, in both part_type_step and part_type_death.
  t.step_number = rc.ClampedInt(1);
  t.step_type = rc.ClampedInt(2);
}
void Death(RC rc, T& t) {
  t.death_number = rc.ClampedInt(1);
  t.death_type = rc.ClampedInt(2);
}
void Speed(RC rc, T& t) { Ranges(rc, t.speed_min, t.speed_max, t.speed_incr, t.speed_wiggle); }
void Direction(RC rc, T& t) {
  Ranges(rc, t.direction_min, t.direction_max, t.direction_incr, t.direction_wiggle);
}
void Orientation(RC rc, T& t) {
  Ranges(rc, t.angle_min, t.angle_max, t.angle_incr, t.angle_wiggle);
  // Argument 5 sets angle_relative, so part_type_orientation takes 6 arguments.
  t.angle_relative = rc.Truth(5);
}
void Gravity(RC rc, T& t) {
  t.gravity = rc.Real(1);
  t.gravity_direction = rc.Real(2);
}

// Sets the colour mode and its first `count` parameters from argument 1 on.
template <int32_t kMode, int kCount>
void Colours(RC rc, T& t) {
  t.colour_mode = kMode;
  // For example, Colours<3, 6> (part_type_color_rgb) sets mode 3 and passes arguments 1 to 6
  // through Rounded into colour[0] to colour[5]. Entries past kCount keep their earlier values.
  for (int i = 0; i < kCount; ++i) t.colour[size_t(i)] = Rounded(rc.Real(1 + i));
}

// One value for all three stages.
void Alpha1(RC rc, T& t) { t.alpha1 = t.alpha2 = t.alpha3 = rc.Real(1); }
void Alpha2(RC rc, T& t) {
  t.alpha1 = rc.Real(1);
  t.alpha3 = rc.Real(2);
  // The middle value is the mean of the two given, so arguments 1 and 0 give 0.5.
  t.alpha2 = (t.alpha1 + t.alpha3) / 2;
}
void Alpha3(RC rc, T& t) {
  t.alpha1 = rc.Real(1);
  t.alpha2 = rc.Real(2);
  t.alpha3 = rc.Real(3);
}
void Blend(RC rc, T& t) { t.additive = rc.Truth(1); }

// part_type_color and part_type_color3 share one handler, as do part_type_alpha and
// part_type_alpha3. Every argument count is one more than the highest index the handler reads.
constexpr FunctionSpec kParticleTypeFunctions[] = {
    {"part_type_create", 0, Create},
    {"part_type_destroy", 1, TypeSetter<Destroy>},
    {"part_type_exists", 1, Exists},
    {"part_type_clear", 1, TypeSetter<Clear>},
    {"part_type_shape", 2, TypeSetter<Shape>},
    {"part_type_sprite", 5, TypeSetter<Sprite>},
    {"part_type_size", 5, TypeSetter<Size>},
    {"part_type_scale", 3, TypeSetter<Scale>},
    {"part_type_life", 3, TypeSetter<Life>},
    {"part_type_step", 3, TypeSetter<Step>},
    {"part_type_death", 3, TypeSetter<Death>},
    {"part_type_speed", 5, TypeSetter<Speed>},
    {"part_type_direction", 5, TypeSetter<Direction>},
    {"part_type_orientation", 6, TypeSetter<Orientation>},
    {"part_type_gravity", 3, TypeSetter<Gravity>},
    {"part_type_color_mix", 3, TypeSetter<Colours<5, 2>>},
    {"part_type_color_rgb", 7, TypeSetter<Colours<3, 6>>},
    {"part_type_color_hsv", 7, TypeSetter<Colours<4, 6>>},
    {"part_type_color1", 2, TypeSetter<Colours<0, 1>>},
    {"part_type_color2", 3, TypeSetter<Colours<1, 2>>},
    {"part_type_color3", 4, TypeSetter<Colours<2, 3>>},
    {"part_type_color", 4, TypeSetter<Colours<2, 3>>},
    {"part_type_alpha1", 2, TypeSetter<Alpha1>},
    {"part_type_alpha2", 3, TypeSetter<Alpha2>},
    {"part_type_alpha3", 4, TypeSetter<Alpha3>},
    {"part_type_alpha", 4, TypeSetter<Alpha3>},
    {"part_type_blend", 2, TypeSetter<Blend>},
};

}  // namespace

void RegisterParticleTypeFunctions(FunctionRegistry& registry) { registry.RegisterTable(kParticleTypeFunctions); }

}  // namespace qv
