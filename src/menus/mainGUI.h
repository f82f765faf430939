#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dd {

class Animation;
class AudioClip;
class AudioSource;
class Text;

// The garage's controller, on "MAINMENU". Every navigation button calls OpenMenu with its
// number (menus/MenuRequests.h); after a short transition and a 0.3 s wait the number's
// action runs: panels and cameras switch, the car on show comes and goes, the game starts,
// or money changes hands. Each frame it writes the player's numbers into the status texts.
//
// A burst of requests inside one wait runs only the newest, once, 0.3 s after it: a second
// tap on "buy" never pays twice. Dialog closes happen at once and leave a pending request be.
class mainGUI : public Behaviour {
 public:
  static constexpr float kWaitS = 0.3f;

  // Panels.
  Ref<GameObject> StartMenu, StartMessage, MainMenu, CarShopMenu, CarShopOpenMenu, GarageMenu,
      AccountMenu, SettingsMenu, MessageMenu, DetailMenu, CarPaintMenu, WheelPaintMenu, WheelsMenu,
      SuspMenu;
  // Dialogs.
  Ref<GameObject> NoMoneyMessage, CarPaintMessage, WheelPaintMessage, SuspMessage, NoCarMessage,
      BuyCarMessage, CarAlreadyMessage, CarSellMessage;
  // Scene pieces.
  Ref<GameObject> garage_model, shop_model, maincamera, garCamera, anim_load;
  Ref<Animation> scrn_anim;
  // Status texts, written each frame.
  Ref<Text> pl_money_t, pl_score_t, pl_lvl_t, namecar_t, pl_keys2_t, pl_keys3_t, pl_keys4_t, pl_repair_t;
  Ref<Text> namecarShop_t, costcar_t;          // the car picked in the shop
  Ref<Text> costcarmessage_t, costcargar_t;    // the purchase question, the sale price
  Ref<GameObject> nonetMessage, nonetIco;
  std::shared_ptr<const AudioClip> btn1, btn2, btn3, btn4, btn5, a_message;
  Ref<AudioSource> snd_btn;

  int numMenuBut = 0;  // the last request
  // The car picked in the shop: its number, starting paint and wheels.
  int numBuyCar = 0;
  int carColor_num = 0;
  int carwheel_num = 0;

  // The class-level fields shared with the tuning buttons, one per running game.
  static int& costPart(Engine& engine);
  static int& wheelnum_temp(Engine& engine);

  void start() override;
  void update() override;

  void OpenMenu(int numMenu);
  void StartAnim();
  void S_BTNEnter();
  void S_BTNEnterCard();
  void S_BTNBack();
  void S_BTNBuy();
  void S_BTNClick();
  void S_Message();
  void exitGame_BTN();

  // The owned car's trade-in or sale price.
  static int salePrice(int costPlayerCar);
  // Whether a request is waiting out its 0.3 s.
  bool waiting() const { return waiting_; }

 private:
  void afterWait(unsigned request);
  void perform(int request);
  bool closeAtOnce(int request);
  void play();
  void toMainFromGarage();
  void payForPanel(int price, Ref<GameObject>& offer, Ref<GameObject>& panel);
  void buyWheels();
  void askPurchase();
  void purchase();
  void sell();
  void save();
  void playClip(const std::shared_ptr<const AudioClip>& clip);

  unsigned requestSerial_ = 0;  // the newest request; an older wait finds itself stale
  bool waiting_ = false;
};

}  // namespace dd
