#pragma once
// Code the debug window runs for the developer: watch expressions and Execute Code.
// Both run on a temporary instance of their own that no room list holds, so `with`,
// instance_number and the events never see it, and no instance id is used up.
#include <string>

#include "script/rvalue.h"

namespace qv {

struct Game;
class CInstance;

// The value of an expression as a watch shows it: "COMPILE ERROR" when it does not
// compile; a run-time error is reported as any other and reads "ERROR".
std::string DebugWatchValue(Game& game, const std::string& expression);

// The value of an expression with `self` as self and other (a temporary instance when
// null), for the variable lists; false when it does not compile or fails, with nothing
// reported.
bool DebugReadValue(Game& game, CInstance* self, const std::string& expression, RValue& out);

// Runs statements; false, with nothing run, when they do not compile.
bool ExecuteDebugCode(Game& game, const std::string& code);

}  // namespace qv
