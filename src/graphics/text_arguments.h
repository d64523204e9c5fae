#pragma once
// The text a draw_text function or text action draws: a string as it is, a real as
// string() shows it.
#include <string>
#include <string_view>

#include "script/call_arguments.h"
#include "script/number_text.h"

namespace qv {

// `storage` holds the text of a real.
inline std::string_view TextArgument(const CallContext& call, int i, std::string& storage) {
  const RValue& v = call.args[i];
  if (v.IsString()) return v.Str();
  storage = RealToText(v.Real());
  return storage;
}

}  // namespace qv
