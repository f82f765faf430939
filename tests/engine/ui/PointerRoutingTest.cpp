/*
 * Checks which object receives a pointer's down, drag, up and click, and how the stock controls
 * react to them. Events are pushed into the engine's input and take effect when a frame runs, so a
 * test must call frame() before it looks at a result; press() does so after each event. Bare
 * images carry a PointerSpy that counts what arrives, while buttons, sliders, toggles and lists
 * are judged by their own state. Positions are screen pixels with y growing upwards.
 */
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "UiFixture.h"

namespace dd {
namespace {

class PointerRouting : public UiFixture {
 protected:
  // A raycast-target image with a spy, at x..x+100, y 0..100.
  PointerSpy& target(GameObject& parent, const std::string& name, float x) {
    Image& img = makeImage(parent, name, uiAt({0, 0}, {x, 0}, {100, 100}), {1, 1, 1, 1});
    return img.gameObject().add<PointerSpy>();
  }
};

TEST_F(PointerRouting, DownDragUpAndClickReachTheObjectUnderThePointer) {
  PointerSpy& a = target(canvas, "A", 0);
  // Of the three points the first is the down and the other two are moves, so two drags; the up
  // repeats the last point and adds none.
  press(0, {{50, 50}, {60, 55}, {70, 60}});
  EXPECT_EQ(a.downs, 1);
  EXPECT_EQ(a.drags, 2);
  EXPECT_EQ(a.lastDrag, glm::vec2(70, 60));
  EXPECT_EQ(a.ups, 1);
  EXPECT_EQ(a.clicks, 1);

  // Mouse moves with no button held reach nobody; a press on empty screen is nobody's.
  pointer(0, PointerAction::Move, {50, 50});
  frame();
  press(0, {{500, 500}});
  EXPECT_EQ(a.drags, 2);
  EXPECT_EQ(a.downs, 1);
}

TEST_F(PointerRouting, ADragThatLeavesKeepsItsTargetAndIsNoClick) {
  PointerSpy& a = target(canvas, "A", 0);
  PointerSpy& b = target(canvas, "B", 200);
  // A spans x 0..100 and B 200..300, so the pointer goes down on A and comes up over B.
  press(0, {{50, 50}, {250, 50}});
  EXPECT_EQ(a.drags, 1) << "the drag over B still goes to A";
  EXPECT_EQ(a.ups, 1);
  EXPECT_EQ(a.clicks, 0) << "up over another object";
  EXPECT_EQ(b.downs + b.drags + b.ups + b.clicks, 0);

  // Leaving and coming back before the up is a click.
  press(0, {{50, 50}, {250, 50}, {40, 40}});
  EXPECT_EQ(a.clicks, 1);
}

TEST_F(PointerRouting, TheTopmostTargetTakesTheHitUnlessItLetsHitsThrough) {
  PointerSpy& under = target(canvas, "Under", 0);
  PointerSpy& over = target(canvas, "Over", 50);  // later sibling: drawn on top
  // Under covers x 0..100 and Over 50..150, so 75 lies in both.
  press(0, {{75, 50}});
  EXPECT_EQ(over.clicks, 1);
  EXPECT_EQ(under.clicks, 0);

  over.gameObject().get<Image>()->raycastTarget = false;
  press(0, {{75, 50}});
  EXPECT_EQ(under.clicks, 1) << "an image that takes no raycasts lets the hit through";

  // A label on a button takes no hits, so the button gets them; a later canvas is on top.
  Button& button = makeButton(canvas, "Ok", uiAt({0, 0}, {400, 0}, {200, 80}), "OK");
  press(0, {{500, 40}});
  EXPECT_EQ(button.clickCount(), 1);
  GameObject& popup = makeCanvas(engine, "Popup", 10);
  // x = 500 lies in both the button (400..600) and this cover (450..550), so an unchanged click
  // count shows that the popup's canvas took the press.
  PointerSpy& cover = target(popup, "Cover", 450);
  press(0, {{500, 40}});
  EXPECT_EQ(button.clickCount(), 1);
  EXPECT_EQ(cover.clicks, 1);
}

TEST_F(PointerRouting, TwoFingersHoldTwoButtonsAtOnce) {
  Button& gas = makeButton(canvas, "Gas", uiAt({0, 0}, {0, 0}, {100, 100}), "+");
  Button& brake = makeButton(canvas, "Brake", uiAt({0, 0}, {300, 0}, {100, 100}), "-");
  int gasClicks = 0;
  gas.onClick.addListener([&] { ++gasClicks; });
  pointer(1, PointerAction::Down, {50, 50});
  frame();
  // Two events of different pointers go into one frame. Each press is kept by pointer id, so
  // finger 1 can move after finger 2 has gone down without either losing its button.
  pointer(2, PointerAction::Down, {350, 50});
  pointer(1, PointerAction::Move, {55, 50});
  frame();
  EXPECT_TRUE(gas.pressed());
  EXPECT_TRUE(brake.pressed());
  pointer(2, PointerAction::Up, {350, 50});
  frame();
  EXPECT_TRUE(gas.pressed()) << "lifting one finger keeps the other's button held";
  EXPECT_EQ(brake.clickCount(), 1);
  pointer(1, PointerAction::Up, {55, 50});
  frame();
  EXPECT_EQ(gasClicks, 1);
  EXPECT_FALSE(gas.pressed());
}

TEST_F(PointerRouting, NonInteractableOrDestroyedTargetsAreSafe) {
  Button& b = makeButton(canvas, "B", uiAt({0, 0}, {0, 0}, {100, 100}), "B");
  b.setInteractable(false);
  press(0, {{50, 50}});
  EXPECT_EQ(b.clickCount(), 0);
  EXPECT_EQ(b.targetGraphic->tint, b.disabledTint);

  PointerSpy& gone = target(canvas, "Gone", 200);
  pointer(0, PointerAction::Down, {250, 50});
  frame();
  // The target goes while its press is still open, so the move and the up below carry a pointer id
  // whose object no longer exists.
  engine.destroy(gone.gameObject());
  frame();
  pointer(0, PointerAction::Move, {260, 50});
  pointer(0, PointerAction::Up, {260, 50});
  frame();  // nothing to send to, nothing breaks
  SUCCEED();
}

TEST_F(PointerRouting, SliderDraggedToItsEndsStopsAtTheRange) {
  // 400 px long from x = 100.
  Slider& s = makeSlider(canvas, "Volume", uiAt({0, 0}, {100, 100}, {400, 40}), -80, 0, -40);
  std::vector<float> seen;
  s.onValueChanged.addListener([&](float v) { seen.push_back(v); });
  frame();
  // The value is -80 + 80 * (x - 100) / 400: x = 200 gives -60, 450 gives -10, and 900 would give
  // 80 but is held at 0.
  press(0, {{200, 120}, {450, 120}, {900, 120}});
  EXPECT_FLOAT_EQ(s.value(), 0) << "dragged past the right end";
  press(0, {{300, 120}, {-50, 120}});
  EXPECT_FLOAT_EQ(s.value(), -80) << "dragged past the left end";
  // Guards the index below; the first drag alone reports -60, -10 and 0.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen[0], -60) << "the press itself sets the value where it lands";

  // The fill and handle follow, whole numbers round, and a drag out of it keeps control.
  s.wholeNumbers = true;
  // x = 201 would give -59.8, which rounds to -60. The second point is far above the slider, and
  // the drag still belongs to it.
  press(0, {{201, 120}, {201, 600}});
  EXPECT_FLOAT_EQ(s.value(), -60);
  // The anchors follow the rounded value, not the pointer: (-60 + 80) / 80 = 0.25.
  EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 0.25f);
  EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 0.25f);
}

TEST_F(PointerRouting, ToggleGroupKeepsOneOn) {
  auto& group = canvas.add<ToggleGroup>();
  Toggle& low = makeToggle(canvas, "Low", uiAt({0, 0}, {0, 0}, {200, 40}), "Low", &group);
  Toggle& high = makeToggle(canvas, "High", uiAt({0, 0}, {0, 100}, {200, 40}), "High", &group);
  low.setIsOn(true);
  frame();
  // High lies at y 100..140, so this press and the two below all land on it.
  press(0, {{20, 120}});
  EXPECT_TRUE(high.isOn());
  EXPECT_FALSE(low.isOn());
  EXPECT_EQ(group.activeToggle(), &high);
  EXPECT_FALSE(low.graphic->enabled()) << "the check mark shows only while on";
  press(0, {{20, 120}});
  EXPECT_TRUE(high.isOn()) << "a click cannot switch the group's last toggle off";
  // Until this is set the group refuses to be left with none on; with it the same click switches
  // the toggle off.
  group.allowSwitchOff = true;
  press(0, {{20, 120}});
  EXPECT_FALSE(group.anyTogglesOn());
}

TEST_F(PointerRouting, ScrollListScrollsOverItsButtonsWithoutClickingThem) {
  ScrollList& list = makeScrollList(canvas, "Cars", uiAt({0, 0}, {0, 0}, {300, 300}));
  // Without padding and spacing the sums are exact: ten rows of 100 make 1000, less the viewport
  // of 300 leaves 700 to scroll.
  list.padding = 0;
  list.spacing = 0;
  std::vector<Button*> rows;
  for (int i = 0; i < 10; ++i)
    rows.push_back(&makeButton(list.content->gameObject(), "Car" + std::to_string(i),
                               uiAt({0, 1}, {0, 0}, {0, 100}), "Car"));
  frame();
  EXPECT_FLOAT_EQ(list.maxScrollOffset(), 700);

  // Rows run downwards from the top of the list, so the first one lies at y 200..300.
  press(0, {{150, 250}});  // a tap on the first row
  EXPECT_EQ(rows[0]->clickCount(), 1);

  // With inertia off the list stops where the pointer lets go, so the offset equals the drag: 250
  // - 50 = 200.
  list.inertia = false;
  press(0, {{150, 50}, {150, 100}, {150, 250}});  // a drag up by 200 px
  EXPECT_FLOAT_EQ(list.scrollOffset(), 200);
  EXPECT_EQ(rows[2]->clickCount(), 0) << "the row the drag began on: a scroll is no click";
  // Starting from 200, this drag of 1950 px would go far past the end and is held at 700.
  press(0, {{150, 50}, {150, 2000}});
  EXPECT_FLOAT_EQ(list.scrollOffset(), 700) << "held at the bottom end";
  // Rows scrolled out of the viewport take no hits.
  press(0, {{150, 350}});
  // At offset 700 row 6 lies at y 300..400, right under the press but just above the viewport, so
  // only the clipping keeps the click from it.
  EXPECT_EQ(rows[6]->clickCount(), 0);
}

}  // namespace
}  // namespace dd

namespace dd {
namespace {

TEST_F(PointerRouting, AControlHiddenWhileHeldLetsGoWithoutAClick) {
  GameObject& panel = makeUiObject(canvas, "Panel", uiFill());
  Image& img = makeImage(panel, "Gas", uiAt({0, 0}, {0, 0}, {100, 100}), {1, 1, 1, 1});
  PointerSpy& gas = img.gameObject().add<PointerSpy>();
  pointer(0, PointerAction::Down, {50, 50});
  frame();
  ASSERT_EQ(gas.downs, 1);
  panel.setActive(false);
  // This frame notices that the held object is no longer active and sends it the up itself,
  // without a click.
  frame();
  EXPECT_EQ(gas.ups, 1) << "the hidden control is let go";
  // The up is pushed before the panel comes back, but both are seen in the same frame. The control
  // is under the finger again by then, so only the press having ended keeps it from a second up or
  // a click.
  pointer(0, PointerAction::Up, {50, 50});
  panel.setActive(true);
  frame();
  EXPECT_EQ(gas.ups, 1) << "the finger's own up finds no press left";
  EXPECT_EQ(gas.clicks, 0);
}

}  // namespace
}  // namespace dd
