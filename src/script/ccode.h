#pragma once
// One piece of code: a program or an expression, compiled once into a code tree.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "script/code_tree.h"
#include "script/rvalue.h"

namespace qv {

class ExecProgram;
class ScriptEngine;

class CCode {
 public:
  static constexpr int32_t kProgram = 1;
  static constexpr int32_t kExpression = 2;
  static constexpr int32_t kConstantExpression = 3;

  CCode(std::string_view text, bool expression);
  ~CCode();

  // Runs the four phases; on failure the first error is in the engine's recorder.
  bool Compile(ScriptEngine& engine);

  std::string GetText() const;
  int32_t Kind() const { return kind_; }
  bool IsCompiled() const { return compiled_; }
  const RToken& Root() const { return root_; }
  const RValue& Constant() const { return constant_; }
  // The lowered form that runs; present once compiled, unless the code is a constant.
  const ExecProgram* Program() const { return program_.get(); }
  // The same for compiled code that is a program (what a script is), else nullptr: one
  // test for script calls.
  const ExecProgram* ReadyProgram() const { return ready_program_; }

 private:
  int32_t kind_;
  bool compiled_ = false;
  std::string scrambled_;  // the text is not kept in plain form in memory
  RToken root_;
  RValue constant_;
  std::unique_ptr<ExecProgram> program_;
  const ExecProgram* ready_program_ = nullptr;
};

}  // namespace qv
