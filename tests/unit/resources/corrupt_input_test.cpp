// Damaged or hostile data is refused (false or StreamError), never a crash, another
// exception or a giant allocation; a wrong version fails its record or section.
// Hand-made damage first, then versions, then random hostile values in real records.
#include <gtest/gtest.h>

#include "full_game_data.h"
#include "resources/cross_references.h"
#include "resources/game_settings.h"
#include "resources/image_record.h"
#include "resources/sections.h"
#include "stream_builder.h"

namespace qv {
namespace {

using test::Rejected;
using test::StreamBuilder;

using Reader = std::function<bool(CStream&)>;

template <class T>
Reader RecordReader() {
  return [](CStream& s) { return T().Read(s); };
}
template <class T>
Reader HookedReader() {
  return [](CStream& s) { return T().Read(s, ActionReadHooks{}); };
}
Reader RoomReader() {
  return [](CStream& s) { return CRoom().Read(s, ResourceArray<CBackground>()); };
}
Reader SectionReader(size_t index) {
  return [index](CStream& s) {
    GameData data = test::MakeFullGameData();
    ResourceReadContext context;
    // Each call builds a new full game and context, so the section reader sees the same
    // surrounding data that SectionOf wrote against; the index selects the entry in
    // ResourceSections().
    return ResourceSections()[index].read(s, data, context);
  };
}

// Stored sections, by position in the section table.
enum : size_t { kPackages = 0, kSounds = 3, kObjects = 10, kRooms = 11, kIncluded = 12, kLibrary = 14, kOrder = 15 };

// Writes one section from a full game after applying `change`, so a test can plant one bad value
// or link in otherwise well-formed section bytes and leave its detection to the reader.
CStream SectionOf(size_t index, const std::function<void(GameData&)>& change) {
  GameData data = test::MakeFullGameData();
  change(data);
  CStream s;
  ResourceSections()[index].write(s, data);
  // Rewinds so the reader starts at the section's first word, its version.
  s.SetPosition(0);
  return s;
}

// Appends `bytes` zero bytes so a huge count is followed by some real data: the reader must refuse
// the count itself rather than fail on its first read. For example, a sprite claiming 10^9 images
// gets 100 bytes, far less than one image each.
CStream Padding(CStream s, size_t bytes) {
  s.SetPosition(s.Size());
  for (size_t i = 0; i < bytes; ++i) s.WriteBytes("\0", 1);
  s.SetPosition(0);
  return s;
}

// An action record with the given argument count, kind count and value count.
CStream ActionBytes(int32_t arguments, int32_t kinds, int32_t values) {
  // The first word, 440, is the action record's version, since raising it to 441 makes an
  // enclosing event fail below; the argument count and kind count follow the two empty strings.
  StreamBuilder b;
  b.Ints({440, 1, 2, 0, 0, 0, 0, 2}).Str("").Str("").Ints({arguments, kinds});
  // A negative kind count writes no kind words, but the negative count itself still reaches the
  // reader.
  for (int32_t i = 0; i < std::max(kinds, 0); ++i) b.Ints({0});
  // The value count comes after -1 and 0, and each value is written below as the one-letter string
  // "v".
  b.Ints({-1, 0, values});
  for (int32_t i = 0; i < std::max(values, 0); ++i) b.Str("v");
  return b.Ints({0}).Done();
}

// An object record whose event list for `type` holds one empty event numbered `number`.
CStream ObjectWithEvent(int32_t type, int32_t number) {
  // 430 is the object version and the last word is the last event type the reader walks to.
  StreamBuilder b;
  b.Ints({430, -1, 0, 1, 0, 0, -1, -1, type});
  // One -1 per lower event type ends each of those lists empty, so only the list for `type` holds
  // an event.
  for (int32_t t = 0; t < type; ++t) b.Ints({-1});
  // The event number, an event record with version 400 and no actions, then -1 to close the list
  // for `type`.
  return b.Ints({number, 400, 0, -1}).Done();
}

// A sprite of one image w x h with a mask mw x mh and the given box.
CStream SpriteWithMask(int32_t w, int32_t h, int32_t mw, int32_t mh, int32_t right) {
  StreamBuilder b;
  // Sprite version 800 and one image; the image record follows, written by the same
  // WriteImageRecord the readers pair with.
  b.Ints({800, 0, 0, 1}).With([&](CStream& s) { WriteImageRecord(s, TBitmap32(w, h)); });
  // A zero word, then the mask record: version 800, its size mw x mh, and a four-word box whose
  // second word is `right`. With w = h = mw = mh = 2 and right = 2, the box reaches column 2 of a
  // mask whose columns are 0 and 1.
  b.Ints({0, 800, mw, mh, 0, right, 0, 0});
  // One word per mask cell, so the cell count always matches mw x mh and only the size or box is
  // wrong.
  for (int32_t i = 0; i < mw * mh; ++i) b.Ints({1});
  return b.Done();
}

// The font record is version 800, name "f", five settings words ending in the last character
// `last`, then 256 glyph entries of six words each, an image width and height 4, and a pixel block
// of `block_bytes` zero bytes.
CStream FontWithGlyph(int32_t x, int32_t w, int32_t image_width, int32_t block_bytes, int32_t last = 128) {
  StreamBuilder b;
  b.Ints({800}).Str("f").Ints({12, 0, 0, 32, last});
  // Only character 65 gets a glyph: x, width and height 4. With x = 10 and w = 10 on a 16-wide
  // image the glyph ends at 20, past the image's right edge.
  for (int c = 0; c < 256; ++c) b.Ints({c == 65 ? x : 0, 0, c == 65 ? w : 0, c == 65 ? 4 : 0, 0, 0});
  // A 16 x 4 image fits a 64-byte block at one byte per pixel, so a 10-byte block is too small for
  // it. With `last` = 300, the range runs past the 256-entry table.
  b.Ints({image_width, 4}).Block(CStream(std::vector<uint8_t>(size_t(block_bytes))));
  return b.Done();
}

// One damage case. `bytes` is a factory, so each case builds its stream only when the loop reaches
// it.
struct CorruptCase {
  const char* name;
  std::function<CStream()> bytes;
  Reader read;
};

// Each damaged stream must be refused: the read returns false or throws StreamError, as the file's
// opening comment puts it.
TEST(CorruptInput, EveryDamagedRecordIsRefused) {
  const std::vector<CorruptCase> cases = {
      {"sprite with a negative image count", [] { return StreamBuilder().Ints({800, 0, 0, -1}).Done(); },
       RecordReader<CSprite>()},
      {"sprite with 10^9 images and 100 bytes left",
       [] { return Padding(StreamBuilder().Ints({800, 0, 0, 1000000000}).Done(), 100); }, RecordReader<CSprite>()},
      {"image wider than the cap", [] { return StreamBuilder().Ints({710, 800, 40000, 1, 4, 0}).Done(); },
       RecordReader<CBackground>()},
      {"image whose pixel count overflows 32 bits", [] { return StreamBuilder().Ints({710, 800, 65536, 65536}).Done(); },
       RecordReader<CBackground>()},
      {"image larger than its pixel block",
       [] { return StreamBuilder().Ints({710, 800, 32768, 32768}).Block(CStream(std::vector<uint8_t>(16))).Done(); },
       RecordReader<CBackground>()},
      {"image with negative sides", [] { return StreamBuilder().Ints({710, 800, -2, -2}).Block(CStream()).Done(); },
       RecordReader<CBackground>()},
      {"mask box outside the mask", [] { return SpriteWithMask(2, 2, 2, 2, 2); }, RecordReader<CSprite>()},
      {"mask of another size than its image", [] { return SpriteWithMask(2, 2, 3, 2, 1); }, RecordReader<CSprite>()},
      {"mask bits beyond the data",
       [] { return Padding(StreamBuilder().Ints({800, 30000, 30000, 0, 0, 0, 0}).Done(), 100); },
       RecordReader<TMask>()},
      {"font glyph outside its image", [] { return FontWithGlyph(10, 10, 16, 64); }, RecordReader<CFont>()},
      {"font glyph with a negative width", [] { return FontWithGlyph(0, -3, 16, 64); }, RecordReader<CFont>()},
      {"font image larger than its block", [] { return FontWithGlyph(0, 4, 16, 10); }, RecordReader<CFont>()},
      {"font range beyond the glyph table", [] { return FontWithGlyph(0, 4, 16, 64, 300); }, RecordReader<CFont>()},
      {"path with more points than data", [] { return StreamBuilder().Ints({530, 0, 1, 4, 100000000}).Done(); },
       RecordReader<CPath>()},
      {"time line with a negative moment count", [] { return StreamBuilder().Ints({500, -1}).Done(); },
       HookedReader<CTimeLine>()},
      {"event with more actions than data", [] { return StreamBuilder().Ints({400, 50000000}).Done(); },
       HookedReader<CEvent>()},
      {"object with last event type 12", [] { return StreamBuilder().Ints({430, -1, 0, 1, 0, 0, -1, -1, 12}).Done(); },
       HookedReader<CObject>()},
      {"object event number -2", [] { return ObjectWithEvent(kEventCreate, -2); }, HookedReader<CObject>()},
      {"object key event 256", [] { return ObjectWithEvent(kEventKeyboard, 256); }, HookedReader<CObject>()},
      {"object collision number above the cap", [] { return ObjectWithEvent(kEventCollision, kMaxEventNumber + 1); },
       HookedReader<CObject>()},
      {"object with events that never end",
       [] { return StreamBuilder().Ints({430, -1, 0, 1, 0, 0, -1, -1, 0, 0, 400, 0, 0, 400, 0}).Done(); },
       HookedReader<CObject>()},
      {"action with 9 arguments", [] { return ActionBytes(9, 0, 0); }, HookedReader<CAction>()},
      {"action with 9 argument kinds", [] { return ActionBytes(0, 9, 0); }, HookedReader<CAction>()},
      {"action with 9 argument values", [] { return ActionBytes(0, 0, 9); }, HookedReader<CAction>()},
      {"action with a negative kind count", [] { return ActionBytes(0, -1, 0); }, HookedReader<CAction>()},
      {"room with 9 background layers",
       [] { return StreamBuilder().Ints({541}).Str("").Ints({640, 480, 30, 0, 0, 1}).Str("").Ints({9}).Done(); },
       RoomReader()},
      {"room with a negative view count",
       [] { return StreamBuilder().Ints({541}).Str("").Ints({640, 480, 30, 0, 0, 1}).Str("").Ints({0, 1, -1}).Done(); },
       RoomReader()},
      {"room with more instances than data",
       [] {
         // After the header come zero background layers, one zero word, zero views, then 999999999
         // instances with no instance data after them.
         return StreamBuilder().Ints({541}).Str("").Ints({640, 480, 30, 0, 0, 1}).Str("").Ints({0, 0, 0, 999999999}).Done();
       },
       RoomReader()},
      {"room with more tiles than data",
       [] {
         // The same layout with zero instances, followed by 99999999 tiles that the stream does
         // not hold.
         return StreamBuilder().Ints({541}).Str("").Ints({640, 480, 30, 0, 0, 1}).Str("").Ints({0, 0, 0, 0, 99999999}).Done();
       },
       RoomReader()},
      {"resource array with a negative count", [] { return StreamBuilder().Ints({800, -1}).Done(); },
       SectionReader(kSounds)},
      {"resource array with 10^9 slots", [] { return Padding(StreamBuilder().Ints({800, 1000000000}).Done(), 100); },
       SectionReader(kSounds)},
      {"slot whose block is not zlib data", [] { return StreamBuilder().Ints({800, 1, 8, 1, 2}).Done(); },
       SectionReader(kSounds)},
      {"constants count beyond the data", [] { return StreamBuilder().Ints({800, 2000000000}).Done(); },
       SectionReader(2)},
      {"included files with a negative count", [] { return StreamBuilder().Ints({800, -5}).Done(); },
       SectionReader(kIncluded)},
      {"library code count beyond the data", [] { return StreamBuilder().Ints({500, 300000000}).Done(); },
       SectionReader(kLibrary)},
      {"empty room order", [] { return StreamBuilder().Ints({700, 0}).Done(); }, SectionReader(kOrder)},
      {"room order with a negative count", [] { return StreamBuilder().Ints({700, -1}).Done(); }, SectionReader(kOrder)},
      {"room order naming a room beyond the count", [] { return StreamBuilder().Ints({700, 1, 3}).Done(); },
       SectionReader(kOrder)},
      {"room order naming an empty room slot", [] { return StreamBuilder().Ints({700, 2, 0, 1}).Done(); },
       SectionReader(kOrder)},
      {"room order naming room -1", [] { return StreamBuilder().Ints({700, 1, -1}).Done(); }, SectionReader(kOrder)},
      {"room instance of an object beyond the count",
       [] { return SectionOf(kRooms, [](GameData& g) { g.rooms.Get(0)->instances[0].object = 2; }); },
       SectionReader(kRooms)},
      {"room instance of object -1",
       [] { return SectionOf(kRooms, [](GameData& g) { g.rooms.Get(0)->instances[1].object = -1; }); },
       SectionReader(kRooms)},
      {"objects whose parents form a cycle",
       [] { return SectionOf(kObjects, [](GameData& g) { g.objects.Get(1)->parent = 0; }); },
       SectionReader(kObjects)},
      {"object that is its own parent",
       [] { return SectionOf(kObjects, [](GameData& g) { g.objects.Get(1)->parent = 1; }); },
       SectionReader(kObjects)},
  };
  for (const CorruptCase& c : cases) {
    CStream s = c.bytes();
    // Rejected judges the read's outcome; the case name is printed on failure, so one bad case
    // does not hide the others.
    EXPECT_TRUE(Rejected([&] { return c.read(s); })) << c.name;
  }
}

// What the extension package cases change in the stored package.
struct PackageCase {
  const char* name;
  std::function<void(CExtensionPackage&)> change;
};

// Each unsafe folder or file name or out-of-range function id must fail the whole packages section
// and raise exactly one message.
TEST(CorruptInput, UnsafeOrInvalidPackagesFailTheSectionWithTheirMessage) {
  const PackageCase cases[] = {
      {"folder going up", [](CExtensionPackage& p) { p.folder_name = "..\\outside"; }},
      {"folder going up in the middle", [](CExtensionPackage& p) { p.folder_name = "a/../../b"; }},
      {"absolute folder", [](CExtensionPackage& p) { p.folder_name = "/tmp/x"; }},
      {"absolute folder with backslash", [](CExtensionPackage& p) { p.folder_name = "\\x"; }},
      {"folder on a drive", [](CExtensionPackage& p) { p.folder_name = "C:\\x"; }},
      {"file name with a slash", [](CExtensionPackage& p) { p.files[0].file_name = "sub/lib.dll"; }},
      {"file name with a backslash", [](CExtensionPackage& p) { p.files[2].file_name = "..\\readme.txt"; }},
      {"file name ..", [](CExtensionPackage& p) { p.files[0].file_name = ".."; }},
      {"empty file name", [](CExtensionPackage& p) { p.files[2].file_name = ""; }},
      {"negative function id", [](CExtensionPackage& p) { p.files[0].functions[0].id = -1; }},
      {"huge function id", [](CExtensionPackage& p) { p.files[1].functions[0].id = kMaxExtensionFunctionId + 1; }},
  };
  for (const PackageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the first stored package is changed, so the other packages in the section stay valid.
    CStream s = SectionOf(kPackages, [&c](GameData& g) { c.change(g.extension_packages[0]); });
    // Reads into an empty GameData, unlike SectionReader, which starts from the full game.
    GameData data;
    std::vector<std::string> messages;
    ResourceReadContext context;
    // Collects every message the reader shows, so the check below also catches a second or
    // different message.
    context.show_message = [&messages](const std::string& m) { messages.push_back(m); };
    EXPECT_TRUE(Rejected([&] { return ReadExtensionPackagesSection(s, data, context); }));
    // The same single message is expected for every kind of damage, whether a path escape or a bad
    // id.
    EXPECT_EQ(messages, std::vector<std::string>{"Error in loading extension packages."});
  }
}

TEST(CorruptInput, WrongSectionVersionsFail) {
  // Walks every section in the table, including those without a named constant.
  for (size_t i = 0; i < ResourceSections().size(); ++i) {
    SCOPED_TRACE("section " + std::to_string(i));
    CStream s = SectionOf(i, [](GameData&) {});
    // The section's first word is its version; it is raised by one and written back in place.
    const int32_t version = s.ReadInteger();
    s.SetPosition(0);
    s.WriteInteger(version + 1);
    s.SetPosition(0);
    // A fresh full game each time, so a section reader has the surrounding data that existed when
    // the section was written.
    GameData data = test::MakeFullGameData();
    ResourceReadContext context;
    EXPECT_FALSE(ResourceSections()[i].read(s, data, context));
  }
}

// Every record kind, written from the full game and read back by its reader.
struct RecordSample {
  const char* name;
  std::function<void(CStream&)> write;
  Reader read;
};

// Captures the record by value, so its writer stays usable after RecordSamples returns. The
// lambdas below capture `g` by reference, so the returned samples must not outlive `g`.
template <class T>
RecordSample Sample(const char* name, T record) {
  return {name, [record](CStream& s) { record.Write(s); }, RecordReader<T>()};
}

std::vector<RecordSample> RecordSamples(const GameData& g) {
  return {
      Sample("shared-mask sprite", *g.sprites.Get(0)),
      Sample("separate-mask sprite", *g.sprites.Get(1)),
      Sample("background", *g.backgrounds.Get(0)),
      Sample("sound", *g.sounds.Get(0)),
      Sample("font", *g.fonts.Get(0)),
      Sample("path", *g.paths.Get(0)),
      Sample("script", *g.scripts.Get(0)),
      Sample("trigger", *g.triggers.Get(0)),
      Sample("included file", *g.included_files[0]),
      Sample("game information", g.game_information),
      Sample("mask", g.sprites.Get(0)->masks[0]),
      Sample("extension package", g.extension_packages[0]),
      Sample("extension file", g.extension_packages[0].files[0]),
      Sample("extension function", g.extension_packages[0].files[0].functions[0]),
      Sample("extension constant", g.extension_packages[0].files[0].constants[0]),
      {"image", [](CStream& s) { WriteImageRecord(s, TBitmap32(1, 1)); },
       [](CStream& s) {
         TBitmap32 image;
         return ReadImageRecord(s, image);
       }},
      {"room", [&g](CStream& s) { g.rooms.Get(0)->Write(s); }, RoomReader()},
      {"object", [&g](CStream& s) { g.objects.Get(0)->Write(s); }, HookedReader<CObject>()},
      {"time line", [&g](CStream& s) { g.timelines.Get(0)->Write(s); }, HookedReader<CTimeLine>()},
      {"event", [&g](CStream& s) { g.objects.Get(0)->events[0].at(0).Write(s); }, HookedReader<CEvent>()},
      {"action", [&g](CStream& s) { g.objects.Get(0)->events[0].at(0).actions[0].Write(s); }, HookedReader<CAction>()},
      {"settings", [&g](CStream& s) { WriteGameSettings(s, g.settings); },
       [](CStream& s) {
         GameSettings settings;
         return ReadGameSettings(s, settings);
       }},
  };
}

// Every record kind must refuse a version one above the one it writes.
TEST(CorruptInput, WrongRecordVersionsFail) {
  const GameData g = test::MakeFullGameData();
  for (const RecordSample& c : RecordSamples(g)) {
    SCOPED_TRACE(c.name);
    CStream good;
    c.write(good);
    good.SetPosition(0);
    // First proves the intact sample reads back. ASSERT ends the test otherwise, so a failure
    // below can only come from the changed version.
    ASSERT_TRUE(c.read(good));
    CStream bad;
    c.write(bad);
    bad.SetPosition(0);
    // The record's first word is its version; only that word changes, and the rest of the bytes
    // stay as written.
    const int32_t version = bad.ReadInteger();
    bad.SetPosition(0);
    bad.WriteInteger(version + 1);
    bad.SetPosition(0);
    EXPECT_FALSE(c.read(bad));
  }
}

// A valid outer record must still fail when a record nested inside it carries a wrong version.
TEST(CorruptInput, WrongVersionsOfNestedRecordsFail) {
  const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
      {"image inside a background",
       [] {
         // Background version 710 is accepted, but the image inside it has version 801 instead of
         // 800.
         CStream s = StreamBuilder().Ints({710, 801, 0, 0}).Done();
         return CBackground().Read(s);
       }},
      {"mask inside a sprite",
       [] {
         CStream s = SpriteWithMask(1, 1, 1, 1, 0);
         // Skips the sprite header, the 1 x 1 image record with its pixel block, and the zero word
         // after it, landing on the mask's version 800.
         s.SetPosition(4 * 4 + 12 + 4 + 4 + 4);  // header, image record, pixel block, flag
         s.WriteInteger(801);
         s.SetPosition(0);
         return CSprite().Read(s);
       }},
      {"event inside an object",
       [] {
         CStream s = ObjectWithEvent(kEventCreate, 0);
         // Overwrites word 10 with 401, so the nested event carries a version one above 400.
         s.SetPosition(10 * 4);
         s.WriteInteger(401);
         s.SetPosition(0);
         return CObject().Read(s, {});
       }},
      {"action inside an event",
       [] {
         const CStream action = ActionBytes(0, 0, 0);
         CStream s = StreamBuilder().Ints({400, 1}).With([&](CStream& out) { out.WriteBytes(action.Data(), action.Size()); }).Done();
         // Word 2 follows the event's version 400 and its action count 1; it is the action's
         // version 440, which becomes 441.
         s.SetPosition(8);
         s.WriteInteger(441);
         s.SetPosition(0);
         return CEvent().Read(s, {});
       }},
  };
  for (const auto& [name, read] : cases) EXPECT_TRUE(Rejected(read)) << name;
}

// Boundary and extreme values for counts, sides and numbers. Several match limits seen above: 9
// arguments, last event type 12 and key event 256 are refused, while INT32_MIN and INT32_MAX test
// sign handling and overflow.
const int32_t kHostileValues[] = {-1, -2, 0, 1, 8, 9, 12, 255, 256, 32768, 32769, 65536, 100001, 1000000000,
                                  INT32_MAX, INT32_MIN};

// A few words of each record overwritten with hostile values, sometimes cut short: the
// read ends in success, false or StreamError.
TEST(CorruptInput, HostileFieldValuesNeverCrash) {
  const GameData g = test::MakeFullGameData();
  // A fixed seed makes every run damage the same words, so a failure can be repeated.
  uint32_t random = 12345;
  // A linear congruential step on 32 bits; shifting out the low 8 bits drops the bits that cycle
  // with the shortest periods.
  auto next = [&random] { return (random = random * 1664525u + 1013904223u) >> 8; };
  for (const RecordSample& sample : RecordSamples(g)) {
    CStream written;
    sample.write(written);
    const std::vector<uint8_t> original = written.Bytes();
    // Only whole 4-byte words are chosen, so trailing bytes past the last full word are never
    // overwritten.
    const size_t words = original.size() / 4;
    ASSERT_GT(words, 0u) << sample.name;
    for (int round = 0; round < 400; ++round) {
      // Each round starts from an undamaged copy, so damage does not pile up across rounds.
      CStream damaged{std::vector<uint8_t>(original)};
      // Overwrites one to three words per round.
      for (int changes = 1 + int(next() % 3); changes > 0; --changes) {
        // Positions fall on 4-byte boundaries of the written bytes; after a string, a boundary can
        // split a field.
        damaged.SetPosition(size_t(next() % words) * 4);
        damaged.WriteInteger(kHostileValues[next() % std::size(kHostileValues)]);
      }
      // One round in four also truncates to a length from 0 to size-1, so the cut stream is always
      // shorter than the original.
      if (next() % 4 == 0) damaged.SetSize(size_t(next() % original.size()));
      damaged.SetPosition(0);
      try {
        // The result is ignored, since true, false and StreamError are all accepted; only another
        // std::exception fails, and a crash stops the whole run.
        sample.read(damaged);
      } catch (const StreamError&) {
      } catch (const std::exception& e) {
        ADD_FAILURE() << sample.name << " round " << round << ": " << e.what();
      }
    }
  }
}

// ValidateCrossReferences accepts the full game, then each broken link is made alone and undone
// before the next.
TEST(CrossReferences, FullGameIsConsistentAndBrokenLinksAreFound) {
  GameData g = test::MakeFullGameData();
  EXPECT_TRUE(ValidateCrossReferences(g));
  // Slot 1 of the room array is empty in the full game, so naming it in the room order must fail.
  g.room_order.push_back(1);  // the empty slot
  EXPECT_FALSE(ValidateCrossReferences(g));
  g.room_order.pop_back();
  // Object 5 is beyond the full game's object count.
  g.rooms.Get(0)->instances[0].object = 5;
  EXPECT_FALSE(ValidateCrossReferences(g));
  g.rooms.Get(0)->instances[0].object = 1;
  // This parent link is expected to close a cycle among the full game's objects.
  g.objects.Get(1)->parent = 0;
  EXPECT_FALSE(ValidateCrossReferences(g));
  g.objects.Get(1)->parent = 99;  // a parent that does not exist ends the chain
  EXPECT_TRUE(ValidateCrossReferences(g));
}

}  // namespace
}  // namespace qv
