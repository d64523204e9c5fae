// Maps.
#include "functions/data_structure_functions.h"
#include "functions/ds_call.h"
#include "script/exec_quick.h"

namespace qv {

namespace {

// Argument 1 is the key and argument 2 the value.
void MapAdd(CallContext& call) {
  WithDs<DsMap>(call, [](DsMap& m, DsCall& dc) { m.Add(dc.Value(1), dc.Value(2), dc.Precision()); });
}

// Only the first equal entry's value changes; a missing key adds nothing.
void MapReplace(CallContext& call) {
  WithDs<DsMap>(call, [](DsMap& m, DsCall& dc) {
    if (DsMap::Entry* e = m.Find(dc.Value(1), dc.Precision())) e->value = dc.Value(2);
  });
}

// Removes one entry even when several keys are equal.
void MapDelete(CallContext& call) {
  WithDs<DsMap>(call, [](DsMap& m, DsCall& dc) { m.Delete(dc.Value(1), dc.Precision()); });
}

void MapExists(CallContext& call) {
  WithDs<DsMap>(call, [](DsMap& m, DsCall& dc) { dc.Return(m.Find(dc.Value(1), dc.Precision()) ? 1 : 0); });
}

// Nothing is returned when the key is absent.
void MapFindValue(CallContext& call) {
  WithDs<DsMap>(call, [](DsMap& m, DsCall& dc) {
    if (DsMap::Entry* e = m.Find(dc.Value(1), dc.Precision())) dc.Return(e->value);
  });
}

// Real keys and values.
bool MapAddQuick(Game* game, const double* args, double&) {
  // Keys and values arrive as reals; the return says whether args[0] gave a map.
  DsMap* m = QuickDs<DsMap>(game, args[0]);
  if (m) m->Add(RValue(args[1]), RValue(args[2]), game->data_structures->precision);
  return m;
}

bool MapReplaceQuick(Game* game, const double* args, double&) {
  DsMap* m = QuickDs<DsMap>(game, args[0]);
  if (!m) return false;
  // A missing key still returns true, leaving the map unchanged.
  if (DsMap::Entry* e = m->Find(RValue(args[1]), game->data_structures->precision)) e->value = RValue(args[2]);
  return true;
}

bool MapExistsQuick(Game* game, const double* args, double& result) {
  DsMap* m = QuickDs<DsMap>(game, args[0]);
  // result is set only when a map was found.
  if (m) result = m->Find(RValue(args[1]), game->data_structures->precision) ? 1 : 0;
  return m;
}

bool MapFindValueQuick(Game* game, const double* args, double& result) {
  DsMap* m = QuickDs<DsMap>(game, args[0]);
  if (!m) return false;
  const DsMap::Entry* e = m->Find(RValue(args[1]), game->data_structures->precision);
  // A missing key returns true with result untouched; a found value returns QuickValue's answer.
  return !e || QuickValue(e->value, result);
}

void MapFindPrevious(CallContext& call) {
  WithDs<DsMap>(call, [](DsMap& m, DsCall& dc) { dc.ReturnIfAny(m.Previous(dc.Value(1), dc.Precision())); });
}

void MapFindNext(CallContext& call) {
  WithDs<DsMap>(call, [](DsMap& m, DsCall& dc) { dc.ReturnIfAny(m.Next(dc.Value(1), dc.Precision())); });
}

void MapFindFirst(CallContext& call) {
  WithDs<DsMap>(call, [](DsMap& m, DsCall& dc) {
    // Position 0 is the first key in stored order, which is the least only while keys are ordered.
    if (m.Count() > 0) dc.Return(m.At(0).key);
  });
}

void MapFindLast(CallContext& call) {
  WithDs<DsMap>(call, [](DsMap& m, DsCall& dc) {
    if (m.Count() > 0) dc.Return(m.At(m.Count() - 1).key);
  });
}

// Each row gives a name, an argument count and a handler, plus a purity and a quick form where
// present. Delete, previous, next, first, last, write and read have no quick form.
constexpr FunctionSpec kMapFunctions[] = {
    {"ds_map_create", 0, DsCreate<DsMap>},
    {"ds_map_destroy", 1, DsDestroy<DsMap>},
    {"ds_map_clear", 1, DsClear<DsMap>},
    {"ds_map_copy", 2, DsCopy<DsMap>},
    {"ds_map_size", 1, DsSize<DsMap>, Purity::kNone, &kQuickRead<1, DsSizeQuick<DsMap>>},
    {"ds_map_empty", 1, DsEmpty<DsMap>, Purity::kNone, &kQuickRead<1, DsEmptyQuick<DsMap>>},
    {"ds_map_add", 3, MapAdd, Purity::kNone, &kQuickChange<3, MapAddQuick>},
    {"ds_map_replace", 3, MapReplace, Purity::kNone, &kQuickChange<3, MapReplaceQuick>},
    {"ds_map_delete", 2, MapDelete},
    {"ds_map_exists", 2, MapExists, Purity::kNone, &kQuickRead<2, MapExistsQuick>},
    {"ds_map_find_value", 2, MapFindValue, Purity::kNone, &kQuickRead<2, MapFindValueQuick>},
    {"ds_map_find_previous", 2, MapFindPrevious},
    {"ds_map_find_next", 2, MapFindNext},
    {"ds_map_find_first", 1, MapFindFirst},
    {"ds_map_find_last", 1, MapFindLast},
    {"ds_map_write", 1, DsWrite<DsMap, MapText>},
    {"ds_map_read", 2, DsRead<DsMap, ReadMapText>},
};

}  // namespace

void RegisterDsMapFunctions(FunctionRegistry& registry) { registry.RegisterTable(kMapFunctions); }

}  // namespace qv
