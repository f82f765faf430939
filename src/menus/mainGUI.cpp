/*
 * Turns menu button numbers into actions: OpenMenu starts the transition and a wait, afterWait
 * drops stale waits, and perform switches panels and cameras or calls the method that pays, buys
 * or sells. Those methods change the shared MainGameState directly, and update copies it into the
 * status texts on the next frame. A car purchase takes two requests, and the money check sits in
 * the first, askPurchase, so purchase relies on that step having come before it. The price and
 * number of previewed wheels live in the shared garage state, where the tuning buttons and
 * buyWheels meet.
 */
#include "menus/mainGUI.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "menus/MenuRequests.h"
#include "menus/MainGameParts.h"
#include "menus/MenuTexts.h"
#include "menus/carsgarageGUI.h"
#include "state/GameConstants.h"
#include "state/GarageState.h"
#include "state/MainGame.h"
#include "state/MainGameState.h"
#include "state/SaveSystem.h"
#include "state/carshopGUI.h"
#include "state/wheelsGUI.h"
#include "world/Show.h"
#include "world/hud/HudText.h"

namespace dd {

using namespace menu;

// Returned by reference: a click on a wheel set in tunbutGUI writes the price here, and buyWheels
// later charges it.
int& mainGUI::costPart(Engine& e) { return garageState(e).costPart; }
int& mainGUI::wheelnum_temp(Engine& e) { return garageState(e).wheelnum_temp; }

// Integer division drops any remainder. The sale offer, the purchase question and the money
// credited all come from this one function, so the quoted and paid amounts agree.
int mainGUI::salePrice(int costPlayerCar) { return costPlayerCar / kResaleDivisor; }

// ---------------------------------------------------------------- creation and each frame

void mainGUI::start() {
  MainGameState& g = mainGame(engine());
  g.numScene = NumScene::Garage;
  // carnum 0 means no car is owned, so there is nothing to put on show.
  if (g.carnum >= 1)
    if (auto* display = gameObject().get<carsgarageGUI>()) display->spownCarGarage();
  // GameStarted is set once the first-start message has been dismissed; until then the panels stay
  // as the scene laid them out.
  if (g.GameStarted) {
    show(StartMessage, false);
    show(StartMenu, true);
  }
}

void mainGUI::update() {
  // The labels are polled from the shared state, so code that changes money, keys or the car
  // number need not touch these texts itself.
  const MainGameState& g = mainGame(engine());
  setText(pl_money_t, formatN0(g.pl_money));
  setText(pl_score_t, formatN0(g.pl_score));
  setText(pl_keys2_t, formatN0(g.pl_keys_2));
  setText(pl_keys3_t, formatN0(g.pl_keys_3));
  setText(pl_lvl_t, plainNumber(g.pl_lvl));
  setText(pl_keys4_t, std::to_string(g.pl_keys_4));
  setText(pl_repair_t, std::to_string(g.pl_repair));
  setText(namecar_t, menutext::carName(engine(), g.carnum));
  show(nonetMessage, false);
  show(nonetIco, true);
}

// ---------------------------------------------------------------- requests

void mainGUI::OpenMenu(int numMenu) {
  if (Animation* a = scrn_anim.get()) {
    a->stop();
    a->play();
  }
  // Without a car, kPlay and kOpenGarage only bring up NoCarMessage and kCloseNoCar only removes
  // it. The main menu stays where it is, so its animation is not replayed.
  const bool needsCar = numMenu == kPlay || numMenu == kOpenGarage || numMenu == kCloseNoCar;
  if (!(needsCar && mainGame(engine()).carnum == 0)) StartAnim();
  // Must come before numMenuBut and the serial change, or closing a dialog would replace the
  // request still waiting.
  if (closeAtOnce(numMenu)) return;
  numMenuBut = numMenu;
  show(anim_load, true);
  // Each wait keeps its own copy of the serial. If two taps get 5 and 6, the wait holding 5 finds
  // requestSerial_ at 6 and does nothing; only the one holding 6 performs.
  const unsigned serial = ++requestSerial_;
  waiting_ = true;
  engine().routines().after(gameObject(), kWaitS, [this, serial] { afterWait(serial); });
}

// Returns true when the request was a dialog close and is finished; false tells OpenMenu to put it
// through the wait.
bool mainGUI::closeAtOnce(int request) {
  Ref<GameObject>* dialog = nullptr;
  switch (request) {
    case kCloseNoCar: dialog = &NoCarMessage; break;
    case kCloseNoMoney: dialog = &NoMoneyMessage; break;
    case kCloseCarAlready: dialog = &CarAlreadyMessage; break;
    case kClosePaintOffer: dialog = &CarPaintMessage; break;
    case kCloseWheelPaintOffer: dialog = &WheelPaintMessage; break;
    case kCloseSuspensionOffer: dialog = &SuspMessage; break;
    case kCloseSaleOffer: dialog = &CarSellMessage; break;
    default: return false;
  }
  show(*dialog, false);
  // While a request is waiting, the loading sign belongs to it and afterWait will hide it.
  if (!waiting_) show(anim_load, false);
  return true;
}

void mainGUI::afterWait(unsigned serial) {
  if (serial != requestSerial_) return;  // a newer request took its place
  waiting_ = false;
  show(anim_load, false);
  // numMenuBut was set together with the newest serial, so once the serials match it is this
  // wait's own request.
  perform(numMenuBut);
}

// Runs one request after its wait. A number without a case does nothing here, and a missing
// display or shop component is skipped while the panels still switch.
void mainGUI::perform(int request) {
  MainGameState& g = mainGame(engine());
  auto* display = gameObject().get<carsgarageGUI>();
  switch (request) {
    case kPlay: play(); break;
    case kOpenShop:
      StartAnim();
      show(maincamera, false), show(garCamera, true);
      show(MainMenu, false), show(CarShopMenu, true);
      show(shop_model, true), show(garage_model, false);
      // The owned car leaves the garage while the shop is open; kShopBack puts it on show again.
      if (display) display->deletecarGarage();
      break;
    case kShopBack:
      show(MainMenu, true), show(CarShopMenu, false);
      show(maincamera, true), show(garCamera, false);
      show(shop_model, false), show(garage_model, true);
      if (auto* shop = onMainGame<carshopGUI>(engine())) shop->deletecarShop();
      if (display) display->spownCarGarage();
      break;
    case kOpenShopCar: show(MainMenu, false), show(CarShopOpenMenu, true); break;
    case kShopCarPicked: show(CarShopMenu, false), show(CarShopOpenMenu, true); break;
    case kShopCarBack:
      show(CarShopMenu, true);
      if (auto* shop = onMainGame<carshopGUI>(engine())) shop->deletecarShop();
      show(CarShopOpenMenu, false);
      break;
    case kOpenGarage:
      if (g.carnum != 0) {
        show(maincamera, false), show(garCamera, true);
        show(MainMenu, false), show(GarageMenu, true);
      } else {
        show(NoCarMessage, true);
      }
      break;
    case kGarageBack: toMainFromGarage(); break;
    case kOpenAccount: show(MainMenu, false), show(AccountMenu, true); break;
    case kAccountBack: show(MainMenu, true), show(AccountMenu, false); break;
    case kOpenSettings: show(MainMenu, false), show(SettingsMenu, true); break;
    case kSettingsBack: show(MainMenu, true), show(SettingsMenu, false); break;
    case kOpenTuning: show(GarageMenu, false), show(DetailMenu, true); break;
    case kTuningBack: show(GarageMenu, true), show(DetailMenu, false); break;
    case kOfferPaint: show(CarPaintMessage, true); break;
    // The price buys one visit to the panel: it is taken before anything is picked, and kPaintBack
    // returns none of it.
    case kPayPaint: payForPanel(kPaintVisitPrice, CarPaintMessage, CarPaintMenu); break;
    case kPaintBack: show(DetailMenu, true), show(CarPaintMenu, false); break;
    case kOfferWheelPaint: show(WheelPaintMessage, true); break;
    case kPayWheelPaint: payForPanel(kWheelPaintVisitPrice, WheelPaintMessage, WheelPaintMenu); break;
    case kWheelPaintBack: show(DetailMenu, true), show(WheelPaintMenu, false); break;
    case kOpenWheels:
      // Nothing is previewed yet: "buy" before a pick must fit no stale set.
      wheelnum_temp(engine()) = g.wheelnum;
      show(DetailMenu, false), show(WheelsMenu, true);
      break;
    case kWheelsBack:
      show(DetailMenu, true), show(WheelsMenu, false);
      if (auto* wheels = onMainGame<wheelsGUI>(engine())) wheels->CheckWheelMesh();
      // With the previewed number equal to the owned one again, a later buy request returns early
      // in buyWheels.
      wheelnum_temp(engine()) = g.wheelnum;
      break;
    case kBuyWheels: buyWheels(); break;
    case kOpenSuspension:
      // susp_inst 1 means the suspension is already paid for on this car, so the panel opens free.
      // Buying or selling a car sets it back to 0.
      if (g.susp_inst == 1) {
        show(DetailMenu, false), show(SuspMenu, true);
      } else {
        show(SuspMessage, true);
      }
      break;
    case kPaySuspension:
      show(SuspMessage, false);
      // Unlike the paint panels this is paid once per car, so susp_inst is recorded along with the
      // charge.
      if (g.pl_money >= kSuspensionPrice) {
        g.susp_inst = 1;
        g.pl_money -= kSuspensionPrice;
        show(DetailMenu, false), show(SuspMenu, true);
      } else {
        show(NoMoneyMessage, true);
      }
      break;
    case kSuspensionBack: show(DetailMenu, true), show(SuspMenu, false); break;
    case kOfferSale:
      show(CarSellMessage, true);
      setText(costcargar_t, formatN0(salePrice(g.costPlayerCar)));
      break;
    case kSell: sell(); break;
    case kOpenMessages: show(MessageMenu, true), show(MainMenu, false); break;
    case kMessagesBack: show(MessageMenu, false), show(MainMenu, true); break;
    case kFirstStartSeen:
      show(StartMessage, false), show(StartMenu, true);
      g.GameStarted = true;
      break;
    case kAskPurchase: askPurchase(); break;
    case kCancelPurchase: show(BuyCarMessage, false); break;
    case kConfirmPurchase: purchase(); break;
    default: break;
  }
}

// ---------------------------------------------------------------- actions

void mainGUI::play() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  if (g.carnum == 0) {
    show(NoCarMessage, true);
    return;
  }
  // Progress is saved before the garage is left, whichever scene is loaded next.
  save();
  // A non-zero first entry marks the help as shown. An empty list counts as not shown, and testing
  // for it first keeps index 0 in range.
  const bool helpShown = !g.helpfunc.empty() && g.helpfunc[0] != 0;
  if (!helpShown)
    e.scenes().load(BuildIndex::Help);
  else
    MainGame::LoadFreeRideScene(e);
}

void mainGUI::toMainFromGarage() {
  show(maincamera, true), show(garCamera, false);
  show(MainMenu, true), show(GarageMenu, false);
}

// Closes the offer whether or not the player can pay. Having exactly the price is enough: 500 in
// hand for a price of 500 leaves 0 and opens the panel.
void mainGUI::payForPanel(int price, Ref<GameObject>& offer, Ref<GameObject>& panel) {
  MainGameState& g = mainGame(engine());
  show(offer, false);
  if (g.pl_money >= price) {
    g.pl_money -= price;
    show(DetailMenu, false), show(panel, true);
  } else {
    show(NoMoneyMessage, true);
  }
}

void mainGUI::buyWheels() {
  MainGameState& g = mainGame(engine());
  const int previewed = wheelnum_temp(engine());
  // Previewing the owned set, or nothing at all, leaves both numbers equal, so nothing is charged.
  if (previewed == g.wheelnum) return;
  if (g.pl_money >= costPart(engine())) {
    g.pl_money -= costPart(engine());
    g.wheelnum = previewed;
  } else {
    show(NoMoneyMessage, true);
  }
}

void mainGUI::askPurchase() {
  const MainGameState& g = mainGame(engine());
  // Tested before the money, so the owner of this very car is told so even when short of cash.
  if (g.carnum == numBuyCar) {
    show(CarAlreadyMessage, true);
  } else if (g.pl_money < g.costCar) {
    show(NoMoneyMessage, true);
  } else {
    show(BuyCarMessage, true);
    // The trade-in is part of the question only when a car is owned. No question for the current
    // language leaves the text as it was.
    if (auto q = menutext::purchaseQuestion(g.languageGame, g.carnum >= 1, salePrice(g.costPlayerCar)))
      setText(costcarmessage_t, *q);
  }
}

void mainGUI::purchase() {
  MainGameState& g = mainGame(engine());
  show(BuyCarMessage, false);
  // The trade-in must be credited before costPlayerCar is overwritten below. If the old car cost
  // 1000 and the new one 3000, crediting later would pay out on 3000.
  if (g.carnum >= 1) g.pl_money += salePrice(g.costPlayerCar);
  g.carnum = numBuyCar;
  g.carcolornum = carColor_num;
  g.wheelnum = carwheel_num;
  g.costPlayerCar = g.costCar;
  // Has to run before costCar is cleared further down, or the car would cost nothing.
  g.pl_money -= g.costCar;
  // The tuning belongs to the old car: the new one starts with zero lift and width, the starting
  // wheel paints and the suspension unpaid.
  g.susplift = 0;
  g.suspwide = 0;
  g.wheelcolornum1 = kNewWheelPaints[0];
  g.wheelcolornum2 = kNewWheelPaints[1];
  g.wheelcolornum3 = kNewWheelPaints[2];
  g.susp_inst = 0;
  setText(costcar_t, menutext::kNoPrice);
  g.costCar = 0;
  save();
}

void mainGUI::sell() {
  MainGameState& g = mainGame(engine());
  show(CarSellMessage, false);
  if (auto* display = gameObject().get<carsgarageGUI>()) display->deletecarGarage();
  g.susp_inst = 0;
  g.susplift = 0;
  g.suspwide = 0;
  g.costCar = 0;
  // From here kPlay and kOpenGarage answer with NoCarMessage, and askPurchase offers no trade-in.
  g.carnum = 0;
  g.pl_money += salePrice(g.costPlayerCar);
  // The garage panel is only opened with a car, so the sale leads back to the main menu.
  toMainFromGarage();
}

void mainGUI::save() {
  if (auto* s = onMainGame<SaveSystem>(engine())) s->SaveGame();
}

void mainGUI::exitGame_BTN() {
  // The save must come before the request to quit.
  save();
  engine().quit();
}

// ---------------------------------------------------------------- animations and sounds

void mainGUI::StartAnim() {
  if (GameObject* menu = MainMenu.get())
    if (auto* a = menu->get<Animation>()) {
      a->stop();
      a->play();
    }
}

void mainGUI::playClip(const std::shared_ptr<const AudioClip>& clip) {
  // A missing audio source or an unset clip simply makes no sound.
  if (AudioSource* s = snd_btn.get(); s && clip) s->playOneShot(clip, 1);
}

void mainGUI::S_BTNEnter() { playClip(btn1); }
void mainGUI::S_BTNEnterCard() { playClip(btn5); }
void mainGUI::S_BTNBack() { playClip(btn2); }
void mainGUI::S_BTNBuy() { playClip(btn3); }
void mainGUI::S_BTNClick() { playClip(btn4); }
void mainGUI::S_Message() { playClip(a_message); }

}  // namespace dd
