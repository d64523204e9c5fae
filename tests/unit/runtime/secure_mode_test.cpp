/*
 * Tests secure mode. SecureModeFromPreferences reads the mode from two values under the
 * preferences key of a RegistryStore. Names with a folder part are refused, and extension packages
 * and native library calls are blocked. SecureModeTest turns the mode on after
 * ConnectScriptEngine, calls built-in functions directly through their handlers and reads the
 * error each one reports from the script engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fake_platform.h"
#include "platform/registry_store.h"
#include "runner/builtins.h"
#include "runtime/extension_calls.h"
#include "runtime/game.h"
#include "runtime/game_file_names.h"
#include "runtime/secure_mode.h"
#include "scratch_folder.h"

using namespace qv;

namespace {

// Both preferences are written under this key, in the current-user root.
constexpr const char* kPreferences = "\\Software\\Quilvane\\Version 8\\Preferences";

struct Preferences {
  std::optional<RegistryValue> warning, running;
  bool secure;
};

}  // namespace

TEST(SecureMode, ThePlayersPreferencesDecideAtStart) {
  // on and off are numeric values; text holds "1" as text, which must not count as on.
  const RegistryValue on{true, 1, {}}, off{true, 0, {}}, text{false, 0, "1"};
  // Secure only when Warning is on and the running value is missing or on; any other mix, or no
  // values at all, leaves the mode off.
  const Preferences cases[] = {
      {std::nullopt, std::nullopt, false},
      {on, std::nullopt, true},
      {off, std::nullopt, false},
      {on, on, true},
      {on, off, false},
      {std::nullopt, on, false},
      {off, on, false},
      {text, std::nullopt, false},  // text is no boolean
  };
  for (const Preferences& c : cases) {
    // A fresh folder for each case, so values written for one case are not seen by the next.
    test::ScratchFolder dir;
    RegistryStore store(dir / "registry.db");
    if (c.warning) store.Write(kRootCurrentUser, kPreferences, "Warning", *c.warning);
    if (c.running) store.Write(kRootCurrentUser, kPreferences, "QuilvaneRunning", *c.running);
    EXPECT_EQ(SecureModeFromPreferences(store), c.secure) << c.warning.has_value() << c.running.has_value();
  }
  test::ScratchFolder dir;
  // A store over a file that does not exist reads as no preferences, so secure mode stays off.
  RegistryStore missing(dir / "none.db");
  EXPECT_FALSE(SecureModeFromPreferences(missing));
}

TEST(SecureMode, NamesWithAFolderAreRefused) {
  test::FakePlatform platform;
  Game game(platform, RunOptions{});
  // Outside secure mode nothing is refused. Inside it, a backslash or slash folder part is
  // refused, while a drive letter without a separator and a bare name both pass.
  EXPECT_FALSE(SecureRefusesName(game, "sub\\x.txt"));
  game.runtime.secure_mode = true;
  EXPECT_TRUE(SecureRefusesName(game, "sub\\x.txt"));
  EXPECT_TRUE(SecureRefusesName(game, "/etc/passwd"));
  EXPECT_FALSE(SecureRefusesName(game, "C:x.txt"));
  EXPECT_FALSE(SecureRefusesName(game, "x.txt"));
}

namespace {

// A game whose one extension file has an initialisation function.
void AddExtension(Game& game, const std::string& init, const std::string& function) {
  // One package holding one file, whose initialisation function name and single function name come
  // from the caller.
  CExtensionPackage package;
  package.name = "pack";
  CExtensionFile file;
  file.file_name = "pack.gml";
  file.initialization_function = init;
  file.functions.emplace_back();
  file.functions.back().name = function;
  package.files.push_back(file);
  game.data.extension_packages.push_back(package);
}

}  // namespace

TEST(SecureMode, ExtensionPackagesEndTheGameInSecureMode) {
  test::FakePlatform platform;
  Game game(platform, RunOptions{});
  // The initialisation function exists here, so the failure comes from secure mode alone.
  AddExtension(game, "pack_init", "pack_init");
  game.runtime.secure_mode = true;
  EXPECT_FALSE(RunExtensionStartFunctions(game, true));
  EXPECT_EQ(game.script.ErrorLast(), "In secure mode you cannot use extension packages.");
  // Besides the message, the error schedules the game's end through pending_change.
  EXPECT_EQ(game.runtime.pending_change, kErrorEnd);
}

TEST(SecureMode, OutsideSecureModeAMissingStartFunctionEndsTheGame) {
  test::FakePlatform platform;
  Game missing(platform, RunOptions{});
  // The initialisation function is named pack_start, but the only function is pack_init, so it
  // cannot be found.
  AddExtension(missing, "pack_start", "pack_init");
  EXPECT_FALSE(RunExtensionStartFunctions(missing, true));
  EXPECT_EQ(missing.script.ErrorLast(), "Could not locate initialization function pack_start");
  EXPECT_EQ(missing.runtime.pending_change, kErrorEnd);
}

namespace qv {
namespace {

// What secure mode refuses of the native calls and the resource functions' files.
class SecureModeTest : public ::testing::Test {
 protected:
  SecureModeTest() : game_(platform_, RunOptions{}) {
    game_.data.settings.display_error_messages = false;
    auto b = std::make_unique<CBackground>();
    b->image = TBitmap32(2, 2);
    game_.data.backgrounds.Add("bg", std::move(b));
    auto s = std::make_unique<CSprite>();
    s->images.emplace_back(2, 2);
    game_.data.sprites.Add("spr", std::move(s));
    ConnectScriptEngine(game_);
    game_.runtime.secure_mode = true;
  }

  // Calls the built-in function with string and real arguments; the error it reported.
  std::string Call(const char* name, std::vector<RValue> args) {
    // Cleared first, so an error left by an earlier call is not read as this call's.
    game_.script.SetErrorLast("");
    const int32_t id = game_.script.Functions().Find(name);
    EXPECT_GE(id, 0) << name;
    RValue result;
    CInstance self;
    // The same instance stands as both self and other; the argument count and pointer come from
    // args.
    CallContext call{game_.script, &game_, self, self, int32_t(args.size()), args.data(), result};
    game_.script.Functions().At(id).handler(call);
    return game_.script.ErrorLast();
  }

  test::FakePlatform platform_;
  Game game_;
};

TEST_F(SecureModeTest, FilesWithAFolderPartAreNotWritten) {
  // Reading turns a backslash into a slash and allows a folder; writing allows a bare name but
  // gives no path for one with a folder part.
  EXPECT_EQ(GameFilePath(game_, "a\\b.png", FileUse::kRead), "a/b.png");
  EXPECT_EQ(GameFilePath(game_, "b.png", FileUse::kWrite), "b.png");
  EXPECT_FALSE(GameFilePath(game_, "a/b.png", FileUse::kWrite));
  // find accepts the expected message anywhere in the reported error text.
  EXPECT_NE(Call("background_save", {RValue(0), RValue::String("sub\\b.png")})
                .find("In secure mode you cannot write file sub\\b.png"),
            std::string::npos);
  EXPECT_NE(Call("sprite_save", {RValue(0), RValue(0), RValue::String("x/s.png")})
                .find("In secure mode you cannot write file x/s.png"),
            std::string::npos);
}

TEST_F(SecureModeTest, NoLibraryIsDefinedOrCalled) {
  for (const char* name : {"external_define0", "external_call", "external_free"}) {
    std::vector<RValue> args = {RValue::String("x.dll"), RValue::String("f"), RValue(0)};
    // external_free gets only the library name.
    if (std::string(name) == "external_free") args.resize(1);
    EXPECT_NE(Call(name, args).find("In secure mode you cannot use DLLs"), std::string::npos) << name;
  }
  // None of the refused calls registered a native call.
  EXPECT_EQ(game_.native_calls.Count(), 0);
}

}  // namespace
}  // namespace qv
