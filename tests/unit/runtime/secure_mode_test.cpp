#include <gtest/gtest.h>

#include "fake_platform.h"
#include "runner/builtins.h"
#include "runtime/game.h"
#include "runtime/game_file_names.h"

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
    game_.script.SetErrorLast("");
    const int32_t id = game_.script.Functions().Find(name);
    EXPECT_GE(id, 0) << name;
    RValue result;
    CInstance self;
    CallContext call{game_.script, &game_, self, self, int32_t(args.size()), args.data(), result};
    game_.script.Functions().At(id).handler(call);
    return game_.script.ErrorLast();
  }

  test::FakePlatform platform_;
  Game game_;
};

TEST_F(SecureModeTest, FilesWithAFolderPartAreNotWritten) {
  EXPECT_EQ(GameFilePath(game_, "a\\b.png", FileUse::kRead), "a/b.png");
  EXPECT_EQ(GameFilePath(game_, "b.png", FileUse::kWrite), "b.png");
  EXPECT_FALSE(GameFilePath(game_, "a/b.png", FileUse::kWrite));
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
    if (std::string(name) == "external_free") args.resize(1);
    EXPECT_NE(Call(name, args).find("In secure mode you cannot use DLLs"), std::string::npos) << name;
  }
  EXPECT_EQ(game_.native_calls.Count(), 0);
}

}  // namespace
}  // namespace qv
