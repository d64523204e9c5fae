// The functions of the five parts of a system: emitters, attractors, destroyers,
// deflectors and changers. Each kind has create, destroy, destroy_all, exists and
// clear, and setters of its own; ids count within their system.
#include "particles/connect_particles.h"
#include "particles/particle_call.h"

namespace qv {

namespace {

using RC = const RuntimeCall&;

// Looks up the system in argument 0 and, when it exists, returns the id of the first free slot in
// that system's list of this kind of part, reset to defaults and marked as existing. With no such
// system nothing is returned. Ids are positions in the system's own list, so emitter 0 of system 2
// and emitter 0 of system 5 are different records.
template <class T, std::vector<T> ParticleSystem::*kParts>
void Create(CallContext& call) {
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) {
    if (ParticleSystem* s = FindSystem(ps, rc.ClampedInt(0))) rc.Return(FirstFreeSlot(s->*kParts));
  });
}

template <class T, std::vector<T> ParticleSystem::*kParts>
void DestroyAll(CallContext& call) {
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) {
    // Empties the whole list rather than resetting each record, so the next create in this system
    // starts again at id 0.
    if (ParticleSystem* s = FindSystem(ps, rc.ClampedInt(0))) (s->*kParts).clear();
  });
}

template <class T, std::vector<T> ParticleSystem::*kParts>
void Exists(CallContext& call) {
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) {
    ParticleSystem* s = FindSystem(ps, rc.ClampedInt(0));
    // The check on s comes first, so a missing system gives 0 without reading its parts. A
    // negative or too large part id, or one not marked as existing, also gives 0.
    rc.Return(s && FindSlot(s->*kParts, rc.ClampedInt(1)) ? 1 : 0);
  });
}

// The part in argument 1 of the system in argument 0.
template <class T, std::vector<T> ParticleSystem::*kParts, void (*kSet)(RC, T&, ParticleState&)>
void PartSetter(CallContext& call) {
  WithParticles(call, [](RuntimeCall& rc, ParticleState& ps) {
    ParticleSystem* s = FindSystem(ps, rc.ClampedInt(0));
    // Arguments 0 and 1 name the system and the part, so each kSet reads its own values from
    // argument 2 on. When either is missing, kSet is not called and the call has no effect.
    if (T* part = s ? FindSlot(s->*kParts, rc.ClampedInt(1)) : nullptr) kSet(rc, *part, ps);
  });
}

template <class T>
void Destroy(RC, T& part, ParticleState&) {
  // Resets the record to its defaults in place. The list keeps its length, so the other parts keep
  // their ids.
  part = T{};
}
template <class T>
void Clear(RC, T& part, ParticleState&) {
  part = T{};
  // Unlike Destroy, the part stays existing under the same id, with every setting back to its
  // default.
  part.exists = true;
}

// xmin, xmax, ymin, ymax from argument 2 on.
Region RegionOf(RC rc) { return {rc.Real(2), rc.Real(3), rc.Real(4), rc.Real(5)}; }

void EmitterRegion(RC rc, Emitter& e, ParticleState&) {
  // The region comes from arguments 2 to 5, then the shape from 6 and the distribution from 7,
  // which is why part_emitter_region takes 8 arguments.
  e.region = RegionOf(rc);
  e.shape = rc.ClampedInt(6);
  e.distribution = rc.ClampedInt(7);
}
void EmitterBurst(RC rc, Emitter& e, ParticleState& ps) {
  // The system outlives the call: bursts add particles but never parts.
  ParticleSystem* s = FindSystem(ps, rc.ClampedInt(0));
  // s is not null here, because PartSetter calls this only after finding the same system from the
  // same argument 0. Arguments 2 and 3 go to Burst unchanged.
  Burst(ContextOf(rc.game), *s, e, rc.ClampedInt(2), rc.ClampedInt(3));
}
void EmitterStream(RC rc, Emitter& e, ParticleState&) {
  // Only stores the two values; this call makes no particles.
  e.stream_type = rc.ClampedInt(2);
  e.stream_number = rc.ClampedInt(3);
}

void AttractorPosition(RC rc, Attractor& a, ParticleState&) {
  a.x = rc.Real(2);
  a.y = rc.Real(3);
}
void AttractorForce(RC rc, Attractor& a, ParticleState&) {
  // Reads arguments 2 to 5, so part_attractor_force takes 6; argument 5 is read as a truth value
  // for additive.
  a.force = rc.Real(2);
  a.dist = rc.Real(3);
  a.kind = rc.ClampedInt(4);
  a.additive = rc.Truth(5);
}

void DestroyerRegion(RC rc, Destroyer& d, ParticleState&) {
  // Same region layout as the emitter's but without a distribution, hence 7 arguments.
  d.region = RegionOf(rc);
  d.shape = rc.ClampedInt(6);
}

// A deflector region has no shape, so its function takes only 6 arguments.
void DeflectorRegion(RC rc, Deflector& d, ParticleState&) { d.region = RegionOf(rc); }
void DeflectorKind(RC rc, Deflector& d, ParticleState&) { d.kind = rc.ClampedInt(2); }
void DeflectorFriction(RC rc, Deflector& d, ParticleState&) { d.friction = rc.Real(2); }

void ChangerRegion(RC rc, Changer& c, ParticleState&) {
  c.region = RegionOf(rc);
  c.shape = rc.ClampedInt(6);
}
void ChangerTypes(RC rc, Changer& c, ParticleState&) {
  c.type1 = rc.ClampedInt(2);
  c.type2 = rc.ClampedInt(3);
}
void ChangerKind(RC rc, Changer& c, ParticleState&) { c.kind = rc.ClampedInt(2); }

using S = ParticleSystem;
// Pointers to the system's part lists, named so they can serve as template arguments of the
// handlers in the table.
constexpr auto kEmitters = &S::emitters;
constexpr auto kAttractors = &S::attractors;
constexpr auto kDestroyers = &S::destroyers;
constexpr auto kDeflectors = &S::deflectors;
constexpr auto kChangers = &S::changers;

// Each entry is a script name, its argument count and its handler; the count is one more than the
// highest argument index the handler reads. Destroy and clear go through PartSetter, so an unknown
// system or part id leaves them without effect.
constexpr FunctionSpec kParticleRegionFunctions[] = {
    {"part_emitter_create", 1, Create<Emitter, kEmitters>},
    {"part_emitter_destroy", 2, PartSetter<Emitter, kEmitters, Destroy<Emitter>>},
    {"part_emitter_destroy_all", 1, DestroyAll<Emitter, kEmitters>},
    {"part_emitter_exists", 2, Exists<Emitter, kEmitters>},
    {"part_emitter_clear", 2, PartSetter<Emitter, kEmitters, Clear<Emitter>>},
    {"part_emitter_region", 8, PartSetter<Emitter, kEmitters, EmitterRegion>},
    {"part_emitter_burst", 4, PartSetter<Emitter, kEmitters, EmitterBurst>},
    {"part_emitter_stream", 4, PartSetter<Emitter, kEmitters, EmitterStream>},
    {"part_attractor_create", 1, Create<Attractor, kAttractors>},
    {"part_attractor_destroy", 2, PartSetter<Attractor, kAttractors, Destroy<Attractor>>},
    {"part_attractor_destroy_all", 1, DestroyAll<Attractor, kAttractors>},
    {"part_attractor_exists", 2, Exists<Attractor, kAttractors>},
    {"part_attractor_clear", 2, PartSetter<Attractor, kAttractors, Clear<Attractor>>},
    {"part_attractor_position", 4, PartSetter<Attractor, kAttractors, AttractorPosition>},
    {"part_attractor_force", 6, PartSetter<Attractor, kAttractors, AttractorForce>},
    {"part_destroyer_create", 1, Create<Destroyer, kDestroyers>},
    {"part_destroyer_destroy", 2, PartSetter<Destroyer, kDestroyers, Destroy<Destroyer>>},
    {"part_destroyer_destroy_all", 1, DestroyAll<Destroyer, kDestroyers>},
    {"part_destroyer_exists", 2, Exists<Destroyer, kDestroyers>},
    {"part_destroyer_clear", 2, PartSetter<Destroyer, kDestroyers, Clear<Destroyer>>},
    {"part_destroyer_region", 7, PartSetter<Destroyer, kDestroyers, DestroyerRegion>},
    {"part_deflector_create", 1, Create<Deflector, kDeflectors>},
    {"part_deflector_destroy", 2, PartSetter<Deflector, kDeflectors, Destroy<Deflector>>},
    {"part_deflector_destroy_all", 1, DestroyAll<Deflector, kDeflectors>},
    {"part_deflector_exists", 2, Exists<Deflector, kDeflectors>},
    {"part_deflector_clear", 2, PartSetter<Deflector, kDeflectors, Clear<Deflector>>},
    {"part_deflector_region", 6, PartSetter<Deflector, kDeflectors, DeflectorRegion>},
    {"part_deflector_kind", 3, PartSetter<Deflector, kDeflectors, DeflectorKind>},
    {"part_deflector_friction", 3, PartSetter<Deflector, kDeflectors, DeflectorFriction>},
    {"part_changer_create", 1, Create<Changer, kChangers>},
    {"part_changer_destroy", 2, PartSetter<Changer, kChangers, Destroy<Changer>>},
    {"part_changer_destroy_all", 1, DestroyAll<Changer, kChangers>},
    {"part_changer_exists", 2, Exists<Changer, kChangers>},
    {"part_changer_clear", 2, PartSetter<Changer, kChangers, Clear<Changer>>},
    {"part_changer_region", 7, PartSetter<Changer, kChangers, ChangerRegion>},
    {"part_changer_types", 4, PartSetter<Changer, kChangers, ChangerTypes>},
    {"part_changer_kind", 3, PartSetter<Changer, kChangers, ChangerKind>},
};

}  // namespace

void RegisterParticleRegionFunctions(FunctionRegistry& registry) { registry.RegisterTable(kParticleRegionFunctions); }

}  // namespace qv
