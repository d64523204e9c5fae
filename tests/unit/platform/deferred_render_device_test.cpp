/*
 * Checks a render device that records calls instead of drawing, and answers queries such as size,
 * viewport and render target from what it recorded. A pixel read, or a log grown too large, calls
 * the factory for the real device. The log is then replayed from the last clear that covers
 * everything drawn, with textures recreated holding the pixels they had at that point, and later
 * calls go straight through. CallLogDevice receives the replay and writes each call as a line of
 * text, so it can be compared call by call.
 */
#include "platform/deferred_render_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qv {
namespace {

// Writes down what reaches the real device, texture ids as it hands them out.
class CallLogDevice final : public RenderDevice {
 public:
  bool Renders() const override { return true; }
  bool Reset(int32_t w, int32_t h) override {
    width_ = w, height_ = h;
    return Note("reset " + std::to_string(w) + "x" + std::to_string(h));
  }
  int32_t BackBufferWidth() const override { return width_; }
  int32_t BackBufferHeight() const override { return height_; }
  void SetStates(const RenderStates& s) override { states_ = s; }
  const RenderStates& States() const override { return states_; }
  void SetTransform(TransformKind, const Matrix4&) override {}
  void SetViewport(const DeviceRect& r) override {
    viewport_ = r;
    Note("viewport " + std::to_string(r.width) + "x" + std::to_string(r.height));
  }
  DeviceRect Viewport() const override { return viewport_; }
  void Clear(uint32_t colour) override { Note("clear " + std::to_string(colour)); }
  void ClearDepth() override { Note("clear depth"); }
  // Logs only the first vertex's x, truncated, so draws are told apart by where they start.
  void Draw(PrimitiveKind, const DeviceVertex* v, int32_t n, DeviceTexture t) override {
    Note("draw x=" + std::to_string(int(v[0].x)) + " n=" + std::to_string(n) + " tex=" + std::to_string(t));
  }
  // Ids count up from 101, so the first texture made on this device is 101.
  DeviceTexture CreateTexture(int32_t w, int32_t h) override {
    Note("create " + std::to_string(w) + "x" + std::to_string(h) + " -> " + std::to_string(next_ + 1));
    return ++next_;
  }
  // Logs the first and last pixel, which is enough to tell which contents a replayed upload
  // carried.
  bool UploadTexture(DeviceTexture t, int32_t w, int32_t h, const uint32_t* p) override {
    return Note("upload " + std::to_string(t) + " " + std::to_string(w) + "x" + std::to_string(h) + " first " +
                std::to_string(p[0]) + " last " + std::to_string(p[size_t(w) * size_t(h) - 1]));
  }
  void FreeTexture(DeviceTexture t) override { Note("free " + std::to_string(t)); }
  bool ReadPixels(const DeviceRect&, std::vector<uint32_t>&) override { return Note("read"); }
  bool SetRenderTarget(DeviceTexture t, bool depth) override {
    target_ = t;
    return Note("target " + std::to_string(t) + (depth ? " depth" : ""));
  }
  DeviceTexture RenderTarget() const override { return target_; }
  void Present(const DeviceRect&, const DeviceRect&, int32_t) override { Note("present"); }
  int64_t DrawCalls() const override { return 0; }

  std::vector<std::string> calls;

 private:
  bool Note(std::string line) {
    calls.push_back(std::move(line));
    return true;
  }
  int32_t width_ = 0, height_ = 0;
  RenderStates states_;
  DeviceRect viewport_;
  DeviceTexture next_ = 100, target_ = kNoDeviceTexture;
};

class DeferredDeviceTest : public ::testing::Test {
 protected:
  DeferredDeviceTest()
      : device(MakeDeferredRenderDevice([this] {
          ++opened;
          return real;
        })) {
    // Every replay therefore starts with reset 64x48 and viewport 64x48.
    device->Reset(64, 48);
    device->SetViewport({0, 0, 64, 48});
  }

  void DrawAt(float x, DeviceTexture t = kNoDeviceTexture) {
    DeviceVertex v[3] = {{x, 0, 0, 0xffffffff, 0, 0}, {x + 1, 0, 0, 0xffffffff, 0, 0}, {x, 1, 0, 0xffffffff, 0, 0}};
    device->Draw(PrimitiveKind::kTriangleList, v, 3, t);
  }

  // What reached the real device after the state set-up every replay begins with.
  std::vector<std::string> ReplayedAfterReading() {
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(device->ReadPixels({0, 0, 1, 1}, pixels));
    std::vector<std::string> out;
    for (const std::string& c : real->calls)
      if (c != "present" && c.rfind("target 0", 0) != 0) out.push_back(c);
    return out;
  }

  // Declared before device, so it exists when the factory runs and outlives the device, which is
  // destroyed first.
  std::shared_ptr<CallLogDevice> real = std::make_shared<CallLogDevice>();
  int opened = 0;
  std::unique_ptr<RenderDevice> device;
};

TEST_F(DeferredDeviceTest, NothingIsMadeUntilPixelsAreRead) {
  DeviceTexture t = device->CreateTexture(2, 2);
  const uint32_t pixels[4] = {1, 2, 3, 4};
  EXPECT_TRUE(device->UploadTexture(t, 2, 2, pixels));
  for (int frame = 0; frame < 3; ++frame) {
    device->Clear(0xff000000);
    DrawAt(5, t);
    device->Present({0, 0, 64, 48}, {0, 0, 64, 48}, 0);
  }
  // Three frames of clears, draws and presents never open the real device; size, viewport and
  // target come from the recorded state.
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(device->BackBufferWidth(), 64);
  EXPECT_EQ(device->Viewport().height, 48);
  EXPECT_EQ(device->RenderTarget(), kNoDeviceTexture);
  EXPECT_TRUE(real->calls.empty());
}

TEST_F(DeferredDeviceTest, TheReplayStartsAtTheLastWholeClear) {
  DrawAt(1);
  device->Clear(7);  // whole
  DrawAt(2);
  device->SetViewport({10, 10, 20, 20});
  device->Clear(8);  // part: what was drawn before stays visible
  DrawAt(3);
  // Draw 1 is gone because clear 7 covered the whole viewport. The partial clear 8 does not
  // restart the log, so draw 2 survives, and the viewport is restated before each draw.
  EXPECT_EQ(ReplayedAfterReading(), (std::vector<std::string>{"reset 64x48", "viewport 64x48", "clear 7",
                                                               "viewport 64x48", "draw x=2 n=3 tex=0",
                                                               "viewport 20x20", "clear 8", "draw x=3 n=3 tex=0",
                                                               "read"}));
  EXPECT_EQ(opened, 1);
}

TEST_F(DeferredDeviceTest, AClearOverAllThatWasDrawnSinceTheResetIsEnough) {
  device->SetViewport({0, 0, 32, 24});  // a room smaller than the back buffer
  DrawAt(1);
  device->Clear(5);
  DrawAt(2);
  device->SetViewport({0, 0, 16, 12});
  device->Clear(6);  // leaves some of the first clear
  // Clear 5 covers the 32x24 area, which holds all that was drawn since the reset, so draw 1 is
  // dropped; the smaller clear 6 keeps draw 2.
  EXPECT_EQ(ReplayedAfterReading(),
            (std::vector<std::string>{"reset 64x48", "viewport 32x24", "clear 5", "viewport 32x24",
                                      "draw x=2 n=3 tex=0", "viewport 16x12", "clear 6", "read"}));
}

TEST_F(DeferredDeviceTest, TexturesAreReplayedWithThePixelsEachDrawSaw) {
  DeviceTexture kept = device->CreateTexture(2, 1);
  DeviceTexture gone = device->CreateTexture(1, 1);
  const uint32_t old_pixels[2] = {1, 2}, one[1] = {9};
  device->UploadTexture(kept, 2, 1, old_pixels);
  device->UploadTexture(gone, 1, 1, one);
  device->Clear(0);
  DrawAt(1, kept);
  DrawAt(2, gone);
  device->FreeTexture(gone);
  const uint32_t part[1] = {5};
  device->UploadTexture(kept, 1, 1, part);  // the left pixel only
  DrawAt(3, kept);
  std::vector<std::string> calls = ReplayedAfterReading();
  // Made before the log began, each texture comes back with its pixels of that time.
  auto made = [&](const std::string& line) { return std::find(calls.begin(), calls.end(), line) != calls.end(); };
  // The two textures may get their ids in either order, so both orders are accepted.
  EXPECT_TRUE(made("upload 101 2x1 first 1 last 2") || made("upload 102 2x1 first 1 last 2"));
  EXPECT_TRUE(made("upload 101 1x1 first 9 last 9") || made("upload 102 1x1 first 9 last 9"));
  const std::string kept_id = made("upload 101 2x1 first 1 last 2") ? "101" : "102";
  const std::string gone_id = kept_id == "101" ? "102" : "101";
  std::vector<std::string> tail(calls.end() - 6, calls.end());
  // The partial upload is replayed as the whole texture, with its left pixel now 5 and its right
  // pixel still 2.
  EXPECT_EQ(tail, (std::vector<std::string>{"draw x=1 n=3 tex=" + kept_id, "draw x=2 n=3 tex=" + gone_id,
                                            "free " + gone_id, "upload " + kept_id + " 2x1 first 5 last 2",
                                            "draw x=3 n=3 tex=" + kept_id, "read"}));
  // Later calls go straight on, with the real device's ids.
  real->calls.clear();
  DrawAt(4, kept);
  EXPECT_EQ(real->calls, (std::vector<std::string>{"draw x=4 n=3 tex=" + kept_id}));
  device->FreeTexture(gone);
  DeviceTexture target = device->CreateTexture(4, 4);
  EXPECT_TRUE(device->SetRenderTarget(target, false));
  EXPECT_EQ(device->RenderTarget(), target);
}

TEST_F(DeferredDeviceTest, DepthWrittenBeforeAColourClearIsKeptUntilDepthIsCleared) {
  // Draws go to the back buffer with a depth buffer and depth testing on, so each draw writes
  // depth.
  device->SetRenderTarget(kNoDeviceTexture, true);
  RenderStates depth;
  depth.depth_test = true;
  device->SetStates(depth);
  device->ClearDepth();
  device->Clear(1);
  DrawAt(1);  // writes depth
  // Clears colour only; draw 1's depth still affects draw 2, so draw 1 must stay in the replay.
  device->Clear(2);
  DrawAt(2);
  std::vector<std::string> calls = ReplayedAfterReading();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "draw x=1 n=3 tex=0"), calls.end());
}

TEST_F(DeferredDeviceTest, ADepthClearAfterAColourClearBeginsTheLogAgain) {
  device->SetRenderTarget(kNoDeviceTexture, true);
  RenderStates depth;
  depth.depth_test = true;
  device->SetStates(depth);
  DrawAt(1);
  device->ClearDepth();
  device->Clear(2);
  DrawAt(2);
  // Depth and colour are both cleared after draw 1, so the log starts again at clear 2 and draw 1
  // is dropped.
  EXPECT_EQ(ReplayedAfterReading(), (std::vector<std::string>{"reset 64x48", "viewport 64x48", "clear 2",
                                                               "viewport 64x48", "draw x=2 n=3 tex=0", "read"}));
}

TEST_F(DeferredDeviceTest, DrawsInARowReplayOneByOneInTheirOrder) {
  DeviceTexture a = device->CreateTexture(1, 1);
  device->Clear(1);
  DrawAt(1, a);
  DrawAt(2, a);  // joins the draw before
  DrawAt(3);     // another texture
  DrawAt(4);
  DeviceVertex quad[4] = {};
  quad[0].x = 5;
  device->Draw(PrimitiveKind::kTriangleFan, quad, 4, kNoDeviceTexture);  // another count
  device->SetViewport({0, 0, 8, 8});
  DrawAt(6);  // after a state change: a call of its own, then joined
  DrawAt(7);
  // Draws that were joined in the log come back as one call each, in order. Texture a, never
  // uploaded, is created just before its first draw and gets no upload.
  EXPECT_EQ(ReplayedAfterReading(),
            (std::vector<std::string>{"reset 64x48", "viewport 64x48", "clear 1", "viewport 64x48",
                                      "create 1x1 -> 101", "draw x=1 n=3 tex=101", "draw x=2 n=3 tex=101",
                                      "draw x=3 n=3 tex=0", "draw x=4 n=3 tex=0", "draw x=5 n=4 tex=0",
                                      "viewport 8x8", "draw x=6 n=3 tex=0", "draw x=7 n=3 tex=0", "read"}));
}

TEST_F(DeferredDeviceTest, AScreenNeverClearedIsDrawnForRealOnceTheLogGrowsLarge) {
  int frames = 0;
  // Each frame only draws and presents, so no clear ever shortens the log; the bound of a million
  // frames keeps the loop finite if the device never opens.
  while (opened == 0 && frames < 1000000) {
    DrawAt(1);
    device->Present({0, 0, 64, 48}, {0, 0, 64, 48}, 0);
    ++frames;
  }
  EXPECT_EQ(opened, 1);
  // More than a thousand frames must pile up before the device opens itself.
  EXPECT_GT(frames, 1000);
  const size_t replayed = real->calls.size();
  DrawAt(2);
  // Once open, each call is passed through at once.
  EXPECT_EQ(real->calls.size(), replayed + 1);
}

TEST(DeferredDevice, WithoutAnyRealDeviceNothingIsReadAndNothingBreaks) {
  // The factory gives an empty pointer, so there is no device to replay into.
  auto device = MakeDeferredRenderDevice([] { return std::shared_ptr<RenderDevice>(); });
  device->Reset(8, 8);
  DeviceTexture t = device->CreateTexture(1, 1);
  const uint32_t pixel[1] = {3};
  device->UploadTexture(t, 1, 1, pixel);
  std::vector<uint32_t> out;
  // Reading fails and Renders is false, while recording, uploading and freeing still go through.
  EXPECT_FALSE(device->ReadPixels({0, 0, 1, 1}, out));
  EXPECT_FALSE(device->Renders());
  device->FreeTexture(t);
}

}  // namespace
}  // namespace qv
