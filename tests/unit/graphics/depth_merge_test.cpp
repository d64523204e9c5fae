/*
 * Tests MergeByDepth, which walks three depth-ordered sources through the DepthMergeSource
 * interface and draws them deepest first. Log is a fake source: its vectors supply the counts,
 * depths and shown flags that MergeByDepth asks for. Each draw call appends a name to log and then
 * runs on_draw, so a test can change the lists halfway through a merge. The tests check the order
 * in which ties are drawn, that counts are read again after each draw, and that very low system
 * depths are ignored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "graphics/depth_merge.h"

namespace qv {
namespace {

// Lists of depths that write what is drawn into a log; a draw can change the lists.
struct Log final : DepthMergeSource {
  // An item whose shown flag is false is never drawn, but it still stays in its list.
  struct Item {
    std::string name;
    double depth;
    bool shown = true;
  };
  std::vector<Item> tiles, instances;
  std::vector<double> systems;  // decreasing
  std::string log;
  std::function<void(const std::string&)> on_draw = [](const std::string&) {};

  void Draw(const std::string& name) {
    log += name + " ";
    on_draw(name);
  }
  size_t TileCount() override { return tiles.size(); }
  bool TileShown(size_t i) override { return tiles[i].shown; }
  double TileDepth(size_t i) override { return tiles[i].depth; }
  void DrawTile(size_t i) override { Draw(tiles[i].name); }
  size_t InstanceCount() override { return instances.size(); }
  bool InstanceShown(size_t i) override { return instances[i].shown; }
  double InstanceDepth(size_t i) override { return instances[i].depth; }
  void DrawInstance(size_t i) override { Draw(instances[i].name); }
  double FirstSystemDepth() override { return systems.empty() ? kNoSystemDepth : systems.front(); }
  // Returns the first depth strictly below d, which is only the next one down because systems is
  // kept in decreasing order; kNoSystemDepth means there are no more.
  double NextSystemDepthBelow(double d) override {
    for (double s : systems)
      if (s < d) return s;
    return kNoSystemDepth;
  }
  // The depth is cut to an int for the log, so depth 10 logs as "p10".
  void DrawSystems(double d) override { Draw("p" + std::to_string(int(d))); }
};

// At depth 10 all three sources tie, and they are drawn system, instance, tile. After that come
// i5, then i0 before t0 (instances win the tie at 0), then t-5, then the system at -20 last;
// "hidden" never appears because it is not shown.
TEST(DepthMerge, TiesGoToSystemsThenInstancesThenTiles) {
  Log l;
  l.tiles = {{"t10", 10}, {"t0", 0}, {"t-5", -5}};
  l.instances = {{"i10", 10}, {"i5", 5}, {"hidden", 1, false}, {"i0", 0}};
  l.systems = {10, -20};
  MergeByDepth(l);
  EXPECT_EQ(l.log, "p10 i10 t10 i5 i0 t0 t-5 p-20 ");
}

// The first draw, i5, empties tiles. t3, t2 and t1 never appear, so the tile count must be read
// again after each draw rather than cached.
TEST(DepthMerge, ListsShrinkingOrGrowingDuringADrawAreReadAgain) {
  Log l;
  l.tiles = {{"t3", 3}, {"t2", 2}, {"t1", 1}};
  l.instances = {{"i5", 5}, {"i0", 0}};
  l.on_draw = [&](const std::string& name) {
    if (name == "i5") l.tiles.clear();  // a draw event deletes every tile
    if (name == "i0") l.instances.push_back({"new", -1, false});  // made while drawing: next frame
  };
  MergeByDepth(l);
  EXPECT_EQ(l.log, "i5 i0 ");
}

// A system at -100000000 is treated as none and produces no "p" entry, while an instance that is
// deeper still is drawn.
TEST(DepthMerge, SystemsAtOrBelowTheFloorAreNone) {
  Log l;
  l.systems = {-100000000.0};
  l.instances = {{"i", -200000000.0}};
  MergeByDepth(l);
  EXPECT_EQ(l.log, "i ");
}

}  // namespace
}  // namespace qv
