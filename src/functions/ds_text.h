#pragma once
// The text forms of the six kinds: a byte stream of counts and value records, written
// as hexadecimal. Reading checks every count against the bytes that remain and builds
// the content aside, so a damaged text changes nothing.
#include <string>
#include <string_view>

#include "functions/ds_grid.h"
#include "functions/ds_map.h"
#include "functions/ds_priority.h"
#include "functions/ds_sequences.h"

namespace qv {

enum class TextRead {
  kDone,
  kOtherKind,  // the header of another kind: nothing changes and nothing is reported
  kDamaged,    // too short, not hexadecimal, or a count that does not fit
};

std::string StackText(const DsStack& stack);
std::string QueueText(const DsQueue& queue);
std::string ListText(const DsList& list);
std::string MapText(const DsMap& map);
std::string PriorityText(const DsPriority& priority);
std::string GridText(const DsGrid& grid);

// Each replaces the content only when it returns kDone.
TextRead ReadStackText(std::string_view text, DsStack& stack);
TextRead ReadQueueText(std::string_view text, DsQueue& queue);
TextRead ReadListText(std::string_view text, DsList& list);
TextRead ReadMapText(std::string_view text, DsMap& map);
TextRead ReadPriorityText(std::string_view text, DsPriority& priority);
TextRead ReadGridText(std::string_view text, DsGrid& grid);

}  // namespace qv
