#pragma once
// What the data-structure functions share: finding the container an id names, reading
// arguments by the kinds' rules, and the functions every kind has.
#include <cstdint>
#include <string>
#include <string_view>

#include "functions/data_structures.h"
#include "functions/ds_text.h"
#include "functions/function_args.h"
#include "runtime/game.h"

namespace qv {

// Made on first use.
inline DataStructures& GameDataStructures(Game& game) {
  if (!game.data_structures) [[unlikely]] game.data_structures.reset(new DataStructures);
  return *game.data_structures;
}

inline constexpr std::string_view kNoSuchDataStructure = "Data structure with index does not exist.";
inline constexpr std::string_view kDamagedDataStructureText = "Data structure text is damaged.";

struct DsCall {
  CallContext& call;
  DataStructures& ds;

  double Precision() const { return ds.precision; }
  // The container of this kind that argument i names; nullptr after reporting when none.
  template <class T>
  T* Other(int i) const {
    T* other = ds.Table<T>().Get(Int(i));
    if (!other) ReportFunctionError(call, kNoSuchDataStructure);
    return other;
  }
  int32_t Int(int i) const { return DsInteger(call.args[i].Real()); }
  double Real(int i) const { return call.args[i].Real(); }
  const RValue& Value(int i) const { return call.args[i]; }
  void Return(double v) const { call.result.SetReal(v); }
  void Return(const RValue& v) const { call.result = v; }
  // Nothing found leaves the real 0.
  void ReturnIfAny(const RValue* v) const {
    if (v) call.result = *v;
  }
};

// Calls body(container, dc) with the container the first argument names; without one
// the error is reported and nothing else happens. A bare engine has none at all.
template <class T, class F>
void WithDs(CallContext& call, F body) {
  if (!call.game) return;
  DataStructures& ds = GameDataStructures(*call.game);
  T* container = ds.Table<T>().Get(DsInteger(call.args[0].Real()));
  if (!container) {
    ReportFunctionError(call, kNoSuchDataStructure);
    return;
  }
  DsCall dc{call, ds};
  body(*container, dc);
}

// The container of this kind a quick call's id names; nullptr when none, or when no
// container was ever made (the handler then reports).
template <class T>
T* QuickDs(Game* game, double id) {
  if (!game || !game->data_structures) [[unlikely]]
    return nullptr;
  return game->data_structures->Table<T>().Get(DsInteger(id));
}

// A quick result that is a real; false for a string, which the handler gives instead.
inline bool QuickValue(const RValue& v, double& result) {
  if (!v.IsReal()) return false;
  result = v.Real();
  return true;
}

// What size, empty and clear see of each kind (grids have their own).
inline int32_t ElementCount(const DsStack& s) { return static_cast<int32_t>(s.items.size()); }
inline int32_t ElementCount(const DsQueue& q) { return q.Size(); }
inline int32_t ElementCount(const DsList& l) { return static_cast<int32_t>(l.items.size()); }
inline int32_t ElementCount(const DsMap& m) { return m.Count(); }
inline int32_t ElementCount(const DsPriority& p) { return p.Count(); }
// Clearing also gives the storage back.
inline void Empty(DsStack& s) { s.items.release(); }
inline void Empty(DsQueue& q) { q.Clear(); }
inline void Empty(DsList& l) { l.items.release(); }
inline void Empty(DsMap& m) { m.Clear(); }
inline void Empty(DsPriority& p) { p.Clear(); }

template <class T>
void DsSize(CallContext& call) {
  WithDs<T>(call, [](T& c, DsCall& dc) { dc.Return(ElementCount(c)); });
}

template <class T>
bool DsSizeQuick(Game* game, const double* args, double& result) {
  const T* c = QuickDs<T>(game, args[0]);
  if (!c) return false;
  result = ElementCount(*c);
  return true;
}

template <class T>
void DsEmpty(CallContext& call) {
  WithDs<T>(call, [](T& c, DsCall& dc) { dc.Return(ElementCount(c) == 0 ? 1 : 0); });
}

template <class T>
bool DsEmptyQuick(Game* game, const double* args, double& result) {
  const T* c = QuickDs<T>(game, args[0]);
  if (!c) return false;
  result = ElementCount(*c) == 0 ? 1 : 0;
  return true;
}

template <class T>
void DsClear(CallContext& call) {
  WithDs<T>(call, [](T& c, DsCall&) { Empty(c); });
}

template <class T>
void DsCreate(CallContext& call) {
  if (call.game) call.result.SetReal(GameDataStructures(*call.game).Table<T>().Create());
}

template <class T>
void DsDestroy(CallContext& call) {
  WithDs<T>(call, [](T&, DsCall& dc) { dc.ds.Table<T>().Destroy(dc.Int(0)); });
}

// (id, source); copying a container onto itself changes nothing.
template <class T>
void DsCopy(CallContext& call) {
  WithDs<T>(call, [](T& target, DsCall& dc) {
    const T* source = dc.Other<T>(1);
    if (source && source != &target) target = *source;
  });
}

template <class T, std::string (*Text)(const T&)>
void DsWrite(CallContext& call) {
  WithDs<T>(call, [](T& container, DsCall& dc) { dc.call.result.SetString(Text(container)); });
}

template <class T, TextRead (*Read)(std::string_view, T&)>
void DsRead(CallContext& call) {
  WithDs<T>(call, [](T& container, DsCall& dc) {
    if (Read(dc.call.args[1].Str(), container) == TextRead::kDamaged)
      ReportFunctionError(dc.call, kDamagedDataStructureText);
  });
}

}  // namespace qv
