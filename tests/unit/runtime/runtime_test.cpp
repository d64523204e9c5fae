/*
 * Builds games in memory with RuntimeTest's helpers, adding sprites with one image and mask,
 * objects with parents, and events with one action, then checks the runtime on them. The instance
 * tests cover the bounding box a sprite or mask gives, its lazy update after moves and the watcher
 * told of changes, locals through copies, and motion components. Event lookup is checked through
 * parents and collision ancestors, directly and through EventIndex. The room tests check list
 * orders under depth sorting, activation and removal, room order neighbours, persistent instances
 * across rooms, and how the error settings decide window, log and abort.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

#include "fake_platform.h"
#include "runner/builtins.h"
#include "runtime/error_report.h"
#include "runtime/event_index.h"
#include "runtime/game.h"
#include "runtime/instance_ops.h"
#include "runtime/room_changes.h"

namespace qv {
namespace {

// A game with sprites and objects built in memory, its script engine connected.
class RuntimeTest : public ::testing::Test {
 protected:
  // platform_ is declared before game_, so it exists when game_ is built over it.
  RuntimeTest() : game_(platform_, RunOptions{}) {}

  // box is left, top, right, bottom of the mask in image pixels; ComputeDerived runs after image,
  // origin and mask are set. Names come from the current count, so each is unique, and the
  // returned index is the one Add gives.
  int32_t AddSprite(int32_t w, int32_t h, int32_t ox, int32_t oy, std::array<int32_t, 4> box) {
    auto s = std::make_unique<CSprite>();
    s->images.emplace_back(w, h);
    s->origin_x = ox;
    s->origin_y = oy;
    TMask mask(w, h);
    mask.left = box[0], mask.top = box[1], mask.right = box[2], mask.bottom = box[3];
    s->masks.push_back(mask);
    s->ComputeDerived();
    return game_.data.sprites.Add("spr" + std::to_string(game_.data.sprites.Count()), std::move(s));
  }

  int32_t AddObject(int32_t parent = -1) {
    auto o = std::make_unique<CObject>();
    o->parent = parent;
    return game_.data.objects.Add("obj" + std::to_string(game_.data.objects.Count()), std::move(o));
  }

  // The one empty action keeps the event from counting as empty, which would make it missing.
  void AddEvent(int32_t object, int32_t kind, int32_t number) {
    CEvent e;
    e.actions.emplace_back();
    game_.data.objects.Get(object)->events[size_t(kind)][number] = e;
  }

  // The room becomes room 0 and the only entry in the room order, and runtime.rooms gets one slot
  // for it before EnterRoom enters it.
  void EnterEmptyRoom() {
    game_.data.rooms.Add("room", std::make_unique<CRoom>());
    game_.data.room_order = {0};
    ConnectScriptEngine(game_);
    game_.runtime.rooms.resize(1);
    EnterRoom(game_, 0, true);
  }

  test::FakePlatform platform_;
  Game game_;
};

TEST_F(RuntimeTest, BoundingBoxFollowsOriginScaleAndAngle) {
  const GameData& d = game_.data;
  int32_t spr = AddSprite(16, 8, 8, 4, {2, 1, 13, 6});
  CInstance i;
  i.Create(d, 1, 100, 50, -1);
  EXPECT_EQ(i.BoxLeft(), CInstance::kNoBox);  // no sprite, no mask
  i.SetSpriteIndex(d, spr);
  std::array<int32_t, 4> box{i.BoxLeft(), i.BoxTop(), i.BoxRight(), i.BoxBottom()};
  // Left is x − origin + mask left, 100 − 8 + 2 = 94; top is 50 − 4 + 1 = 47, right 100 − 8 + 13 =
  // 105, bottom 50 − 4 + 6 = 52.
  EXPECT_EQ(box, (std::array<int32_t, 4>{94, 47, 105, 52}));
  i.SetImageXScale(d, -1);  // mirrored: the box swaps sides around the origin
  EXPECT_EQ(i.BoxLeft(), 93);
  EXPECT_EQ(i.BoxRight(), 106);
  i.SetImageXScale(d, 2);
  // The left offset from the origin doubles: 100 + 2 * (2 − 8) = 88.
  EXPECT_EQ(i.BoxLeft(), 88);
  EXPECT_EQ(i.BoxRight(), 111);
  i.SetImageXScale(d, 1);
  i.SetImageAngle(d, 90);  // a quarter turn puts the width on the vertical axis
  EXPECT_EQ(i.BoxRight() - i.BoxLeft(), 52 - 47);
  EXPECT_EQ(i.BoxBottom() - i.BoxTop(), 105 - 94);
}

// A move leaves the box to its first reader. Whatever comes between (more moves, scale,
// angle, a copy) the box read is the one an instance reading it after every change has.
TEST_F(RuntimeTest, BoxesLeftByMovesAreTheOnesTheMovesGive) {
  const GameData& d = game_.data;
  int32_t spr = AddSprite(16, 8, 8, 4, {2, 1, 13, 6});
  // Reads all four edges in one array so two instances' boxes compare at once.
  auto box = [](const CInstance& i) { return std::array{i.BoxLeft(), i.BoxTop(), i.BoxRight(), i.BoxBottom()}; };
  // lazy is read only after the second change and at the end; eager is read after every change.
  CInstance lazy, eager;
  for (CInstance* i : {&lazy, &eager}) {
    i->Create(d, 1, 100, 50, -1);
    i->SetSpriteIndex(d, spr);
  }
  const std::function<void(CInstance&)> changes[] = {
      [&](CInstance& i) { i.SetPosition(d, 110.5, 50); },  [&](CInstance& i) { i.SetPosition(d, 111.5, 60); },
      [&](CInstance& i) { i.SetImageXScale(d, -1); },      [&](CInstance& i) { i.SetPosition(d, 0.5, 0); },
      [&](CInstance& i) { i.SetImageAngle(d, 180); },      [&](CInstance& i) { i.SetPosition(d, 1.5, -0.5); },
      [&](CInstance& i) { i.SetPosition(d, 2.5, -1.5); }, [&](CInstance& i) { i = CInstance(i); },
      [&](CInstance& i) { i.SetImageAngle(d, 0); },        [&](CInstance& i) { i.SetPosition(d, -3.5, 7.5); },
  };
  for (size_t n = 0; n < std::size(changes); ++n) {
    changes[n](lazy);
    changes[n](eager);
    // The read is discarded; it only makes eager work out its box after each change.
    box(eager);
    // After the second move x is 111.5, so the box edges are rounded from fractional positions.
    if (n == 1) EXPECT_EQ(box(lazy), (std::array{106, 57, 116, 62}));
  }
  EXPECT_EQ(box(lazy), box(eager));
  EXPECT_EQ(box(lazy), (std::array{-10, 4, 2, 10}));
}

// Moving tells the watcher only of boxes that change; without sprite and mask there is
// no box to change, until a sprite or a mask comes back.
TEST_F(RuntimeTest, MovesTellTheBoxWatcherOnlyOfChangedBoxes) {
  // Counts how often the instance reports that its box changed.
  struct CountingWatcher final : BoxWatcher {
    int told = 0;
    void BoxChanged(CInstance&) override { ++told; }
  } watcher;
  const GameData& d = game_.data;
  int32_t spr = AddSprite(16, 8, 8, 4, {2, 1, 13, 6});
  CInstance i;
  i.Create(d, 1, 100, 50, -1);
  i.box_watcher = &watcher;
  // With neither sprite nor mask the move changes no box, so nothing is told.
  i.SetPosition(d, 120, 60);
  EXPECT_EQ(watcher.told, 0);
  EXPECT_EQ(i.BoxLeft(), CInstance::kNoBox);
  i.SetSpriteIndex(d, spr);
  i.SetPosition(d, 121, 60);
  // The sprite gives a box, and the move shifts it, so two changes are told.
  EXPECT_EQ(watcher.told, 2);
  // 121 − 8 + 2 = 115.
  EXPECT_EQ(i.BoxLeft(), 115);
  i.SetPosition(d, 121.2, 60);  // rounds to the same box
  EXPECT_EQ(watcher.told, 2);
  i.SetSpriteIndex(d, -1);
  i.SetPosition(d, 0, 0);
  // Dropping the sprite and moving told only one more change.
  EXPECT_EQ(watcher.told, 3);
  EXPECT_EQ(i.BoxLeft(), CInstance::kNoBox);
  i.SetMaskIndex(d, spr);  // a mask alone gives a box again, and moves move it
  i.SetPosition(d, 10, 0);
  EXPECT_EQ(watcher.told, 5);
  // Left is 10 − 8 + 2 = 4 and top 0 − 4 + 1 = −3, from the mask alone.
  EXPECT_EQ(i.BoxLeft(), 4);
  EXPECT_EQ(i.BoxTop(), -3);
}

// Every copy names its own variables to the interpreter, never those it was copied from.
TEST_F(RuntimeTest, CopiesOfInstancesNameTheirOwnVariables) {
  CInstance a;
  // Gives a one entry to its locals, so the copies below have something to carry.
  a.locals.Set(100500, 0, RValue(1.0));
  EXPECT_EQ(a.KnownLocals(), &a.locals);
  CInstance b(a);
  EXPECT_EQ(b.KnownLocals(), &b.locals);
  CInstance c;
  c.Assign(a);
  EXPECT_EQ(c.KnownLocals(), &c.locals);
  CInstance moved(std::move(b));
  EXPECT_EQ(moved.KnownLocals(), &moved.locals);
  // Move-assigning a fresh instance clears the locals but keeps the pointer on c's own.
  c = CInstance();
  EXPECT_EQ(c.KnownLocals(), &c.locals);
  EXPECT_EQ(c.locals.Count(), 0u);
  RValue v;
  // The value passed through a copy and a move and is read through the moved instance's own
  // locals.
  ASSERT_TRUE(moved.KnownLocals()->Get(100500, 0, v));
  EXPECT_EQ(v.Real(), 1.0);
}

TEST_F(RuntimeTest, DirectionAndSpeedStayInStepWithTheirComponents) {
  CInstance i;
  i.Create(game_.data, 1, 0, 0, -1);
  // hspeed −3 alone points left: direction 180, speed 3.
  i.SetHspeed(-3);
  EXPECT_EQ(i.direction, 180);
  EXPECT_EQ(i.speed, 3);
  // −90 is brought into 0..360 as 270, and speed 3 is then all downward.
  i.SetDirection(-90);
  EXPECT_EQ(i.direction, 270);
  EXPECT_EQ(i.hspeed, 0);
  EXPECT_EQ(i.vspeed, 3);  // down is positive y
  // 720 comes back to 0.
  i.SetDirection(720);
  EXPECT_EQ(i.direction, 0);
  i.SetSpeed(-2);  // keeps the direction, moves against it
  EXPECT_EQ(i.direction, 0);
  EXPECT_EQ(i.hspeed, -2);
  // Adding 2 upward to hspeed −2 gives vspeed −2, so the motion points up and left at 135.
  i.MotionAdd(2, 90);
  EXPECT_NEAR(i.hspeed, -2, 1e-12);  // components are not snapped, only direction and speed
  EXPECT_EQ(i.vspeed, -2);
  EXPECT_EQ(i.direction, 135);
}

TEST_F(RuntimeTest, EventsAreFoundThroughParentsAndCollisionAncestors) {
  int32_t grand = AddObject();
  int32_t parent = AddObject(grand);
  int32_t child = AddObject(parent);
  int32_t target_base = AddObject();
  int32_t target = AddObject(target_base);
  // grand handles step 0 and parent collides with target_base; child inherits both.
  AddEvent(grand, kEventStep, 0);
  AddEvent(parent, kEventCollision, target_base);
  game_.data.objects.Get(child)->events[kEventStep][1] = CEvent();  // empty: counts as missing
  int32_t found_in = -1;
  // child's own events lack step 0, so the lookup climbs to grand and reports where it was found.
  EXPECT_NE(FindEvent(game_.data, child, kEventStep, 0, &found_in), nullptr);
  EXPECT_EQ(found_in, grand);
  EXPECT_EQ(FindEvent(game_.data, child, kEventStep, 1, nullptr), nullptr);
  // target has no event of its own in parent, but its ancestor target_base does, so the collision
  // is found.
  EXPECT_NE(FindEvent(game_.data, child, kEventCollision, target, &found_in), nullptr);
  EXPECT_EQ(found_in, parent);
  // Kind 12 and a negative number both find nothing.
  EXPECT_EQ(FindEvent(game_.data, child, 12, 0, nullptr), nullptr);
  EXPECT_EQ(FindEvent(game_.data, child, kEventStep, -1, nullptr), nullptr);

  AddEvent(child, kEventKeyPress, 200);  // keys above 128 are indexed too
  EventIndex index;
  index.Build(game_.data);
  // Every object that gets step 0, its own or inherited, is listed, in object index order.
  EXPECT_EQ(index.Objects(kEventStep, 0), (std::vector<int32_t>{grand, parent, child}));
  EXPECT_EQ(index.Objects(kEventKeyPress, 200), (std::vector<int32_t>{child}));
  EXPECT_TRUE(index.Objects(kEventKeyPress, 256).empty());
  // Both colliding objects, parent and child, pair with both targets, target_base and its child
  // target.
  EXPECT_EQ(index.CollisionPairs(), (std::vector<std::pair<int32_t, int32_t>>{{parent, target_base}, {parent, target},
                                                                              {child, target_base}, {child, target}}));

  // Each handler knows where its event is defined and, given the compiled events, which one runs.
  const CEvent* step = game_.data.objects.Get(grand)->Event(kEventStep, 0);
  // Compiled events are keyed by the source event's address; this fake entry has two actions so it
  // can be told apart.
  PreparedEvents prepared;
  prepared[step].actions.resize(2);
  const uint64_t before = index.Version();
  index.Build(game_.data, &prepared);
  // Each build raises the version, so holders of earlier lookups can tell they are stale.
  EXPECT_GT(index.Version(), before);
  const IndexedHandler* h = index.HandlerOf(kEventStep, 0, child);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->object, child);
  EXPECT_EQ(h->found_in, grand);
  EXPECT_EQ(h->prepared, &prepared[step]);
  // grand, parent and child each get one step 0 handler.
  EXPECT_EQ(index.Handlers(kEventStep, 0).size(), 3u);
  // target is no descendant of grand, so it has no step handler.
  EXPECT_EQ(index.HandlerOf(kEventStep, 0, target), nullptr);
  EXPECT_EQ(index.HandlerOf(kEventStep, 1, child), nullptr);
  ASSERT_NE(index.HandlerOf(kEventKeyPress, 200, child), nullptr);
  EXPECT_EQ(index.HandlerOf(kEventKeyPress, 200, child)->prepared, nullptr);  // not compiled
  EXPECT_TRUE(index.Handlers(kEventKeyPress, 256).empty());
}

TEST_F(RuntimeTest, RoomListsKeepTheirOrders) {
  int32_t base = AddObject();
  int32_t sub = AddObject(base);
  EnterEmptyRoom();
  RuntimeRoom& room = *game_.runtime.current;
  CInstance* a = AddInstance(game_, 0, 0, sub);
  CInstance* b = AddInstance(game_, 0, 0, base);
  CInstance* c = AddInstance(game_, 0, 0, sub);
  // The family list of base holds the instances of its child object too, in creation order.
  EXPECT_EQ(room.FamilyList(base), (std::vector<CInstance*>{a, b, c}));
  EXPECT_EQ(room.ObjectList(sub), (std::vector<CInstance*>{a, c}));

  a->depth = 1;
  c->depth = 5;
  room.SortByDepth(game_.runtime.depth_writes);  // highest first, ties keep their order
  // c at depth 5 comes first, then a at 1, then b at 0.
  EXPECT_EQ(room.InstanceAt(0), c);
  EXPECT_EQ(room.InstanceAt(1), a);
  EXPECT_EQ(room.InstanceAt(2), b);

  c->inactive = true;
  room.ApplyActivation(game_.data);
  EXPECT_EQ(room.InstanceCount(), 2u);
  // Deactivation takes c out of the active list and of the object and family lists.
  EXPECT_EQ(room.FamilyList(base), (std::vector<CInstance*>{a, b}));
  c->inactive = false;
  room.ApplyActivation(game_.data);
  EXPECT_EQ(room.InstanceAt(2), c);  // back at the end

  DestroyInstance(game_, a);
  DestroyInstance(game_, a);  // twice does nothing more
  EXPECT_TRUE(a->marked);
  // Removal is given the run's count of marks, which DestroyInstance raises.
  room.RemoveMarked(game_.data, game_.runtime.instance_marks);
  EXPECT_EQ(room.ObjectList(sub), (std::vector<CInstance*>{c}));
}

// Removal looks at the instances only when some were marked since it last looked, or
// when marked ones may have come back from the inactive list.
TEST_F(RuntimeTest, RemovalFindsEveryMarkedInstance) {
  int32_t object = AddObject();
  EnterEmptyRoom();
  std::array<CInstance*, 3> made{};
  for (CInstance*& i : made) i = AddInstance(game_, 0, 0, object);
  auto [a, b, c] = made;
  RuntimeRoom& room = *game_.runtime.current;
  const uint64_t& marks = game_.runtime.instance_marks;
  // Nothing has been marked yet, so removal leaves all three.
  room.RemoveMarked(game_.data, marks);
  EXPECT_EQ(room.InstanceCount(), 3u);

  b->inactive = true;
  room.ApplyActivation(game_.data);
  // b is already on the inactive list when it is marked.
  DestroyInstance(game_, b);  // marked while inactive
  DestroyInstance(game_, c);
  room.RemoveMarked(game_.data, marks);
  // Only c was removed; b stays out of the lists while inactive.
  EXPECT_EQ(room.ObjectList(object), (std::vector<CInstance*>{a}));
  b->inactive = false;
  room.ApplyActivation(game_.data);
  EXPECT_EQ(room.ObjectList(object), (std::vector<CInstance*>{a, b}));
  room.RemoveMarked(game_.data, marks);
  // b came back marked, so removal looks again and removes it.
  EXPECT_EQ(room.ObjectList(object), (std::vector<CInstance*>{a}));
}

// Movers in both directions at once: each list keeps its order and takes the movers
// at its end in theirs.
TEST_F(RuntimeTest, ActivationKeepsBothListOrders) {
  int32_t object = AddObject();
  EnterEmptyRoom();
  RuntimeRoom& room = *game_.runtime.current;
  CInstance* a = AddInstance(game_, 0, 0, object);
  CInstance* b = AddInstance(game_, 0, 0, object);
  CInstance* c = AddInstance(game_, 0, 0, object);
  CInstance* d = AddInstance(game_, 0, 0, object);
  CInstance* e = AddInstance(game_, 0, 0, object);
  auto active = [&room] {
    std::vector<CInstance*> out;
    for (size_t i = 0; i < room.InstanceCount(); ++i) out.push_back(room.InstanceAt(i));
    return out;
  };
  auto inactive = [&room] {
    std::vector<CInstance*> out;
    for (size_t i = 0; i < room.InactiveCount(); ++i) out.push_back(room.InactiveAt(i));
    return out;
  };
  b->inactive = d->inactive = e->inactive = true;
  // a and c stay active in their order; b, d and e move to the inactive list in theirs.
  room.ApplyActivation(game_.data);
  EXPECT_EQ(active(), (std::vector<CInstance*>{a, c}));
  EXPECT_EQ(inactive(), (std::vector<CInstance*>{b, d, e}));

  e->inactive = b->inactive = false;
  c->inactive = a->inactive = true;
  room.ApplyActivation(game_.data);
  // b and e come back in their inactive order, after none since c and a left.
  EXPECT_EQ(active(), (std::vector<CInstance*>{b, e}));
  // d keeps its place and a and c follow in their active order.
  EXPECT_EQ(inactive(), (std::vector<CInstance*>{d, a, c}));
  EXPECT_EQ(room.ObjectList(object), (std::vector<CInstance*>{b, e}));
}

TEST_F(RuntimeTest, RoomOrderNeighboursAndBadRooms) {
  for (int i = 0; i < 3; ++i) game_.data.rooms.Add("r" + std::to_string(i), std::make_unique<CRoom>());
  game_.data.room_order = {2, 0, 1};
  ConnectScriptEngine(game_);
  // In the order 2, 0, 1 room 0 comes after room 2, and room 2 is first so it has no previous
  // room.
  EXPECT_EQ(PreviousRoom(game_, 0), 2);
  EXPECT_EQ(PreviousRoom(game_, 2), -1);
  EXPECT_EQ(NextRoom(game_, 0), 1);
  EXPECT_EQ(NextRoom(game_, 1), -1);
  game_.data.settings.display_error_messages = false;
  // Room 7 does not exist, so the change becomes kErrorEnd even with error messages not shown.
  GotoRoom(game_, 7, 0);
  EXPECT_EQ(game_.runtime.pending_change, kErrorEnd);
  EXPECT_NE(game_.script.ErrorLast().find("Unexisting room number: 7"), std::string::npos);
}

TEST_F(RuntimeTest, PersistentInstancesFollowThePlayerAndKeepTheirIds) {
  int32_t traveller = AddObject();
  game_.data.objects.Get(traveller)->persistent = true;
  for (int i = 0; i < 2; ++i) game_.data.rooms.Add("r" + std::to_string(i), std::make_unique<CRoom>());
  game_.data.room_order = {0, 1};
  ConnectScriptEngine(game_);
  game_.runtime.rooms.resize(2);
  EnterRoom(game_, 0, true);
  // The instance is placed in room 0 and gets a value in its locals before leaving it.
  CInstance* inst = AddInstance(game_, 3, 4, traveller);
  inst->locals.Set(100000, 0, RValue(9.0));
  int32_t id = inst->id;
  LeaveRoom(game_, false);
  EnterRoom(game_, 1, false);
  RuntimeRoom& room = *game_.runtime.current;
  // Room 1 has no instances of its own, so the single one is the traveller.
  ASSERT_EQ(room.InstanceCount(), 1u);
  EXPECT_EQ(room.InstanceAt(0)->id, id);
  EXPECT_EQ(room.InstanceAt(0)->locals.Find(100000, 0)->Real(), 9.0);
  EXPECT_EQ(game_.runtime.last_instance_id, id + 1);  // listing the kept copy takes a number
}

// Every combination of the three error settings: shown, logged, ending the game.
TEST_F(RuntimeTest, ErrorSettingsDecideWindowLogAndAbort) {
  namespace fs = std::filesystem;
  // Each process gets its own folder, made the current directory because the log is read from the
  // current directory.
  fs::path dir = fs::temp_directory_path() / ("qv_errors_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path old = fs::current_path();
  fs::current_path(dir);
  for (int mask = 0; mask < 8; ++mask) {
    // Bit 1 shows errors, bit 2 logs them, bit 4 ends the game on every error.
    bool display = mask & 1, log = mask & 2, abort = mask & 4;
    for (bool player_aborts : {false, true}) {
      test::FakePlatform platform;
      platform.abort_on_error = player_aborts;
      Game game(platform, RunOptions{});
      game.data.settings.display_error_messages = display;
      game.data.settings.write_error_messages = log;
      game.data.settings.abort_on_all_errors = abort;
      fs::remove("game_errors.log");
      ReportError(game, "first", false);
      ReportError(game, "second", false);
      // The game ends when every error aborts, or when the error is shown and the player chooses
      // to abort.
      bool ends = abort || (display && player_aborts);
      SCOPED_TRACE(testing::Message() << "display " << display << " log " << log << " abort " << abort
                                      << " player aborts " << player_aborts);
      EXPECT_EQ(game.runtime.aborting, ends);
      EXPECT_EQ(game.runtime.pending_change, ends ? kErrorEnd : kNoChange);
      // Each shown report adds one window entry, but once the first ends the game the second is
      // not shown.
      EXPECT_EQ(platform.error_entries.size(), display ? (ends ? 1u : 2u) : 0u);
      EXPECT_TRUE(game.script.ErrorOccurred());
      // After the game ends, the second report no longer replaces the last error.
      EXPECT_EQ(game.script.ErrorLast(), ends ? "first" : "second");
      std::ifstream in("game_errors.log", std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // Each logged message is followed by three CRLF pairs; after an ending only the first is
      // written.
      std::string expected = log ? (ends ? "first\r\n\r\n\r\n" : "first\r\n\r\n\r\nsecond\r\n\r\n\r\n") : "";
      EXPECT_EQ(text, expected);
    }
  }
  // The old current directory is restored before its temporary folder is removed.
  fs::current_path(old);
  fs::remove_all(dir);
}

// The window's Clear empties the run's list, so the next window shows only what came after.
TEST_F(RuntimeTest, ErrorWindowClearEmptiesTheMemoOfTheRun) {
  game_.data.settings.display_error_messages = true;
  platform_.abort_on_error = false;
  ReportError(game_, "first", false);
  // Makes the second window press Clear, emptying the run's memo after it was shown.
  platform_.clear_error_memo = true;
  ReportError(game_, "second", false);
  platform_.clear_error_memo = false;
  ReportError(game_, "third\rline", false);
  const std::string rule = "\n___________________________________________\n";
  ASSERT_EQ(platform_.error_memos.size(), 3u);
  EXPECT_EQ(platform_.error_memos[0], rule + "first");
  // The second window still showed both messages, since it was cleared only afterwards.
  EXPECT_EQ(platform_.error_memos[1], rule + "first" + rule + "second");
  // Only the third message follows the clear, and its carriage return is shown as a line break.
  EXPECT_EQ(platform_.error_memos[2], rule + "third\nline");
  EXPECT_EQ(game_.runtime.error_memo, rule + "third\nline");
}

}  // namespace
}  // namespace qv
