#pragma once
// What the main loop and the room changes ask of the particle engine. The particle
// subsystem implements it and the runner sets it; until then there are no particles.
namespace qv {

struct Game;

class ParticleStage {
 public:
  virtual ~ParticleStage() = default;
  // After the end step: the systems that update automatically advance one step.
  virtual void Advance(Game&) {}
  // At a room start: the particles of the ready-made effects vanish.
  virtual void ClearEffects(Game&) {}
};

}  // namespace qv
