/*
 * Tests colour conversions. Script colours keep red in the low byte, while the device layout is
 * ARGB with red high. The tests also cover building colours from channels or from hue, saturation
 * and value on a 0 to 255 scale, and merging two colours by a weight.
 */
#include <gtest/gtest.h>

#include "graphics/colour.h"

namespace qv {
namespace {

TEST(Colour, DeviceColourPutsRedHighAndRoundsAlpha) {
  EXPECT_EQ(ToDeviceColour(255, 1.0), 0xFFFF0000u);
  // 16711680 is 0xFF0000, blue in script layout. 0.5 * 255 = 127.5 rounds to 128.
  EXPECT_EQ(ToDeviceColour(16711680, 0.5), 0x800000FFu);  // 127.5 rounds to even
  EXPECT_EQ(ToDeviceColour(0x00FF00, 2.0), 0xFF00FF00u);  // alpha clamped
  EXPECT_EQ(ToDeviceColour(0, -1.0) >> 24, 0u);
  // Red and blue swap ends and the alpha byte is dropped.
  EXPECT_EQ(FromDeviceColour(0x80123456u), 0x563412);
}

TEST(Colour, MakeColourIsNotClamped) {
  // 300 stays 300 and reaches into the green bits instead of being limited to 255.
  EXPECT_EQ(MakeColourRgb(300, 0, 0), 300);
  EXPECT_EQ(MakeColourRgb(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(MakeColourRgb(2.5, 0, 0), 2);  // ties to even
}

TEST(Colour, HsvRoundTripsThePrimaries) {
  struct Case {
    int32_t colour, hue, saturation, value;
  } cases[] = {
      {255, 0, 255, 255},             // red
      {0x00FF00, 85, 255, 255},       // green: 120 degrees
      {0xFF0000, 170, 255, 255},      // blue: 240 degrees
      {0x808080, 0, 0, 128},          // grey has no hue
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColourHue(c.colour), c.hue) << c.colour;
    EXPECT_EQ(ColourSaturation(c.colour), c.saturation) << c.colour;
    EXPECT_EQ(ColourValue(c.colour), c.value) << c.colour;
  }
  EXPECT_EQ(MakeColourHsv(0, 255, 255), 255);
  EXPECT_EQ(MakeColourHsv(85, 255, 255), 0x00FF00);
  EXPECT_EQ(MakeColourHsv(0, 0, 128), 0x808080);
  // 511 keeps only its low byte, 255, and with saturation and value 0 the result is black.
  EXPECT_EQ(MakeColourHsv(255 + 256, 0, 0), 0);  // low byte of every argument
}

TEST(Colour, MergeKeepsTheLowByteOfEachChannel) {
  EXPECT_EQ(MergeColour(255, 0x00FF00, 0.5), 0x008080);  // 127.5 rounds to 128 (even)
  // With weight 2 the red goes 0 + (255 - 0) * 2 = 510, and only the low byte, 254, is kept.
  EXPECT_EQ(MergeColour(0, 255, 2.0), 254);                // 510 & 255
  EXPECT_EQ(MergeColour(0x0000FF, 0x00FF00, 0.0), 0x0000FF);
}

}  // namespace
}  // namespace qv
