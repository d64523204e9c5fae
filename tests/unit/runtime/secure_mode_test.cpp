#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fake_platform.h"
#include "platform/registry_store.h"
#include "runtime/game.h"
#include "runtime/secure_mode.h"
#include "scratch_folder.h"

using namespace qv;

namespace {

constexpr const char* kPreferences = "\\Software\\Quilvane\\Version 8\\Preferences";

struct Preferences {
  std::optional<RegistryValue> warning, running;
  bool secure;
};

}  // namespace

TEST(SecureMode, ThePlayersPreferencesDecideAtStart) {
  const RegistryValue on{true, 1, {}}, off{true, 0, {}}, text{false, 0, "1"};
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
    test::ScratchFolder dir;
    RegistryStore store(dir / "registry.db");
    if (c.warning) store.Write(kRootCurrentUser, kPreferences, "Warning", *c.warning);
    if (c.running) store.Write(kRootCurrentUser, kPreferences, "QuilvaneRunning", *c.running);
    EXPECT_EQ(SecureModeFromPreferences(store), c.secure) << c.warning.has_value() << c.running.has_value();
  }
  test::ScratchFolder dir;
  RegistryStore missing(dir / "none.db");
  EXPECT_FALSE(SecureModeFromPreferences(missing));
}

TEST(SecureMode, NamesWithAFolderAreRefused) {
  test::FakePlatform platform;
  Game game(platform, RunOptions{});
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
  AddExtension(game, "pack_init", "pack_init");
  game.runtime.secure_mode = true;
  RunExtensionStartFunctions(game);
  EXPECT_EQ(game.script.ErrorLast(), "In secure mode you cannot use extension packages.");
  EXPECT_EQ(game.runtime.pending_change, kErrorEnd);
}

TEST(SecureMode, OutsideSecureModeAMissingStartFunctionEndsTheGame) {
  test::FakePlatform platform;
  Game found(platform, RunOptions{});
  AddExtension(found, "pack_init", "pack_init");
  RunExtensionStartFunctions(found);
  EXPECT_EQ(found.runtime.pending_change, kNoChange);
  Game missing(platform, RunOptions{});
  AddExtension(missing, "pack_start", "pack_init");
  RunExtensionStartFunctions(missing);
  EXPECT_EQ(missing.script.ErrorLast(), "Could not locate initialization function pack_start");
  EXPECT_EQ(missing.runtime.pending_change, kErrorEnd);
}
