// The garage played through its real scene: the controller's requests and money, the shop's
// buttons, the tuning of the car on show, and damaged saves.
#include "content/scenes/ScenarioFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/MenuRequests.h"
#include "menus/MenuCameraDrift.h"
#include "menus/MenuTexts.h"
#include "menus/cshopbutGUI.h"
#include "menus/mainGUI.h"
#include "menus/tunbutGUI.h"
#include "state/GameConstants.h"
#include "state/GarageState.h"
#include "state/carshopGUI.h"
#include "state/colorsGUI.h"

namespace dd::test {
namespace {

using namespace menu;

// Sends numbered requests to mainGUI and clicks buttons through their handlers, then reads back
// the shared game state, the menu objects and the save file. A request takes effect after a short
// wait, so tests go through request(), which lets that wait run out. OpenMenu is called directly
// to crowd several requests into one wait or to close a message at once. Money, car and tuning
// numbers are written straight into g() before the step that reads them. The damaged numbers need
// a separate fixture, because they must be in place before the garage scene loads.
constexpr int kGarage = BuildIndex::Garage;

// Each test starts in the garage scene with the first-start request already answered. The
// accessors look their objects up again on each call, so no pointer is kept across a change of
// scene or car.
class GarageTest : public ScenarioFixture {
 protected:
  void SetUp() override {
    ScenarioFixture::SetUp();
    launch("2");
    frames(2);
    request(kFirstStartSeen);
    // Taken last, so that saves made by the launch or by the first request do not count in
    // newSaves().
    savesAtStart_ = saves();
  }
  // Saves made since the garage opened (a scene started on its own saves its defaults first).
  int newSaves() { return saves() - savesAtStart_; }
  int savesAtStart_ = 0;

  mainGUI& menu() { return *e().find("MAINMENU")->get<mainGUI>(); }
  carshopGUI& shop() { return *e().find("MainGame")->get<carshopGUI>(); }
  // A request and its wait.
  void request(int n) {
    // The 0.35 s must outlast the menu's own delay. With a shorter wait the checks would run
    // before the request does, and the next request would replace it.
    menu().OpenMenu(n);
    seconds(0.35);
  }
  // A null reference counts as not shown, and so does an active object under an inactive parent.
  static bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  static std::string text(const Ref<Text>& t) { return t ? t->text : "<none>"; }
  GameObject* garageCar() { return garageState(e()).car.get(); }
  GameObject* part(const char* name) { return garagePart(e(), name); }

  // The button of a tuning panel or the shop list, whether shown or not.
  template <class T>
  T& item(const Ref<GameObject>& panel, const std::string& name) {
    // The search starts at the panel, so equal names in different panels, such as the paint
    // buttons, do not get mixed up.
    GameObject* o = panel->findChild(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->get<T>();
  }
  // Calls the handler directly with an empty event. Nothing is hit-tested, so the click reaches
  // the button even when its panel is hidden, and a button that should refuse has to do so itself.
  void click(Behaviour& b) { b.onPointerClick({}); }
  cshopbutGUI& carButton(int car) { return item<cshopbutGUI>(menu().CarShopMenu, "Car" + std::to_string(car)); }
  // Opens the shop and picks a car by its button.
  void pick(int car) {
    // The list is opened only if it is not already up, so a test can open it first and look at the
    // buttons before picking.
    if (!shown(menu().CarShopMenu)) request(kOpenShop);
    click(carButton(car));
    seconds(0.35);
  }
};

// Each price is tried at its edge. For paint, 49999 leaves the money alone and shows the message,
// while exactly 50000 opens the panel and leaves 0.
TEST_F(GarageTest, PaidPanelsOpenOnlyWithTheMoney) {
  struct Case {
    int money;
    int request;
    int moneyAfter;
    Ref<GameObject> mainGUI::*opens;
  };
  const Case cases[] = {
      {49999, kPayPaint, 49999, &mainGUI::NoMoneyMessage},
      {50000, kPayPaint, 0, &mainGUI::CarPaintMenu},
      {50000, kPayWheelPaint, 0, &mainGUI::WheelPaintMenu},
      {84999, kPaySuspension, 84999, &mainGUI::NoMoneyMessage},
      {85000, kPaySuspension, 0, &mainGUI::SuspMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.request << " with " << c.money);
    request(kOpenGarage);
    request(kOpenTuning);
    g().pl_money = c.money;
    // Suspension is paid for once, so the flag is cleared each time to make the request charge
    // again.
    g().susp_inst = 0;
    request(c.request);
    EXPECT_EQ(g().pl_money, c.moneyAfter);
    EXPECT_TRUE(shown(menu().*c.opens));
    menu().OpenMenu(kCloseNoMoney);
    // Sends the back request of each panel, whichever one the case opened, so that the next case
    // starts from the main menu.
    for (int back : {kPaintBack, kWheelPaintBack, kSuspensionBack, kTuningBack, kGarageBack}) request(back);
  }
  // Relies on the last case having bought the suspension: susp_inst is still set, so the panel
  // opens with no money at all. A case added after it would clear the flag and break this.
  g().pl_money = 0;
  request(kOpenGarage);
  request(kOpenTuning);
  request(kOpenSuspension);
  EXPECT_TRUE(shown(menu().SuspMenu)) << "installed once, then adjusted freely";
}

// The fifth is rounded down: 99999 / 5 is 19999.8, which is offered as "19,999" and paid as 19999.
TEST_F(GarageTest, SaleAndTradeInFetchAFifthOfThePrice) {
  g().costPlayerCar = 99999;
  g().susp_inst = 1;
  g().susplift = 0.1f;
  const int money = g().pl_money;
  request(kOpenGarage);
  request(kOfferSale);
  EXPECT_EQ(text(menu().costcargar_t), "19,999");
  request(kSell);
  EXPECT_EQ(g().pl_money, money + 19999);
  EXPECT_EQ(g().carnum, 0);
  EXPECT_EQ(g().susp_inst, 0);
  EXPECT_EQ(g().susplift, 0);
  EXPECT_EQ(g().costPlayerCar, 99999) << "kept, as the paint and wheels are";
  EXPECT_EQ(garageCar(), nullptr);
  EXPECT_TRUE(shown(menu().MainMenu));
  // The sale is already done here; the name text is given one more frame to catch up with the new
  // car number.
  frames(1);
  EXPECT_EQ(text(menu().namecar_t), "NO CAR");
  // A negative car number has to read as no car, just like 0. It is put back to 0 afterwards for
  // the rest of the test.
  g().carnum = -1;
  frames(1);
  EXPECT_EQ(text(menu().namecar_t), "NO CAR");
  g().carnum = 0;
  EXPECT_EQ(newSaves(), 0) << "a sale waits for the next save";

  // With no car the garage and play both say so.
  request(kOpenGarage);
  EXPECT_TRUE(shown(menu().NoCarMessage));
  EXPECT_FALSE(shown(menu().GarageMenu));
  menu().OpenMenu(kCloseNoCar);
  EXPECT_FALSE(shown(menu().NoCarMessage)) << "closes at once";
  request(kPlay);
  EXPECT_TRUE(shown(menu().NoCarMessage));
  EXPECT_EQ(scene(), kGarage);
}

// The old car's 327000 brings 65400, so 300000 + 65400 - 200000 leaves 165400. The new car starts
// with stock wheel colours and no suspension kit, whatever the old one had.
TEST_F(GarageTest, BuyingTradesTheOwnedCarInAndSaves) {
  g().pl_money = 300000;
  g().costPlayerCar = 327000;
  g().wheelcolornum1 = 3;
  g().susp_inst = 1;
  // Must come before pick(), because a shop button takes up its unlocked state when the list
  // opens.
  shop().CarsOpened[105] = 1;
  pick(105);
  EXPECT_TRUE(shown(menu().CarShopOpenMenu));
  ASSERT_TRUE(shop().spowncarShop);
  g().costCar = 200000;  // the test's price, as the button would have set it
  request(kAskPurchase);
  ASSERT_TRUE(shown(menu().BuyCarMessage));
  EXPECT_EQ(text(menu().costcarmessage_t),
            "DO YOU WANT TO BUY A NEW CAR? YOU ALREADY HAVE A CAR, IT WILL BE SOLD FOR 65,400");
  request(kConfirmPurchase);
  EXPECT_EQ(g().pl_money, 165400);
  EXPECT_EQ(g().carnum, 105);
  EXPECT_EQ(g().costPlayerCar, 200000);
  EXPECT_EQ(g().costCar, 0);
  EXPECT_EQ(std::vector<int>({g().wheelcolornum1, g().wheelcolornum2, g().wheelcolornum3}),
            std::vector<int>({36, 46, 36}));
  EXPECT_EQ(g().susp_inst, 0);
  EXPECT_EQ(text(menu().costcar_t), "--");
  EXPECT_EQ(newSaves(), 1);
  // Read from the save file rather than from g(), to show that the one save was made after the car
  // and the money had changed.
  EXPECT_EQ(saveFile()["carnum"], 105);
  EXPECT_EQ(saveFile()["pl_money"], 165400);

  // The bought car is the one shown; asking again finds it owned.
  request(kAskPurchase);
  EXPECT_TRUE(shown(menu().CarAlreadyMessage));
}

TEST_F(GarageTest, ABurstOfRequestsRunsTheNewestOnce) {
  g().pl_money = 1000000;
  pick(101);
  request(kAskPurchase);
  // Kept now because the purchase sets costCar back to 0.
  const int price = g().costCar;
  ASSERT_GT(price, 0);
  // Two taps on "yes" inside one wait: one purchase, no trade-in of the new car at price 0.
  menu().OpenMenu(kConfirmPurchase);
  // Three frames keep the second tap well inside the first one's wait, so it replaces the pending
  // request instead of following a finished purchase.
  frames(3);
  menu().OpenMenu(kConfirmPurchase);
  seconds(0.35);
  // 327000 is the price of the car owned at the start, and its fifth is added once. A second run
  // would also trade in the new car and change both this sum and costPlayerCar.
  EXPECT_EQ(g().pl_money, 1000000 + 327000 / 5 - price);
  EXPECT_EQ(g().costPlayerCar, price);
  EXPECT_EQ(newSaves(), 1);

  // A dialog closed during a wait leaves the pending request be.
  request(kShopCarBack);
  request(kShopBack);
  request(kOpenGarage);
  request(kOpenTuning);
  const int money = g().pl_money;
  // The two payments collapse into one pending request. The close acts immediately and must not
  // take its place, or the paint panel would never open.
  menu().OpenMenu(kPayPaint);
  menu().OpenMenu(kPayPaint);
  menu().OpenMenu(kCloseNoMoney);
  seconds(0.35);
  EXPECT_EQ(g().pl_money, money - 50000) << "one visit, paid once";
  EXPECT_TRUE(shown(menu().CarPaintMenu));
}

// The previewed set is held in wheelnum_temp and the owned one in wheelnum; buying copies the
// preview over and charges its price. The stale 0 must be dropped when the panel opens, or the
// first purchase would fit a set nobody had clicked.
TEST_F(GarageTest, WheelsAreBoughtOnlyAfterAPreviewAndAPreviewIsDroppedOnLeaving) {
  g().pl_money = 500000;
  g().wheelnum = 55;  // a set the panel offers
  mainGUI::wheelnum_temp(e()) = 0;  // left over from an earlier visit
  request(kOpenGarage);
  request(kOpenTuning);
  request(kOpenWheels);
  const int owned = g().wheelnum;
  request(kBuyWheels);
  EXPECT_EQ(g().wheelnum, owned) << "nothing previewed, nothing fitted";
  EXPECT_EQ(g().pl_money, 500000);

  auto& ownedSet = item<tunbutGUI>(menu().WheelsMenu, "Wheels" + std::to_string(owned));
  // Clicking the owned set must leave the pending price as it was, so the value before the click
  // is kept for comparison.
  const int before = mainGUI::costPart(e());
  click(ownedSet);
  EXPECT_EQ(text(ownedSet.costPart_t), "OWNED");
  EXPECT_EQ(mainGUI::costPart(e()), before);

  auto& set = item<tunbutGUI>(menu().WheelsMenu, "Wheels10");
  click(set);
  auto* mesh = part("wh_FL_mesh")->get<MeshFilter>();
  // Holding the shared pointer keeps the previewed mesh alive after it is taken off. Its address
  // therefore cannot be reused by another mesh, and the inequality below means a real change.
  const std::shared_ptr<Mesh> previewed = mesh->mesh;
  request(kWheelsBack);
  EXPECT_EQ(g().wheelnum, owned);
  EXPECT_NE(mesh->mesh, previewed) << "the owned set is back on";
  EXPECT_EQ(mainGUI::wheelnum_temp(e()), owned);

  request(kOpenWheels);
  click(set);
  request(kBuyWheels);
  EXPECT_EQ(g().wheelnum, 10);
  EXPECT_EQ(g().pl_money, 500000 - set.costPart);
  request(kBuyWheels);
  EXPECT_EQ(g().pl_money, 500000 - set.costPart) << "buying the owned set again does nothing";
}

// Covers the chain from slider to saved number to car part, then the same for wheel paint. Lift
// raises the body by its own value and leans the wheels 7 degrees per unit, so 0.1 gives 0.7 and
// -0.05 gives -0.35, with opposite signs on the left and right.
TEST_F(GarageTest, TuningMovesThePartsOfTheCarOnShow) {
  g().susp_inst = 1;
  request(kOpenGarage);
  request(kOpenTuning);
  request(kOpenSuspension);
  Slider& lift = *menu().SuspMenu->findChild("liftSlider")->get<Slider>();
  Slider& width = *menu().SuspMenu->findChild("widthSlider")->get<Slider>();
  // The car turns on its turntable: the track is measured between the wheels.
  auto track = [&](const char* left, const char* right) {
    return glm::distance(part(left)->transform().position(), part(right)->transform().position());
  };
  // Measured before either slider moves, as the base for the widened track below.
  const float stockFront = track("wh_FL_mesh", "wh_FR_mesh"), stockRear = track("wh_RL_mesh", "wh_RR_mesh");
  struct Lift {
    float lift, leanDeg;
  };
  for (Lift c : {Lift{0.1f, 0.7f}, Lift{-0.05f, -0.35f}}) {
    lift.setValue(c.lift);
    EXPECT_NEAR(g().susplift, c.lift, 1e-6f);
    EXPECT_NEAR(part("CarSuspBody")->transform().localPosition().y, c.lift, 1e-5f);
    for (auto [name, sign] : {std::pair{"WH_FL_ang", 1.0f}, {"WH_RL_ang", 1.0f}, {"WH_FR_ang", -1.0f}, {"WH_RR_ang", -1.0f}}) {
      float z = part(name)->transform().localEulerAngles().z;
      // Euler angles come back as 0 to 360, so a lean of -0.7 reads as 359.3 and is brought back
      // to a signed value before comparing.
      if (z > 180) z -= 360;
      EXPECT_NEAR(z, sign * c.leanDeg, 1e-3f) << name;
    }
  }
  // Each wheel moves out by 0.1, so the distance between a pair grows by 0.2.
  width.setValue(0.1f);
  EXPECT_NEAR(g().suspwide, 0.1f, 1e-6f);
  for (const char* name : kCamberNodeNames) EXPECT_NEAR(part(name)->transform().localPosition().x, 0.1f, 1e-5f);
  // Parented so that a wider track moves both sides out, the stock track at 0.
  EXPECT_NEAR(track("wh_FL_mesh", "wh_FR_mesh"), stockFront + 0.2f, 0.02f);
  EXPECT_NEAR(track("wh_RL_mesh", "wh_RR_mesh"), stockRear + 0.2f, 0.02f);

  // The wheel paint goes where the part selector says, whatever the button's type.
  request(kSuspensionBack);
  g().pl_money = 50000;
  request(kPayWheelPaint);
  ASSERT_TRUE(shown(menu().WheelPaintMenu));
  // Part2 makes the next paint click write wheelcolornum2. The first colour must stay at 36, which
  // shows that the click did not fall through to another part.
  click(*menu().WheelPaintMenu->findChild("Part2")->get<Button>());
  auto& paint = item<tunbutGUI>(menu().WheelPaintMenu, "Paint7");
  click(paint);
  EXPECT_EQ(g().wheelcolornum2, 7);
  EXPECT_EQ(g().wheelcolornum1, 36);
  for (const char* name : kWheelMeshNames)
    EXPECT_EQ(part(name)->get<MeshRenderer>()->sharedMaterial(2)->name,
              e().find("MainGame")->get<colorsGUI>()->ColorMat[7]->name);
}

// The three parts hold different paints, so a mark can belong to one part only. In each case
// `other` is the paint of a different part, whose mark must be off once the selection changes.
TEST_F(GarageTest, TheWheelPaintSwatchesMarkThePaintOfThePartSelected) {
  g().wheelcolornum1 = 36;
  g().wheelcolornum2 = 7;
  g().wheelcolornum3 = 12;
  g().pl_money = 50000;
  request(kOpenGarage);
  request(kOpenTuning);
  request(kPayWheelPaint);
  ASSERT_TRUE(shown(menu().WheelPaintMenu));
  auto marked = [&](int paint) {
    // The marks are given one frame to follow the newly selected part before they are read.
    frames(1);
    return shown(item<tunbutGUI>(menu().WheelPaintMenu, "Paint" + std::to_string(paint)).tunowned_go);
  };
  struct Case {
    const char* part;
    int paint, other;
  };
  for (Case c : {Case{"Part2", 7, 36}, Case{"Part3", 12, 7}, Case{"Part1", 36, 12}}) {
    click(*menu().WheelPaintMenu->findChild(c.part)->get<Button>());
    EXPECT_TRUE(marked(c.paint)) << c.part;
    EXPECT_FALSE(marked(c.other)) << c.part;
  }
}

TEST_F(GarageTest, TheMenuCameraSwaysAboutItsPlaceKeepingTheCarInView) {
  Transform& camera = menu().maincamera->transform();
  const glm::vec3 start = camera.position();
  float furthest = 0;
  for (int i = 0; i < 12; ++i) {
    seconds(1);
    furthest = std::max(furthest, glm::distance(camera.position(), start));
    // The car on its turntable at the origin stays near the middle of the view.
    const glm::vec3 toCar = glm::normalize(-camera.position());
    // A dot product of 0.98 allows about 11 degrees between the view direction and the car.
    EXPECT_GT(glm::dot(camera.forward(), toCar), 0.98f);
  }
  EXPECT_GT(furthest, 0.2f);
  // The start may lie anywhere on the sway, even at one end, so the distance from it can reach
  // twice the amplitude.
  EXPECT_LT(furthest, 2 * (MenuCameraDrift::kSideM + MenuCameraDrift::kRiseM));
}

TEST_F(GarageTest, ShopButtonsShowTheirState) {
  request(kOpenShop);
  cshopbutGUI& locked = carButton(37);
  // Compared with 1 rather than 0, since 1 is the value that marks an opened car.
  EXPECT_NE(locked.OpenedCar, 1);
  EXPECT_EQ(text(locked.costCar_t), "");
  click(locked);
  seconds(0.35);
  EXPECT_FALSE(shop().spowncarShop) << "a locked car's button ignores clicks";
  EXPECT_TRUE(shown(menu().CarShopMenu));

  // Unlocked by a delivery, it shows its price the next time the list opens.
  shop().CarsOpened[37] = 1;
  request(kShopBack);
  request(kOpenShop);
  EXPECT_EQ(locked.OpenedCar, 1);
  EXPECT_NE(text(locked.costCar_t), "");
  EXPECT_FALSE(shown(locked.lockedHint));

  // A second pick replaces the first car shown.
  click(carButton(100));
  // Both clicks land without a wait between them, so the first car has to be cleared by the second
  // pick itself.
  click(carButton(101));
  seconds(0.35);
  int shopCars = 0;
  // Counts every active MainCar in the engine, so this also needs the owned car not to be on show
  // under that name at the same time.
  for (auto& o : e().objects())
    if (o->name() == "MainCar" && !o->destroyed() && o->activeInHierarchy()) ++shopCars;
  EXPECT_EQ(shopCars, 1);
  request(kShopCarBack);
  EXPECT_FALSE(shop().spowncarShop);
}

TEST_F(GarageTest, TheOwnedCarsButtonIsMarkedAndPricedAsOwned) {
  g().carnum = 103;
  request(kOpenShop);
  EXPECT_TRUE(shown(carButton(103).carowned_go));
  EXPECT_FALSE(shown(carButton(104).carowned_go));
  // A click on the owned car must not set a price to buy at, so costCar has to come out unchanged
  // while the text reads "--".
  const int price = g().costCar;
  click(carButton(103));
  EXPECT_EQ(text(menu().costcar_t), "--");
  EXPECT_EQ(g().costCar, price);
  seconds(0.35);
  request(kAskPurchase);
  EXPECT_TRUE(shown(menu().CarAlreadyMessage));
}

// Needs no scene, since the text is built from its arguments alone. The amount is passed in every
// case but appears only when there is a car to trade in.
TEST(GarageTexts, PurchaseQuestionByLanguage) {
  struct Case {
    int language;
    bool tradeIn;
    const char* expected;
  };
  const Case cases[] = {
      {1, false, "DO YOU WANT TO BUY THIS CAR?"},
      {1, true, "DO YOU WANT TO BUY A NEW CAR? YOU ALREADY HAVE A CAR, IT WILL BE SOLD FOR 65,400"},
      {2, false, "ВЫ ХОТИТЕ КУПИТЬ ЭТОТ АВТОМОБИЛЬ?"},
      {2, true, "ВЫ ХОТИТЕ КУПИТЬ НОВЫЙ АВТОМОБИЛЬ? У ВАС УЖЕ ЕСТЬ АВТОМОБИЛЬ, ОН БУДЕТ ПРОДАН ЗА 65,400"},
  };
  for (const Case& c : cases) EXPECT_EQ(menutext::purchaseQuestion(c.language, c.tradeIn, 65400), c.expected);
  // An empty result tells the caller to leave the text as it is, unlike an empty string, which
  // would blank it.
  EXPECT_FALSE(menutext::purchaseQuestion(3, true, 65400)) << "another language keeps the text";
}

// Does not derive from GarageTest, whose SetUp opens the garage before a test could change the
// numbers.
class DamagedGarageTest : public ScenarioFixture {};

TEST_F(DamagedGarageTest, OutOfRangeNumbersShowASafeLookAndStayAsSaved) {
  struct Case {
    int car, paint, wheels;
    const char* says;
  };
  const Case cases[] = {
      {999, 9, 59, "[garage]"},     // no such car: an empty turntable
      {155, 77, -4, "[garage]"},    // paint and wheels out of the lists: the model's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    launch("2");
    frames(1);
    // Written after the launch and before the scene is loaded again, so the garage builds its car
    // from these numbers.
    g().carnum = c.car;
    g().carcolornum = c.paint;
    g().wheelnum = c.wheels;
    e().scenes().load(kGarage);
    frames(3);
    // The garage may fall back to another look but must not write that back, or opening it would
    // overwrite what the player's save holds.
    EXPECT_EQ(g().carnum, c.car);
    EXPECT_EQ(g().carcolornum, c.paint);
    EXPECT_EQ(g().wheelnum, c.wheels);
    int lines = 0;
    // Counts over the whole log, so the check also needs each launch to begin without lines from
    // the case before.
    for (const std::string& l : e().log().lines()) lines += l.find(c.says) != std::string::npos;
    EXPECT_EQ(lines, 1);
  }
}

}  // namespace
}  // namespace dd::test
