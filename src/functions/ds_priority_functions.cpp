// Priority queues.
#include "functions/data_structure_functions.h"
#include "functions/ds_call.h"
#include "script/exec_quick.h"

namespace qv {

namespace {

void PriorityAdd(CallContext& call) {
  // Argument 1 is the value and argument 2 its priority.
  WithDs<DsPriority>(call, [](DsPriority& p, DsCall& dc) { p.Add(dc.Value(1), dc.Value(2)); });
}

void PriorityChange(CallContext& call) {
  WithDs<DsPriority>(call, [](DsPriority& p, DsCall& dc) {
    // Only the first matching value changes; no match leaves the queue as it was.
    int32_t pos = p.FindValue(dc.Value(1), dc.Precision());
    if (pos >= 0) p.ChangePriority(pos, dc.Value(2));
  });
}

void PriorityFind(CallContext& call) {
  WithDs<DsPriority>(call, [](DsPriority& p, DsCall& dc) {
    // Nothing is returned when no value matches.
    int32_t pos = p.FindValue(dc.Value(1), dc.Precision());
    if (pos >= 0) dc.Return(p.PriorityAt(pos));
  });
}

void PriorityDeleteValue(CallContext& call) {
  WithDs<DsPriority>(call, [](DsPriority& p, DsCall& dc) {
    // Remove moves the last entry into the freed position.
    int32_t pos = p.FindValue(dc.Value(1), dc.Precision());
    if (pos >= 0) p.Remove(pos);
  });
}

// The value at the least (or greatest) priority, removed when `remove`.
template <bool greatest, bool remove>
void PriorityExtreme(CallContext& call) {
  WithDs<DsPriority>(call, [](DsPriority& p, DsCall& dc) {
    // The value goes to Return before Remove, since Remove overwrites pos with the last entry.
    int32_t pos = greatest ? p.MaxPosition(dc.Precision()) : p.MinPosition(dc.Precision());
    if (pos < 0) return;
    dc.Return(p.ValueAt(pos));
    if (remove) p.Remove(pos);
  });
}

bool PriorityAddQuick(Game* game, const double* args, double&) {
  // The return says whether args[0] gave a priority queue.
  DsPriority* p = QuickDs<DsPriority>(game, args[0]);
  if (p) p->Add(RValue(args[1]), RValue(args[2]));
  return p;
}

// A string value is left for the handler; finding the extreme changes nothing seen.
template <bool greatest, bool remove>
bool PriorityExtremeQuick(Game* game, const double* args, double& result) {
  DsPriority* p = QuickDs<DsPriority>(game, args[0]);
  if (!p) return false;
  double precision = game->data_structures->precision;
  int32_t pos = greatest ? p->MaxPosition(precision) : p->MinPosition(precision);
  // An empty queue returns true with result untouched.
  if (pos < 0) return true;
  // Returning before Remove leaves the queue unchanged for the handler that takes over.
  if (!QuickValue(p->ValueAt(pos), result)) return false;
  if (remove) p->Remove(pos);
  return true;
}

// Find and delete share one quick template and differ only in the remove flag. change_priority,
// find_priority and delete_value have no quick form.
constexpr FunctionSpec kPriorityFunctions[] = {
    {"ds_priority_create", 0, DsCreate<DsPriority>},
    {"ds_priority_destroy", 1, DsDestroy<DsPriority>},
    {"ds_priority_clear", 1, DsClear<DsPriority>},
    {"ds_priority_copy", 2, DsCopy<DsPriority>},
    {"ds_priority_size", 1, DsSize<DsPriority>, Purity::kNone, &kQuickRead<1, DsSizeQuick<DsPriority>>},
    {"ds_priority_empty", 1, DsEmpty<DsPriority>, Purity::kNone, &kQuickRead<1, DsEmptyQuick<DsPriority>>},
    {"ds_priority_add", 3, PriorityAdd, Purity::kNone, &kQuickChange<3, PriorityAddQuick>},
    {"ds_priority_change_priority", 3, PriorityChange},
    {"ds_priority_find_priority", 2, PriorityFind},
    {"ds_priority_delete_value", 2, PriorityDeleteValue},
    {"ds_priority_delete_min", 1, PriorityExtreme<false, true>, Purity::kNone,
     &kQuickChange<1, PriorityExtremeQuick<false, true>>},
    {"ds_priority_find_min", 1, PriorityExtreme<false, false>, Purity::kNone,
     &kQuickChange<1, PriorityExtremeQuick<false, false>>},
    {"ds_priority_delete_max", 1, PriorityExtreme<true, true>, Purity::kNone,
     &kQuickChange<1, PriorityExtremeQuick<true, true>>},
    {"ds_priority_find_max", 1, PriorityExtreme<true, false>, Purity::kNone,
     &kQuickChange<1, PriorityExtremeQuick<true, false>>},
    {"ds_priority_write", 1, DsWrite<DsPriority, PriorityText>},
    {"ds_priority_read", 2, DsRead<DsPriority, ReadPriorityText>},
};

}  // namespace

void RegisterDsPriorityFunctions(FunctionRegistry& registry) { registry.RegisterTable(kPriorityFunctions); }

}  // namespace qv
