#pragma once
// The compiler's phases after the tokenizer: classifying names, parsing into a code
// tree, and the resolving pass that marks temporaries, fixes simple variables and
// folds constant operations.
#include <string_view>

namespace qv {

class CCode;
class ScriptEngine;
struct RToken;

// Deepest nesting of statements and expressions the parser accepts, so that neither
// compiling nor running a tree can exhaust the native stack.
constexpr int kMaxCodeNesting = 1000;

// Compiles `text` into `root`; on failure the error is recorded against `code`.
bool CompileTree(ScriptEngine& engine, const CCode& code, std::string_view text, bool expression, RToken& root);

}  // namespace qv
