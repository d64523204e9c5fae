#pragma once
// A path: points with a speed factor each, joined straight or by a smooth curve.
#include <cstdint>
#include <vector>

namespace qv {

class CStream;

struct PathPoint {
  double x = 0;
  double y = 0;
  double speed = 100;
  bool operator==(const PathPoint&) const = default;
};

class CPath {
 public:
  static constexpr int32_t kVersion = 530;

  int32_t kind = 0;  // 1 smooth curve, anything else straight lines
  bool closed = true;
  int32_t precision = 4;
  std::vector<PathPoint> points;
  // The polyline and length that movement follows are computed by the motion code
  // from these fields; nothing here derives them.

  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const CPath&) const = default;
};

}  // namespace qv
