/*
 * Holds one piece of source as permuted bytes and turns it into a tree and, unless it folds to a
 * constant, a lowered program. The constructor applies the forward permutation, GetText the
 * inverse, and Compile reads the text back through GetText; Compile can succeed only once per
 * object.
 */
#include "script/ccode.h"

#include <array>

#include "script/compiler.h"
#include "script/exec_program.h"
#include "script/script_engine.h"

namespace qv {

namespace {

// A fixed byte permutation (0 maps to itself), generated from a seed at compile time.
struct Scrambler {
  std::array<uint8_t, 256> forward{};
  std::array<uint8_t, 256> backward{};
  constexpr Scrambler() {
    for (int i = 0; i < 256; ++i) forward[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    uint32_t state = 0x5eed1234u;
    // Swaps from the top down with j drawn from 1 to i, so index 0 is never moved and forward
    // stays a permutation of 0..255 whose inverse is backward.
    for (int i = 255; i > 1; --i) {
      state = state * 1664525u + 1013904223u;
      int j = 1 + static_cast<int>((state >> 8) % static_cast<uint32_t>(i));
      uint8_t t = forward[static_cast<size_t>(i)];
      forward[static_cast<size_t>(i)] = forward[static_cast<size_t>(j)];
      forward[static_cast<size_t>(j)] = t;
    }
    for (int i = 0; i < 256; ++i) backward[forward[static_cast<size_t>(i)]] = static_cast<uint8_t>(i);
  }
};

constexpr Scrambler kScrambler;

}  // namespace

CCode::CCode(std::string_view text, bool expression) : kind_(expression ? kExpression : kProgram) {
  scrambled_.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    scrambled_[i] = static_cast<char>(kScrambler.forward[static_cast<uint8_t>(text[i])]);
  }
}

CCode::~CCode() = default;

std::string CCode::GetText() const {
  std::string text(scrambled_.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char>(kScrambler.backward[static_cast<uint8_t>(scrambled_[i])]);
  }
  return text;
}

bool CCode::Compile(ScriptEngine& engine) {
  if (compiled_) {
    // Clearing first makes Record keep this message even if an earlier error is still flagged.
    engine.Errors().ClearFlag();
    engine.Errors().Record(*this, 0, "Internal Error: Recompiling compiled code.");
    return false;
  }
  RToken root;
  // CompileTree may write the tree before a later phase fails, so it fills a local that is moved
  // into root_ only on success.
  if (!CompileTree(engine, *this, GetText(), kind_ == kExpression, root)) return false;
  root_ = std::move(root);
  if (kind_ == kExpression && root_.kind == 5) {
    constant_ = root_.value;
    kind_ = kConstantExpression;
  } else {
    program_ = ExecProgram::Lower(root_, kind_ == kExpression, &engine.Variables(), &engine.Functions());
    if (kind_ == kProgram) ready_program_ = program_.get();
  }
  compiled_ = true;
  return true;
}

}  // namespace qv
