// Keys and pads on the UI: focus moves to the nearest control that way inside the topmost
// group, a dialog keeps it, activation clicks, back calls the group, sliders step, lists
// scroll to the focus.
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/UiNavigator.h"
#include "UiFixture.h"

namespace dd {
namespace {

class NavigationTest : public UiFixture {
 protected:
  UiNavigator& nav() { return engine.system<UiSystem>()->navigator(); }
  void key(const char* k) {
    engine.input().pushKey(k, true);
    frame();
    engine.input().pushKey(k, false);
    frame();
  }
  // A 3 x 2 grid of buttons in a group, like the garage's main panel.
  NavigationGroup& grid() {
    GameObject& panel = makeUiObject(canvas, "Panel", uiFill());
    auto& g = panel.add<NavigationGroup>();
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) {
        Button& b = makeButton(panel, "B" + std::to_string(row) + std::to_string(col),
                               uiAt({0, 1}, {100.0f + col * 400, -100.0f - row * 300}, {300, 150}), "");
        b.onClick.addListener([this, row, col] { clicked = row * 10 + col; });
      }
    return g;
  }
  std::string focusName() { return nav().focused() ? nav().focused()->name() : "none"; }
  int clicked = -1;
};

TEST_F(NavigationTest, ArrowsAndThePadMoveTheFocusAndClickIt) {
  grid();
  key("down");
  EXPECT_EQ(focusName(), "B00") << "the first press shows the focus where it starts: top left";
  EXPECT_TRUE(nav().ringShown());
  struct Step {
    const char* key;
    const char* lands;
  };
  const Step steps[] = {{"right", "B01"}, {"right", "B02"}, {"right", "B02"},  // no control beyond
                        {"down", "B12"},  {"pad_left", "B11"}, {"pad_up", "B01"}};
  for (const Step& s : steps) {
    key(s.key);
    EXPECT_EQ(focusName(), s.lands) << s.key;
  }
  key("return");
  EXPECT_EQ(clicked, 1);
  key("pad_a");
  EXPECT_EQ(clicked, 1);
  clicked = -1;
  // The stick: past half way it moves once, then repeats while held.
  engine.input().pushPadAxis("pad_lx", 0.9f);
  frame();
  EXPECT_EQ(focusName(), "B02");
  engine.input().pushPadAxis("pad_lx", 0);
  frame();
  engine.input().pushPadAxis("pad_ly", -1);
  frame();
  EXPECT_EQ(focusName(), "B12");
  engine.input().pushPadAxis("pad_ly", 0);
  frame();
  key("space");
  EXPECT_EQ(clicked, 12);

  // A touch hides the ring; the focus stays for the next key.
  press(0, {{1800, 100}});
  EXPECT_FALSE(nav().ringShown());
  EXPECT_EQ(focusName(), "B12");
}

TEST_F(NavigationTest, ADialogKeepsTheFocusAndBackGoesToItsGroup) {
  NavigationGroup& panel = grid();
  int panelBacks = 0, dialogBacks = 0;
  panel.onBack.addListener([&] { ++panelBacks; });
  key("down");
  GameObject& dialog = makeUiObject(canvas, "Dialog", uiFill());
  auto& dg = dialog.add<NavigationGroup>();
  dg.onBack.addListener([&] { ++dialogBacks; });
  Button& ok = makeButton(dialog, "Ok", uiAt({0.5f, 0.5f}, {0, 0}, {300, 150}), "");
  Button& no = makeButton(dialog, "No", uiAt({0.5f, 0.5f}, {400, 0}, {300, 150}), "");
  dg.firstSelected = no.gameObject();
  key("left");
  EXPECT_EQ(focusName(), "Ok") << "the dialog's first control, then one to the left";
  key("up");
  EXPECT_EQ(focusName(), "Ok") << "nothing of the panel behind it";
  key("escape");
  key("pad_b");
  EXPECT_EQ(dialogBacks, 2);
  EXPECT_EQ(panelBacks, 0);
  dialog.setActive(false);
  key("escape");
  EXPECT_EQ(panelBacks, 1);
  (void)ok;
}

TEST_F(NavigationTest, SlidersStepAndListsScrollToTheFocus) {
  GameObject& panel = makeUiObject(canvas, "Panel", uiFill());
  panel.add<NavigationGroup>();
  Slider& slider = makeSlider(panel, "Lift", uiAt({0, 1}, {100, -100}, {600, 120}), -0.1f, 0.1f, 0);
  ScrollList& list = makeScrollList(panel, "List", uiAt({0, 1}, {100, -300}, {600, 400}));
  for (int i = 0; i < 10; ++i) makeButton(list.content->gameObject(), "Item" + std::to_string(i), uiAt({0, 1}, {0, 0}, {0, 120}), "");
  list.layoutContent();
  key("down");
  EXPECT_EQ(focusName(), "Lift");
  key("right");
  key("right");
  EXPECT_NEAR(slider.value(), 0.02f, 1e-6f) << "two steps of a twentieth";
  key("left");
  EXPECT_NEAR(slider.value(), 0.01f, 1e-6f);
  for (int i = 0; i < 8; ++i) key("down");
  EXPECT_EQ(focusName(), "Item7");
  const auto view = list.gameObject().get<RectTransform>()->worldCorners();
  const auto item = nav().focused()->get<RectTransform>()->worldCorners();
  EXPECT_GE(item[0].y, view[0].y - 0.5f) << "scrolled so that the item shows whole";
  EXPECT_LE(item[2].y, view[2].y + 0.5f);
  EXPECT_GT(list.scrollOffset(), 0);
}

// A form like the settings panel: a slider sits right of its caption, and the pair of choices
// beneath it lie off its centre. Down and up walk every row in turn, none jumped over for
// the wide toggle further on whose centre lines up better, nor left for a control beside the
// form that only reaches a little lower.
TEST_F(NavigationTest, UpAndDownWalkEveryRowOfAFormWithAnOffCentreSlider) {
  GameObject& panel = makeUiObject(canvas, "Panel", uiFill());
  panel.add<NavigationGroup>();
  makeToggle(panel, "Occlusion", uiAt({0, 1}, {100, -100}, {820, 60}), "");
  makeSlider(panel, "Distance", uiAt({0, 1}, {400, -205}, {350, 45}), 0, 1, 0);
  makeToggle(panel, "English", uiAt({0, 1}, {108, -415}, {394, 60}), "");
  makeToggle(panel, "Russian", uiAt({0, 1}, {518, -415}, {394, 60}), "");
  makeToggle(panel, "Offline", uiAt({0, 1}, {100, -520}, {820, 60}), "");
  makeButton(panel, "Beside", uiAt({0, 1}, {930, -120}, {300, 100}), "");
  key("down");
  ASSERT_EQ(focusName(), "Occlusion");
  for (const char* lands : {"Distance", "Russian", "Offline"}) {
    key("down");
    EXPECT_EQ(focusName(), lands) << "down";
  }
  key("pad_up");
  EXPECT_TRUE(focusName() == "English" || focusName() == "Russian") << focusName();
  key("left");
  EXPECT_EQ(focusName(), "English");
  key("up");
  EXPECT_EQ(focusName(), "Distance");
}

TEST_F(NavigationTest, ACanvasWithoutAGroupTakesNoKeys) {
  Button& b = makeButton(canvas, "Pause", uiAt({0.5f, 0.5f}, {0, 0}, {300, 150}), "");
  key("down");
  key("return");
  key("space");
  EXPECT_EQ(b.clickCount(), 0);
  EXPECT_EQ(nav().focused(), nullptr);
}

}  // namespace
}  // namespace dd
