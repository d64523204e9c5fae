#include "runtime/runtime_room.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

namespace qv {

namespace {

const std::vector<CInstance*> kEmptyList;

}  // namespace

RuntimeRoom::RuntimeRoom(const GameData& data, int32_t room_index)
    : index(room_index), name(data.rooms.Name(room_index)) {
  if (const CRoom* def = data.rooms.Get(room_index)) settings = *def;
  settings.instances.clear();
  if (settings.speed <= 0) settings.speed = 1;
  object_lists_.resize(size_t(std::max(0, data.objects.Count())));
  family_lists_.resize(object_lists_.size());
}

CInstance* RuntimeRoom::AddInstance(const GameData& data, int32_t id, double x, double y, int32_t object) {
  auto inst = std::make_unique<CInstance>();
  inst->Create(data, id, x, y, object);
  CInstance* raw = inst.get();
  instances_.push_back(std::move(inst));
  // Callers may give it another's state (and depth) before the next sort.
  order_unsure_ = true;
  ListInstance(data, raw);
  by_id_.File(raw);
  return raw;
}

void RuntimeRoom::GrowLists(const GameData& data) {
  // Objects added at run time grow the lists on first use.
  if (object_lists_.size() < size_t(std::max(0, data.objects.Count()))) {
    object_lists_.resize(size_t(data.objects.Count()));
    family_lists_.resize(object_lists_.size());
    ++lists_moved_;
  }
}

void RuntimeRoom::ListInstance(const GameData& data, CInstance* inst) {
  GrowLists(data);
  AncestorChain chain;
  ListWithChain(data, inst, chain);
}

void RuntimeRoom::ListWithChain(const GameData& data, CInstance* inst, AncestorChain& chain) {
  const int32_t object = inst->object_index;
  if (object != chain.object) {
    chain.object = object;
    chain.lists.clear();
    ForEachAncestor(data, object, [&](int32_t o) {
      if (size_t(o) < family_lists_.size()) chain.lists.push_back(&family_lists_[size_t(o)]);
    });
  }
  if (object >= 0 && size_t(object) < object_lists_.size()) object_lists_[size_t(object)].push_back(inst);
  for (std::vector<CInstance*>* list : chain.lists) list->push_back(inst);
}

void RuntimeRoom::RebuildLists(const GameData& data) {
  ++lists_version_;
  for (auto& l : object_lists_) l.clear();
  for (auto& l : family_lists_) l.clear();
  GrowLists(data);
  // Instances of one object mostly come together: their parents are looked up once.
  AncestorChain chain;
  for (auto& inst : instances_) ListWithChain(data, inst.get(), chain);
  lists_follow_order_ = true;
}

void RuntimeRoom::RebuildLists(const GameData& data, const std::vector<uint32_t>& order) {
  ++lists_version_;
  for (auto& l : object_lists_) l.clear();
  for (auto& l : family_lists_) l.clear();
  GrowLists(data);
  AncestorChain chain;
  for (uint32_t position : order)
    if (position < instances_.size()) ListWithChain(data, instances_[position].get(), chain);
  lists_follow_order_ = false;
}

void RuntimeRoom::RestoreInstances(const GameData& data, std::vector<std::unique_ptr<CInstance>> active,
                                   std::vector<std::unique_ptr<CInstance>> inactive) {
  instances_ = std::move(active);
  inactive_ = std::move(inactive);
  order_unsure_ = true;
  marks_seen_ = kMarksUnseen;
  by_id_.Drop();
  RebuildLists(data);
}

void RuntimeRoom::RemoveMarked(const GameData& data, uint64_t marks) {
  if (marks == marks_seen_) return;
  marks_seen_ = marks;
  // Runs every step, mostly with nothing to remove: only look until the first marked one.
  auto marked = [](const std::unique_ptr<CInstance>& i) { return i->marked; };
  auto first = std::find_if(instances_.begin(), instances_.end(), marked);
  if (first == instances_.end()) return;
  std::vector<int32_t> objects;
  for (auto it = first; it != instances_.end(); ++it) {
    if (!(*it)->marked) continue;
    by_id_.Forget(it->get());
    if (objects.empty() || objects.back() != (*it)->object_index) objects.push_back((*it)->object_index);
  }
  // The lists are filtered while the marked instances they point to still live.
  if (lists_follow_order_) DropMarkedFromLists(data, objects);
  // Keeps the order of the rest; the marked ones are freed as they are overwritten or erased.
  instances_.erase(std::remove_if(first, instances_.end(), marked), instances_.end());
  if (!lists_follow_order_) RebuildLists(data);
}

void RuntimeRoom::DropMarkedFromLists(const GameData& data, std::vector<int32_t>& objects) {
  ++lists_version_;
  GrowLists(data);
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  auto marked = [](const CInstance* i) { return i->marked; };
  std::vector<bool> family_done(family_lists_.size());
  for (int32_t object : objects) {
    if (object >= 0 && size_t(object) < object_lists_.size()) std::erase_if(object_lists_[size_t(object)], marked);
    ForEachAncestor(data, object, [&](int32_t o) {
      if (size_t(o) >= family_lists_.size() || family_done[size_t(o)]) return;
      family_done[size_t(o)] = true;
      std::erase_if(family_lists_[size_t(o)], marked);
    });
  }
}

void RuntimeRoom::ApplyActivation(const GameData& data) {
  // Each list keeps its order; the movers go to the end of the other list in theirs.
  auto active = [](const std::unique_ptr<CInstance>& i) { return !i->inactive; };
  auto leaving = std::stable_partition(instances_.begin(), instances_.end(), active);
  auto back = std::stable_partition(inactive_.begin(), inactive_.end(), std::not_fn(active));
  if (leaving == instances_.end() && back == inactive_.end()) return;
  std::vector<std::unique_ptr<CInstance>> left(std::make_move_iterator(leaving), std::make_move_iterator(instances_.end()));
  instances_.erase(leaving, instances_.end());
  instances_.insert(instances_.end(), std::make_move_iterator(back), std::make_move_iterator(inactive_.end()));
  inactive_.erase(back, inactive_.end());
  inactive_.insert(inactive_.end(), std::make_move_iterator(left.begin()), std::make_move_iterator(left.end()));
  by_id_.Drop();
  order_unsure_ = true;
  marks_seen_ = kMarksUnseen;
  RebuildLists(data);
}

void RuntimeRoom::SortByDepth(uint64_t depth_writes) {
  if (!order_unsure_ && depth_writes == depth_writes_seen_) return;
  order_unsure_ = false;
  depth_writes_seen_ = depth_writes;
  // NaN depths sort last so the order stays a strict weak ordering.
  auto key = [](const CInstance& i) { return std::isnan(i.depth) ? -HUGE_VAL : i.depth; };
  auto deeper = [&](const std::unique_ptr<CInstance>& a, const std::unique_ptr<CInstance>& b) {
    return key(*a) > key(*b);
  };
  if (std::is_sorted(instances_.begin(), instances_.end(), deeper)) return;
  std::stable_sort(instances_.begin(), instances_.end(), deeper);
  // The sort keeps the order of equals, so a list that ran from deeper to shallower
  // before it still follows the instances' order.
  auto descends = [&](const std::vector<CInstance*>& list) {
    return std::is_sorted(list.begin(), list.end(), [&](const CInstance* a, const CInstance* b) { return key(*a) > key(*b); });
  };
  if (lists_follow_order_)
    lists_follow_order_ = std::all_of(object_lists_.begin(), object_lists_.end(), descends) &&
                          std::all_of(family_lists_.begin(), family_lists_.end(), descends);
}

void RuntimeRoom::CheckAllLive(uint64_t marks) const {
  live_ = {marks, lists_version_, instances_.size(),
           std::none_of(instances_.begin(), instances_.end(), [](const auto& i) { return i->marked || i->inactive; })};
}

const std::vector<CInstance*>& RuntimeRoom::NoInstances() { return kEmptyList; }

CInstance* RuntimeRoom::WalkFor(int32_t id) const {
  for (const auto& inst : instances_)
    if (inst->id == id && !inst->marked) return inst.get();
  return nullptr;
}

}  // namespace qv
