// Game controllers through SDL's game-controller layer: plugged in and out while the game runs,
// their buttons, stick and triggers as the game's keys and spin. The controller is SDL's virtual
// one, so no device is needed.
#include <gtest/gtest.h>
#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/sdl/SdlControllers.h"

namespace {

using engine::Input;
using engine::Key;

class Controllers : public ::testing::Test {
 protected:
  Controllers() { SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0"); }

  // A standard controller: the d-pad, A, B and both sticks and triggers.
  int plugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    pump();
    return index;
  }
  SDL_Joystick* stick(int index) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)); }

  // What a window does each frame: SDL's events to the controllers, then the input stage.
  void pump(double seconds = 0) {
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads.handle(e, input);
    pads.endFrame(input, seconds);
    input.beginFrame();
  }

  engine::SdlControllers pads;
  Input input;
};

TEST_F(Controllers, APlugInIsSeenItsButtonsAreKeysAndAPullOutLetsGo) {
  ASSERT_TRUE(pads.available()) << SDL_GetError();
  EXPECT_EQ(pads.count(), 0);
  const int index = plugIn();
  ASSERT_GE(index, 0);
  EXPECT_EQ(pads.count(), 1) << "the controller plugged in while running is opened";
  SDL_Joystick* j = stick(index);
  ASSERT_NE(j, nullptr);

  struct Case {
    SDL_GameControllerButton button;
    Key key;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::PadUp},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::PadDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PadLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::PadRight},
      {SDL_CONTROLLER_BUTTON_A, Key::PadA},            {SDL_CONTROLLER_BUTTON_B, Key::PadB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::keyName(c.key));
    SDL_JoystickSetVirtualButton(j, c.button, SDL_PRESSED);
    pump();
    EXPECT_TRUE(input.keyDown(c.key));
    SDL_JoystickSetVirtualButton(j, c.button, SDL_RELEASED);
    pump();
    EXPECT_TRUE(input.keyUp(c.key));
  }

  // The left stick leant is the pad's arrows; a trigger is the spin, as far as it is pulled.
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  // (A virtual axis spans -32768 … 32767; the controller layer reads the middle as a trigger half
  // pulled.)
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  pump();
  EXPECT_TRUE(input.keyDown(Key::PadRight));
  EXPECT_NEAR(input.spinStrength(), 0.5f, 0.01f);

  // Pulled out while the stick leans, the A button is held and the trigger pulled: all let go.
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  pump();
  ASSERT_TRUE(input.keyHeld(Key::PadA));
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  pump();
  EXPECT_EQ(pads.count(), 0);
  EXPECT_FALSE(input.keyHeld(Key::PadA));
  EXPECT_FALSE(input.keyHeld(Key::PadRight));
  EXPECT_EQ(input.spinStrength(), 0.0f);

  // And plugged in again.
  ASSERT_GE(plugIn(), 0);
  EXPECT_EQ(pads.count(), 1);
  SDL_JoystickDetachVirtual(0);
  pump();
}

TEST_F(Controllers, AShakenStickSpinsWhileItSwingsAndStopsSoonAfter) {
  ASSERT_TRUE(pads.available()) << SDL_GetError();
  const int index = plugIn();
  ASSERT_GE(index, 0);
  SDL_Joystick* j = stick(index);
  double t = 0;
  // Leant to one side is no spin; swung across to the other side is.
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, -32000);
  pump(t += 0.05);
  EXPECT_EQ(input.spinStrength(), 0.0f);
  for (int swing = 0; swing < 6; ++swing) {
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, swing % 2 ? -32000 : 32000);
    pump(t += 0.1);
    EXPECT_EQ(input.spinStrength(), 1.0f) << "swing " << swing;
  }
  // Held still on one side: the spin stops within a moment.
  for (int i = 0; i < 10; ++i) pump(t += 0.05);
  EXPECT_EQ(input.spinStrength(), 0.0f);
  SDL_JoystickDetachVirtual(index);
  pump();
}

}  // namespace
