#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "runtime/instance_id_index.h"

namespace qv {
namespace {

using Instances = std::vector<std::unique_ptr<CInstance>>;

Instances MakeInstances(int32_t first_id, int32_t count, int32_t stride = 1) {
  Instances list;
  for (int32_t i = 0; i < count; ++i) {
    list.push_back(std::make_unique<CInstance>());
    list.back()->id = first_id + i * stride;
  }
  return list;
}

// What a walk of the list finds: the first unmarked instance with the id.
CInstance* Walk(const Instances& list, int32_t id) {
  for (const auto& inst : list)
    if (inst->id == id && !inst->marked) return inst.get();
  return nullptr;
}

void ExpectAsWalk(const InstanceIdIndex& index, const Instances& list, int32_t from, int32_t to) {
  for (int32_t id = from; id <= to; ++id) ASSERT_EQ(index.Find(id), Walk(list, id)) << "id " << id;
}

// Removes the marked instances as a room does: forgotten first, then erased.
void RemoveMarked(InstanceIdIndex& index, Instances& list) {
  for (const auto& inst : list)
    if (inst->marked) index.Forget(inst.get());
  std::erase_if(list, [](const auto& inst) { return inst->marked; });
}

TEST(InstanceIdIndexTest, FindsWhatAWalkFindsWhileInstancesComeAndGo) {
  struct Case {
    int32_t first_id, count, stride;
    int32_t every;  // each round marks every `every`-th instance left
  };
  const Case cases[] = {{100001, 1000, 1, 3}, {100001, 700, 1, 2}, {100001, 300, 64, 2}, {5, 50, 1024, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Instances list = MakeInstances(c.first_id, c.count, c.stride);
    const int32_t last = c.first_id + (c.count + 5) * c.stride;
    InstanceIdIndex index;
    index.Build(Instances{});
    for (const auto& inst : list) index.File(inst.get());
    ASSERT_TRUE(index.Unique());
    ExpectAsWalk(index, list, c.first_id - 3, last);
    while (!list.empty()) {
      for (size_t i = 0; i < list.size(); i += size_t(c.every)) list[i]->marked = true;
      // Marked but not yet removed: no longer found.
      ExpectAsWalk(index, list, c.first_id - 3, last);
      RemoveMarked(index, list);
      ASSERT_TRUE(index.Ready());
      ExpectAsWalk(index, list, c.first_id - 3, last);
    }
  }
}

// A few instances keep low ids while many come and go with ever higher ones, as
// bullets do, or come in an order of ids that falls.
TEST(InstanceIdIndexTest, FindsWhatAWalkFindsWhileIdsMoveOn) {
  struct Case {
    int32_t keep;   // instances made first and kept
    int32_t live;   // instances alive besides those
    int32_t made;   // instances made in all
    int32_t step;   // id distance from one to the next
  };
  const Case cases[] = {{3, 40, 6000, 1}, {0, 10, 3000, 7}, {2, 30, 2000, -1}, {1, 200, 3000, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.made);
    Instances list = MakeInstances(100001, c.keep);
    InstanceIdIndex index;
    index.Build(list);
    int32_t next = 150000;
    for (int32_t made = 0; made < c.made; ++made) {
      list.push_back(std::make_unique<CInstance>());
      list.back()->id = next;
      next += c.step;
      index.File(list.back().get());
      if (int32_t(list.size()) > c.keep + c.live) {
        list[size_t(c.keep)]->marked = true;
        RemoveMarked(index, list);
      }
      ASSERT_TRUE(index.Unique());
      if (made % 500 == 0 || made + 1 == c.made) {
        ExpectAsWalk(index, list, 99990, 100010);
        ExpectAsWalk(index, list, std::min(150000, next) - 3, std::max(150000, next) + 3);
      }
    }
  }
}

TEST(InstanceIdIndexTest, SharedIdsLeaveTheAnswerToAWalk) {
  Instances list = MakeInstances(100001, 4);
  InstanceIdIndex index;
  index.Build(list);
  // An instance taking a marked one's id replaces it under that id.
  list[1]->marked = true;
  list.push_back(std::make_unique<CInstance>());
  list.back()->id = 100002;
  index.File(list.back().get());
  EXPECT_TRUE(index.Unique());
  EXPECT_EQ(index.Find(100002), list.back().get());
  // Two unmarked ones with one id: only a walk tells which comes first.
  list.push_back(std::make_unique<CInstance>());
  list.back()->id = 100003;
  index.File(list.back().get());
  EXPECT_FALSE(index.Unique());
  index.Build(list);
  EXPECT_FALSE(index.Unique());
  // Removing the first one dropped the index: built again, the ids are unique.
  list[2]->marked = true;
  RemoveMarked(index, list);
  EXPECT_FALSE(index.Ready());
  index.Build(list);
  EXPECT_TRUE(index.Unique());
  ExpectAsWalk(index, list, 100000, 100006);
}

TEST(InstanceIdIndexTest, AnIdChangedAfterFilingIsFoundUnderTheNewOne) {
  Instances list = MakeInstances(100001, 3);
  InstanceIdIndex index;
  index.Build(list);
  list[0]->marked = true;
  list[2]->id = 100001;
  index.Refile(list[2].get());
  EXPECT_EQ(index.Find(100001), list[2].get());
  EXPECT_EQ(index.Find(100003), nullptr);
  // An index with an instance under two ids is dropped rather than taken apart.
  RemoveMarked(index, list);
  EXPECT_FALSE(index.Ready());
  index.Build(list);
  ExpectAsWalk(index, list, 100000, 100004);
}

}  // namespace
}  // namespace qv
