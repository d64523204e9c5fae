/*
 * Tests the code that turns pixels into game resources. GradientImage fills an image for a
 * gradient kind, and MakeMask and MakeSpriteMasks build collision masks and bounding boxes under
 * MaskOptions. The file tests cut image files into sprite strips, save pictures, and read editor
 * sprite and background files. Those editor files are a magic integer followed by a compressed
 * block, and they are written into a scratch folder that ImageFilesTest creates for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/cstream.h"
#include "graphics/bitmap_ops.h"
#include "graphics/collision_masks.h"
#include "graphics/gradient_image.h"
#include "graphics/image_files/png_writer.h"
#include "graphics/image_resource_files.h"
#include "graphics/screen_save.h"
#include "resources/image_record.h"
#include "resources/sprite.h"
#include "scratch_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Game colours keep red in the lowest byte, so kRed shows up as 0xFFFF0000 in a pixel.
constexpr int32_t kBlack = 0, kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlue = 0xFF0000;

// An opaque pixel with the same level in all three colour bytes.
uint32_t Grey(uint32_t level) { return 0xFF000000u | level << 16 | level << 8 | level; }

// Halves round to even: at x = 128 the level is 255*128/256 = 127.5, which gives 128. At x = 255
// it is 255*255/256 ≈ 254.004, which gives 254.
TEST(GradientImage, HorizontalRunsAcrossWithHalvesToEven) {
  TBitmap32 g = GradientImage(256, 2, kBlack, kWhite, 0);
  EXPECT_EQ(g.At(0, 1), Grey(0));
  EXPECT_EQ(g.At(128, 0), Grey(128));
  EXPECT_EQ(g.At(255, 1), Grey(254));  // 255/256 of the way: white is never reached
  TBitmap32 v = GradientImage(2, 4, kRed, kBlue, 1);
  EXPECT_EQ(v.At(1, 0), 0xFFFF0000u);  // games' red is the pixel's third byte
  // Row 2 of 4 is halfway, so red and blue are both 127.5, rounded to 0x80.
  EXPECT_EQ(v.At(0, 2), 0xFF800080u);
}

// For kinds 2 and 3 the border is the start colour and the centre the end colour. On 6x3, column 0
// is black and column 3 white.
TEST(GradientImage, NestedShapesRunFromTheBorderToTheMiddle) {
  for (int32_t kind : {2, 3}) {
    TBitmap32 g = GradientImage(5, 5, kBlack, kWhite, kind);
    EXPECT_EQ(g.At(2, 2), Grey(255)) << kind;
    EXPECT_EQ(g.At(0, 0), Grey(0)) << kind;
  }
  TBitmap32 g = GradientImage(6, 3, kBlack, kWhite, 2);  // m = 1
  EXPECT_EQ(g.At(0, 1), Grey(0));
  EXPECT_EQ(g.At(3, 1), Grey(255));
}

// Kinds from -1 to 12, including out-of-range ones, run on images one pixel wide or high. Every
// pixel must be opaque, and kinds 2 through 5 must leave the start colour in the corner.
TEST(GradientImage, EveryKindOnTheSmallestSizesIsOpaqueAndDividesByNothing) {
  for (int32_t kind = -1; kind <= 12; ++kind) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 7}, std::pair{7, 1}}) {
      TBitmap32 g = GradientImage(w, h, kRed, kBlue, kind);
      ASSERT_EQ(g.pixels.size(), size_t(w) * size_t(h));
      for (uint32_t p : g.pixels) EXPECT_EQ(p >> 24, 0xFFu) << kind << " " << w << "x" << h;
      if (kind == 2 || kind == 3 || kind == 4 || kind == 5) EXPECT_EQ(g.At(0, 0), 0xFFFF0000u) << kind;
    }
  }
}

// A transparent image with a single opaque black pixel at (x, y).
TBitmap32 Dot(int32_t w, int32_t h, int32_t x, int32_t y) {
  TBitmap32 b(w, h);
  b.At(x, y) = 0xFF000000u;
  return b;
}

// The precise box spans the opaque dot at (3,2) and the half-transparent pixel at (5,4). A
// tolerance of 0x80 drops the second pixel, so right shrinks to 3. Box mode 1 covers the whole 8x6
// image; shape 1 fills it and shape 2 leaves the corners out.
TEST(CollisionMasks, BoxesAndShapes) {
  TBitmap32 b = Dot(8, 6, 3, 2);
  b.At(5, 4) = 0x80000000u;
  MaskOptions o;
  TMask precise = MakeMask(b, o);
  EXPECT_EQ((std::array{precise.left, precise.top, precise.right, precise.bottom}), (std::array{3, 2, 5, 4}));
  EXPECT_TRUE(precise.Bit(3, 2));
  EXPECT_FALSE(precise.Bit(4, 3));
  o.tolerance = 0x80;  // the half-transparent pixel no longer counts
  EXPECT_EQ(MakeMask(b, o).right, 3);
  o = MaskOptions{};
  o.box_mode = 1;
  o.shape = 1;
  TMask full = MakeMask(b, o);
  EXPECT_EQ((std::array{full.left, full.top, full.right, full.bottom}), (std::array{0, 0, 7, 5}));
  EXPECT_TRUE(full.Bit(0, 0));
  o.shape = 2;
  TMask ellipse = MakeMask(b, o);
  EXPECT_FALSE(ellipse.Bit(0, 0));
  EXPECT_TRUE(ellipse.Bit(4, 3));
  // A manual box is clipped to the image, whatever it was given.
  o = MaskOptions{};
  o.box_mode = 2;
  o.shape = 1;
  o.left = -5, o.top = 1, o.right = 100, o.bottom = 1000;
  TMask manual = MakeMask(b, o);
  EXPECT_EQ((std::array{manual.left, manual.top, manual.right, manual.bottom}), (std::array{0, 1, 7, 5}));
  EXPECT_TRUE(manual.BoxInside());
  // Even a box that lies wholly outside the image comes back inside it.
  o.left = 50, o.top = 60, o.right = 70, o.bottom = 80;
  EXPECT_TRUE(MakeMask(b, o).BoxInside());
}

// A shared mask joins the dots at (0,0) and (3,3) into one mask; separate masks keep one per
// image. With no images, the masks are cleared and the box is reset to zeros.
TEST(CollisionMasks, SharedMaskJoinsTheImagesAndSeparateMasksDoNot) {
  CSprite s;
  s.images = {Dot(4, 4, 0, 0), Dot(4, 4, 3, 3)};
  MakeSpriteMasks(s, MaskOptions{});
  ASSERT_EQ(s.masks.size(), 1u);
  EXPECT_TRUE(s.masks[0].Bit(0, 0));
  EXPECT_TRUE(s.masks[0].Bit(3, 3));
  EXPECT_EQ((std::array{s.bbox_left, s.bbox_top, s.bbox_right, s.bbox_bottom}), (std::array{0, 0, 3, 3}));
  MaskOptions separate;
  separate.separate = true;
  MakeSpriteMasks(s, separate);
  ASSERT_EQ(s.masks.size(), 2u);
  EXPECT_FALSE(s.masks[0].Bit(3, 3));
  s.images.clear();
  MakeSpriteMasks(s, MaskOptions{});
  EXPECT_TRUE(s.masks.empty());
  EXPECT_EQ((std::array{s.bbox_left, s.bbox_top, s.bbox_right, s.bbox_bottom}), (std::array{0, 0, 0, 0}));
}

class ImageFilesTest : public ::testing::Test {
 protected:
  // Names are joined onto the scratch folder, so each test writes only into its own folder.
  std::string Path(const std::string& name) const { return scratch_ / name; }

  // An editor file: the number, then the block.
  void WriteEditorFile(const std::string& name, int32_t magic, const CStream& block) {
    CStream file;
    file.WriteInteger(magic);
    file.WriteCompressed(block);
    ASSERT_TRUE(file.SaveToFile(Path(name)));
  }

  test::ScratchFolder scratch_;
};

TEST_F(ImageFilesTest, StripsOfAnImageFile) {
  TBitmap32 strip(100, 20);
  Fill(strip, 0xFF00FF00u);
  ASSERT_TRUE(SavePngFile(strip, Path("strip.png")));
  // A strip 100 wide: 4 images give 25 each, 3 give 33, 0 gives one image of full width, and 1000
  // is capped at 100 images 1 pixel wide.
  for (auto [count, n, w] : {std::tuple{4, 4, 25}, std::tuple{3, 3, 33}, std::tuple{0, 1, 100}, std::tuple{1000, 100, 1}}) {
    auto images = LoadSpriteImages(Path("strip.png"), count, false, false);
    ASSERT_TRUE(images) << count;
    ASSERT_EQ(images->size(), size_t(n)) << count;
    EXPECT_EQ(images->back().width, w);
    EXPECT_EQ(images->back().height, 20);
  }
  EXPECT_FALSE(LoadSpriteImages(Path("missing.png"), 1, false, false));
  EXPECT_FALSE(LoadBackgroundImage(Path("missing.png"), false, false));
}

TEST_F(ImageFilesTest, SavedPicturesReadBack) {
  TBitmap32 image(3, 2);
  Fill(image, 0xFF102030u);
  for (const char* name : {"a.PNG", "b.bmp", "c.other"}) {
    ASSERT_TRUE(SaveImageFile(image, Path(name))) << name;
    // Our picture loaders know pictures by their extension.
    if (std::string(name) == "c.other") continue;
    auto back = LoadBackgroundImage(Path(name), false, false);
    ASSERT_TRUE(back) << name;
    EXPECT_EQ(*back, image) << name;
  }
  // Saving into a folder that does not exist fails.
  EXPECT_FALSE(SaveImageFile(image, Path("no/such/folder/x.png")));
}

TEST_F(ImageFilesTest, SpriteAndBackgroundFiles) {
  TBitmap32 image(4, 3);
  Fill(image, 0xFFFFFFFFu);
  CStream sprite;
  // The version number that the sprite reader checks; the background block below uses 710.
  sprite.WriteInteger(800);
  sprite.WriteInteger(2);  // origin
  sprite.WriteInteger(1);
  sprite.WriteInteger(2);  // images
  WriteImageRecord(sprite, image);
  WriteImageRecord(sprite, image);
  for (int32_t v : {1, 1}) sprite.WriteInteger(v);  // full box, rectangle
  sprite.WriteBoolean(true);                          // separate masks
  for (int32_t v : {0, 0, 0, 0, 0}) sprite.WriteInteger(v);
  WriteEditorFile("s.gmspr", 1234321, sprite);
  CSprite read;
  ASSERT_TRUE(ReadSpriteFile(Path("s.gmspr"), read));
  EXPECT_EQ(read.images.size(), 2u);
  EXPECT_EQ(read.origin_x, 2);
  // Two masks because the block asked for separate ones; bbox_right is 3, the last column of the
  // full 4-wide box.
  EXPECT_EQ(read.masks.size(), 2u);
  EXPECT_EQ(read.bbox_right, 3);

  // The same block under a different magic number is refused.
  WriteEditorFile("wrong.gmspr", 1234322, sprite);
  EXPECT_FALSE(ReadSpriteFile(Path("wrong.gmspr"), read));
  // Only the first 20 bytes of the block are kept, so reading stops partway through.
  CStream cut(std::vector<uint8_t>(sprite.Bytes().begin(), sprite.Bytes().begin() + 20));
  WriteEditorFile("cut.gmspr", 1234321, cut);
  EXPECT_FALSE(ReadSpriteFile(Path("cut.gmspr"), read));
  EXPECT_FALSE(ReadSpriteFile(Path("missing.gmspr"), read));

  CStream background;
  background.WriteInteger(710);
  background.WriteBoolean(false);
  for (int i = 0; i < 6; ++i) background.WriteInteger(0);
  WriteImageRecord(background, image);
  WriteEditorFile("b.gmbck", 1234321, background);
  TBitmap32 picture;
  ASSERT_TRUE(ReadBackgroundFile(Path("b.gmbck"), picture));
  EXPECT_EQ(picture.width, 4);
  // A sprite block in a background file is refused.
  WriteEditorFile("s_as_b.gmbck", 1234321, sprite);
  EXPECT_FALSE(ReadBackgroundFile(Path("s_as_b.gmbck"), picture));
}

}  // namespace
}  // namespace qv
