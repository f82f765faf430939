// Game pads: buttons and axes, the dead zones, and the driving defaults they hold.
#include <gtest/gtest.h>

#include "engine/core/Input.h"

namespace dd {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(PadInput, TriggersAndButtonsHoldTheDrivingKeys) {
  Input in;
  struct Case {
    const char* pad;
    // Also chooses the call: a non-zero value goes in as an axis, zero as a button press.
    float value;  // 0: a button pressed
    const char* key;
  };
  const Case cases[] = {{"pad_rt", 0.8f, "w"}, {"pad_lt", 0.6f, "s"}, {"pad_a", 0, "space"},
                        {"pad_y", 0, "c"},     {"pad_start", 0, "escape"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad);
    if (c.value != 0) in.pushPadAxis(c.pad, c.value);
    else in.pushPadButton(c.pad, true);
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.key(c.key));
    EXPECT_TRUE(in.keyDown(c.key));
    // A second frame without new events: the key stays held, but its down flag lasts one frame
    // only.
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.key(c.key));
    EXPECT_FALSE(in.keyDown(c.key));
    if (c.value != 0) in.pushPadAxis(c.pad, 0);
    else in.pushPadButton(c.pad, false);
    in.beginFrame(kFrame);
    EXPECT_FALSE(in.key(c.key));
    EXPECT_TRUE(in.keyUp(c.key));
  }
  // A light touch of the trigger stays under its threshold.
  in.pushPadAxis("pad_rt", 0.2f);
  in.beginFrame(kFrame);
  EXPECT_FALSE(in.key("w"));
}

TEST(PadInput, AKeyHeldOnTheKeyboardAndThePadGoesDownAndUpOnce) {
  Input in;
  in.pushKey("w", true);
  in.beginFrame(kFrame);
  // The key is already held, so the second holder must not report another press.
  in.pushPadAxis("pad_rt", 1);
  in.beginFrame(kFrame);
  EXPECT_FALSE(in.keyDown("w"));
  in.pushKey("w", false);
  in.beginFrame(kFrame);
  EXPECT_TRUE(in.key("w")) << "the trigger still holds it";
  EXPECT_FALSE(in.keyUp("w"));
  // Lets go of everything the pad holds at once; with the keyboard key already up, this is the
  // last holder, so keyUp comes now.
  in.releasePad();  // unplugged
  in.beginFrame(kFrame);
  EXPECT_FALSE(in.key("w"));
  EXPECT_TRUE(in.keyUp("w"));
  EXPECT_EQ(in.padAxis("pad_rt"), 0);
}

TEST(PadInput, TheLeftStickSteersPastItsDeadZoneAndWalksAlongItsMainDirection) {
  Input in;
  in.pushPadAxis("pad_lx", 0.15f);
  in.beginFrame(kFrame);
  EXPECT_EQ(in.padAxis("pad_lx"), 0) << "inside the dead zone";
  EXPECT_EQ(in.axis("Horizontal"), 0);
  in.pushPadAxis("pad_lx", -0.55f);
  in.beginFrame(kFrame);
  // The dead zone ends at 0.2 and the remaining 0.8 of travel is stretched to the full range:
  // (0.55 - 0.2) / 0.8 = 0.4375. The stick sets the axis directly; a key easing at 3 per second
  // would have moved it only 0.05 in this frame.
  EXPECT_NEAR(in.axis("Horizontal"), -0.4375f, 1e-5f) << "the rest of the travel rescaled";
  EXPECT_FALSE(in.key("a")) << "not yet half way after the dead zone";
  in.pushPadAxis("pad_lx", -1);
  in.pushPadAxis("pad_ly", 0.7f);
  in.beginFrame(kFrame);
  EXPECT_EQ(in.axis("Horizontal"), -1);
  EXPECT_TRUE(in.key("a"));
  // Up alone would be enough for "w", as (0.7 - 0.2) / 0.8 = 0.625 is past half way, but the
  // sideways deflection is larger and wins.
  EXPECT_FALSE(in.key("w")) << "steering hard with a little up is no throttle";
  in.pushPadAxis("pad_lx", 0);
  in.pushPadAxis("pad_ly", 1);
  in.beginFrame(kFrame);
  EXPECT_TRUE(in.key("w"));
  EXPECT_EQ(in.axis("Vertical"), 1);
  in.pushPadAxis("pad_ly", 5);  // out of range from a script or a driver: clamped
  in.beginFrame(kFrame);
  EXPECT_EQ(in.padAxis("pad_ly"), 1);
}

}  // namespace
}  // namespace dd
