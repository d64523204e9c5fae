/*
 * Implements GameWindow entirely in memory: each setter stores into a field and each getter reads
 * it back, against a screen fixed at kScreen. The render device is made lazily by Open, or by
 * Device calling Open. It comes from the supplied opener, or a null device when there is no opener
 * or it returns nothing, so Device always has something to dereference. A fullscreen style pins
 * the client rectangle to the whole screen and makes SetClientRect do nothing until the style
 * changes again.
 */
#include "platform/virtual_game_window.h"

#include "platform/render_device.h"

namespace qv {

namespace {

constexpr DisplayMode kScreen{1024, 768, 32, 60};

class VirtualGameWindow final : public GameWindow {
 public:
  VirtualGameWindow(DeviceOpener open_device, std::function<void()> wait_vertical_blank)
      : open_device_(std::move(open_device)), wait_vertical_blank_(std::move(wait_vertical_blank)) {}

  bool Open() override {
    // Once device_ is set neither branch runs again, so the opener is called at most once even if
    // it returned nothing.
    if (!device_ && open_device_) device_ = open_device_();
    if (!device_) device_ = MakeNullRenderDevice();
    return true;
  }

  RenderDevice& Device() override {
    Open();
    return *device_;
  }

  void SetStyle(const WindowStyle& style) override {
    style_ = style;
    // Leaving fullscreen later keeps this whole-screen rectangle until SetClientRect is next
    // called.
    if (style.fullscreen) client_ = {0, 0, kScreen.width, kScreen.height};
  }
  void SetClientRect(const DeviceRect& r) override {
    if (!style_.fullscreen) client_ = r;
  }
  DeviceRect ClientRect() override { return client_; }
  void FrameSize(int32_t& width, int32_t& height) override {
    // Only a bordered, windowed style has a frame (8 wide, 32 high); fullscreen or borderless
    // report zero.
    bool framed = style_.border && !style_.fullscreen;
    width = framed ? 8 : 0;
    height = framed ? 32 : 0;
  }
  void SetMinimumClientSize(int32_t, int32_t) override {}
  void SetVisible(bool visible) override { visible_ = visible; }
  bool Visible() override { return visible_; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  std::string Caption() override { return caption_; }
  // The one window of a headless run.
  uint64_t Handle() override { return 1; }
  void SetCursor(int32_t) override {}
  void MousePosition(int32_t& x, int32_t& y) override {
    x = mouse_x_;
    y = mouse_y_;
  }
  void SetMousePosition(int32_t x, int32_t y) override {
    mouse_x_ = x;
    mouse_y_ = y;
  }
  DisplayMode CurrentDisplayMode() override { return kScreen; }
  // The virtual screen keeps one mode; asking for it succeeds, anything else fails.
  bool ChangeDisplayMode(const DisplayMode& mode, bool) override {
    // A field below 1 matches anything, so {0, 0, 16, 0} fails on colour depth while {1024, 0, 0,
    // 0} succeeds; the second argument is ignored.
    return (mode.width < 1 || mode.width == kScreen.width) && (mode.height < 1 || mode.height == kScreen.height) &&
           (mode.bits_per_pixel < 1 || mode.bits_per_pixel == kScreen.bits_per_pixel) &&
           (mode.frequency < 1 || mode.frequency == kScreen.frequency);
  }
  void RestoreDisplayMode() override {}
  void WaitVerticalBlank() override {
    if (wait_vertical_blank_) wait_vertical_blank_();
  }
  void SetVsync(bool) override {}

 private:
  DeviceOpener open_device_;
  std::function<void()> wait_vertical_blank_;
  std::shared_ptr<RenderDevice> device_;
  WindowStyle style_;
  // The windowed default, kept until SetStyle with fullscreen or SetClientRect replaces it.
  DeviceRect client_{100, 100, 640, 480};
  bool visible_ = true;
  std::string caption_;
  int32_t mouse_x_ = 0, mouse_y_ = 0;
};

}  // namespace

std::unique_ptr<GameWindow> MakeVirtualGameWindow(DeviceOpener open_device,
                                                  std::function<void()> wait_vertical_blank) {
  return std::make_unique<VirtualGameWindow>(std::move(open_device), std::move(wait_vertical_blank));
}

}  // namespace qv
