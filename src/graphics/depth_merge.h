#pragma once
// The order in which a room's tiles, instances and particle systems are drawn: by
// decreasing depth, particle systems first on a tie, then instances, then tiles.
// The lists are asked again after every draw, since a draw event may change them.
#include <cstddef>

namespace qv {

inline constexpr double kNoSystemDepth = -1000000000.0;
inline constexpr double kSystemDepthFloor = -100000000.0;  // at or below: no system

class DepthMergeSource {
 public:
  virtual ~DepthMergeSource() = default;
  virtual size_t TileCount() = 0;
  virtual bool TileShown(size_t i) = 0;
  virtual double TileDepth(size_t i) = 0;
  virtual void DrawTile(size_t i) = 0;
  virtual size_t InstanceCount() = 0;
  virtual bool InstanceShown(size_t i) = 0;
  // The first shown instance from `i` on; InstanceCount() when none. A source may pass
  // over many hidden instances here at once.
  virtual size_t NextShownInstance(size_t i) {
    while (i < InstanceCount() && !InstanceShown(i)) ++i;
    return i;
  }
  virtual double InstanceDepth(size_t i) = 0;
  virtual void DrawInstance(size_t i) = 0;
  // The highest system depth, or the next one below `depth`; kNoSystemDepth when none.
  virtual double FirstSystemDepth() = 0;
  virtual double NextSystemDepthBelow(double depth) = 0;
  virtual void DrawSystems(double depth) = 0;
};

// Works on any type with the source's functions; a final class gets its calls inlined.
template <class Source>
void MergeSourceByDepth(Source& s) {
  size_t t = 0, i = 0;
  double p = s.FirstSystemDepth();
  while (t < s.TileCount() || i < s.InstanceCount() || p > kSystemDepthFloor) {
    i = s.NextShownInstance(i);
    while (t < s.TileCount() && !s.TileShown(t)) ++t;
    const bool has_instance = i < s.InstanceCount(), has_tile = t < s.TileCount();
    if (p > kSystemDepthFloor && (!has_instance || p >= s.InstanceDepth(i)) && (!has_tile || p >= s.TileDepth(t))) {
      s.DrawSystems(p);
      p = s.NextSystemDepthBelow(p);
    } else if (has_tile && (!has_instance || s.TileDepth(t) > s.InstanceDepth(i))) {
      s.DrawTile(t++);
    } else if (has_instance) {
      s.DrawInstance(i++);
    }
  }
}

void MergeByDepth(DepthMergeSource& source);

}  // namespace qv
