/*
 * Handles one tuning item: each frame it compares its number with the car's matching part to show
 * the owned mark, and a click sends the number to wheelsGUI or colorsGUI. A wheel set is only
 * previewed by the click; its price goes into the shared costPart, which mainGUI::buyWheels
 * charges later.
 */
#include "menus/tunbutGUI.h"

#include "engine/ui/NumberFormat.h"
#include "menus/MainGameParts.h"
#include "menus/MenuTexts.h"
#include "menus/mainGUI.h"
#include "state/MainGameState.h"
#include "state/colorsGUI.h"
#include "state/wheelsGUI.h"
#include "world/Show.h"
#include "world/hud/HudText.h"

namespace dd {

bool tunbutGUI::owned() const {
  const MainGameState& g = mainGame(engine());
  switch (tunType) {
    case kWheelSet: return tunPartNum == g.wheelnum;
    case kBodyPaint: return tunPartNum == g.carcolornum;
    case kWheelPaint1: return tunPartNum == g.wheelcolornum1;
    case kWheelPaint2: return tunPartNum == g.wheelcolornum2;
    case kWheelPaint3: return tunPartNum == g.wheelcolornum3;
    // An unknown type is never marked as owned.
    default: return false;
  }
}

void tunbutGUI::update() { show(tunowned_go, owned()); }

void tunbutGUI::onPointerClick(const PointerEventData&) {
  Engine& e = engine();
  WheelsSC = onMainGame<wheelsGUI>(e);
  ColorsSC = onMainGame<colorsGUI>(e);
  if (tunType == kWheelSet) {
    wheelsGUI* wheels = WheelsSC.get();
    if (!wheels) return;
    wheels->ChangeWheelMesh(tunPartNum);
    // For the owned set the shared price is left alone, since buyWheels returns before reading it
    // when both numbers match.
    if (mainGUI::wheelnum_temp(e) == mainGame(e).wheelnum) {
      setText(costPart_t, menutext::owned(e));
    } else {
      setText(costPart_t, formatN0(costPart));
      mainGUI::costPart(e) = costPart;
    }
  } else if (colorsGUI* colors = ColorsSC.get()) {
    if (tunType == kBodyPaint)
      colors->ChangeColor(tunPartNum);
    else if (tunType >= kWheelPaint1 && tunType <= kWheelPaint3)
      colors->ChangeWHColor(tunPartNum);
  }
}

}  // namespace dd
