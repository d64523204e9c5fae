#pragma once
// Actions as they run: the stored record's flags with its code and arguments compiled.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "script/rvalue.h"
#include "script/script_instance.h"

namespace qv {

class CCode;

struct PreparedArgument {
  bool is_constant = true;
  RValue constant;
  std::shared_ptr<CCode> code;  // when not constant
};

struct PreparedAction {
  int32_t kind = 0;
  bool may_be_relative = false;
  bool is_question = false;
  bool has_applies_to = false;
  bool relative = false;
  bool is_not = false;
  int32_t execution_type = 0;
  int32_t function_id = -1;
  int32_t applies_to = -1;
  int32_t argument_count = 0;
  std::shared_ptr<CCode> code;  // execution type 2
  std::array<PreparedArgument, 8> arguments;
};

struct PreparedEvent {
  std::vector<PreparedAction> actions;

  // The only action when it runs code on self without arguments and is plain (kind 0:
  // no block, else, exit or repeat), so that running the list comes down to running
  // that code; else nullptr.
  const PreparedAction* LoneCodeForSelf() const {
    if (actions.size() != 1) return nullptr;
    const PreparedAction& a = actions.front();
    if (a.kind != 0 || a.is_question || (a.has_applies_to && a.applies_to != sel::kSelf)) return nullptr;
    if (a.execution_type != 2 || a.argument_count != 0 || !a.code) return nullptr;
    return &a;
  }
};

}  // namespace qv
