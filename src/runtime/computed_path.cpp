#include "runtime/computed_path.h"

#include <algorithm>
#include <cmath>

#include "resources/game_data.h"

namespace qv {

namespace {

// Curves far beyond any room are subdivided less, so a hostile path cannot exhaust
// memory or the stack: a depth of 16 still splits a curve into 65,535 pieces.
constexpr int kMaxCurveDepth = 16;
constexpr size_t kMaxCurvePoints = size_t(1) << 20;

PathPoint Mid(const PathPoint& a, const PathPoint& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.speed + b.speed) / 2};
}

double Distance2(const PathPoint& a, const PathPoint& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The inner points of the quadratic curve from a to c pulled towards b, split in halves
// until the control legs are at most 4 long.
void EmitCurve(std::vector<PathPoint>& out, const PathPoint& a, const PathPoint& b, const PathPoint& c, int depth) {
  const PathPoint m{(a.x + 2 * b.x + c.x) / 4, (a.y + 2 * b.y + c.y) / 4, (a.speed + 2 * b.speed + c.speed) / 4};
  const bool split = depth < kMaxCurveDepth && out.size() < kMaxCurvePoints;
  if (split && Distance2(a, b) > 16) EmitCurve(out, a, Mid(a, b), m, depth + 1);
  out.push_back(m);
  if (split && Distance2(b, c) > 16) EmitCurve(out, m, Mid(b, c), c, depth + 1);
}

std::vector<PathPoint> SmoothPoints(const std::vector<PathPoint>& p, bool closed) {
  std::vector<PathPoint> out;
  const size_t n = p.size();
  if (n == 0) return out;
  if (!closed) out.push_back(p.front());
  const size_t triples = closed ? n : (n >= 3 ? n - 2 : 0);
  for (size_t i = 0; i < triples; ++i) {
    const PathPoint& p0 = p[i % n];
    const PathPoint& p1 = p[(i + 1) % n];
    const PathPoint& p2 = p[(i + 2) % n];
    EmitCurve(out, Mid(p0, p1), p1, Mid(p1, p2), 0);
  }
  out.push_back(closed ? out.front() : p.back());
  return out;
}

std::vector<PathPoint> StraightPoints(const std::vector<PathPoint>& p, bool closed) {
  std::vector<PathPoint> out = p;
  if (closed && !out.empty()) out.push_back(out.front());
  return out;
}

}  // namespace

ComputedPath ComputePath(const CPath& path) {
  ComputedPath c;
  c.points = path.kind == 1 ? SmoothPoints(path.points, path.closed) : StraightPoints(path.points, path.closed);
  c.lengths.reserve(c.points.size());
  double total = 0;
  for (size_t i = 0; i < c.points.size(); ++i) {
    if (i > 0) total += std::sqrt(Distance2(c.points[i - 1], c.points[i]));
    c.lengths.push_back(total);
  }
  c.length = total;
  return c;
}

PathPoint PathPointAt(const ComputedPath& path, double t) {
  const std::vector<PathPoint>& p = path.points;
  if (p.empty()) return {0, 0, 100};
  if (p.size() == 1 || !(path.length > 0) || !(t > 0)) return p.front();
  if (t >= 1) return p.back();
  const double d = path.length * t;
  // The first piece whose end lies beyond d (the last piece when rounding finds none),
  // searched from where d would lie were the points evenly spaced.
  const size_t last = p.size() - 2;
  size_t piece = std::min(last, size_t(t * double(last + 1)));
  while (piece > 0 && path.lengths[piece] > d) --piece;
  while (piece < last && !(path.lengths[piece + 1] > d)) ++piece;
  const double from = path.lengths[piece], to = path.lengths[piece + 1];
  const double f = to > from ? (d - from) / (to - from) : 0;
  const PathPoint& a = p[piece];
  const PathPoint& b = p[piece + 1];
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.speed + (b.speed - a.speed) * f};
}

const ComputedPath* PathGeometry::Get(const GameData& data, int32_t index) {
  const CPath* path = data.paths.Get(index);
  if (!path) return nullptr;
  if (entries_.size() <= size_t(index)) entries_.resize(size_t(index) + 1);
  Entry& e = entries_[size_t(index)];
  const bool smooth = path->kind == 1;
  if (!e.valid || e.smooth != smooth || e.closed != path->closed || e.source != path->points) {
    e.computed = ComputePath(*path);
    e.source = path->points;
    e.smooth = smooth;
    e.closed = path->closed;
    e.valid = true;
  }
  return &e.computed;
}

}  // namespace qv
