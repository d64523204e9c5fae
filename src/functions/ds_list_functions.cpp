// Lists; positions count from 0.
#include <utility>

#include "functions/data_structure_functions.h"
#include "functions/ds_call.h"
#include "script/exec_quick.h"
#include "functions/ds_sort.h"

namespace qv {

namespace {

// True when 0 <= pos < end. A negative pos fails before the cast, so it never wraps to a huge
// size_t.
bool Within(int32_t pos, size_t end) { return pos >= 0 && static_cast<size_t>(pos) < end; }

void ListAdd(CallContext& call) {
  WithDs<DsList>(call, [](DsList& l, DsCall& dc) { l.items.push_back(dc.Value(1)); });
}

// Inserting at the size appends.
void ListInsert(CallContext& call) {
  WithDs<DsList>(call, [](DsList& l, DsCall& dc) {
    int32_t pos = dc.Int(1);
    // Passing size + 1 admits the end: in a list of 3, pos 3 appends and pos 4 does nothing.
    if (Within(pos, l.items.size() + 1)) l.items.insert(static_cast<size_t>(pos), dc.Value(2));
  });
}

void ListReplace(CallContext& call) {
  WithDs<DsList>(call, [](DsList& l, DsCall& dc) {
    int32_t pos = dc.Int(1);
    if (Within(pos, l.items.size())) l.items[static_cast<size_t>(pos)] = dc.Value(2);
  });
}

void ListDelete(CallContext& call) {
  WithDs<DsList>(call, [](DsList& l, DsCall& dc) {
    int32_t pos = dc.Int(1);
    // Positions outside the list delete nothing and report no error.
    if (Within(pos, l.items.size())) l.items.erase(static_cast<size_t>(pos));
  });
}

void ListFindIndex(CallContext& call) {
  WithDs<DsList>(call, [](DsList& l, DsCall& dc) {
    // A linear scan returns the first position that compares equal under the precision, or -1 when
    // none does.
    for (size_t i = 0; i < l.items.size(); ++i) {
      if (CompareValues(l.items[i], dc.Value(1), dc.Precision()) == 0) {
        dc.Return(static_cast<double>(i));
        return;
      }
    }
    dc.Return(-1);
  });
}

void ListFindValue(CallContext& call) {
  WithDs<DsList>(call, [](DsList& l, DsCall& dc) {
    int32_t pos = dc.Int(1);
    // A position out of range leaves the result unset by this handler.
    if (Within(pos, l.items.size())) dc.Return(l.items[static_cast<size_t>(pos)]);
  });
}

bool ListAddQuick(Game* game, const double* args, double&) {
  DsList* l = QuickDs<DsList>(game, args[0]);
  // The quick add appends a real. With no list it returns false, so the full handler reports.
  if (l) l->items.push_back(RValue(args[1]));
  return l;
}

bool ListReplaceQuick(Game* game, const double* args, double&) {
  DsList* l = QuickDs<DsList>(game, args[0]);
  if (!l) return false;
  int32_t pos = DsInteger(args[1]);
  if (Within(pos, l->items.size())) l->items[static_cast<size_t>(pos)] = RValue(args[2]);
  return true;
}

bool ListFindValueQuick(Game* game, const double* args, double& result) {
  const DsList* l = QuickDs<DsList>(game, args[0]);
  if (!l) return false;
  int32_t pos = DsInteger(args[1]);
  // This follows the grid's contract: out of range succeeds with no result, and a string element
  // returns false so the full handler gives it.
  return !Within(pos, l->items.size()) || QuickValue(l->items[static_cast<size_t>(pos)], result);
}

void ListSort(CallContext& call) {
  // Argument 1 is read as a truth value and passed to SortValues together with the precision.
  WithDs<DsList>(call, [](DsList& l, DsCall& dc) { SortValues(l.items, TruthArg(dc.call, 1), dc.Precision()); });
}

void ListShuffle(CallContext& call) {
  WithDs<DsList>(call, [](DsList& l, DsCall& dc) {
    auto count = static_cast<int32_t>(l.items.size());
    RandomGenerator& random = dc.call.game->random;
    // Each round swaps two positions drawn with NextBelow(count). The same position may be drawn
    // twice, leaving the list unchanged that round.
    for (int32_t round = ShuffleRounds(count); round > 0; --round) {
      auto i = static_cast<size_t>(random.NextBelow(count));
      auto j = static_cast<size_t>(random.NextBelow(count));
      swap(l.items[i], l.items[j]);
    }
  });
}

// Only size, empty, add, replace and find_value have quick paths; the other functions go through
// their full handlers.
constexpr FunctionSpec kListFunctions[] = {
    {"ds_list_create", 0, DsCreate<DsList>},
    {"ds_list_destroy", 1, DsDestroy<DsList>},
    {"ds_list_clear", 1, DsClear<DsList>},
    {"ds_list_copy", 2, DsCopy<DsList>},
    {"ds_list_size", 1, DsSize<DsList>, Purity::kNone, &kQuickRead<1, DsSizeQuick<DsList>>},
    {"ds_list_empty", 1, DsEmpty<DsList>, Purity::kNone, &kQuickRead<1, DsEmptyQuick<DsList>>},
    {"ds_list_add", 2, ListAdd, Purity::kNone, &kQuickChange<2, ListAddQuick>},
    {"ds_list_insert", 3, ListInsert},
    {"ds_list_replace", 3, ListReplace, Purity::kNone, &kQuickChange<3, ListReplaceQuick>},
    {"ds_list_delete", 2, ListDelete},
    {"ds_list_find_index", 2, ListFindIndex},
    {"ds_list_find_value", 2, ListFindValue, Purity::kNone, &kQuickRead<2, ListFindValueQuick>},
    {"ds_list_sort", 2, ListSort},
    {"ds_list_shuffle", 1, ListShuffle},
    {"ds_list_write", 1, DsWrite<DsList, ListText>},
    {"ds_list_read", 2, DsRead<DsList, ReadListText>},
};

}  // namespace

// Hands the list table to the registry.
void RegisterDsListFunctions(FunctionRegistry& registry) { registry.RegisterTable(kListFunctions); }

}  // namespace qv
