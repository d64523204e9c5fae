/*
 * Drives the headless platform by posting input events and taking them with PollEvent, then checks
 * the state each taken event leaves: window focus, the virtual mouse, keys held down, NumLock and
 * joysticks. PumpEvents adds nothing, so the queue holds only what the test posts. State changes
 * when an event is polled, not when it is posted. SleepMicros moves a virtual clock by exactly the
 * amount asked.
 */
#include <gtest/gtest.h>

#include "platform/game_window.h"
#include "platform/platform.h"

namespace qv {
namespace {

TEST(HeadlessEvents, PostedEventsComeOutInOrderAndFocusFollowsThem) {
  auto platform = MakeHeadlessPlatform();
  // A new headless window starts active.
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
  // Event coordinates are inside the client area, so the position adds the area's origin: 100 + 10
  // and 50 + 20.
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
  // 33333 + 1; the negative wait adds nothing.
  EXPECT_EQ(platform->MicroTime() - start, 33334);
}

TEST(HeadlessEvents, KeysDownNowFollowTheEventsTaken) {
  auto platform = MakeHeadlessPlatform();
  platform->PostEvent(InputEvent::Key(InputEventKind::kKeyDown, 37));
  EXPECT_FALSE(platform->KeyDirect(37));  // not taken yet
  InputEvent e;
  ASSERT_TRUE(platform->PollEvent(e));
  EXPECT_TRUE(platform->KeyDirect(37));
  EXPECT_FALSE(platform->KeyDirect(38));
  // Codes below 0 or above 255 read as up.
  EXPECT_FALSE(platform->KeyDirect(-1));
  EXPECT_FALSE(platform->KeyDirect(256));
  platform->PostEvent(InputEvent::Key(InputEventKind::kKeyUp, 37));
  ASSERT_TRUE(platform->PollEvent(e));
  EXPECT_FALSE(platform->KeyDirect(37));
  EXPECT_FALSE(platform->NumLock());
  // NumLock starts off and here changes only through SetNumLock.
  platform->SetNumLock(true);
  EXPECT_TRUE(platform->NumLock());
}

TEST(HeadlessEvents, AJoystickExistsFromItsFirstEventAndReadsAsItsEventsLeftIt) {
  auto platform = MakeHeadlessPlatform();
  JoystickReading j;
  // Joystick 1 never gets an event, so it reads as absent from start to end.
  EXPECT_FALSE(platform->ReadJoystick(1, j));
  platform->PostEvent(InputEvent::JoystickAxis(2, 1, 0));
  platform->PostEvent(InputEvent::JoystickAxis(2, kJoystickPovAxis, 9000));
  platform->PostEvent(InputEvent::JoystickButton(InputEventKind::kJoystickButtonDown, 2, 32));
  platform->PostEvent(InputEvent::JoystickButton(InputEventKind::kJoystickButtonDown, 2, 3));
  platform->PostEvent(InputEvent::JoystickButton(InputEventKind::kJoystickButtonUp, 2, 3));
  platform->PostEvent(InputEvent::JoystickButton(InputEventKind::kJoystickButtonDown, 2, 33));  // no such button
  platform->PostEvent(InputEvent::JoystickAxis(2, 0, 70000));  // beyond the range: its end
  platform->PostEvent(InputEvent::JoystickAxis(99, 0, 0));     // no such joystick
  InputEvent e;
  // Drain the queue so that every posted event is applied before reading.
  while (platform->PollEvent(e)) {
  }
  EXPECT_FALSE(platform->ReadJoystick(1, j));
  EXPECT_FALSE(platform->ReadJoystick(99, j));
  ASSERT_TRUE(platform->ReadJoystick(2, j));
  // 70000 is clamped to the top of the 0 to 65535 range.
  EXPECT_EQ(j.axes[0], 65535);
  EXPECT_EQ(j.axes[1], 0);
  // Axis 2 got no event and reads as centred.
  EXPECT_EQ(j.axes[2], kJoystickCentre);
  EXPECT_EQ(j.pov, 9000);
  // Only button 32 stays down, shown as the top bit, so buttons number from 1. Button 3 went down
  // and then up, and button 33 was dropped.
  EXPECT_EQ(j.buttons, 0x80000000u);
  // The counts are 6 axes and 32 buttons, whichever axes and buttons the events touched.
  EXPECT_EQ(j.axis_count, 6);
  EXPECT_EQ(j.button_count, 32);
}

}  // namespace
}  // namespace qv
