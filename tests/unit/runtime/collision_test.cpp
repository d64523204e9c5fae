/*
 * Tests the runtime's collision queries: point, instance pair, rectangle, ellipse and line
 * overlap, the broad-phase CollisionGrid, and the collision event stage. The fixture builds
 * sprites from text masks and makes room-less instances through Make, each with a fresh id.
 * Table-driven cases mostly pair a precise answer with a box-only one. The grid test checks Query
 * against a brute-force box scan, before and after instances move. The stage test runs one seeded
 * world twice, once with the grid and once without, and demands identical traces and final places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "runner/builtins.h"
#include "runtime/collision_grid.h"
#include "runtime/collision_stage.h"
#include "runtime/collision_tests.h"
#include "runtime/game.h"
#include "runtime/instance_ops.h"
#include "runtime/prepare.h"
#include "runtime/room_changes.h"

namespace qv {
namespace {

using Rows = std::vector<std::string>;  // '#' marks a set mask pixel

// Make applies these settings; the defaults leave the sprite unscaled, unturned and at image 0.
struct Look {
  double xscale = 1, yscale = 1, angle = 0, image = 0;
};

// Sprites whose masks are drawn as text; instances made without a room.
class CollisionTest : public ::testing::Test {
 protected:
  // game_ takes platform_ by reference, so platform_ must be declared before game_, as it is
  // below.
  CollisionTest() : game_(platform_, RunOptions{}) {}

  // One sub-image per frame; several frames get separate masks.
  int32_t AddSprite(const std::vector<Rows>& frames, int32_t ox, int32_t oy) {
    auto s = std::make_unique<CSprite>();
    s->origin_x = ox;
    s->origin_y = oy;
    s->separate_masks = frames.size() > 1;
    for (const Rows& rows : frames) {
      // Width comes from row 0, so every row of a frame should be that long, and each frame needs
      // at least one row.
      const int32_t w = int32_t(rows[0].size()), h = int32_t(rows.size());
      s->images.emplace_back(w, h);
      TMask m(w, h);
      // The box starts inverted (left w, right -1) so that the first '#' sets all four edges;
      // diagonal_ ends with left 0, top 0, right 3, bottom 3, and a frame with no '#' keeps the
      // inverted box.
      m.left = w, m.top = h, m.right = -1, m.bottom = -1;
      for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
          if (rows[size_t(y)][size_t(x)] != '#') continue;
          m.SetBit(x, y, true);
          m.left = std::min(m.left, x), m.right = std::max(m.right, x);
          m.top = std::min(m.top, y), m.bottom = std::max(m.bottom, y);
        }
      }
      s->masks.push_back(m);
    }
    s->ComputeDerived();
    // The name is "spr" plus the current count, so each added sprite gets a distinct name; the
    // returned index is what Make takes.
    return game_.data.sprites.Add("spr" + std::to_string(game_.data.sprites.Count()), std::move(s));
  }

  // Ids start at 100001 and rise by one per call, so no two instances share one; image_index is
  // written directly, while scales and angle go through their setters after the sprite is set.
  CInstance Make(int32_t sprite, double x, double y, Look look = {}) {
    CInstance i;
    i.Create(game_.data, ++last_id_, x, y, -1);
    i.SetSpriteIndex(game_.data, sprite);
    i.image_index = look.image;
    i.SetImageXScale(game_.data, look.xscale);
    i.SetImageYScale(game_.data, look.yscale);
    i.SetImageAngle(game_.data, look.angle);
    return i;
  }

  test::FakePlatform platform_;
  Game game_;
  int32_t last_id_ = 100000;
  const Rows diagonal_{"#...", ".#..", "..#.", "...#"};
  const Rows anti_diagonal_{"...#", "..#.", ".#..", "#..."};
  const Rows square2_{"##", "##"};
  const Rows square4_{"####", "####", "####", "####"};
  const Rows dot_{"#"};
};

// Points at pixel centres, so the answers do not rest on rounding at pixel edges.
TEST_F(CollisionTest, APointMeetsTheMaskPixelUnderItAfterScaleMirrorAndTurn) {
  const int32_t diag = AddSprite({diagonal_}, 0, 0);
  // Two 2x2 frames: frame 0 sets pixel (0, 0) and frame 1 sets (1, 0), and with two frames
  // separate_masks is true.
  const int32_t frames = AddSprite({{"#.", ".."}, {".#", ".."}}, 0, 0);
  struct Case {
    const char* what;
    int32_t sprite;
    Look look;
    double px, py;
    bool precise, expected;
  };
  // Each instance stands at (10, 20) with origin (0, 0), so unscaled pixel (c, r) covers [10 + c,
  // 11 + c) by [20 + r, 21 + r): (12.5, 22.5) lands on (2, 2), which is set, while (11.5, 20.5)
  // lands on (1, 0), which is unset but still inside the 4x4 box.
  const Case cases[] = {
      {"on the diagonal", diag, {}, 12.5, 22.5, true, true},
      {"beside it", diag, {}, 11.5, 20.5, true, false},
      {"beside it, by the box only", diag, {}, 11.5, 20.5, false, true},
      {"past the box", diag, {}, 14.5, 20.5, false, false},
      {"doubled: a mask pixel covers two", diag, {2, 2}, 13.5, 22.5, true, true},
      {"doubled: off the diagonal", diag, {2, 2}, 12.5, 20.5, true, false},
      {"mirrored: column 0 is left of x", diag, {-1, 1}, 9.5, 20.5, true, true},
      {"mirrored: column 1", diag, {-1, 1}, 8.5, 21.5, true, true},
      {"mirrored: row 0, column 1", diag, {-1, 1}, 8.5, 20.5, true, false},
      {"turned a quarter: (1, 1) goes up and right", diag, {1, 1, 90}, 11.5, 18.5, true, true},
      {"turned a quarter: not down and right", diag, {1, 1, 90}, 11.5, 21.5, true, false},
      {"turned a quarter: (2, 1) is not set", diag, {1, 1, 90}, 11.5, 17.5, true, false},
      {"scaled by 0 has no pixels", diag, {0, 1}, 10, 20, true, false},
      {"scaled by 0 still has a box", diag, {0, 1}, 10, 20, false, true},
      {"separate masks, image -1 wraps to the last", frames, {1, 1, 0, -1}, 11.5, 20.5, true, true},
      {"separate masks, image 2.7 is image 0", frames, {1, 1, 0, 2.7}, 11.5, 20.5, true, false},
      {"separate masks, image 2.7 is image 0 (its pixel)", frames, {1, 1, 0, 2.7}, 10.5, 20.5, true, true},
  };
  for (const Case& c : cases) {
    CInstance i = Make(c.sprite, 10, 20, c.look);
    EXPECT_EQ(ContainsPoint(game_.data, i, c.px, c.py, c.precise), c.expected) << c.what;
    // A marked instance fails even the box-only test, including in the cases that hit above.
    i.marked = true;
    EXPECT_FALSE(ContainsPoint(game_.data, i, c.px, c.py, false)) << c.what << " (marked)";
  }
}

TEST_F(CollisionTest, InstancesCollideWhereBothMasksHaveAPixel) {
  const int32_t sq2 = AddSprite({square2_}, 0, 0);
  const int32_t diag = AddSprite({diagonal_}, 0, 0);
  const int32_t anti = AddSprite({anti_diagonal_}, 0, 0);
  const int32_t centred = AddSprite({square4_}, 2, 2);
  const int32_t dot = AddSprite({dot_}, 0, 0);
  struct Case {
    const char* what;
    int32_t sprite_a;
    Look look_a;
    double ax, ay;
    int32_t sprite_b;
    double bx, by;
    bool precise, expected;
  };
  // Rounding half to even puts b at 0.5 on x 0, right over a's diagonal, and b at 1.5 on x 2, two
  // columns off, where the diagonals share no pixel. The centred square stands at (20, 20) with
  // origin (2, 2), so unturned it covers 18 to 21 on both axes.
  const Case cases[] = {
      {"edges only touch", sq2, {}, 0, 0, sq2, 2, 0, false, false},
      {"one pixel of overlap", sq2, {}, 0, 0, sq2, 1, 1, true, true},
      {"crossing diagonals share no pixel", diag, {}, 0, 0, anti, 0, 0, true, false},
      {"crossing diagonals, boxes only", diag, {}, 0, 0, anti, 0, 0, false, true},
      {"diagonals side by side", diag, {}, 0, 0, diag, 1, 0, true, false},
      {"diagonals along each other", diag, {}, 0, 0, diag, 1, 1, true, true},
      {"positions round half to even", diag, {}, 0, 0, diag, 0.5, 0, true, true},
      {"positions round half to even, the other way", diag, {}, 0, 0, diag, 1.5, 0, true, false},
      {"tripled square reaches (5, 5)", sq2, {3, 3}, 0, 0, dot, 5, 5, true, true},
      {"mirrored square covers x - 1", sq2, {-1, 1}, 10, 0, dot, 9, 0, true, true},
      {"mirrored square: box wider than the pixels", sq2, {-1, 1}, 10, 0, dot, 8, 0, true, false},
      {"a corner a turn takes away", centred, {1, 1, 45}, 20, 20, dot, 21, 18, true, false},
      {"the same corner unturned", centred, {}, 20, 20, dot, 21, 18, true, true},
      {"a corner a turn brings", centred, {1, 1, 45}, 20, 20, dot, 20, 22, true, true},
      {"scaled by 0", sq2, {0, 0}, 0, 0, sq2, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    CInstance a = Make(c.sprite_a, c.ax, c.ay, c.look_a);
    CInstance b = Make(c.sprite_b, c.bx, c.by);
    EXPECT_EQ(CollidesWith(game_.data, a, b, c.precise), c.expected) << c.what;
    // Each case is asked in both orders, so the answer must not depend on which instance is named
    // first.
    EXPECT_EQ(CollidesWith(game_.data, b, a, c.precise), c.expected) << c.what << " (swapped)";
  }
}

TEST_F(CollisionTest, NoInstanceCollidesWithItselfOrWhenMarkedOrWithoutMask) {
  const int32_t sq2 = AddSprite({square2_}, 0, 0);
  CInstance a = Make(sq2, 0, 0), b = Make(sq2, 0, 0);
  // a and b stand on the same spot, so only the self-test makes this false.
  EXPECT_FALSE(CollidesWith(game_.data, a, a, false));
  EXPECT_TRUE(CollidesWith(game_.data, a, b, true));
  b.marked = true;
  EXPECT_FALSE(CollidesWith(game_.data, a, b, false));
  // Without sprites both boxes sit at the same far corner: only the precise test says no.
  CInstance none1 = Make(-1, 0, 0), none2 = Make(-1, 0, 0);
  EXPECT_TRUE(CollidesWith(game_.data, none1, none2, false));
  EXPECT_FALSE(CollidesWith(game_.data, none1, none2, true));
}

TEST_F(CollisionTest, RectanglesEllipsesAndLinesMeetTheMask) {
  const int32_t diag = AddSprite({diagonal_}, 0, 0);
  // The diagonal at the origin: pixels (k, k) for k from 0 to 3, box 0 to 3 on both axes.
  const CInstance i = Make(diag, 0, 0);
  enum Shape { kRectangle, kEllipse, kLine };
  struct Case {
    const char* what;
    Shape shape;
    double x1, y1, x2, y2;
    bool precise, expected;
  };
  // The rectangle with swapped corners still covers (2, 2), so corner order must not matter. The
  // line at plus and minus 1e9 tests huge endpoints, and the line from (1.2, 0) to (1.6, 3) moves
  // 0.4 in x over 3 in y.
  const Case cases[] = {
      {"rectangle over row 0 off the diagonal", kRectangle, 1, 0, 3, 0, true, false},
      {"the same by the box", kRectangle, 1, 0, 3, 0, false, true},
      {"rectangle over (2, 2), corners swapped", kRectangle, 3.5, 2.5, 2.5, 1.5, true, true},
      {"rectangle left of the box", kRectangle, -3, 0, -0.5, 3, false, false},
      {"vertical line: a rectangle", kLine, 2, -5, 2, 10, true, true},
      {"horizontal line off the diagonal", kLine, 1, 0, 30, 0, true, false},
      {"anti-diagonal line misses every pixel", kLine, 0, 3, 3, 0, true, false},
      {"the same by the box", kLine, 0, 3, 3, 0, false, true},
      {"a very long line along the diagonal", kLine, -1e9, -1e9, 1e9, 1e9, true, true},
      {"steep line, walked along y", kLine, 1.2, 0, 1.6, 3, true, true},
      {"a line that stops short", kLine, -9, -5, -1, 0, false, false},
      {"ellipse narrower than half a pixel: a rectangle", kEllipse, 1, 0, 1.4, 3, true, true},
      {"ellipse away from the corner", kEllipse, 3.5, 3.5, 10, 10, false, false},
      {"ellipse holding the corner (3, 3)", kEllipse, 1, 1, 9, 9, true, true},
      {"ellipse holding only unset pixels", kEllipse, 2.5, -1, 5.5, 1.5, true, false},
      {"the same by the box", kEllipse, 2.5, -1, 5.5, 1.5, false, true},
  };
  for (const Case& c : cases) {
    bool got = false;
    if (c.shape == kRectangle) got = OverlapsRectangle(game_.data, i, c.x1, c.y1, c.x2, c.y2, c.precise);
    if (c.shape == kEllipse) got = OverlapsEllipse(game_.data, i, c.x1, c.y1, c.x2, c.y2, c.precise);
    if (c.shape == kLine) got = OverlapsLine(game_.data, i, c.x1, c.y1, c.x2, c.y2, c.precise);
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST_F(CollisionTest, TheGridNamesEveryOverlapInListOrderAndFollowsMoves) {
  const int32_t sq2 = AddSprite({square2_}, 0, 0);
  // 300 instances with 2x2 masks placed at ((37k) % 200, (91k) % 120), so many of them overlap.
  std::vector<CInstance> store(300);
  std::vector<CInstance*> list;
  for (size_t k = 0; k < store.size(); ++k) {
    store[k] = Make(sq2, double((k * 37) % 200), double((k * 91) % 120));
    list.push_back(&store[k]);
  }
  std::vector<uint32_t> got;
  {
    CollisionGrid grid;
    grid.Build(list);
    // want is a brute-force scan of indices in [from, bound) whose boxes overlap the query box,
    // edges inclusive. Filtering got down to members of want must give want exactly, so each
    // needed index appears once and in list order, while extra names are allowed.
    auto expect_exact = [&](const PixelBox& box, size_t from, size_t bound) {
      grid.Query(box, from, bound, got);
      std::vector<uint32_t> want;
      for (size_t p = from; p < bound; ++p) {
        const CInstance& b = *list[p];
        if (b.BoxLeft() <= box.right && box.left <= b.BoxRight() && b.BoxTop() <= box.bottom &&
            box.top <= b.BoxBottom())
          want.push_back(uint32_t(p));
      }
      // The grid may name more; each one it must name, once, in order.
      std::vector<uint32_t> named;
      std::copy_if(got.begin(), got.end(), std::back_inserter(named), [&](uint32_t p) {
        return std::find(want.begin(), want.end(), p) != want.end();
      });
      EXPECT_EQ(named, want);
      EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
    };
    expect_exact({0, 0, 199, 119}, 0, list.size());
    // Only the slice [10, 200) of the list is asked for here.
    expect_exact({50, 50, 60, 60}, 10, 200);
    // Every third instance moves to (500 + k, 500) without another Build, so the grid has to learn
    // of the moves through the instances themselves.
    for (size_t k = 0; k < store.size(); k += 3) store[k].SetPosition(game_.data, 500 + double(k), 500);
    expect_exact({0, 0, 199, 119}, 0, list.size());
    expect_exact({500, 500, 700, 501}, 0, list.size());
  }
  // Once the grid goes out of scope, no instance may keep a box_watcher pointing at it.
  for (const CInstance& i : store) EXPECT_EQ(i.box_watcher, nullptr);
}

// The same world run twice, finding pairs with the grid and without: every event, with
// what it moves, creates, destroys and deactivates, must come out the same.
TEST(CollisionStage, TheGridChangesNeitherTheEventsNorTheirOrder) {
  // Each call builds the same world from scratch with game seed 7, so only the broad-phase choice
  // differs between the two runs.
  auto run = [](BroadPhaseUse use) {
    test::FakePlatform platform;
    RunOptions options;
    options.seed_given = true;
    options.seed = 7;
    Game game(platform, options);
    auto sprite = std::make_unique<CSprite>();
    sprite->images.emplace_back(8, 8);
    TMask mask(8, 8);
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 8; ++x) mask.SetBit(x, y, (x + y) % 3 != 0);
    mask.left = 0, mask.top = 0, mask.right = 7, mask.bottom = 7;
    sprite->masks.push_back(mask);
    sprite->ComputeDerived();
    const int32_t spr = game.data.sprites.Add("spr", std::move(sprite));
    auto code = [](const char* text) {
      CEvent e;
      CAction a;
      a.argument_count = 1;
      a.argument_values = {text};
      e.actions.push_back(a);
      return e;
    };
    auto ball = std::make_unique<CObject>();
    ball->sprite = spr;
    auto wall = std::make_unique<CObject>();
    wall->sprite = spr;
    wall->solid = true;
    // Balls are object 0 and walls object 1, by order of Add. Each ball-ball event prints the pair
    // and position, then may move, create, destroy, deactivate, reactivate or change, so any
    // change in event order shows up in the later output.
    ball->events[kEventCollision][0] = code(
        "show_debug_message(string(id) + ' ' + string(other.id) + ' ' + string(x) + ',' + string(y));"
        "r = random(1);"
        "if (r < 0.15) x += random(30) - 15;"
        "else if (r < 0.2) instance_create(random(150), random(150), 0);"
        "else if (r < 0.23) instance_destroy();"
        "else if (r < 0.24) instance_deactivate_object(other.id);"
        "else if (r < 0.25) instance_activate_all();"
        "else if (r < 0.27) instance_change(1, false);");
    ball->events[kEventCollision][1] = code("show_debug_message('wall ' + string(id) + ' ' + string(other.id));");
    game.data.objects.Add("ball", std::move(ball));
    game.data.objects.Add("wall", std::move(wall));
    game.data.rooms.Add("room", std::make_unique<CRoom>());
    game.data.room_order = {0};
    ConnectScriptEngine(game);
    EXPECT_TRUE(CompileObjectActions(game));
    std::ostringstream trace;
    game.script.SetDebugOutput(&trace);
    game.runtime.rooms.resize(1);
    EnterRoom(game, 0, true);
    game.runtime.event_index.Build(game.data);
    // A local LCG, separate from the game's random, so placement is the same in both runs; each
    // draw keeps bits from 8 upward modulo range.
    uint32_t lcg = 12345;
    auto next = [&lcg](uint32_t range) {
      lcg = lcg * 1103515245u + 12345u;
      return double((lcg >> 8) % range);
    };
    for (int k = 0; k < 160; ++k) {
      // Every eighth instance is a wall and the rest are balls; xprevious trails x by 0 to 4
      // pixels and hspeed runs from -3 to 3.
      CInstance* inst = AddInstance(game, next(150), next(150), k % 8 == 0 ? 1 : 0);
      inst->xprevious = inst->x - next(5);
      inst->yprevious = inst->y;
      inst->SetHspeed(next(7) - 3);
    }
    for (int step = 0; step < 3; ++step) CollisionEvents(game, use);
    std::ostringstream places;
    for (size_t k = 0; k < game.runtime.current->InstanceCount(); ++k) {
      const CInstance* i = game.runtime.current->InstanceAt(k);
      places << i->id << ' ' << i->x << ',' << i->y << (i->marked ? " marked" : "") << '\n';
      EXPECT_EQ(i->box_watcher, nullptr);
    }
    // The trace of debug messages, followed by each instance's id, position and marked flag.
    return trace.str() + places.str();
  };
  const std::string with_grid = run(BroadPhaseUse::kAlways);
  const std::string without = run(BroadPhaseUse::kNever);
  // Guards against an empty comparison: enough output lines, and at least one wall event.
  EXPECT_GT(std::count(without.begin(), without.end(), '\n'), 400);
  EXPECT_NE(without.find("wall"), std::string::npos);
  EXPECT_EQ(with_grid, without);
}

}  // namespace
}  // namespace qv
