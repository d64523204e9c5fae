/*
 * Defines functions from the test library through NativeCalls by DLL name, function name and
 * signature, then calls them by the id Define returns and checks the real or string result. A
 * failed definition gives -1, and a call that cannot be made gives 0. Entries share one loaded
 * library per file, which Free and FreeAll unload, leaving the entries unusable until defined
 * again. The two fixtures cover LibraryPlacesFor, which resolves a DLL name to files beside the
 * game, and extension script functions reached through game_.extensions after ConnectScriptEngine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fake_platform.h"
#include "runner/builtins.h"
#include "runtime/extension_calls.h"
#include "runtime/game.h"
#include "runtime/native_calls.h"
#include "scratch_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Built from tests/native/calls.c: r_SIG and s_SIG for every signature of up to four
// arguments (r real, s string), and a few more.
const std::string kLibrary = QV_TEST_CALLS_LIBRARY;

// The argument count is the signature's length, and each 's' in it marks that argument as a
// string; every other letter counts as real.
NativeFunctionSpec Spec(const std::string& dll, const std::string& function, const std::string& signature,
                        bool string_result) {
  NativeFunctionSpec spec;
  spec.dll_name = dll;
  spec.function_name = function;
  spec.argument_count = int32_t(signature.size());
  for (size_t i = 0; i < signature.size(); ++i) spec.string_arguments[i] = signature[i] == 's';
  spec.string_result = string_result;
  return spec;
}

// The test library is the only place offered, so every DLL name loads that one file; the name
// still decides which existing entry a definition matches.
int32_t Define(NativeCalls& calls, const std::string& function, const std::string& signature = "",
               bool string_result = false, const std::string& dll = "calls.dll") {
  return calls.Define(Spec(dll, function, signature, string_result), {kLibrary});
}

// Argument i is the real i + 0.25, or the string of i + 1 letters.
std::vector<RValue> ArgumentsFor(const std::string& signature) {
  // For example "rs" gives the real 0.25 and the string "bb".
  std::vector<RValue> args;
  for (size_t i = 0; i < signature.size(); ++i)
    args.push_back(signature[i] == 's' ? RValue::String(std::string(i + 1, char('a' + i))) : RValue(i + 0.25));
  return args;
}

// Each mask picks one signature of n letters, bit i choosing 's' for argument i, so all 31
// signatures of up to four arguments are defined twice, once per result kind.
TEST(NativeCalls, EverySignatureOfUpToFourArgumentsBothWays) {
  NativeCalls calls;
  for (size_t n = 0; n <= 4; ++n) {
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
      std::string signature;
      for (size_t i = 0; i < n; ++i) signature += (mask >> i & 1) ? 's' : 'r';
      std::vector<RValue> args = ArgumentsFor(signature);
      double weighed = 0;
      std::string listed;
      for (size_t i = 0; i < n; ++i) {
        const bool text = signature[i] == 's';
        // Argument i weighs 100^i, a string counting as its length i + 1; for "rs" that is 0.25 +
        // 100 * 2 = 200.25.
        weighed += std::pow(100.0, double(i)) * (text ? double(i + 1) : i + 0.25);
        char real[32];
        std::snprintf(real, sizeof real, "%g", i + 0.25);
        // Reals print with %g and strings in brackets, joined by '|'; for "rs" the text is
        // "0.25|[bb]".
        listed += (i ? "|" : "") + (text ? "[" + std::string(args[i].Str()) + "]" : std::string(real));
      }
      SCOPED_TRACE(signature);
      const int32_t r = Define(calls, "r_" + signature, signature, false);
      const int32_t s = Define(calls, "s_" + signature, signature, true);
      ASSERT_GE(r, 0);
      ASSERT_GE(s, 0);
      RValue real = calls.Call(r, args.data(), int32_t(n));
      ASSERT_TRUE(real.IsReal());
      EXPECT_DOUBLE_EQ(real.Real(), weighed);
      RValue text = calls.Call(s, args.data(), int32_t(n));
      ASSERT_TRUE(text.IsString());
      EXPECT_EQ(text.Str(), listed);
    }
  }
  // All 62 definitions resolve to the same file, so it is loaded once.
  EXPECT_EQ(calls.LoadedLibraries(), 1u);
}

TEST(NativeCalls, SixteenRealsArriveInOrder) {
  NativeCalls calls;
  const int32_t id = Define(calls, "r_sum16", std::string(16, 'r'));
  std::vector<RValue> args;
  for (int i = 1; i <= 16; ++i) args.emplace_back(double(i));
  // 1496 is 1*1 + 2*2 + ... + 16*16, the total the test library's weighing gives only when each
  // value arrives in its own place.
  EXPECT_EQ(calls.Call(id, args.data(), 16).Real(), 1496);
}

TEST(NativeCalls, NullStringResultIsEmpty) {
  NativeCalls calls;
  // With no arguments, a null array and count 0 are passed.
  RValue result = calls.Call(Define(calls, "s_null", "", true), nullptr, 0);
  EXPECT_TRUE(result.IsString());
  EXPECT_EQ(result.Str(), "");
}

TEST(NativeCalls, DefinitionsThatFailAddNothing) {
  NativeCalls calls;
  // The only place offered cannot be loaded.
  EXPECT_EQ(calls.Define(Spec("missing.dll", "r_", "", false), {"/nonexistent/missing.so"}), -1);
  // An empty list of places finds no library.
  EXPECT_EQ(calls.Define(Spec("none.dll", "r_", "", false), {}), -1);
  // The library loads but exports no such symbol.
  EXPECT_EQ(Define(calls, "no_such_function"), -1);
  EXPECT_EQ(Define(calls, "r_rrrrs", "rrrrs"), -1);  // strings only up to four arguments
  // Seventeen reals are one more than the sixteen the previous test calls with.
  EXPECT_EQ(Define(calls, "r_sum16", std::string(17, 'r')), -1);
  // None of the failed definitions left an entry behind.
  EXPECT_EQ(calls.Count(), 0);
}

TEST(NativeCalls, CallsThatCannotBeMadeGiveZero) {
  NativeCalls calls;
  const int32_t id = Define(calls, "r_rr", "rr");
  RValue args[2] = {RValue(1), RValue(2)};
  // r_rr weighs like the signature test: 1 + 100 * 2 = 201.
  EXPECT_EQ(calls.Call(id, args, 2).Real(), 201);
  EXPECT_EQ(calls.Call(id, args, 1).Real(), 0);  // the count must match
  // id + 1 was never defined, and -1 is what a failed Define returns.
  EXPECT_EQ(calls.Call(id + 1, args, 2).Real(), 0);
  EXPECT_EQ(calls.Call(-1, args, 2).Real(), 0);
}

TEST(NativeCalls, ReuseWithAFailingLookupLeavesTheEntryUnusable) {
  NativeCalls calls;
  const int32_t id = Define(calls, "r_counter");
  EXPECT_EQ(calls.Call(id, nullptr, 0).Real(), 1);
  // Same DLL and function name ignoring case: the entry is reused, but the library
  // exports no R_COUNTER.
  EXPECT_EQ(Define(calls, "R_COUNTER", "", false, "CALLS.DLL"), -1);
  // The failed lookup leaves the old entry in place but unusable, so its calls give 0, and no
  // second entry is added.
  EXPECT_FALSE(calls.Usable(id));
  EXPECT_EQ(calls.Call(id, nullptr, 0).Real(), 0);
  EXPECT_EQ(calls.Count(), 1);
}

TEST(NativeCalls, ReuseWithAWorkingLookupRefreshesTheEntry) {
  NativeCalls calls;
  const int32_t id = Define(calls, "r_rr", "rr");
  EXPECT_EQ(Define(calls, "R_RR", "rr", false, "CALLS.dll"), -1);
  // Defining the exported name again reuses the same id and makes the entry callable.
  EXPECT_EQ(Define(calls, "r_rr", "rr"), id);
  RValue args[2] = {RValue(1), RValue(2)};
  EXPECT_EQ(calls.Call(id, args, 2).Real(), 201);
}

TEST(NativeCalls, FreeUnloadsTheLibraryOnceAndNoEntryKeepsIt) {
  NativeCalls calls;
  // Two names for one file: one library in the table.
  const int32_t a = Define(calls, "r_counter", "", false, "calls.dll");
  // "other.dll" is another name, yet it resolves to the same test library file.
  const int32_t b = Define(calls, "r_r", "r", false, "other.dll");
  EXPECT_EQ(calls.LoadedLibraries(), 1u);
  EXPECT_EQ(calls.Call(a, nullptr, 0).Real(), 1);
  // Free matches the DLL name ignoring case and makes every entry on that library unusable,
  // including b defined under another name.
  calls.Free("CALLS.DLL");
  EXPECT_EQ(calls.LoadedLibraries(), 0u);
  EXPECT_FALSE(calls.Usable(a));
  EXPECT_FALSE(calls.Usable(b));
  EXPECT_EQ(calls.Call(a, nullptr, 0).Real(), 0);
  // Defined again, the library is loaded anew: its state starts again.
  EXPECT_EQ(Define(calls, "r_counter"), a);
  // The counter gives 1 again because its library was loaded anew.
  EXPECT_EQ(calls.Call(a, nullptr, 0).Real(), 1);
  calls.FreeAll();
  EXPECT_EQ(calls.LoadedLibraries(), 0u);
  EXPECT_FALSE(calls.Usable(a));
}

// A game in a folder of its own, with libraries beside its file.
class LibraryPlacesTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so scratch_ exists before folder_ reads its path and
  // platform_ before game_ uses it. The files only need to exist, so each holds one byte; the
  // executable path places the game in folder_.
  LibraryPlacesTest() : game_(platform_, RunOptions{}), folder_(scratch_.Path()) {
    fs::create_directories(folder_ / "sub");
    std::ofstream(folder_ / "Lib.so") << "x";
    std::ofstream(folder_ / "sub" / "libInner.so") << "x";
    game_.executable = (folder_ / "game.qvg").string();
  }
  test::ScratchFolder scratch_;
  test::FakePlatform platform_;
  Game game_;
  fs::path folder_;
};

TEST_F(LibraryPlacesTest, NamesResolveBesideTheGameIgnoringCase) {
  // "LIB.DLL" matches Lib.so beside the game although the case differs.
  LibraryPlaces places = LibraryPlacesFor(game_, "LIB.DLL", true);
  ASSERT_FALSE(places.empty());
  EXPECT_EQ(places.front(), (folder_ / "Lib.so").string());
  // Then the system's library path, by plain name.
  EXPECT_EQ(places.back(), "libLIB.so");
  // A name with a folder, here with a backslash, gets the lib prefix and case matching inside that
  // folder, and only that one place is offered, with no system path fallback.
  places = LibraryPlacesFor(game_, "sub\\inner.dll", true);
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places.front(), (folder_ / "sub" / "libInner.so").string());
}

TEST_F(LibraryPlacesTest, NamesNeverLeaveTheFolders) {
  // Names climbing out of the game's folder resolve to nothing.
  EXPECT_TRUE(LibraryPlacesFor(game_, "../Lib.dll", true).empty());
  EXPECT_TRUE(LibraryPlacesFor(game_, "sub/../../Lib.dll", true).empty());
  const std::string absolute = (folder_ / "lib.dll").string();
  // Absolute only as a script gives it, and not in secure mode.
  EXPECT_TRUE(LibraryPlacesFor(game_, absolute, false).empty());
  EXPECT_EQ(LibraryPlacesFor(game_, absolute, true), LibraryPlaces{(folder_ / "Lib.so").string()});
  // An absolute path that leaves the folder and re-enters it is still refused.
  EXPECT_TRUE(LibraryPlacesFor(game_, (folder_ / ".." / folder_.filename() / "lib.dll").string(), true).empty());
  game_.runtime.secure_mode = true;
  // Secure mode refuses the same absolute name that was accepted just before.
  EXPECT_TRUE(LibraryPlacesFor(game_, absolute, true).empty());
}

// Extension functions of a script file, in and out of secure mode.
class ExtensionCallsTest : public ::testing::Test {
 protected:
  // One package holds one script file with x_add, id 7 and two declared arguments, whose code also
  // reads argument2, and x_init, id 8, named as the file's initialization function.
  ExtensionCallsTest() : game_(platform_, RunOptions{}) {
    CExtensionFile file;
    file.kind = kExtensionScript;
    file.file_name = "x.qvs";
    file.initialization_function = "x_init";
    CExtensionFunction add;
    add.name = "x_add";
    add.id = 7;
    add.argument_count = 2;
    add.code = "return argument0 + argument1 + argument2;";
    CExtensionFunction init;
    init.name = "x_init";
    init.id = 8;
    init.code = "global.started = 1;";
    file.functions = {add, init};
    CExtensionPackage package;
    package.name = "X";
    package.files = {file};
    game_.data.extension_packages = {package};
    ConnectScriptEngine(game_);
  }

  // Calls extension function 7 with one fresh instance as both self and other; ok reports whether
  // the call was made, and result receives the function's return value.
  RValue CallAdd(double a, double b, bool& ok) {
    RValue args[2] = {RValue(a), RValue(b)};
    RValue result;
    CInstance self;
    CallContext call{game_.script, &game_, self, self, 2, args, result};
    ok = game_.extensions.Call(7, call);
    return result;
  }

  test::FakePlatform platform_;
  Game game_;
};

TEST_F(ExtensionCallsTest, ScriptFunctionsGetTheirArgumentsAndLeaveTheCallersSlots) {
  // A script function's id is its extension id offset by kFirstExtensionFunctionId; id 9 names no
  // function.
  EXPECT_EQ(game_.script.FindFunction("x_add"), kFirstExtensionFunctionId + 7);
  EXPECT_EQ(game_.script.ArgumentCount(kFirstExtensionFunctionId + 7), 2);
  EXPECT_EQ(game_.script.ArgumentCount(kFirstExtensionFunctionId + 9), kNoSuchFunctionArgumentCount);
  // Prepare has to succeed before the extension functions can be called.
  ASSERT_TRUE(game_.extensions.Prepare());
  // The caller's third argument slot is set so the call can be seen to hide and restore it.
  game_.script.SetArgument(2, RValue(100));
  bool ok = false;
  // The third slot reads 0 inside the function, and the caller's 100 comes back.
  EXPECT_EQ(CallAdd(1, 2, ok).Real(), 3);
  EXPECT_TRUE(ok);
  EXPECT_EQ(game_.script.Argument(2).Real(), 100);
  // Runs x_init, the file's initialization function.
  EXPECT_TRUE(RunExtensionStartFunctions(game_, true));
}

TEST_F(ExtensionCallsTest, SecureModeRefusesEveryCall) {
  ASSERT_TRUE(game_.extensions.Prepare());
  // Secure mode is turned on after a successful Prepare, so the refusal comes from the call
  // itself.
  game_.runtime.secure_mode = true;
  bool ok = true;
  CallAdd(1, 2, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(game_.script.Errors().Message(), "In secure mode you cannot use extension packages.");
  // The error flag is cleared so the start functions' refusal is judged on its own.
  game_.script.Errors().ClearFlag();
  EXPECT_FALSE(RunExtensionStartFunctions(game_, true));
}

}  // namespace
}  // namespace qv
