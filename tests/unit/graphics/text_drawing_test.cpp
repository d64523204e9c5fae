// Text drawn through the headless device: pixels and draw calls.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "graphics/connect_graphics.h"
#include "graphics/device.h"
#include "graphics/game_fonts.h"
#include "graphics/graphics_state.h"
#include "graphics/text_drawing.h"
#include "platform/game_window.h"
#include "platform/platform.h"
#include "runtime/game.h"

namespace qv {
namespace {

class TextDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = MakeHeadlessPlatform();
    game_ = std::make_unique<Game>(*platform_, RunOptions{});
    ConnectGraphics(*game_);
    if (!game_->graphics->device.Renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    InitDevice(*game_->graphics, 32, 32, false);
  }

  uint32_t Pixel(int32_t x, int32_t y) { return uint32_t(ReadBackBufferPixel(*game_->graphics, x, y)); }

  // A font whose glyph 'A' is a white 4 × 4 block that moves the pen by `shift`;
  // the font's range is 'A' alone.
  int32_t AddBlockFont(int32_t shift) {
    auto f = std::make_unique<CFont>();
    f->font_name = "Block";
    f->first_character = f->last_character = 'A';
    f->image_width = f->image_height = 4;
    f->image.assign(16, 255);
    f->glyph_width['A'] = f->glyph_height['A'] = 4;
    f->glyph_shift['A'] = shift;
    CreateFontTexture(*game_->graphics, *f);
    return game_->data.fonts.Add("block", std::move(f));
  }

  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Game> game_;
};

constexpr int32_t kRed = 255, kBlue = 16711680;

TEST_F(TextDrawingTest, CharactersOutsideTheRangeMoveThePenUnseen) {
  SetCurrentFont(*game_, AddBlockFont(5));
  DrawText(*game_, 2, 2, "ABA", -1, -1, nullptr, {{kRed, kRed, kRed, kRed}, false, 1});
  EXPECT_EQ(Pixel(2, 2), uint32_t(kRed));
  EXPECT_EQ(Pixel(7, 2), 0u);   // 'B' is not drawn ...
  EXPECT_EQ(Pixel(12, 2), uint32_t(kRed));  // ... but advances as 'A'
}

TEST_F(TextDrawingTest, AZeroWidthLineTakesTheLeftColours) {
  SetCurrentFont(*game_, AddBlockFont(0));
  DrawText(*game_, 2, 2, "A", -1, -1, nullptr, {{kRed, kBlue, kBlue, kBlue}, true, 1});
  // c1 across the top, c4 along the bottom (the rows between blend them).
  const uint32_t top = Pixel(3, 2), bottom = Pixel(3, 5);
  EXPECT_GT(top & 255, 192u) << std::hex << top;
  EXPECT_LT(top >> 16, 64u) << std::hex << top;
  EXPECT_GT(bottom >> 16, 192u) << std::hex << bottom;
  EXPECT_LT(bottom & 255, 64u) << std::hex << bottom;
}

TEST_F(TextDrawingTest, ADeletedFontFallsBackToTheDefaultFont) {
  const int32_t block = AddBlockFont(5);
  SetCurrentFont(*game_, block);
  EXPECT_EQ(&CurrentFont(*game_), game_->data.fonts.Get(block));
  game_->data.fonts.Remove(block);
  EXPECT_EQ(CurrentFont(*game_).font_name, "Arial");
  EXPECT_EQ(CurrentFont(*game_).size, 12);
}

// Glyphs are drawn as their inked part only; the pixels are those of whole boxes, also
// filtered between texels when scaled, turned or off the pixel grid.
TEST_F(TextDrawingTest, InkedPartsDrawWhatWholeBoxesDraw) {
  GraphicsState& g = *game_->graphics;
  const CFont& font = DefaultFont(g);
  const TextTransform turned{1.3, 0.9, 17};
  g.draw.colour = 0xFFFFFFFFu;
  auto draw = [&] {
    g.device.Clear(0xFF000000u);
    DrawTextLine(*game_, font, "Wg,", 3.5, 2.25, turned, PlainTextColours(g));
    DrawTextLine(*game_, font, "j'", 20, 8, TextTransform{}, PlainTextColours(g));
    return ReadBackBuffer(g, 0, 0, 32, 32);
  };
  std::optional<TBitmap32> parts = draw();
  g.text.ink.erase(font.texture);
  std::optional<TBitmap32> boxes = draw();
  ASSERT_TRUE(parts && boxes);
  EXPECT_TRUE(*parts == *boxes);
  int32_t lit = 0;
  for (uint32_t p : boxes->pixels) lit += (p & 0xFFFFFF) != 0;
  EXPECT_GT(lit, 40);
}

TEST_F(TextDrawingTest, LinesShareDrawCalls) {
  const int64_t before = game_->graphics->device.DrawCalls();
  for (int i = 0; i < 30; ++i)
    DrawText(*game_, i % 20, i % 30, "The quick brown fox jumps over the lazy dog", -1, -1, nullptr,
             PlainTextColours(*game_->graphics));
  Pixel(0, 0);  // reading flushes
  EXPECT_LE(game_->graphics->device.DrawCalls() - before, 8);  // one call a line would be 30
}

}  // namespace
}  // namespace qv
