#pragma once
// Functions of extension packages as scripts and actions call them (ids from 500000):
// library functions through the native call table, script functions as compiled code
// with their arguments in argument0...; and the packages' start and end functions.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "script/script_engine.h"

namespace qv {

class CCode;
struct CExtensionFunction;
struct Game;

class ExtensionCalls final : public ExtensionFunctions {
 public:
  explicit ExtensionCalls(Game& game) : game_(game) {}

  // Answered from the packages' records, so the compiler knows them before Prepare.
  int32_t Find(std::string_view name) const override;
  int32_t ArgumentCount(int32_t id) const override;
  // False (with the engine's error set) when the call fails.
  bool Call(int32_t id, CallContext& call) override;

  // Defines the library functions and compiles the script functions; false after
  // reporting a script function that does not compile.
  bool Prepare();

 private:
  struct Callable {
    bool script = false;
    int32_t native = -1;  // the native call table's id of a library function
    std::shared_ptr<CCode> code;
    std::string name;
  };
  const CExtensionFunction* Declared(int32_t id) const;
  bool CallScript(const Callable& f, CallContext& call);

  Game& game_;
  std::unordered_map<int32_t, Callable> callables_;
};

// The packages' constants; a constant that fails is left out, as at start-up.
void DefineExtensionConstants(Game& game);
// The start-up step "Preparing extension packages".
bool PrepareExtensionPackages(Game& game);
// The initialisation (at game start) or finalisation (at game end) functions of every
// file, in order; false after a fatal error.
bool RunExtensionStartFunctions(Game& game, bool initialising);

}  // namespace qv
