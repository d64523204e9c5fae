#include <gtest/gtest.h>

#include <memory>

#include "platform/platform.h"
#include "runtime/game.h"

using namespace qv;

namespace {

std::unique_ptr<Game> GameWith(bool seed_given, int64_t seed) {
  static std::unique_ptr<Platform> platform = MakeHeadlessPlatform();
  RunOptions options;
  options.seed_given = seed_given;
  options.seed = seed;
  return std::make_unique<Game>(*platform, options);
}

}  // namespace

TEST(GameSeed, AGivenSeedStartsTheSequenceAndComesBackOnEveryReseed) {
  auto game = GameWith(true, 1);
  EXPECT_EQ(game->random.NextReal(), 134775814 / 4294967296.0);
  game->random.NextReal();
  game->SeedRandom();
  EXPECT_EQ(game->random.Seed(), 1u);
  // The low 32 bits of the number given.
  EXPECT_EQ(GameWith(true, -1)->random.Seed(), 0xffffffffu);
  EXPECT_EQ(GameWith(true, (int64_t(1) << 32) + 5)->random.Seed(), 5u);
}

// Without --seed the platform's calendar clock decides: the same on every headless run
// from the same virtual date, different from another date.
TEST(GameSeed, UnseededHeadlessGamesFollowTheVirtualDate) {
  auto seed_from = [](const LocalDateTime& date) {
    std::unique_ptr<Platform> platform = MakeHeadlessPlatform({}, date);
    Game game(*platform, RunOptions{});
    EXPECT_EQ(game.random.Seed(), uint32_t(uint64_t(platform->CalendarMicros())));
    return game.random.Seed();
  };
  LocalDateTime later;
  later.second = 1;
  EXPECT_EQ(seed_from({}), seed_from({}));
  EXPECT_NE(seed_from({}), seed_from(later));
}
