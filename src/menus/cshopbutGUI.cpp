/*
 * Runs one car button of the shop. onEnable() looks up whether NumCar is unlocked and draws the
 * button to match; a click hands the car's number, price, colour and wheels to the shop and the
 * menu, then asks the menu for the picked-car panel.
 */
#include "menus/cshopbutGUI.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "menus/MenuRequests.h"
#include "menus/MainGameParts.h"
#include "menus/MenuTexts.h"
#include "menus/mainGUI.h"
#include "state/MainGameState.h"
#include "state/carshopGUI.h"
#include "world/Show.h"
#include "world/hud/HudText.h"

namespace dd {

void cshopbutGUI::onEnable() {
  carshopGUI* shop = onMainGame<carshopGUI>(engine());
  OpenedCar = shop && shop->unlocked(NumCar) ? 1 : 0;
  if (OpenedCar == 1) {
    if (auto* face = gameObject().get<Image>(); face && ImageCar_s) face->sprite = ImageCar_s;
    setText(costCar_t, formatN0(costCar));
    show(imageIco, true);
  }
  show(lockedHint, OpenedCar != 1);
  show(carowned_go, NumCar == mainGame(engine()).carnum);
}

void cshopbutGUI::onPointerClick(const PointerEventData&) {
  // OpenedCar dates from the last onEnable(), so a car unlocked since then needs the button
  // enabled again.
  if (OpenedCar != 1) return;
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  GameObject* menuObject = e.find("MAINMENU");
  mainGUI* menu = menuObject ? menuObject->get<mainGUI>() : nullptr;
  carshopGUI* shop = onMainGame<carshopGUI>(e);
  if (!menu || !shop) return;
  // The owned car shows no price, and the shared costCar keeps its earlier value.
  if (NumCar == g.carnum) {
    setText(menu->costcar_t, menutext::kNoPrice);
  } else {
    setText(menu->costcar_t, formatN0(costCar));
    g.costCar = costCar;
  }
  shop->numCar = NumCar;
  shop->spownCar();
  setText(menu->namecarShop_t, menutext::carName(e, NumCar));
  menu->numBuyCar = NumCar;
  menu->carColor_num = carColor_num;
  menu->carwheel_num = carWheel_num;
  menu->OpenMenu(menu::kShopCarPicked);
}

}  // namespace dd
