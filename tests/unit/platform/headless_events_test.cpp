#include <gtest/gtest.h>

#include "platform/game_window.h"
#include "platform/platform.h"

namespace qv {
namespace {

TEST(HeadlessEvents, PostedEventsComeOutInOrderAndFocusFollowsThem) {
  auto platform = MakeHeadlessPlatform();
  EXPECT_TRUE(platform->WindowActive());
  platform->PostEvent(InputEvent::Key(InputEventKind::kKeyDown, 65));
  platform->PostEvent(InputEvent::Of(InputEventKind::kFocusLost));
  platform->PostEvent(InputEvent::Of(InputEventKind::kFocusGained));
  platform->PumpEvents();  // adds nothing of its own
  InputEvent e;
  ASSERT_TRUE(platform->PollEvent(e));
  EXPECT_EQ(e.key, 65);
  EXPECT_TRUE(platform->WindowActive());  // the focus changes only when its event is taken
  ASSERT_TRUE(platform->PollEvent(e));
  EXPECT_FALSE(platform->WindowActive());
  ASSERT_TRUE(platform->PollEvent(e));
  EXPECT_TRUE(platform->WindowActive());
  EXPECT_FALSE(platform->PollEvent(e));
}

TEST(HeadlessEvents, MouseEventsPlaceTheVirtualMouseInTheClientArea) {
  auto platform = MakeHeadlessPlatform();
  GameWindow& window = platform->Window();
  window.SetClientRect({100, 50, 640, 480});
  platform->PostEvent(InputEvent::Mouse(InputEventKind::kMouseMove, 10, 20));
  platform->PostEvent(InputEvent::Mouse(InputEventKind::kMouseDown, 30, 40, 1));
  int32_t x = 0, y = 0;
  InputEvent e;
  ASSERT_TRUE(platform->PollEvent(e));
  window.MousePosition(x, y);
  EXPECT_EQ(x, 110);
  EXPECT_EQ(y, 70);
  ASSERT_TRUE(platform->PollEvent(e));
  window.MousePosition(x, y);
  EXPECT_EQ(x, 130);
  EXPECT_EQ(y, 90);
}

TEST(HeadlessEvents, WaitsMoveTheVirtualClockExactly) {
  auto platform = MakeHeadlessPlatform();
  int64_t start = platform->MicroTime();
  platform->SleepMicros(33333);
  platform->SleepMicros(1);
  platform->SleepMicros(-5);
  EXPECT_EQ(platform->MicroTime() - start, 33334);
}

}  // namespace
}  // namespace qv
