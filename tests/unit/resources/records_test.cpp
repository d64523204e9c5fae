// Edge cases of single records: derived fields, framing details and defaults.
#include <gtest/gtest.h>

#include "full_game_data.h"
#include "resources/background.h"
#include "resources/extension_package.h"
#include "resources/extension_script_file.h"
#include "resources/game_settings.h"
#include "resources/image_record.h"
#include "resources/object.h"
#include "resources/path.h"
#include "resources/timeline.h"
#include "resources/resource_array.h"
#include "resources/room.h"
#include "resources/sprite.h"
#include "stream_builder.h"

namespace qv {
namespace {

using test::StreamBuilder;

// Only the box fields are set; every bit stays clear.
TMask BoxMask(int32_t w, int32_t h, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  TMask m(w, h);
  m.left = left;
  m.top = top;
  m.right = right;
  m.bottom = bottom;
  return m;
}

TEST(SpriteRecord, SeparateMasksGiveTheUnionOfTheirBoxes) {
  CSprite sprite;
  sprite.separate_masks = true;
  sprite.images = {TBitmap32(32, 32), TBitmap32(32, 32)};
  sprite.masks = {BoxMask(32, 32, 2, 3, 10, 12), BoxMask(32, 32, 0, 5, 8, 20)};
  CStream s;
  sprite.Write(s);
  s.SetPosition(0);
  CSprite read;
  // Reading computes the size and box again from the stored images and masks.
  ASSERT_TRUE(read.Read(s));
  EXPECT_EQ(read.width, 32);
  EXPECT_EQ(read.height, 32);
  // The union takes the smaller left and top and the larger right and bottom: min(2, 0) = 0,
  // min(3, 5) = 3, max(10, 8) = 10, max(12, 20) = 20.
  EXPECT_EQ(read.bbox_left, 0);
  EXPECT_EQ(read.bbox_top, 3);
  EXPECT_EQ(read.bbox_right, 10);
  EXPECT_EQ(read.bbox_bottom, 20);
}

TEST(SpriteRecord, SharedMaskGivesItsOwnBox) {
  CSprite sprite;
  sprite.images = {TBitmap32(8, 4), TBitmap32(8, 4)};
  sprite.masks = {BoxMask(8, 4, 1, 2, 6, 3)};
  // The derived fields are computed directly here, with no stream round trip.
  sprite.ComputeDerived();
  EXPECT_EQ(sprite.bbox_left, 1);
  EXPECT_EQ(sprite.bbox_top, 2);
  EXPECT_EQ(sprite.bbox_right, 6);
  EXPECT_EQ(sprite.bbox_bottom, 3);
}

TEST(SpriteRecord, WithoutImagesStoresNoMasksAndHasNoSize) {
  // version, origin, no images, separate masks: nothing follows.
  CStream s = StreamBuilder().Ints({800, 4, 5, 0, 1}).Done();
  CSprite sprite;
  ASSERT_TRUE(sprite.Read(s));
  EXPECT_EQ(s.Remaining(), 0u);
  EXPECT_EQ(sprite.width, 0);
  EXPECT_EQ(sprite.height, 0);
  EXPECT_EQ(sprite.bbox_left, 0);
  EXPECT_EQ(sprite.bbox_top, 0);
  EXPECT_EQ(sprite.bbox_right, 0);
  EXPECT_EQ(sprite.bbox_bottom, 0);
  CStream written;
  sprite.Write(written);
  // Writing gives the same five integers back, so no mask data is written for zero images.
  EXPECT_EQ(written.Bytes(), s.Bytes());
}

TEST(MaskRecord, TwoByOneMaskStoresEightBytesOfBits) {
  TMask mask = BoxMask(2, 1, 1, 0, 1, 0);
  mask.SetBit(1, 0, true);
  CStream s;
  mask.Write(s);
  // 7 header integers plus one integer per pixel, and 2 * 1 pixels give 8 bytes of bits.
  ASSERT_EQ(s.Size(), 7u * 4 + 2 * 4);
  // 28 = 7 * 4 skips the header; pixel (0, 0) is clear and pixel (1, 0) is set.
  s.SetPosition(28);
  EXPECT_EQ(s.ReadInteger(), 0);
  EXPECT_EQ(s.ReadInteger(), 1);
  // Stored order: left, right, bottom, top.
  CStream by_hand = StreamBuilder().Ints({800, 2, 1, 1, 1, 0, 0, 0, 5}).Done();
  TMask read;
  ASSERT_TRUE(read.Read(by_hand));
  EXPECT_TRUE(read == mask);  // a stored 5 is a set bit, kept as 1
}

TEST(ImageRecord, ZeroWidthHasNoPixelBlockAndBytesAreBgra) {
  // Version, width 0, height 5: the height is kept and no pixel block is read.
  CStream empty = StreamBuilder().Ints({800, 0, 5}).Done();
  TBitmap32 image;
  ASSERT_TRUE(ReadImageRecord(empty, image));
  EXPECT_EQ(empty.Remaining(), 0u);
  EXPECT_EQ(image.height, 5);
  EXPECT_TRUE(image.pixels.empty());

  CStream pixel_block(std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40, 0xAA});  // longer than needed
  CStream one = StreamBuilder().Ints({800, 1, 1}).Block(pixel_block).Done();
  ASSERT_TRUE(ReadImageRecord(one, image));
  // The bytes 10, 20, 30, 40 become one pixel packed as 0x40302010, and the extra 0xAA is ignored.
  EXPECT_EQ(image.pixels, std::vector<uint32_t>{0x40302010u});
}

TEST(ObjectRecord, EventListsGrowToTheHighestNumber) {
  // Last event type -1: no event lists at all.
  CStream none = StreamBuilder().Ints({430, -1, 0, 1, 0, 0, -1, -1, -1}).Done();
  CObject object;
  ASSERT_TRUE(object.Read(none, {}));
  for (int32_t type = 0; type < kEventTypeCount; ++type) EXPECT_EQ(object.EventCount(type), 0);

  // Type 4 with only collision 7: numbers 0..6 are there but empty.
  StreamBuilder b;
  // The last integer, 4, is the last event type stored.
  b.Ints({430, 0, 0, 1, 0, 0, -1, -1, 4});
  // Event types 0 to 3 each end at once with -1.
  b.Ints({-1, -1, -1, -1});
  // Type 4 holds event number 7, stored as event version 400 with one action.
  b.Ints({7, 400, 1}).With([](CStream& s) { CAction().Write(s); });
  b.Ints({-1});
  CStream collision = b.Done();
  ASSERT_TRUE(object.Read(collision, {}));
  // The list grows to the highest number plus one: 7 + 1 = 8.
  EXPECT_EQ(object.EventCount(kEventCollision), 8);
  for (int32_t n = 0; n < 7; ++n) EXPECT_EQ(object.Event(kEventCollision, n), nullptr);
  ASSERT_NE(object.Event(kEventCollision, 7), nullptr);
  EXPECT_EQ(object.Event(kEventCollision, 7)->actions.size(), 1u);
  // A type with no list and a negative number both give null instead of an error.
  EXPECT_EQ(object.Event(12, 0), nullptr);
  EXPECT_EQ(object.Event(kEventCollision, -1), nullptr);
}

TEST(ResourceArrayNames, UndefinedForEmptyAndInvalidSlots) {
  ResourceArray<CSprite> sprites;
  sprites.Add("spr_a", std::make_unique<CSprite>());
  sprites.Add("ignored", nullptr);
  // The null entry added second leaves slot 1 without a name, so lookups by index or name treat it
  // as missing.
  EXPECT_EQ(sprites.Name(0), "spr_a");
  EXPECT_EQ(sprites.Name(1), "<undefined>");
  EXPECT_EQ(sprites.Name(-1), "<undefined>");
  EXPECT_EQ(sprites.Name(sprites.Count()), "<undefined>");
  EXPECT_EQ(sprites.Get(-1), nullptr);
  EXPECT_EQ(sprites.Get(1), nullptr);
  EXPECT_FALSE(sprites.Exists(2));
  EXPECT_EQ(sprites.Find("ignored"), -1);
  // AddNew appends the new index to the base name, so "__newsprite" at index 2 becomes
  // "__newsprite2".
  EXPECT_EQ(sprites.AddNew("__newsprite", std::make_unique<CSprite>()), 2);
  EXPECT_EQ(sprites.Name(2), "__newsprite2");
  EXPECT_EQ(sprites.Find("__newsprite2"), 2);
}

std::vector<CExtensionFunction> FunctionsNamed(std::initializer_list<const char*> external_names) {
  std::vector<CExtensionFunction> functions;
  for (const char* name : external_names) {
    functions.emplace_back();
    functions.back().external_name = name;
    // "stale" shows whether splitting overwrote the code of every function, including those
    // without a section.
    functions.back().code = "stale";
  }
  return functions;
}

std::vector<uint8_t> Text(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TEST(ScriptFileSplit, SectionsByDefineLines) {
  struct Case {
    const char* text;
    std::vector<std::string> codes;  // for functions "a", "b", "c"
  };
  const Case cases[] = {
      {"#define a\r\nx = 1;\r\ny = 2;\r\n#define b\r\nreturn 3;\r\n", {"x = 1;\r\ny = 2;", "return 3;", ""}},
      // The last line has no carriage return after it and is lost.
      {"#define a\r\nx = 1;\r\nreturn x;", {"x = 1;", "", ""}},
      // Text before the first #define belongs to nothing; names are trimmed; line feeds alone do not end lines.
      {"junk\r\n#define   b  \r\n\r\nline\none\r\n", {"", "\r\nlineone", ""}},
      // A section without lines gives empty code; a later section of the same name wins.
      {"#define a\r\n#define c\r\nfirst\r\n#define c\r\nsecond\r\n", {"", "", "second"}},
      {"no defines\r\n", {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<CExtensionFunction> functions = FunctionsNamed({"a", "b", "c"});
    SplitScriptFile(Text(c.text), functions);
    for (size_t i = 0; i < functions.size(); ++i) EXPECT_EQ(functions[i].code, c.codes[i]);
  }
}

TEST(ScriptFileSplit, ComposedFileSplitsBackIntoTheSameCode) {
  std::vector<CExtensionFunction> functions = FunctionsNamed({"a", "b", "c"});
  // A trailing line end inside code survives the compose-and-split round trip.
  functions[0].code = "x = 1;\r\n\r\ny = 2;\r\n";
  functions[1].code = "";
  functions[2].code = "lone\nfeed";
  std::vector<CExtensionFunction> read = functions;
  SplitScriptFile(ComposeScriptFile(functions), read);
  EXPECT_EQ(read[0].code, functions[0].code);
  EXPECT_EQ(read[1].code, "");
  EXPECT_EQ(read[2].code, "lone\r\nfeed");  // normalised to the stored line end
}

TEST(ExtensionFunctionRecord, NamesAreTrimmedAndManyArgumentsBecomeReals) {
  StreamBuilder b;
  // Version 700, a name padded with spaces and a tab, a blank external name, then three integers
  // ending with an argument count of 5.
  b.Ints({700}).Str("  ext_five \t").Str("   ").Ints({12, 7, 5});
  // 17 stored argument types, every one of them 1.
  for (int i = 0; i < 17; ++i) b.Ints({1});
  b.Ints({9});  // result type outside 1..2
  CStream s = b.Done();
  CExtensionFunction f;
  ASSERT_TRUE(f.Read(s));
  EXPECT_EQ(f.name, "ext_five");
  EXPECT_EQ(f.external_name, "ext_five");
  EXPECT_EQ(f.argument_count, 5);
  for (int32_t type : f.argument_types) EXPECT_EQ(type, 2);
  // The external name falls back to the trimmed name, and with 5 arguments every type becomes 2
  // even though 1 was stored.
  EXPECT_EQ(f.result_type, 2);
}

TEST(ExtensionFunctionRecord, FourStringArgumentsStayStrings) {
  StreamBuilder b;
  // An argument count of 4 keeps the stored type 1, unlike the five-argument case above.
  b.Ints({700}).Str("f").Str("F_EXT").Ints({11, 0, 4});
  for (int i = 0; i < 17; ++i) b.Ints({1});
  // Result type 1 lies inside 1..2 and is kept.
  b.Ints({1});
  CStream s = b.Done();
  CExtensionFunction f;
  ASSERT_TRUE(f.Read(s));
  EXPECT_EQ(f.external_name, "F_EXT");
  EXPECT_EQ(f.argument_types[3], 1);
  EXPECT_EQ(f.result_type, 1);
}

CStream RoomBytes(int32_t width, int32_t height, int32_t layers, const std::function<void(StreamBuilder&)>& layer_records) {
  StreamBuilder b;
  // Version 541, an empty caption, the width and height, four more integers, another empty string,
  // and then the layer count.
  b.Ints({541}).Str("").Ints({width, height, 30, 0, 0, 1}).Str("").Ints({layers});
  layer_records(b);
  b.Ints({0, 0, 0, 0});  // views off, no views, instances, tiles
  return b.Done();
}

TEST(RoomRecord, WithoutStoredLayersKeepsEightDefaultLayers) {
  ResourceArray<CBackground> backgrounds;
  CStream s = RoomBytes(640, 480, 0, [](StreamBuilder&) {});
  CRoom room;
  ASSERT_TRUE(room.Read(s, backgrounds));
  // With no layers stored, all eight layers and every view keep their default values.
  for (const CBack& layer : room.backgrounds) EXPECT_TRUE(layer == CBack());
  for (const CView& view : room.views) EXPECT_TRUE(view == CView());
}

TEST(RoomRecord, StretchedLayerScalesToTheRoom) {
  ResourceArray<CBackground> backgrounds;
  auto picture = std::make_unique<CBackground>();
  picture->image = TBitmap32(320, 240);
  backgrounds.Add("bg", std::move(picture));
  // Layer 0 stretches background 0, layer 1 stretches the missing background -1.
  CStream s = RoomBytes(640, 480, 2, [](StreamBuilder& b) {
    // Each layer record is ten integers and the third is the background index; 640 / 320 = 2 and
    // 480 / 240 = 2.
    b.Ints({1, 0, 0, 0, 0, 1, 1, 0, 0, 1});
    // Background -1 does not exist, so the stretch leaves the scale at 1.
    b.Ints({1, 0, -1, 0, 0, 1, 1, 0, 0, 1});
  });
  CRoom room;
  ASSERT_TRUE(room.Read(s, backgrounds));
  EXPECT_EQ(room.backgrounds[0].horizontal_scale, 2.0);
  EXPECT_EQ(room.backgrounds[0].vertical_scale, 2.0);
  EXPECT_EQ(room.backgrounds[1].horizontal_scale, 1.0);
  EXPECT_EQ(room.backgrounds[1].vertical_scale, 1.0);
}

TEST(RoomRecord, TilesGetTheirFixedValues) {
  ResourceArray<CBackground> backgrounds;
  StreamBuilder b;
  // No layers, views off, no views and no instances; the next integer is the tile count.
  b.Ints({541}).Str("").Ints({640, 480, 30, 0, 0, 1}).Str("").Ints({0, 0, 0, 0});
  // One tile: x 4, y 8, background 0, left 1, top 2, width 16, height 32, depth -100 and id
  // 10000005.
  b.Ints({1, 4, 8, 0, 1, 2, 16, 32, -100, 10000005});
  CStream s = b.Done();
  CRoom room;
  ASSERT_TRUE(room.Read(s, backgrounds));
  ASSERT_EQ(room.tiles.size(), 1u);
  const RTile& tile = room.tiles[0];
  EXPECT_EQ(tile.x, 4);
  EXPECT_EQ(tile.depth, -100);
  EXPECT_EQ(tile.id, 10000005);
  EXPECT_EQ(tile.horizontal_scale, 1);
  EXPECT_EQ(tile.vertical_scale, 1);
  // Scales, blend colour 0xFFFFFF, alpha and visibility are not stored; reading sets these fixed
  // values.
  EXPECT_EQ(tile.blend_colour, 16777215);
  EXPECT_EQ(tile.alpha, 1);
  EXPECT_TRUE(tile.visible);
}

// Count checks compare with the smallest possible item; items of exactly that size
// ending the data must still be accepted.
TEST(CountChecks, SmallestItemsThatExactlyFillTheDataAreAccepted) {
  CAction smallest;
  // Execution type 0 is meant to give the smallest action record.
  smallest.execution_type = 0;
  CExtensionFile file;
  file.kind = kExtensionNotStored;
  file.file_name = "f";
  const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
      {"event of smallest actions",
       [&] {
         CEvent e;
         e.actions = {smallest, smallest};
         CStream s;
         e.Write(s);
         s.SetPosition(0);
         return CEvent().Read(s, {}) && s.Remaining() == 0;
       }},
      {"time line of empty moments",
       [] {
         // Version 500 and 2 moments, each a position followed by an event of version 400 with 0
         // actions.
         CStream s = StreamBuilder().Ints({500, 2, 0, 400, 0, 5, 400, 0}).Done();
         return CTimeLine().Read(s, {}) && s.Remaining() == 0;
       }},
      {"sprite of empty images and masks",
       [] {
         // Two images of 800, 0, 0, then separate masks 1 and two masks of seven integers each
         // with no bits.
         CStream s = StreamBuilder().Ints({800, 0, 0, 2, 800, 0, 0, 800, 0, 0, 1}).Ints({800, 0, 0, 0, 0, 0, 0}).Ints(
             {800, 0, 0, 0, 0, 0, 0}).Done();
         return CSprite().Read(s) && s.Remaining() == 0;
       }},
      {"path points",
       [] {
         // One point of three reals, closing the data exactly.
         CStream s = StreamBuilder().Ints({530, 0, 1, 4, 1}).Real(1).Real(2).Real(3).Done();
         return CPath().Read(s) && s.Remaining() == 0;
       }},
      {"room instances and tiles",
       [] {
         StreamBuilder b;
         b.Ints({541}).Str("").Ints({640, 480, 30, 0, 0, 1}).Str("").Ints({0, 0, 0});
         // Two instances of five integers, then one tile of nine integers after its count.
         b.Ints({2, 0, 0, 0, 100001, 0, 0, 0, 0, 100002, 0});
         b.Ints({1, 0, 0, 0, 0, 0, 0, 0, 0, 10000001});
         CStream s = b.Done();
         return CRoom().Read(s, ResourceArray<CBackground>()) && s.Remaining() == 0;
       }},
      {"extension file of smallest functions and constants",
       [&] {
         CExtensionFile f = file;
         f.functions.resize(2);
         f.constants.resize(2);
         CStream s;
         f.Write(s);
         s.SetPosition(0);
         CExtensionFile read;
         return read.Read(s) && s.Remaining() == 0;
       }},
  };
  for (const auto& [name, read] : cases) EXPECT_TRUE(read()) << name;
}

TEST(GameSettingsRecord, BooleansFollowTheStreamRuleAndUndecodablePicturesAreAbsent) {
  CStream block;
  // Field 1 holds 2, field 4 holds -1, and every other field is 0.
  for (int i = 0; i < 23; ++i) block.WriteInteger(i == 0 ? 2 : (i == 3 ? -1 : 0));  // fields 1..23
  block.WriteInteger(1);                                                             // progress bar
  // The picture-present flag is followed by compressed bytes that are not an image; reading still
  // succeeds but leaves the picture absent.
  block.WriteBoolean(true);
  block.WriteCompressed(CStream(std::vector<uint8_t>{'n', 'o', 't', 'b', 'm', 'p'}));
  block.WriteBoolean(false);
  block.WriteBoolean(false);
  for (int i = 0; i < 7; ++i) block.WriteInteger(0);  // fields 26..32
  // After version 800, the whole settings block is stored compressed.
  CStream s = StreamBuilder().Ints({800}).Compressed(block).Done();
  GameSettings settings;
  ASSERT_TRUE(ReadGameSettings(s, settings));
  EXPECT_TRUE(settings.full_screen);      // stored 2
  EXPECT_FALSE(settings.display_cursor);  // stored -1
  EXPECT_TRUE(settings.progress_bar);
  EXPECT_FALSE(settings.back_bar_picture.has_value());
  EXPECT_EQ(settings.translucency, 0);
}

}  // namespace
}  // namespace qv
