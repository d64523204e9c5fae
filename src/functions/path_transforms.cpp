/*
 * Moves all of a path's points together. MiddleOf finds one centre, and mirroring, flipping,
 * rotating and scaling each move points relative to it; shifting only adds offsets. An empty list
 * gives centre (0, 0), but the loops then change nothing.
 */
#include "functions/path_transforms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

struct Centre {
  double x = 0, y = 0;
};

Centre MiddleOf(const std::vector<PathPoint>& points) {
  if (points.empty()) return {};
  double left = points[0].x, right = left, top = points[0].y, bottom = top;
  for (const PathPoint& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // x from 10 to 30 gives centre 20, so mirroring takes 10 to 30.
  return {(left + right) / 2, (top + bottom) / 2};
}

}  // namespace

void MirrorPath(std::vector<PathPoint>& points) {
  const Centre c = MiddleOf(points);
  for (PathPoint& p : points) p.x = 2 * c.x - p.x;
}

void FlipPath(std::vector<PathPoint>& points) {
  const Centre c = MiddleOf(points);
  for (PathPoint& p : points) p.y = 2 * c.y - p.y;
}

void RotatePath(std::vector<PathPoint>& points, double degrees) {
  const Centre c = MiddleOf(points);
  const double a = degrees * std::numbers::pi / 180;
  const double cs = std::cos(a), sn = std::sin(a);
  for (PathPoint& p : points) {
    const double x = p.x - c.x, y = p.y - c.y;
    p.x = x * cs + y * sn + c.x;
    // At 90 degrees cs is 0 and sn is 1, so an offset of (1, 0) becomes (0, -1), which is upward
    // on a y-down screen.
    p.y = y * cs - x * sn + c.y;
  }
}

void ScalePath(std::vector<PathPoint>& points, double xscale, double yscale) {
  const Centre c = MiddleOf(points);
  for (PathPoint& p : points) {
    p.x = (p.x - c.x) * xscale + c.x;
    p.y = (p.y - c.y) * yscale + c.y;
  }
}

void ShiftPath(std::vector<PathPoint>& points, double xshift, double yshift) {
  for (PathPoint& p : points) {
    p.x += xshift;
    p.y += yshift;
  }
}

}  // namespace qv
