/*
 * Plugs the particle subsystem into the runner. Its main-loop stage steps the automatic systems
 * and clears effects, and does neither when the game has no particle state. One entry point
 * registers all five particle function tables.
 */
#include "particles/connect_particles.h"

#include "particles/particle_state.h"
#include "runtime/game.h"

namespace qv {

namespace {

class EngineStage final : public ParticleStage {
 public:
  void Advance(Game& game) override {
    if (game.particles) UpdateAutomaticSystems(game);
  }
  void ClearEffects(Game& game) override {
    if (game.particles) qv::ClearEffects(*game.particles);
  }
};

}  // namespace

std::unique_ptr<ParticleStage> MakeParticleStage() { return std::make_unique<EngineStage>(); }

void RegisterParticleFunctions(FunctionRegistry& registry) {
  RegisterParticleTypeFunctions(registry);
  RegisterParticleSystemFunctions(registry);
  RegisterParticleRegionFunctions(registry);
  RegisterEffectFunctions(registry);
  RegisterParticleActions(registry);
}

}  // namespace qv
