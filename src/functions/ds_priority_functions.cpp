// Priority queues.
#include "functions/data_structure_functions.h"
#include "functions/ds_call.h"

namespace qv {

namespace {

void PriorityAdd(CallContext& call) {
  WithDs<DsPriority>(call, [](DsPriority& p, DsCall& dc) { p.Add(dc.Value(1), dc.Value(2)); });
}

void PriorityChange(CallContext& call) {
  WithDs<DsPriority>(call, [](DsPriority& p, DsCall& dc) {
    int32_t pos = p.FindValue(dc.Value(1), dc.Precision());
    if (pos >= 0) p.ChangePriority(pos, dc.Value(2));
  });
}

void PriorityFind(CallContext& call) {
  WithDs<DsPriority>(call, [](DsPriority& p, DsCall& dc) {
    int32_t pos = p.FindValue(dc.Value(1), dc.Precision());
    if (pos >= 0) dc.Return(p.PriorityAt(pos));
  });
}

void PriorityDeleteValue(CallContext& call) {
  WithDs<DsPriority>(call, [](DsPriority& p, DsCall& dc) {
    int32_t pos = p.FindValue(dc.Value(1), dc.Precision());
    if (pos >= 0) p.Remove(pos);
  });
}

// The value at the least (or greatest) priority, removed when `remove`.
template <bool greatest, bool remove>
void PriorityExtreme(CallContext& call) {
  WithDs<DsPriority>(call, [](DsPriority& p, DsCall& dc) {
    int32_t pos = greatest ? p.MaxPosition(dc.Precision()) : p.MinPosition(dc.Precision());
    if (pos < 0) return;
    dc.Return(p.ValueAt(pos));
    if (remove) p.Remove(pos);
  });
}

constexpr FunctionSpec kPriorityFunctions[] = {
    {"ds_priority_create", 0, DsCreate<DsPriority>},
    {"ds_priority_destroy", 1, DsDestroy<DsPriority>},
    {"ds_priority_clear", 1, DsClear<DsPriority>},
    {"ds_priority_copy", 2, DsCopy<DsPriority>},
    {"ds_priority_size", 1, DsSize<DsPriority>},
    {"ds_priority_empty", 1, DsEmpty<DsPriority>},
    {"ds_priority_add", 3, PriorityAdd},
    {"ds_priority_change_priority", 3, PriorityChange},
    {"ds_priority_find_priority", 2, PriorityFind},
    {"ds_priority_delete_value", 2, PriorityDeleteValue},
    {"ds_priority_delete_min", 1, PriorityExtreme<false, true>},
    {"ds_priority_find_min", 1, PriorityExtreme<false, false>},
    {"ds_priority_delete_max", 1, PriorityExtreme<true, true>},
    {"ds_priority_find_max", 1, PriorityExtreme<true, false>},
    {"ds_priority_write", 1, DsWrite<DsPriority, PriorityText>},
    {"ds_priority_read", 2, DsRead<DsPriority, ReadPriorityText>},
};

}  // namespace

void RegisterDsPriorityFunctions(FunctionRegistry& registry) { registry.RegisterTable(kPriorityFunctions); }

}  // namespace qv
