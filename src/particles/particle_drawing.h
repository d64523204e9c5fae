#pragma once
// Drawing a system's particles through a canvas, oldest first unless the system says.
#include "particles/particle_canvas.h"
#include "particles/particle_records.h"

namespace qv {

void DrawSystem(const std::vector<ParticleType>& types, const ParticleSystem& s, ParticleCanvas& canvas);

}  // namespace qv
