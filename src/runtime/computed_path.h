#pragma once
// The line a path resource stands for (its points joined straight, or a smooth curve
// through them), with the length travelled at every point: what path following and
// path drawing go along.
#include <cstdint>
#include <vector>

#include "resources/path.h"

namespace qv {

struct GameData;

struct ComputedPath {
  std::vector<PathPoint> points;
  std::vector<double> lengths;  // from the first point to each point
  double length = 0;
};

ComputedPath ComputePath(const CPath& path);

// The place and speed at `t` (0 the start, 1 the end; clamped) by length along the path.
// The record type already holds the name `PathPoint`, so the function carries `At`.
PathPoint PathPointAt(const ComputedPath& path, double t);

// The computed form of each path resource, made again whenever the resource differs
// from what it was computed from, so whoever changes a path needs to tell no one.
class PathGeometry {
 public:
  // nullptr when `index` names no path.
  const ComputedPath* Get(const GameData& data, int32_t index);

 private:
  struct Entry {
    bool valid = false;
    bool smooth = false;
    bool closed = false;
    std::vector<PathPoint> source;
    ComputedPath computed;
  };
  std::vector<Entry> entries_;
};

}  // namespace qv
