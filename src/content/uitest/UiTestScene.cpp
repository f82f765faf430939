/*
 * Builds a screen of UI controls on one canvas and ties them to a single controller. The build
 * functions create the widgets and store references to them in the controller; the listeners
 * change its state and then call refresh, which writes the three changing texts. The listeners and
 * the state dump hold a Ref to the controller and test it first, so a call after the controller is
 * gone does nothing or reports null. The texts start empty, so refresh has to run once after
 * everything is built.
 */
#include "content/uitest/UiTestScene.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiBuild.h"

namespace dd {

namespace {

// Colours of the test screen.
const glm::vec4 kBackdrop{0.07f, 0.09f, 0.13f, 1};
const glm::vec4 kPanel{0.13f, 0.16f, 0.22f, 0.95f};
const glm::vec4 kAccent{0.98f, 0.78f, 0.2f, 1};
const glm::vec4 kRowColor{0.2f, 0.24f, 0.32f, 1};
const glm::vec4 kResetColor{0.75f, 0.25f, 0.25f, 1};
constexpr float kMaxStake = 1000000;  // the slider's range, shown as n0
constexpr int kCarRows = 20;

// Keeps the screen's texts in step with its controls and reports them in the state dump.
class UiTestController : public Behaviour {
 public:
  // Filled in by the build functions. The methods below check each one before use, so they also
  // work on a half-built screen.
  Ref<Text> clicksText, stakeText, selectedText;
  Ref<Slider> stake;
  Ref<ToggleGroup> quality;
  Ref<ScrollList> cars;
  Ref<Animation> badge;
  int clicks = 0;
  std::string selectedCar;

  void onStart() {
    ++clicks;
    if (badge) {
      // Animation::play carries on when the same clip is already playing, so without the stop a
      // quick second click would not restart the pop.
      badge->stop();
      badge->play("pop");
    }
    refresh();
  }
  void onReset() {
    // Only the count and the stake are reset; the chosen car and the quality stay as they are. The
    // refresh at the end updates the count without relying on the slider's listener.
    clicks = 0;
    if (stake) stake->setValue(0);
    refresh();
  }
  void refresh() {
    if (clicksText) clicksText->text = "Нажатий: " + formatN0(clicks);
    if (stakeText && stake) stakeText->text = "Ставка: " + formatN0(stake->value()) + " $";
    // An empty selectedCar stands for no choice yet.
    if (selectedText) selectedText->text = selectedCar.empty() ? "Машина не выбрана" : "Выбрана: " + selectedCar;
  }
  nlohmann::json dump() const {
    Toggle* on = quality ? quality->activeToggle() : nullptr;
    // Quality is reported by object name, such as QualityMedium, and not by the Russian label, so
    // the dump does not depend on the wording on screen. Missing controls give 0 or an empty name.
    return {{"clicks", clicks},
            {"stake", stake ? stake->value() : 0},
            {"quality", on ? on->gameObject().name() : ""},
            {"scrollOffset", cars ? cars->scrollOffset() : 0},
            {"selectedCar", selectedCar}};
  }
};

AnimationClipPtr badgePop() {
  // Grows from 0.3 past full size to 1.2, then settles at 1, while the fade-in is over by 0.2 s.
  // The last keys are full size and full opacity, the look the badge should rest in.
  auto clip = std::make_shared<AnimationClip>("pop", 0.45f, WrapMode::Once);
  clip->scale("", {{0, glm::vec3(0.3f)}, {0.25f, glm::vec3(1.2f)}, {0.45f, glm::vec3(1)}},
              Interpolation::Smooth)
      .alpha("", {{0, 0}, {0.2f, 1}});
  return clip;
}

AnimationClipPtr spin() {
  auto clip = std::make_shared<AnimationClip>("spin", 4, WrapMode::Loop);
  // 0 and 360 degrees are the same pose, so the loop closes without a jump; one turn takes 4 s.
  clip->rotation("", {{0, {0, 0, 0}}, {4, {0, 0, 360}}});
  return clip;
}

// A small flag made in code, shown through a sprite atlas.
std::shared_ptr<Sprite> flagSprite() {
  constexpr int kW = 48, kH = 32;
  const uint8_t stripes[3][3] = {{213, 43, 30}, {0, 57, 166}, {255, 255, 255}};  // bottom up
  std::vector<uint8_t> rgba(kW * kH * 4);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Integer division splits the 32 rows into bands of 11, 11 and 10: row 10 gives 30 / 32 = 0,
      // row 11 gives 33 / 32 = 1 and row 22 gives 66 / 32 = 2.
      const uint8_t* c = stripes[std::min(2, y * 3 / kH)];
      uint8_t* px = &rgba[(y * kW + x) * 4];
      px[0] = c[0], px[1] = c[1], px[2] = c[2], px[3] = 255;
    }
  // The atlas is local and ends with this function, so the returned sprite must not depend on it
  // staying alive.
  SpriteAtlas atlas("uitest icons", 64, 64);
  return atlas.add("flag", kW, kH, rgba);
}

void buildControls(GameObject& panel, UiTestController& ctl) {
  // Captured by value in the listeners, which live in the widgets and may be called after this
  // function has returned.
  Ref<UiTestController> ref(ctl);
  makeImage(panel, "Flag", uiAt({1, 1}, {-24, -24}, {60, 40}), glm::vec4(1)).sprite = flagSprite();
  makeText(panel, "Hint", uiAt({0, 1}, {30, -20}, {760, 90}),
           "Нажмите кнопку, сдвиньте ползунок, выберите качество и прокрутите список машин.",
           28, TextAnchor::UpperLeft);

  Button& start = makeButton(panel, "StartButton", uiAt({0, 1}, {30, -140}, {260, 90}), "Старт");
  start.onClick.addListener([ref] { if (ref) ref->onStart(); });
  Button& reset = makeButton(panel, "ResetButton", uiAt({0, 1}, {320, -140}, {260, 90}), "Сброс",
                             kResetColor);
  reset.onClick.addListener([ref] { if (ref) ref->onReset(); });
  ctl.clicksText = &makeText(panel, "ClicksText", uiAt({0, 1}, {610, -140}, {270, 90}), "",
                             32, TextAnchor::MiddleLeft);

  ctl.stakeText = &makeText(panel, "StakeText", uiAt({0, 1}, {30, -280}, {840, 50}), "", 32,
                            TextAnchor::MiddleLeft, kAccent);
  Slider& stake = makeSlider(panel, "StakeSlider", uiAt({0, 1}, {30, -340}, {840, 50}), 0,
                             kMaxStake, kMaxStake / 4);
  stake.wholeNumbers = true;
  // Added after the slider has its starting value of 250000, so that value reaches the text
  // through the refresh at the end of buildScene.
  stake.onValueChanged.addListener([ref](float) { if (ref) ref->refresh(); });
  ctl.stake = &stake;

  makeText(panel, "QualityText", uiAt({0, 1}, {30, -430}, {840, 40}), "Качество графики", 30,
           TextAnchor::MiddleLeft);
  // The toggles receive this group, which is what the dump asks for the active one.
  auto& group = makeUiObject(panel, "QualityGroup", uiFill()).add<ToggleGroup>();
  const char* names[] = {"Низкое", "Среднее", "Высокое"};
  const char* objects[] = {"QualityLow", "QualityMedium", "QualityHigh"};
  for (int i = 0; i < 3; ++i) {
    // The toggles start at x = 30, 310 and 590; at 250 wide they leave gaps of 30 and end at 840,
    // inside the 900 wide panel.
    Toggle& t = makeToggle(group.gameObject(), objects[i],
                           uiAt({0, 1}, {30.0f + 280.0f * i, -490}, {250, 50}), names[i], &group);
    // Medium is chosen at the start, so the dump has a quality to report before any click.
    if (i == 1) t.setIsOn(true);
  }
  ctl.quality = &group;
}

// The arrow's rect is written out in full because it needs a pivot in its middle to turn in place.
// Its x of 370 is therefore its centre: at 120 wide it spans 310 to 430, which keeps the 30 pixel
// gaps of its neighbours.
void buildShapes(GameObject& panel) {
  GameObject& row = makeUiObject(panel, "Shapes", uiAt({0, 0}, {30, 40}, {840, 160}));
  row.get<RectTransform>()->pivot = {0, 0};
  makeImage(row, "Circle", uiAt({0, 0.5f}, {10, 0}, {120, 120}), {0.3f, 0.8f, 0.5f, 1},
            ImageShape::Circle);
  Image& ring = makeImage(row, "Ring", uiAt({0, 0.5f}, {160, 0}, {120, 120}), kAccent, ImageShape::Ring);
  ring.ringThickness = 14;
  // Spins about its centre.
  Image& arrow = makeImage(row, "Arrow", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {370, 0}, {120, 120}},
                           {0.9f, 0.4f, 0.3f, 1}, ImageShape::Arrow);
  auto& animator = arrow.gameObject().add<Animator>();
  animator.addState("Spin", spin());
  animator.play("Spin", 0.125f);  // starts pointing up-right
  Image& glass = makeImage(row, "Glass", uiAt({0, 0.5f}, {460, 0}, {160, 120}), {0.5f, 0.7f, 1, 0.5f},
                           ImageShape::RoundedRect);
  glass.cornerRadius = 30;
  makeImage(row, "BarBack", uiAt({0, 0.5f}, {650, 0}, {180, 30}), {0, 0, 0, 0.5f});
  // Same rect as BarBack and created after it, so the filled 60%, 108 of 180 pixels, covers the
  // dark bar and the rest shows through.
  makeImage(row, "Bar", uiAt({0, 0.5f}, {650, 0}, {180, 30}), kAccent).fillAmount = 0.6f;
}

void buildCarList(GameObject& canvas, UiTestController& ctl) {
  Ref<UiTestController> ref(ctl);
  ScrollList& list = makeScrollList(canvas, "CarList", uiAt({1, 0}, {-60, 160}, {820, 680}), kPanel);
  // Rows go into the list's content, all with the same position, so placing them one under another
  // is left to the content.
  GameObject& content = list.content->gameObject();
  for (int i = 1; i <= kCarRows; ++i) {
    std::string name = "Машина №" + std::to_string(i);
    Button& row = makeButton(content, "Car" + std::to_string(i), uiAt({0, 1}, {0, 0}, {-24, 90}),
                             name + " — " + formatN0(i * 12500.0) + " $", kRowColor);
    // Relies on makeButton giving each button a child named Label that has a Text; neither lookup
    // is checked.
    row.gameObject().findChild("Label")->get<Text>()->alignment = TextAnchor::MiddleLeft;
    row.gameObject().findChild("Label")->get<RectTransform>()->stretch({24, 0}, {-24, 0});
    // The name is captured by value, since the loop's string is gone by the time a row is clicked.
    row.onClick.addListener([ref, name] {
      if (!ref) return;
      ref->selectedCar = name;
      ref->refresh();
    });
  }
  ctl.cars = &list;
  ctl.selectedText = &makeText(canvas, "SelectedText", uiAt({1, 0}, {-60, 860}, {820, 60}), "",
                               34, TextAnchor::MiddleLeft, kAccent);
}

void buildScene(Engine& engine) {
  GameObject& canvas = makeCanvas(engine, "GAMEGUI");
  // The backdrop fills the canvas and takes no touches itself.
  makeImage(canvas, "Backdrop", uiFill(), kBackdrop).raycastTarget = false;
  auto& ctl = canvas.add<UiTestController>();

  Text& title = makeText(canvas, "Title", uiAt({0.5f, 1}, {0, -30}, {1800, 90}),
                         "Проверка интерфейса — Drift District", 64, TextAnchor::MiddleCenter);
  title.style = FontStyle::Bold;
  title.shadowOffset = {3, -3};

  Image& panel = makeImage(canvas, "ControlPanel", uiAt({0, 0}, {60, 160}, {900, 760}), kPanel,
                           ImageShape::RoundedRect);
  panel.cornerRadius = 24;
  buildControls(panel.gameObject(), ctl);
  buildShapes(panel.gameObject());
  buildCarList(canvas, ctl);

  Text& badge = makeText(canvas, "LevelUp", uiAt({0.5f, 0}, {0, 40}, {900, 100}),
                         "УРОВЕНЬ ПОВЫШЕН!", 64, TextAnchor::MiddleCenter, kAccent);
  badge.style = FontStyle::Bold;
  badge.shadowOffset = {4, -4};
  // playAutomatically is left on, so the badge also pops once when the scene starts.
  auto& anim = badge.gameObject().add<Animation>();
  anim.addClip(badgePop());
  ctl.badge = &anim;
  ctl.refresh();

  Ref<UiTestController> ref(ctl);
  // The dump stays registered with the engine and may be asked after the scene has gone; it then
  // gives JSON null.
  engine.addStateDump("uitest", [ref]() -> nlohmann::json { return ref ? ref->dump() : nullptr; });
}

}  // namespace

SceneDef uiTestScene() {
  SceneDef def;
  def.name = "uitest";
  def.build = [](Engine& engine, std::any&) { buildScene(engine); };
  return def;
}

}  // namespace dd
