#pragma once
// Everything the particle engine keeps for one game: the types, the systems, the
// canvas it draws on, the two systems and the types of the ready-made effects, and
// what the drag-and-drop actions made.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "particles/particle_canvas.h"
#include "particles/particle_engine.h"
#include "particles/particle_records.h"

namespace qv {

struct Game;

struct EffectState {
  int32_t below = -1, above = -1;  // system ids
  std::vector<int32_t> types;      // made on the first effect, by kind, size and part
};

// The actions name their types and emitters by small numbers of their own.
struct ActionState {
  int32_t system = -1;
  std::map<int32_t, int32_t> types;     // action number → type id
  std::map<int32_t, int32_t> emitters;  // action number → emitter id in the system
};

struct ParticleState {
  std::vector<ParticleType> types;
  std::vector<ParticleSystem> systems;
  std::unique_ptr<ParticleCanvas> canvas;  // none: nothing is drawn
  bool shapes_made = false;
  EffectState effects;
  ActionState actions;
};

// A new record with its defaults in the first free slot (appended when none is free).
template <class T>
int32_t FirstFreeSlot(std::vector<T>& slots) {
  size_t i = 0;
  while (i < slots.size() && slots[i].exists) ++i;
  if (i == slots.size()) slots.emplace_back();
  slots[i] = T{};
  slots[i].exists = true;
  return int32_t(i);
}

template <class T>
T* FindSlot(std::vector<T>& slots, int32_t id) {
  return id >= 0 && size_t(id) < slots.size() && slots[size_t(id)].exists ? &slots[size_t(id)] : nullptr;
}

// The game's particle state, made on first use.
ParticleState& Particles(Game& game);
ParticleContext ContextOf(Game& game);

// Types and systems reuse the first free slot.
int32_t CreateType(ParticleState& ps);
ParticleType* FindType(ParticleState& ps, int32_t id);
// The first system also makes the built-in shapes.
int32_t CreateSystem(ParticleState& ps);
ParticleSystem* FindSystem(ParticleState& ps, int32_t id);
void DestroySystem(ParticleState& ps, int32_t id);

// The highest depth of an existing system that draws automatically, below `below`;
// -1000000000 when there is none.
double NextSystemDepth(const ParticleState& ps, double below);
// Every such system within 0.01 of the depth, in id order.
void DrawSystemsAtDepth(ParticleState& ps, double depth);
void DrawSystemNow(ParticleState& ps, int32_t id);
void UpdateAutomaticSystems(Game& game);
// Removes the particles of the two effect systems.
void ClearEffects(ParticleState& ps);

}  // namespace qv
