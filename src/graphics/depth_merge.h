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

void MergeByDepth(DepthMergeSource& source);

}  // namespace qv
