#pragma once
// Values as the debug window shows them, in watches and variable lists.
#include <string>
#include <string_view>

#include "script/rvalue.h"

namespace qv {

// A string unchanged; a real as an integer when it is one within 1e-12, else with the
// fewest of 2, 4, 6 or 8 decimals that show it exactly, else with 10 significant
// digits. A real too large to round, infinite or NaN reads "ERROR".
std::string DebugValueText(const RValue& value);

// "name:" padded to 20 characters, the value text, CR LF; NUL characters dropped.
std::string DebugVariableLine(std::string_view name, const RValue& value);

// The line between the groups of a variable list.
std::string DebugSeparatorLine();

}  // namespace qv
