/*
 * Builds and removes the owned car's model. spownCarGarage() checks the number against the shop's
 * list, clears the earlier copy, then creates, dresses and publishes the new one. spownCar and the
 * shared garage state's car are set and cleared together, and the garage's camera and turntable
 * find the car through the latter.
 */
#include "menus/carsgarageGUI.h"

#include "menus/MainGameParts.h"
#include "state/GarageState.h"
#include "state/MainGameState.h"
#include "state/carshopGUI.h"
#include "state/colorsGUI.h"
#include "state/wheelsGUI.h"
#include "world/CarDressing.h"

namespace dd {

void carsgarageGUI::spownCarGarage() {
  Engine& e = engine();
  const MainGameState& g = mainGame(e);
  if (g.carnum <= 0) return;
  auto* shop = onMainGame<carshopGUI>(e);
  if (!shop || !shop->hasTemplate(g.carnum)) {
    // A damaged save or a short catalogue: the garage stays empty, the save keeps its number.
    e.log().warn("garage", "the owned car " + std::to_string(g.carnum) + " has no model; none shown");
    return;
  }
  // Removes the copy of an earlier call, or two cars would stand at the same pose.
  deletecarGarage();
  GameObject& car = e.instantiate(shop->CarShopList[static_cast<size_t>(g.carnum)],
                                  transform().position(), transform().rotation());
  standForShow(car);
  reportBadNumbers();
  dressOwnedCar(e, car);
  spownCar = Ref<GameObject>(&car);
  garageState(e).car = spownCar;
}

void carsgarageGUI::deletecarGarage() {
  // Call this while carnum still names an owned car: at 0 or below it returns and removes nothing.
  if (mainGame(engine()).carnum <= 0) return;
  if (GameObject* car = spownCar.get()) engine().destroy(*car);
  spownCar = {};
  garageState(engine()).car = {};
}

// Dressing skips what the lists do not hold; one line says what was skipped.
void carsgarageGUI::reportBadNumbers() {
  Engine& e = engine();
  const MainGameState& g = mainGame(e);
  auto* paints = onMainGame<colorsGUI>(e);
  auto* wheels = onMainGame<wheelsGUI>(e);
  // With either list missing there is nothing to check the numbers against, so no line is logged.
  if (!paints || !wheels) return;
  std::string bad;
  auto check = [&](const char* what, int n, bool ok) {
    // Joins the failures with commas, so paint 7 and wheels 12 read "paint 7, wheels 12".
    if (!ok) bad += std::string(bad.empty() ? "" : ", ") + what + " " + std::to_string(n);
  };
  auto paintOk = [&](int n) { return paints->hasPaint(n); };
  check("paint", g.carcolornum, paintOk(g.carcolornum));
  check("wheels", g.wheelnum, wheels->hasWheel(g.wheelnum));
  check("wheel paint", g.wheelcolornum1, paintOk(g.wheelcolornum1));
  check("wheel paint", g.wheelcolornum2, paintOk(g.wheelcolornum2));
  check("wheel paint", g.wheelcolornum3, paintOk(g.wheelcolornum3));
  if (!bad.empty()) e.log().warn("garage", "the owned car shows its model's own " + bad + " (not in the lists)");
}

}  // namespace dd
