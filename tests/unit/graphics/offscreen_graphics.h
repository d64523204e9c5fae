#pragma once
// A graphics state over the headless backend's offscreen GL, 32 × 32; the tests that use
// it are skipped on a machine without offscreen GL.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/device.h"
#include "graphics/graphics_state.h"
#include "platform/game_window.h"
#include "platform/platform.h"

namespace qv {

class OffscreenGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = MakeHeadlessPlatform();
    GameWindow& w = platform_->Window();
    w.Open();
    if (!w.Device().Renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    g_ = std::make_unique<GraphicsState>(w, w.Device());
    InitDevice(*g_, 32, 32, false);
  }

  std::unique_ptr<Platform> platform_;
  std::unique_ptr<GraphicsState> g_;
};

}  // namespace qv
