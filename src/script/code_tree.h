#pragma once
// A node of a compiled code tree. The tree owns its nodes; children are stored in place.
#include <cstdint>
#include <vector>

#include "script/rvalue.h"

namespace qv {

struct RToken {
  int32_t kind = -1;
  int32_t id = 0;        // function id, variable id or operator token kind
  int32_t instance = 0;  // simple variables: the instance selector
  int32_t pos = 0;       // source position for messages
  RValue value;          // constants
  std::vector<RToken> children;
  // Variables with subscripts whose instance expression is a constant: `instance`
  // holds its selector, so it is not evaluated and rounded on every access.
  bool fixed_instance = false;
};

}  // namespace qv
