#pragma once
// The shapes the resource functions share: the first argument names a resource of one
// kind (an array of GameData), getters answer -1 when it names nothing, setters then do
// nothing, and the exists, name and delete functions are alike for every kind.
#include <memory>
#include <string>
#include <type_traits>

#include "runtime/resource_changes.h"
#include "runtime/runtime_call.h"

namespace qv {

template <auto kArray>
auto& Resources(Game& game) {
  return game.data.*kArray;
}

inline void ReportResourceError(const RuntimeCall& rc, const std::string& message) {
  rc.call.engine.ReportError(message, false);
}

// body(rc, resource) when argument 0 names a resource; the result is `missing` otherwise.
template <auto kArray, class F>
void WithResource(CallContext& call, F body, double missing = -1) {
  WithRuntime(call, [&](RuntimeCall& rc) {
    auto* resource = Resources<kArray>(rc.game).Get(rc.ClampedInt(0));
    if (!resource) {
      rc.Return(missing);
      return;
    }
    body(rc, *resource);
  });
}

// As WithResource for functions that change the resource: nothing, silently, when
// argument 0 names none; the result is 0 either way.
template <auto kArray, class F>
void ChangeResource(CallContext& call, F body) {
  WithResource<kArray>(call, body, 0);
}

template <auto kArray>
void ResourceExists(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.Return(Resources<kArray>(rc.game).Exists(rc.ClampedInt(0)) ? 1 : 0); });
}

template <auto kArray>
void ResourceName(CallContext& call) {
  call.result.SetString(UndefinedResourceName());
  WithRuntime(call, [](RuntimeCall& rc) { rc.call.result.SetString(Resources<kArray>(rc.game).Name(rc.ClampedInt(0))); });
}

// Deletes the resource named by argument 0 (kept alive until the step ends, as code
// may be using it); 1, or 0 after reporting `missing`.
template <auto kArray>
bool DeleteResource(RuntimeCall& rc, const char* missing) {
  int32_t index = rc.ClampedInt(0);
  if (!Resources<kArray>(rc.game).Exists(index)) {
    ReportResourceError(rc, missing);
    return false;
  }
  Retire(rc.game, Resources<kArray>(rc.game).Take(index));
  rc.Return(1);
  return true;
}

// A new slot named "__new" + kind + index holding `item`; its index is the result.
template <auto kArray, class T>
int32_t AddResource(RuntimeCall& rc, const char* kind, std::unique_ptr<T> item) {
  int32_t index = Resources<kArray>(rc.game).AddNew(std::string("__new") + kind, std::move(item));
  rc.Return(index);
  return index;
}

// A copy of the resource named by argument 0 as a new one (see AddResource); -1 after
// reporting `missing`.
template <auto kArray>
int32_t DuplicateResource(RuntimeCall& rc, const char* kind, const char* missing) {
  const auto* source = Resources<kArray>(rc.game).Get(rc.ClampedInt(0));
  if (!source) {
    ReportResourceError(rc, missing);
    return -1;
  }
  using T = std::remove_cvref_t<decltype(*source)>;
  return AddResource<kArray>(rc, kind, std::make_unique<T>(*source));
}

// The slot of argument 0 gets a copy of the resource of argument 1 (the old one kept
// alive until the step ends); false after reporting `failed`.
template <auto kArray>
bool AssignResource(RuntimeCall& rc, const char* failed) {
  auto& resources = Resources<kArray>(rc.game);
  const int32_t target = rc.ClampedInt(0);
  const auto* source = resources.Get(rc.ClampedInt(1));
  if (!source || target < 0 || target >= resources.Count()) {
    ReportResourceError(rc, failed);
    return false;
  }
  using T = std::remove_cvref_t<decltype(*source)>;
  Retire(rc.game, resources.Replace(target, std::make_unique<T>(*source)));
  return true;
}

}  // namespace qv
