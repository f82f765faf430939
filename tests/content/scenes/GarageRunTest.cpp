// A player's whole visit to the garage, three ways: by touch, by keys only and by pad only.
// From a save with 1,000,000 the player buys car 105, paints it, buys and paints wheels,
// installs and lifts the suspension and drives off; the world's car wears it all, and the
// save holds it after a restart with the money exact. Then the settings: low quality, the
// master volume down and Russian, kept through a drive and a restart.
#include <fstream>

#include "content/cars/CarCatalogue.h"
#include "content/garage/ShopCars.h"
#include "content/scenes/ScenarioFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiSystem.h"
#include "menus/Settings.h"
#include "menus/mainGUI.h"
#include "state/GameConstants.h"
#include "state/PlayerChoices.h"
#include "state/Preferences.h"
#include "state/Texts.h"
#include "state/colorsGUI.h"
#include "state/wheelsGUI.h"

namespace dd::test {
namespace {

constexpr int kCar = 105, kPaint = 12, kWheels = 25, kWheelPaint = 20;
constexpr int kStartMoney = 1000000;
constexpr float kMasterDb = -20;
constexpr float kDbTolerance = 0.05f;

enum class Way { Touch, Keys, Pad };

class GarageRunTest : public ScenarioFixture, public ::testing::WithParamInterface<Way> {
 protected:
  Way way() const { return GetParam(); }
  mainGUI& menu() { return *e().find("MAINMENU")->get<mainGUI>(); }
  UiNavigator& nav() { return e().system<UiSystem>()->navigator(); }

  void press(const std::string& key) {
    e().input().pushKey(key, true);
    frames(1);
    e().input().pushKey(key, false);
    frames(1);
  }
  static glm::vec2 centre(GameObject& o) {
    auto c = o.get<RectTransform>()->worldCorners();
    return (c[0] + c[2]) * 0.5f;
  }
  // Keys or the d-pad walk the focus to the control, then click it; touch taps it, first
  // dragging its list until it shows.
  void use(GameObject& control) {
    frames(2);
    if (way() == Way::Touch) {
      scrollToShow(control);
      tapAt(centre(control));
    } else {
      const std::string pad = way() == Way::Pad ? "pad_" : "";
      if (!nav().ringShown()) press(pad + "down");
      for (int step = 0; step < 40 && nav().focused() != &control; ++step) {
        ASSERT_NE(nav().focused(), nullptr);
        const glm::vec2 d = centre(control) - centre(*nav().focused());
        // Out of a list sideways first: up and down inside it scroll on along the list. Never
        // sideways on a slider, where left and right move its value: up or down toward the
        // control first (up when level with it).
        const bool leavingList = listOf(*nav().focused()) && listOf(*nav().focused()) != listOf(control);
        const bool onSlider = nav().focused()->get<Slider>() != nullptr;
        const bool across = !onSlider && std::abs(d.x) > 1 && (leavingList || std::abs(d.x) > std::abs(d.y));
        press(pad + (across ? (d.x > 0 ? "right" : "left") : (d.y < -1 ? "down" : "up")));
      }
      ASSERT_EQ(nav().focused(), &control) << control.name() << " is out of the keys' reach; stuck at " << nav().focused()->name();
      press(way() == Way::Pad ? "pad_a" : "return");
    }
    seconds(0.35);
  }
  void use(const char* name) {
    GameObject* o = e().find(name);
    ASSERT_NE(o, nullptr) << name;
    use(*o);
  }
  static ScrollList* listOf(GameObject& control) {
    for (Transform* t = control.transform().parent(); t; t = t->parent())
      if (auto* list = t->gameObject().get<ScrollList>()) return list;
    return nullptr;
  }
  void scrollToShow(GameObject& control) {
    for (Transform* t = control.transform().parent(); t; t = t->parent()) {
      auto* list = t->gameObject().get<ScrollList>();
      if (!list) continue;
      auto view = list->gameObject().get<RectTransform>()->worldCorners();
      for (int i = 0; i < 20; ++i) {
        auto c = control.get<RectTransform>()->worldCorners();
        if (c[0].y >= view[0].y && c[2].y <= view[2].y) break;
        const glm::vec2 from = (view[0] + view[2]) * 0.5f;
        const float dy = c[0].y < view[0].y ? 150.0f : -150.0f;  // drag up to see lower rows
        e().input().pushPointer(0, PointerAction::Down, from);
        frames(1);
        for (int k = 1; k <= 4; ++k) {
          e().input().pushPointer(0, PointerAction::Move, from + glm::vec2(0, dy * float(k) / 4));
          frames(1);
        }
        for (int k = 0; k < 8; ++k) {  // held still before letting go: no fling
          e().input().pushPointer(0, PointerAction::Move, from + glm::vec2(0, dy));
          frames(1);
        }
        e().input().pushPointer(0, PointerAction::Up, from + glm::vec2(0, dy));
        frames(2);
      }
      return;
    }
  }
  // A slider set to a value: by a tap at its place along the slider, or by steps of the
  // keys or the pad from where it stands.
  void slideTo(Slider& slider, float value) {
    const float range = slider.maxValue - slider.minValue;
    if (way() == Way::Touch) {
      RectTransform* area = slider.handleArea ? slider.handleArea.get() : slider.gameObject().get<RectTransform>();
      auto c = area->worldCorners();
      const float t = (value - slider.minValue) / range;
      tapAt({c[0].x + (c[2].x - c[0].x) * t, (c[0].y + c[2].y) * 0.5f});
      return;
    }
    use(slider.gameObject());  // focus it (a click on a slider does nothing)
    const int steps = static_cast<int>(std::lround((value - slider.value()) / (range / UiNavigator::kSliderSteps)));
    const std::string pad = way() == Way::Pad ? "pad_" : "";
    for (int i = 0; i < std::abs(steps); ++i) press(pad + (steps > 0 ? "right" : "left"));
  }
  float mixerDb(const char* group) {
    float dB = 0;
    EXPECT_TRUE(e().shared<AudioMixer>().getFloat(group, dB)) << group;
    return dB;
  }
  GameObject& inPanel(const Ref<GameObject>& panel, const std::string& name) {
    GameObject* o = panel->findChild(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
};

TEST_P(GarageRunTest, BuyPaintFitLiftAndDriveOff) {
  launch("2");
  frames(2);
  g().pl_money = kStartMoney;
  g().helpfunc[0] = 1;  // the help was seen on an earlier visit
  const int carPrice = carShopPrice(kCar);
  int wheelPrice = 0;
  for (const WheelOffer& o : wheelOffers())
    if (o.wheel == kWheels) wheelPrice = o.price;
  ASSERT_GT(wheelPrice, 0);

  use("WelcomeOk");
  use("ShopBut");
  use(inPanel(menu().CarShopMenu, "Car" + std::to_string(kCar)));
  ASSERT_TRUE(menu().CarShopOpenMenu->activeInHierarchy());
  use("BuyBut");
  use("BuyYes");
  ASSERT_EQ(g().carnum, kCar);
  use("PickedBack");
  use("ShopBack");
  use("GarageBut");
  use("TuningBut");
  use("PaintBut");
  use("PaintPay");
  use(inPanel(menu().CarPaintMenu, "Paint" + std::to_string(kPaint)));
  use("PaintBack");
  use("WheelPaintBut");
  use("WheelPaintPay");
  use("Part2");
  use(inPanel(menu().WheelPaintMenu, "Paint" + std::to_string(kWheelPaint)));
  use("WheelPaintBack");
  use("WheelsBut");
  use(inPanel(menu().WheelsMenu, "Wheels" + std::to_string(kWheels)));
  use("WheelsBuy");
  use("WheelsBack");
  use("SuspensionBut");
  use("SuspPay");
  Slider& liftSlider = *inPanel(menu().SuspMenu, "liftSlider").get<Slider>();
  slideTo(liftSlider, liftSlider.minValue + 0.75f * (liftSlider.maxValue - liftSlider.minValue));
  const float lifted = g().susplift;
  EXPECT_GT(lifted, 0.04f);
  use("SuspBack");
  use("TuningBack");
  use("GarageBack");

  const int money = kStartMoney + 327000 / 5 - carPrice - 50000 - 50000 - wheelPrice - 85000;
  EXPECT_EQ(g().pl_money, money);
  use("PlayBut");
  ASSERT_GT(untilScene(BuildIndex::World, 30), 0);
  frames(5);

  // The world's car wears it all.
  GameObject* car = e().find("MainCar");
  ASSERT_NE(car, nullptr);
  GameObject* holder = e().find("MainGame");
  const auto& paints = holder->get<colorsGUI>()->ColorMat;
  EXPECT_EQ(car->findChild("CarColor")->get<MeshRenderer>()->sharedMaterial(0), paints[kPaint]);
  GameObject* wheel = car->findChild("wh_RL_mesh");
  EXPECT_EQ(wheel->get<MeshFilter>()->mesh, holder->get<wheelsGUI>()->WheelMesh[kWheels]);
  EXPECT_EQ(wheel->get<MeshRenderer>()->sharedMaterial(2)->name, paints[kWheelPaint]->name);
  EXPECT_NEAR(car->findChild("CarSuspBody")->transform().localPosition().y, lifted, 1e-5f);

  // After a restart the save holds it, the money exact.
  launch("2");
  nlohmann::json save = saveFile();
  ASSERT_FALSE(save.is_null());
  EXPECT_EQ(save["carnum"], kCar);
  EXPECT_EQ(save["carcolornum"], kPaint);
  EXPECT_EQ(save["wheelnum"], kWheels);
  EXPECT_EQ(save["wheelcolornum2"], kWheelPaint);
  EXPECT_EQ(save["susp_inst"], 1);
  EXPECT_NEAR(save["susplift"].get<double>(), lifted, 1e-5);
  EXPECT_EQ(save["pl_money"], money);
  EXPECT_EQ(save["costPlayerCar"], carPrice);
}

// The settings chosen in the garage's panel hold for the drive and after a restart: quality
// low, Russian and the master volume at -20 dB, then play, and the game closed in the world.
TEST_P(GarageRunTest, SettingsChosenInTheGarageHoldAfterARestart) {
  launch("2");
  frames(2);
  g().helpfunc[0] = 1;  // the help was seen on an earlier visit
  use("WelcomeOk");
  use("SettingsBut");
  ASSERT_TRUE(menu().SettingsMenu->activeInHierarchy());
  use("Toggle settings.low");
  use("Toggle settings.russian");
  EXPECT_EQ(g().languageGame, kLanguageRussian);
  slideTo(*e().find("MasterVolume")->get<Slider>(), kMasterDb);
  use("SettingsBack");
  EXPECT_FALSE(menu().SettingsMenu->activeInHierarchy());

  use("PlayBut");
  ASSERT_GT(untilScene(BuildIndex::World, 30), 0);
  frames(5);
  EXPECT_FLOAT_EQ(e().shared<RenderSettings>().resolutionScale, settings::kResolutionScale[settings::kLow]);
  EXPECT_NEAR(mixerDb("MasterVol"), kMasterDb, kDbTolerance);
  e().applicationQuit();  // the window closed while driving
  app_.reset();

  nlohmann::json save = saveFile();
  ASSERT_FALSE(save.is_null());
  EXPECT_EQ(save["graph_quality"], settings::kLow);
  EXPECT_NEAR(save["volmas"].get<double>(), kMasterDb, kDbTolerance);
  nlohmann::json prefs = nlohmann::json::parse(std::ifstream(dataDir_ / Preferences::kFileName), nullptr, false);
  EXPECT_EQ(prefs.value(kLanguageChoice, 0), kLanguageRussian);

  launch("2");
  frames(2);
  EXPECT_EQ(g().languageGame, kLanguageRussian);
  EXPECT_FLOAT_EQ(e().shared<RenderSettings>().resolutionScale, settings::kResolutionScale[settings::kLow]);
  EXPECT_NEAR(mixerDb("MasterVol"), kMasterDb, kDbTolerance);
}

INSTANTIATE_TEST_SUITE_P(Ways, GarageRunTest, ::testing::Values(Way::Touch, Way::Keys, Way::Pad),
                         [](const auto& info) {
                           switch (info.param) {
                             case Way::Touch: return std::string("ByTouch");
                             case Way::Keys: return std::string("ByKeysOnly");
                             default: return std::string("ByPadOnly");
                           }
                         });

}  // namespace
}  // namespace dd::test
