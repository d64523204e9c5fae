/*
 * Drives SdlJoysticks with SDL's virtual joysticks. Each test attaches a device and keeps its own
 * open handle to set the device's axes, buttons and hats. It then calls SdlJoysticks with Added
 * when plugging in, Changed after SDL_JoystickUpdate and Removed when unplugging. Read gives a
 * device's current state by a joystick number counted from 1. Changed appends an InputEvent only
 * for controls that differ from the last state it saw.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_joysticks.h"

namespace qv {
namespace {

using K = InputEventKind;

// SDL's virtual joysticks stand in for devices; the test moves their controls.
class SdlJoysticksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both subsystems start together; where SDL cannot start them, the test is skipped rather than
    // failed.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  }
  void TearDown() override {
    // SdlJoysticks closes its devices first and then the test closes its own handles, so no open
    // reference remains when the virtual devices are detached.
    joysticks_.CloseAll();
    for (SDL_Joystick* j : handles_) SDL_JoystickClose(j);
    // Walks from the highest index down, since detaching a device shifts the indices of the
    // devices after it.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  }

  // Plugs in a device and returns our handle to move its controls.
  SDL_Joystick* Plug(SDL_JoystickType type, int axes, int buttons, int hats, std::vector<InputEvent>& out) {
    // SDL_JoystickAttachVirtual returns the new device's index. Virtual controls are set through
    // an open joystick, so the test opens its own handle. SdlJoysticks learns of the device only
    // through Added, which may append events to `out`.
    int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* j = SDL_JoystickOpen(index);
    handles_.push_back(j);
    joysticks_.Added(index, out);
    return j;
  }

  SdlJoysticks joysticks_;
  std::vector<SDL_Joystick*> handles_;
};

TEST_F(SdlJoysticksTest, AStickReadsInTheGamesRangesAndReportsWhatMoved) {
  std::vector<InputEvent> out;
  SDL_Joystick* j = Plug(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 3, 4, 1, out);
  EXPECT_TRUE(out.empty());  // everything starts centred and let go
  JoystickReading r;
  // Joysticks are numbered from 1: the only device reads as 1, and 2 reads false.
  ASSERT_TRUE(joysticks_.Read(1, r));
  EXPECT_FALSE(joysticks_.Read(2, r));
  ASSERT_TRUE(joysticks_.Read(1, r));
  EXPECT_EQ(r.axis_count, 3);
  EXPECT_EQ(r.button_count, 4);
  EXPECT_TRUE(r.has_pov);
  EXPECT_EQ(r.axes[0], kJoystickCentre);
  EXPECT_EQ(r.pov, kJoystickPovCentred);

  // The axis extremes map onto the game's range: -32768 reads 0 and 32767 reads 2 *
  // kJoystickCentre. SDL's button 3, counted from 0, is reported as button 4 and as bit 3 (value
  // 8) of the buttons mask.
  SDL_JoystickSetVirtualAxis(j, 0, -32768);
  SDL_JoystickSetVirtualAxis(j, 2, 32767);
  SDL_JoystickSetVirtualButton(j, 3, 1);
  SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_RIGHTUP);
  SDL_JoystickUpdate();
  // Changed lists the axes in index order, then the hat as axis kJoystickPovAxis, then the
  // buttons; the right-up hat reads 4500.
  joysticks_.Changed(SDL_JoystickInstanceID(j), out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].kind, K::kJoystickAxis);
  EXPECT_EQ(out[0].joystick, 1);
  EXPECT_EQ(out[0].axis, 0);
  EXPECT_EQ(out[0].value, 0);
  EXPECT_EQ(out[1].axis, 2);
  EXPECT_EQ(out[1].value, 2 * kJoystickCentre);
  EXPECT_EQ(out[2].axis, kJoystickPovAxis);
  EXPECT_EQ(out[2].value, 4500);
  EXPECT_EQ(out[3].kind, K::kJoystickButtonDown);
  EXPECT_EQ(out[3].button, 4);
  out.clear();
  joysticks_.Changed(SDL_JoystickInstanceID(j), out);
  EXPECT_TRUE(out.empty());  // nothing moved since
  ASSERT_TRUE(joysticks_.Read(1, r));
  EXPECT_EQ(r.axes[0], 0);
  EXPECT_EQ(r.buttons, 8u);

  // After Removed, Read of number 1 fails.
  joysticks_.Removed(SDL_JoystickInstanceID(j));
  EXPECT_FALSE(joysticks_.Read(1, r));
}

TEST_F(SdlJoysticksTest, AGameControllerReadsAsTheClassicPad) {
  std::vector<InputEvent> out;
  // A controller-typed device with SDL's full controller axis and button counts. Where SDL gives
  // it a mapping, it reads as a pad with five axes, ten buttons and a hat; otherwise the test is
  // skipped.
  SDL_Joystick* j = Plug(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0, out);
  JoystickReading r;
  ASSERT_TRUE(joysticks_.Read(1, r));
  if (r.axis_count != 5) GTEST_SKIP() << "SDL gives its virtual controllers no mapping here";
  EXPECT_EQ(r.button_count, 10);
  EXPECT_TRUE(r.has_pov);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_START, 1);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  SDL_JoystickUpdate();
  ASSERT_TRUE(joysticks_.Read(1, r));
  EXPECT_EQ(r.axes[4], 2 * kJoystickCentre);  // the right stick across is U
  EXPECT_EQ(r.axes[2], 2 * kJoystickCentre);  // the left trigger pulls Z up
  // Axis 3 was not moved and stays centred, so the stick and trigger moves landed only on their
  // own axes.
  EXPECT_EQ(r.axes[3], kJoystickCentre);
  EXPECT_EQ(r.buttons, 1u << 7);             // start is button 8
  // The d-pad drives pov even though the device has no hat: left reads 27000.
  EXPECT_EQ(r.pov, 27000);
}

}  // namespace
}  // namespace qv
