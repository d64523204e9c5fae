// Drawing systems through a canvas that records, and the built-in shape pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "particles/particle_drawing.h"
#include "particles/particle_shapes.h"
#include "particles/particle_state.h"

namespace qv {
namespace {

class RecordingCanvas final : public ParticleCanvas {
 public:
  // Returns the previous setting; the trailing i in each log and interpolation being false after
  // drawing show that DrawSystem puts it back.
  bool SetInterpolation(bool on) override {
    log += on ? "I" : "i";
    const bool was = interpolation;
    interpolation = on;
    return was;
  }
  void SetAdditive(bool on) override { log += on ? "A" : "N"; }
  int32_t SpriteImages(int32_t sprite) override { return sprite == 3 ? 4 : sprite == 5 ? 0 : -1; }
  void DrawSprite(int32_t sprite, int64_t subimage, const ParticleLook& look) override {
    log += "s" + std::to_string(subimage);
    last = look;
  }
  bool MakeShapes(const std::vector<TBitmap32>&) override { return true; }
  void DrawShape(int32_t shape, const ParticleLook& look) override {
    log += "d" + std::to_string(shape);
    last = look;
  }

  std::string log;
  bool interpolation = false;
  ParticleLook last;
};

Particle At(int32_t type, int32_t age, int32_t life) {
  Particle p;
  p.type = type;
  p.age = age;
  p.life = life;
  return p;
}

TEST(ParticleDrawingTest, OrderSkipsAndBlendSwitches) {
  std::vector<ParticleType> types(3);
  for (ParticleType& t : types) t.exists = true;
  types[0].shape = 4;
  types[1].shape = 9;
  types[1].additive = true;
  types[2].shape = 20;  // no such shape: nothing drawn, no switch
  ParticleSystem s;
  // The last particle has life 0 and draws nothing, even though its type has a shape.
  s.particles = {At(0, 0, 5), At(1, 0, 5), At(1, 0, 5), At(2, 0, 5), At(0, 0, 0)};
  RecordingCanvas canvas;
  DrawSystem(types, s, canvas);
  // Interpolation on and back; additive once for two additive particles, normal after.
  EXPECT_EQ(canvas.log, "Id4Ad9d9Ni");
  EXPECT_FALSE(canvas.interpolation);

  canvas.log.clear();
  // With old_to_new false the particles are drawn last to first, so the additive type comes first
  // and N comes before shape 4; no trailing N follows because blending is already normal.
  s.old_to_new = false;
  s.particles = {At(0, 0, 5), At(1, 0, 5)};
  DrawSystem(types, s, canvas);
  EXPECT_EQ(canvas.log, "IAd9Nd4i");
}

TEST(ParticleDrawingTest, SubimagesAnglesAndScales) {
  std::vector<ParticleType> types(1);
  ParticleType& t = types[0];
  t.exists = true;
  t.sprite = 3;
  t.xscale = 2;
  t.yscale = 3;
  t.angle_relative = true;
  ParticleSystem s;
  s.x = 100;
  Particle p = At(0, 6, 8);
  p.subimage_offset = 1;
  p.size = 0.5;
  p.angle = 10;
  p.direction = 90;
  p.x = 5;
  s.particles = {p};
  struct Case {
    bool animate, stretch;
    const char* log;
  } cases[] = {{false, false, "Is1i"}, {true, false, "Is7i"}, {true, true, "Is4i"}};
  for (const Case& k : cases) {
    t.animate = k.animate;
    t.stretch = k.stretch;
    RecordingCanvas canvas;
    DrawSystem(types, s, canvas);
    EXPECT_EQ(canvas.log, k.log);
    // The system's x of 100 plus the particle's 5. The scales are the type's 2 and 3 times size
    // 0.5, and angle_relative adds direction 90 to angle 10.
    EXPECT_EQ(canvas.last.x, 105);
    EXPECT_EQ(canvas.last.xscale, 1);
    EXPECT_EQ(canvas.last.yscale, 1.5);
    EXPECT_EQ(canvas.last.angle, 100);
  }
  t.sprite = 5;  // a sprite without images draws nothing
  RecordingCanvas canvas;
  DrawSystem(types, s, canvas);
  EXPECT_EQ(canvas.log, "Ii");
}

// The room drawing asks for depths from the highest down and draws what is within 0.01.
TEST(ParticleDrawingTest, SystemsAreFoundByDepthAndDrawnWithinAHundredth) {
  ParticleState ps;
  auto canvas = std::make_unique<RecordingCanvas>();
  RecordingCanvas& log = *canvas;
  ps.canvas = std::move(canvas);
  ps.types.resize(1);
  ps.types[0].exists = true;
  for (double depth : {5.0, 5.005, -3.0, 7.0}) {
    ParticleSystem& s = ps.systems[size_t(CreateSystem(ps))];
    s.depth = depth;
    s.particles = {At(0, 0, 5)};
  }
  // The depth 7 system is not drawn automatically, so both the depth search and the drawing pass
  // over it.
  ps.systems[3].automatic_draw = false;
  // Each call gives the highest depth strictly below its argument, and -1000000000 once none is
  // left.
  EXPECT_EQ(NextSystemDepth(ps, INFINITY), 5.005);
  EXPECT_EQ(NextSystemDepth(ps, 5.005), 5.0);
  EXPECT_EQ(NextSystemDepth(ps, 5.0), -3.0);
  EXPECT_EQ(NextSystemDepth(ps, -3.0), -1000000000);
  // Draws the systems at 5.005 and at 5.0, which is within 0.01, each with its own interpolation
  // on and off.
  DrawSystemsAtDepth(ps, 5.005);
  EXPECT_EQ(log.log, "Id0iId0i");
  log.log.clear();
  DrawSystemsAtDepth(ps, 7.0);
  EXPECT_EQ(log.log, "");
}

TEST(ParticleShapesTest, FourteenWhitePicturesCentredAndRepeatable) {
  const std::vector<TBitmap32> first = MakeShapePictures(), second = MakeShapePictures();
  ASSERT_EQ(first.size(), 14u);
  EXPECT_EQ(first, second);
  for (size_t i = 0; i < first.size(); ++i) {
    const TBitmap32& image = first[i];
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    // The top byte of a pixel is alpha and the low 24 bits are colour.
    uint32_t corner = image.At(0, 0) >> 24, opaque = 0;
    int64_t weight_x = 0, weight = 0;
    for (int32_t y = 0; y < 64; ++y)
      for (int32_t x = 0; x < 64; ++x) {
        const uint32_t p = image.At(x, y);
        // Every pixel is white, so only alpha carries the picture.
        ASSERT_EQ(p & 0xFFFFFFu, 0xFFFFFFu) << i;
        opaque = std::max(opaque, p >> 24);
        // weight_x / weight is the alpha-weighted mean column, expected near the middle column 32.
        weight_x += int64_t(x) * (p >> 24);
        weight += p >> 24;
      }
    EXPECT_EQ(corner, 0u) << i;
    EXPECT_GT(opaque, 128u) << i;
    // Each picture balances around the origin's column.
    EXPECT_NEAR(double(weight_x) / double(weight), 32, 3) << i;
  }
}

}  // namespace
}  // namespace qv
