#pragma once
// Constants of the game and of extension packages, defined from a name and the text of
// an expression before the game's code is compiled.
#include <string>
#include <string_view>

namespace qv {

class ScriptEngine;
class ScriptInstance;

// Trims the name, checks it is an identifier, evaluates the value text as an
// expression with `temporary` (a fresh instance with default fields) as self and
// other, and appends the constant. The expression may use everything defined before
// it. On failure nothing is added and `message` holds the text to show.
bool DefineConstant(ScriptEngine& engine, ScriptInstance& temporary, std::string_view name,
                    std::string_view value_text, std::string& message);

}  // namespace qv
