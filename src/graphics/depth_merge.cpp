#include "graphics/depth_merge.h"

namespace qv {

void MergeByDepth(DepthMergeSource& s) {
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

}  // namespace qv
