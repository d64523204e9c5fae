#pragma once
// The particle subsystem as the runner plugs it in: its stage of the main loop and
// its function tables.
#include <memory>

#include "runtime/particle_stage.h"

namespace qv {

class FunctionRegistry;

std::unique_ptr<ParticleStage> MakeParticleStage();
void RegisterParticleFunctions(FunctionRegistry& registry);

// The tables, one per file.
void RegisterParticleTypeFunctions(FunctionRegistry& registry);
void RegisterParticleSystemFunctions(FunctionRegistry& registry);
void RegisterParticleRegionFunctions(FunctionRegistry& registry);
void RegisterEffectFunctions(FunctionRegistry& registry);
void RegisterParticleActions(FunctionRegistry& registry);

}  // namespace qv
