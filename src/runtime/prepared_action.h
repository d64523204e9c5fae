#pragma once
// Actions as they run: the stored record's flags with its code and arguments compiled.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "script/rvalue.h"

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
};

}  // namespace qv
