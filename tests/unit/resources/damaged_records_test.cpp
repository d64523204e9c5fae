// Records of a real game with fields overwritten by hostile values: every read ends in
// success, false or StreamError; never a crash, another exception or a huge allocation.
#include <gtest/gtest.h>

#include "full_game_data.h"
#include "resources/game_settings.h"
#include "stream_builder.h"

namespace qv {
namespace {

// One record under test: a name for failure messages, the bytes it writes, and a read function
// that builds a fresh record of the same type on every call.
struct Sample {
  std::string name;
  CStream bytes;
  std::function<bool(CStream&)> read;
};

template <class T>
Sample SampleOf(std::string name, const T& record) {
  CStream s;
  record.Write(s);
  // Each call reads into a new default T, so a half-read record from one round never carries into
  // the next.
  return {std::move(name), std::move(s), [](CStream& in) { return T().Read(in); }};
}

template <class T>
Sample HookedSampleOf(std::string name, const T& record) {
  CStream s;
  record.Write(s);
  // Object and time line records take action read hooks; default hooks are enough to exercise the
  // parsing.
  return {std::move(name), std::move(s), [](CStream& in) { return T().Read(in, ActionReadHooks{}); }};
}

std::vector<Sample> Samples(const GameData& g) {
  std::vector<Sample> samples = {
      SampleOf("shared-mask sprite", *g.sprites.Get(0)),
      SampleOf("separate-mask sprite", *g.sprites.Get(1)),
      SampleOf("background", *g.backgrounds.Get(0)),
      SampleOf("sound", *g.sounds.Get(0)),
      SampleOf("font", *g.fonts.Get(0)),
      SampleOf("path", *g.paths.Get(0)),
      SampleOf("trigger", *g.triggers.Get(0)),
      SampleOf("included file", *g.included_files[0]),
      SampleOf("extension package", g.extension_packages[0]),
      HookedSampleOf("time line", *g.timelines.Get(0)),
      HookedSampleOf("object", *g.objects.Get(0)),
  };
  CStream room;
  g.rooms.Get(0)->Write(room);
  // Room reads need a background array to work out stretch scales; with an empty one, every
  // stretched layer refers to a missing background.
  samples.push_back({"room", std::move(room), [](CStream& in) { return CRoom().Read(in, ResourceArray<CBackground>()); }});
  return samples;
}

const int32_t kHostileValues[] = {-1, -2, 0, 1, 8, 9, 12, 255, 256, 32768, 32769, 65536, 100001, 1000000000,
                                  INT32_MAX, INT32_MIN};

TEST(DamagedRecords, HostileFieldValuesNeverCrash) {
  const GameData g = test::MakeFullGameData();
  uint32_t random = 12345;
  // Fixed-seed linear congruential step, so every run damages the same places; the shift drops the
  // weaker low bits.
  auto next = [&random] { return (random = random * 1664525u + 1013904223u) >> 8; };
  for (Sample& sample : Samples(g)) {
    const std::vector<uint8_t> original = sample.bytes.Bytes();
    const size_t words = original.size() / 4;
    for (int round = 0; round < 400; ++round) {
      CStream damaged{std::vector<uint8_t>(original)};
      for (int changes = 1 + int(next() % 3); changes > 0; --changes) {
        // Offsets are multiples of 4 below words * 4, so each hostile value replaces one whole
        // aligned 32-bit word; with 10 words the offset is one of 0, 4, ..., 36.
        damaged.SetPosition(size_t(next() % words) * 4);
        damaged.WriteInteger(kHostileValues[next() % std::size(kHostileValues)]);
      }
      // In a quarter of the rounds the damaged stream is also cut to a length below the original.
      if (next() % 4 == 0) damaged.SetSize(size_t(next() % original.size()));
      // The writes moved the position, so it is reset to the record's first byte before reading.
      damaged.SetPosition(0);
      try {
        // The boolean result is ignored because both success and false are accepted outcomes.
        sample.read(damaged);
      } catch (const StreamError&) {
      } catch (const std::exception& e) {
        ADD_FAILURE() << sample.name << " round " << round << ": " << e.what();
      }
    }
  }
}

}  // namespace
}  // namespace qv
