/*
 * Tests CStream's typed reads and writes, hex text, enciphered blocks and BMP encoding. Each test
 * writes values, rewinds with SetPosition(0) and reads them back. A written integer is four
 * little-endian bytes, and a string or block is a length integer followed by its bytes. Reads that
 * would run past the end are expected to throw StreamError.
 */
#include <gtest/gtest.h>

#include "base/bmp.h"
#include "base/cstream.h"
#include "base/encipher.h"

using namespace qv;

namespace {

// Rewinding after the writes lets the returned stream be read from its first value.
CStream FromInts(std::initializer_list<int32_t> ints) {
  CStream s;
  for (int32_t v : ints) s.WriteInteger(v);
  s.SetPosition(0);
  return s;
}

}  // namespace

// A boolean takes up one integer and only values above zero read as true, so -1 and INT32_MIN read
// false.
TEST(Stream, BooleanIsTrueOnlyForPositiveIntegers) {
  CStream s = FromInts({-1, 0, 1, 2, INT32_MIN});
  EXPECT_FALSE(s.ReadBoolean());
  EXPECT_FALSE(s.ReadBoolean());
  EXPECT_TRUE(s.ReadBoolean());
  EXPECT_TRUE(s.ReadBoolean());
  EXPECT_FALSE(s.ReadBoolean());
}

// Only the length integer is consumed, so the 0x41414141 after it is still unread at position 4.
TEST(Stream, NonPositiveStringLengthReadsEmptyAndConsumesFourBytes) {
  for (int32_t len : {0, -5}) {
    CStream s = FromInts({len, 0x41414141});
    EXPECT_EQ(s.ReadString(), "");
    EXPECT_EQ(s.Position(), 4u);
  }
}

TEST(Stream, TypedValuesRoundTripLittleEndian) {
  CStream s;
  s.WriteInteger(-2);
  s.WriteReal(0.1);
  s.WriteString(std::string("a\0b", 3));
  s.WriteBoolean(true);
  // -2 is 0xFFFFFFFE, so the low byte comes first: 0xFE at offset 0 and 0xFF at offset 3.
  EXPECT_EQ(s.Data()[0], 0xFE);
  EXPECT_EQ(s.Data()[3], 0xFF);
  s.SetPosition(0);
  EXPECT_EQ(s.ReadInteger(), -2);
  // Exact equality is expected, so a real must round-trip without losing bits.
  EXPECT_EQ(s.ReadReal(), 0.1);
  // The length prefix lets the embedded NUL survive.
  EXPECT_EQ(s.ReadString(), std::string("a\0b", 3));
  EXPECT_TRUE(s.ReadBoolean());
  // After the boolean the stream is at its end, so another integer cannot be read.
  EXPECT_THROW(s.ReadInteger(), StreamError);
}

TEST(Stream, ReadsPastTheEndThrowInsteadOfOverreading) {
  CStream s = FromInts({100});  // a string claiming 100 bytes with none behind it
  EXPECT_THROW(s.ReadString(), StreamError);
  CStream b = FromInts({-1});
  EXPECT_THROW(b.ReadBlock(), StreamError);
  // The length of 8 covers both following integers, so the bytes are present but cannot be
  // inflated.
  CStream c = FromInts({8, 1, 2});  // 8 bytes that are not zlib data
  EXPECT_THROW(c.ReadCompressed(), StreamError);
}

TEST(Stream, EmptyBlockConsumesOnlyItsLength) {
  CStream s = FromInts({0, 7});
  EXPECT_EQ(s.ReadBlock().Size(), 0u);
  EXPECT_EQ(s.ReadInteger(), 7);
}

TEST(Stream, CompressedBlockRoundTrips) {
  CStream inner;
  for (int i = 0; i < 1000; ++i) inner.WriteInteger(i);
  CStream s;
  s.WriteCompressed(inner);
  s.WriteInteger(42);
  s.SetPosition(0);
  CStream out = s.ReadCompressed();
  // The inflated stream starts at position 0. The outer stream is left just after the compressed
  // block, where 42 follows.
  EXPECT_EQ(out.Bytes(), inner.Bytes());
  EXPECT_EQ(out.Position(), 0u);
  EXPECT_EQ(s.ReadInteger(), 42);
}

TEST(Stream, HexTextForm) {
  CStream s(std::vector<uint8_t>{0x0A, 0xFF, 0x00});
  EXPECT_EQ(StreamToHex(s), "0AFF00");
  // An odd trailing digit is dropped, so five digits give two bytes. The old contents are replaced
  // and the position is reset to 0.
  HexToStream("0AFF0", s);
  EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0x0A, 0xFF}));
  EXPECT_EQ(s.Position(), 0u);
  EXPECT_THROW(HexToStream("0G", s), StreamError);
}

// The lengths straddle 0, 1, 2 and 256. Reading must consume exactly the enciphered block, so the
// 99 written after it still reads back.
TEST(Encipher, WrittenBlockDeciphersToThePayload) {
  for (size_t len : {size_t(0), size_t(1), size_t(2), size_t(255), size_t(256), size_t(5000)}) {
    for (uint32_t seed : {0u, 1u, 987654321u}) {
      std::vector<uint8_t> bytes(len);
      for (size_t i = 0; i < len; ++i) bytes[i] = uint8_t(i * 31 + seed);
      CStream stored;
      WriteEnciphered(stored, CStream(bytes), MakeEncipherOptions(seed));
      stored.WriteInteger(99);
      stored.SetPosition(0);
      CStream out = ReadEnciphered(stored);
      EXPECT_EQ(out.Bytes(), bytes) << "len " << len << " seed " << seed;
      EXPECT_EQ(stored.ReadInteger(), 99);
    }
  }
}

TEST(Encipher, ZeroFillersPutTheTableRightAfterTheCounts) {
  EncipherOptions o = MakeEncipherOptions(5);
  o.filler_a = o.filler_b = 0;
  CStream stored;
  WriteEnciphered(stored, CStream(std::vector<uint8_t>{7}), o);
  // With both fillers at zero the layout is two four-byte integers, the 256-byte table, a
  // four-byte length and the payload, so the table begins at offset 8.
  EXPECT_EQ(stored.Size(), 4u + 4u + 256u + 4u + 1u);
  EXPECT_EQ(stored.Data()[8], o.table[0]);
  EXPECT_EQ(stored.Data()[8 + 256 + 4], 7);  // one byte: stored as is
}

// Bytes before offset 5 and every zero byte stay as they were. Deciphering with the same seed and
// range restores the rest. The seeds include negatives and both int32 extremes.
TEST(Encipher, RangeSubstitutionInvertsAndKeepsZeroAndSkippedBytes) {
  for (int32_t seed : {0, 1, 12345, INT32_MAX, -7, INT32_MIN}) {
    std::vector<uint8_t> bytes(600);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i);
    CStream s(bytes);
    EncipherRange(s, seed, 5, 0);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(s.Data()[i], bytes[i]);
    for (size_t i = 5; i < bytes.size(); ++i) {
      if (bytes[i] == 0) { EXPECT_EQ(s.Data()[i], 0); }
    }
    DecipherRange(s, seed, 5, 0);
    EXPECT_EQ(s.Bytes(), bytes) << seed;
  }
}

TEST(Bmp, EncodedImageDecodesToTheSamePixels) {
  TBitmap32 img(3, 2);
  // Setting the top bit keeps alpha nonzero, so the pixels must come back unchanged. The
  // multiplier varies every channel.
  for (size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = 0x80000000u | uint32_t(i * 0x010203);
  std::vector<uint8_t> file = EncodeBmp(img);
  auto back = DecodeBmp(file.data(), file.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, img);
}

TEST(Bmp, AllZeroAlphaBecomesOpaque) {
  TBitmap32 img(2, 2);
  img.pixels = {0x00112233, 0x00445566, 0, 0x00FFFFFF};
  std::vector<uint8_t> file = EncodeBmp(img);
  auto back = DecodeBmp(file.data(), file.size());
  ASSERT_TRUE(back);
  // When every input pixel has zero alpha, every decoded pixel has alpha 0xFF.
  for (uint32_t p : back->pixels) EXPECT_EQ(p >> 24, 0xFFu);
}

TEST(Bmp, TruncatedOrLyingHeadersAreNoImage) {
  TBitmap32 img(4, 4);
  std::vector<uint8_t> file = EncodeBmp(img);
  // Prefixes are cut every seven bytes, from empty up to one byte short of the whole file.
  for (size_t cut = 0; cut < file.size(); cut += 7) EXPECT_FALSE(DecodeBmp(file.data(), cut)) << cut;
  std::vector<uint8_t> huge = file;
  // Offsets 18 to 21 hold the width, little-endian. A width the data cannot back must yield no
  // image.
  huge[18] = 0xFF, huge[19] = 0xFF, huge[20] = 0xFF, huge[21] = 0x7F;  // width 2^31-1
  EXPECT_FALSE(DecodeBmp(huge.data(), huge.size()));
}

TEST(Bmp, ReadBitmapSwallowsUndecodableContent) {
  CStream s;
  s.WriteBoolean(true);
  s.WriteCompressed(CStream(std::vector<uint8_t>{'B', 'M', 1, 2}));
  s.WriteBoolean(false);
  s.WriteInteger(5);
  s.SetPosition(0);
  // Neither bad content after a true flag nor a false flag yields a bitmap. Both reads still
  // consume their data, so the 5 after them reads correctly.
  EXPECT_FALSE(s.ReadBitmap());
  EXPECT_FALSE(s.ReadBitmap());
  EXPECT_EQ(s.ReadInteger(), 5);
}
