/*
 * Tests the splash window that shows a picture, rich text or video, optionally with a sound.
 * FitSplashContent places content of a natural size inside a panel at a scale, and a scale of zero
 * or less fits the content to the panel. SplashForm takes the settings, the content, an optional
 * game rectangle to cover, the platform, and a delay in milliseconds. Arrange sizes the window,
 * and each Frame draws, handles keys and clicks, and advances video pictures. The headless
 * platform's SleepMicros moves forward the clock the form reads, so timings are exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "dialogs/splash_form.h"
#include "fake_kit_frame.h"
#include "platform/platform.h"
#include "scratch_folder.h"
#include "small_video.h"

namespace qv {
namespace {

TEST(SplashContent, FitsScalesAndCentres) {
  struct Case {
    const char* name;
    KitSize natural, panel;
    double scale;
    KitRect want;
  };
  // Fitting 320x200 into 640x480 doubles it to 640x400, with (480 - 400) / 2 = 40 above. A 3-pixel
  // picture leaves 3.5 on each side, which rounds toward zero to 3. A scale of 0.5 on 5 gives 2.5,
  // which rounds to 2, so the margin is (100 - 2) / 2 = 49. A huge scale is expected to stop at
  // 20000 pixels, giving (10 - 20000) / 2 = -9995.
  const Case cases[] = {
      {"fit keeps the proportions", {320, 200}, {640, 480}, -1, {0, 40, 640, 400}},
      {"scale 1 is the natural size", {320, 200}, {640, 480}, 1, {160, 140, 320, 200}},
      {"scale 0 fits", {100, 100}, {640, 480}, 0, {80, 0, 480, 480}},
      {"larger than the panel, centred off its edges", {100, 100}, {50, 50}, 2, {-75, -75, 200, 200}},
      {"odd margins round toward zero", {3, 3}, {10, 10}, 1, {3, 3, 3, 3}},
      {"rounds half to even", {5, 5}, {100, 100}, 0.5, {49, 49, 2, 2}},
      {"empty picture", {0, 200}, {640, 480}, -1, {320, 240, 0, 0}},
      {"empty panel", {320, 200}, {0, 0}, -1, {0, 0, 0, 0}},
      {"huge scale stays finite", {2, 2}, {10, 10}, 1e300, {-9995, -9995, 20000, 20000}},
  };
  for (const Case& c : cases) {
    const KitRect r = FitSplashContent(c.natural, c.panel, c.scale);
    EXPECT_EQ(r.x, c.want.x) << c.name;
    EXPECT_EQ(r.y, c.want.y) << c.name;
    EXPECT_EQ(r.width, c.want.width) << c.name;
    EXPECT_EQ(r.height, c.want.height) << c.name;
  }
}

struct SplashFormTest : ::testing::Test {
  std::unique_ptr<Platform> platform = MakeHeadlessPlatform();
  SplashSettings settings;
  test::FakeKitFrame frame;

  // Builds image content named "pic.png" with a blank picture of the given size and no text, video
  // or sound.
  SplashContent Picture(int32_t width, int32_t height) {
    return {"image", "pic.png", TBitmap32(width, height), {}, nullptr, false, nullptr};
  }
};

TEST_F(SplashFormTest, AWindowAdaptsToThePicture) {
  settings.main = false;
  SplashForm form(settings, Picture(320, 200), std::nullopt, *platform, 0);
  KitWindowSpec spec = form.Arrange(frame);
  // Without main, the window takes the fitted picture's size, 640x400. With adapt off it stays at
  // 640x480, and the picture sits 40 pixels down.
  EXPECT_EQ(spec.width, 640);
  EXPECT_EQ(spec.height, 400);
  EXPECT_EQ(form.ContentRect().y, 0);
  settings.adapt = false;
  settings.x = -1;
  settings.y = 100;
  spec = form.Arrange(frame);
  EXPECT_EQ(spec.height, 480);
  EXPECT_EQ(form.ContentRect().y, 40);
  EXPECT_EQ(spec.x, -1);
  EXPECT_EQ(spec.y, 100);
}

TEST_F(SplashFormTest, OverTheGameOrFullScreenItFillsAndNeverAdapts) {
  SplashForm over(settings, Picture(320, 200), KitRect{10, 20, 800, 600}, *platform, 0);
  KitWindowSpec spec = over.Arrange(frame);
  EXPECT_EQ(spec.x, 10);
  EXPECT_EQ(spec.width, 800);
  EXPECT_FALSE(spec.border);
  EXPECT_EQ(over.ContentRect().width, 800);
  // Over the 800x600 game, the 320x200 picture scales by 2.5 to 800x500, so it sits (600 - 500) /
  // 2 = 50 down.
  EXPECT_EQ(over.ContentRect().y, 50);
  settings.full_screen = true;
  spec = over.Arrange(frame);
  // Full screen takes the whole 1024x768 screen at the origin, in place of the game rectangle.
  EXPECT_EQ(spec.width, 1024);
  EXPECT_EQ(spec.height, 768);
  EXPECT_EQ(spec.x, 0);
}

TEST_F(SplashFormTest, ZeroSizesNeverDivide) {
  settings.main = false;
  settings.width = 0;
  settings.height = -5;
  SplashForm form(settings, Picture(0, 0), std::nullopt, *platform, 0);
  const KitWindowSpec spec = form.Arrange(frame);
  // A zero or negative width, or an empty picture, still gives a 1x1 window and a finite content
  // position.
  EXPECT_EQ(spec.width, 1);
  EXPECT_EQ(spec.height, 1);
  EXPECT_TRUE(std::isfinite(form.ContentRect().x));
}

TEST_F(SplashFormTest, EndsOnEscapeWithTheStopKeyOnTheDelayOrTheCloseButton) {
  SplashForm form(settings, Picture(8, 8), std::nullopt, *platform, 0);
  form.Arrange(frame);
  // By default the key coded 27 ends the splash.
  frame.keys = {{27}};
  form.Frame(frame);
  EXPECT_TRUE(form.Done());

  settings.stop_key = false;
  SplashForm kept(settings, Picture(8, 8), std::nullopt, *platform, 0);
  kept.Arrange(frame);
  frame.NextFrame();
  kept.Frame(frame);
  EXPECT_FALSE(kept.Done());
  ASSERT_EQ(frame.buttons.size(), 1u);
  // The 8x8 picture fitted into 640x480 gives a 480x480 window, and the close button sits 24
  // pixels from its right edge.
  EXPECT_EQ(frame.buttons[0].rect.x, 480 - 24) << "the window took the fitted picture's size";
  frame.clicks = {1};
  kept.Frame(frame);
  EXPECT_TRUE(kept.Done());

  frame.keys.clear();
  frame.clicks.clear();
  SplashForm timed(settings, {"text", "a.txt", std::nullopt, ReadRichText("hi"), nullptr, false, nullptr}, std::nullopt, *platform, 500);
  timed.Arrange(frame);
  // The delay of 500 milliseconds is not reached 1 microsecond early, and is reached exactly at
  // 500 milliseconds.
  platform->SleepMicros(499'999);
  timed.Frame(frame);
  EXPECT_FALSE(timed.Done());
  platform->SleepMicros(1);
  timed.Frame(frame);
  EXPECT_TRUE(timed.Done());
}

TEST_F(SplashFormTest, DescribesKindFileSizesAndPlace) {
  settings.main = false;
  SplashForm form(settings, Picture(320, 200), std::nullopt, *platform, 250);
  form.Place({1024, 768});
  EXPECT_EQ(form.Describe(), "splash image \"pic.png\" 320x200 shown 640x400 window delay 250");
  SplashForm text(settings, {"text", "a.txt", std::nullopt, ReadRichText("hi\nthere"), nullptr, false, nullptr}, KitRect{0, 0, 300, 200},
                  *platform, 0);
  text.Place({1024, 768});
  EXPECT_EQ(text.Describe(), "splash text \"a.txt\" shown 300x200 in game delay 0 \"hi\\nthere\\n\"");
}

TEST_F(SplashFormTest, AVideoShowsEachPictureInItsTimeThenEndsOrLoops) {
  test::ScratchFolder dir;
  const std::string file = dir.Write("clip.y4m", test::SmallVideo(3));
  SplashForm once(settings, {"video", "clip.y4m", std::nullopt, {}, OpenVideo(file), false, nullptr}, std::nullopt, *platform, 0);
  // Fitting the 8x6 clip into 640x480 scales it by 80 to 640 pixels wide.
  EXPECT_EQ(once.Arrange(frame).width, 640) << "8x6 fitted into 640x480";
  once.Frame(frame);
  ASSERT_EQ(frame.pictures.size(), 1u);
  const TBitmap32* first = frame.pictures[0];
  const uint32_t first_pixel = first->At(0, 0);
  // Pictures are 100 milliseconds apart, so the second one appears exactly at 100000 microseconds.
  platform->SleepMicros(99'999);
  once.Frame(frame);
  EXPECT_EQ(frame.pictures[1]->At(0, 0), first_pixel) << "the second picture is not due yet";
  platform->SleepMicros(1);
  once.Frame(frame);
  EXPECT_NE(frame.pictures[2]->At(0, 0), first_pixel);
  // After a long wait the last picture is still shown on one frame, and the following frame ends
  // the form.
  platform->SleepMicros(500'000);
  once.Frame(frame);
  EXPECT_FALSE(once.Done()) << "the last picture shows";
  once.Frame(frame);
  EXPECT_TRUE(once.Done());

  SplashForm looping(settings, {"video", "clip.y4m", std::nullopt, {}, OpenVideo(file), true, nullptr}, std::nullopt, *platform,
                     0);
  looping.Arrange(frame);
  // A looping video never ends on its own, even after ten frames of 150 milliseconds; only the key
  // ends it.
  for (int i = 0; i < 10; ++i) {
    platform->SleepMicros(150'000);
    looping.Frame(frame);
  }
  EXPECT_FALSE(looping.Done());
  looping.Key({27});
  EXPECT_TRUE(looping.Done());
}

// Counts its starts and tells when it is gone.
class CountedSound final : public SplashSound {
 public:
  // It keeps references to the test's counters, so those must outlive it.
  CountedSound(int& starts, bool& gone) : starts_(starts), gone_(gone) {}
  ~CountedSound() override { gone_ = true; }
  void Start() override { ++starts_; }

 private:
  int& starts_;
  bool& gone_;
};

TEST_F(SplashFormTest, AVideoSoundStartsWithTheWindowAgainAtEachLoopAndStopsWithIt) {
  test::ScratchFolder dir;
  const std::string file = dir.Write("clip.y4m", test::SmallVideo(3));
  int starts = 0;
  bool gone = false;
  {
    SplashForm looping(settings,
                       {"video", "clip.y4m", std::nullopt, {}, OpenVideo(file), true,
                        std::make_unique<CountedSound>(starts, gone)},
                       std::nullopt, *platform, 0);
    // The sound starts in Arrange and again at the start of each loop. The form owns it and
    // destroys it when the form goes.
    EXPECT_EQ(starts, 0) << "nothing plays before the window opens";
    looping.Arrange(frame);
    EXPECT_EQ(starts, 1);
    for (int i = 0; i < 3; ++i) {
      looping.Frame(frame);
      platform->SleepMicros(100'000);
    }
    EXPECT_EQ(starts, 1) << "the three pictures of the first pass";
    looping.Frame(frame);
    EXPECT_EQ(starts, 2) << "the second pass starts the sound again";
    EXPECT_FALSE(gone);
  }
  EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace qv
