#pragma once
// Moving a path's stored points as a whole: about the middle of their bounding
// rectangle for mirroring, flipping, rotating and scaling.
#include <vector>

#include "resources/path.h"

namespace qv {

void MirrorPath(std::vector<PathPoint>& points);  // x about the middle
void FlipPath(std::vector<PathPoint>& points);    // y about the middle
// Counter-clockwise on the screen, whose y axis points down.
void RotatePath(std::vector<PathPoint>& points, double degrees);
void ScalePath(std::vector<PathPoint>& points, double xscale, double yscale);
void ShiftPath(std::vector<PathPoint>& points, double xshift, double yshift);

}  // namespace qv
