/*
 * Passes panel input on to components of "MainGame". The lift goes into susplift before
 * ChangeSuspType is called, because that method takes no argument and reads the field.
 */
#include "menus/suspchangeGUI.h"

#include "engine/ui/Slider.h"
#include "menus/MainGameParts.h"
#include "menus/suspGUI.h"
#include "state/colorsGUI.h"

namespace dd {

void suspchangeGUI::SuspensionChange() {
  auto* slider = gameObject().get<Slider>();
  auto* susp = onMainGame<suspGUI>(engine());
  if (!slider || !susp) return;
  susp->susplift = slider->value();
  susp->ChangeSuspType();
}

void suspchangeGUI::WHColorTypeChange(int typeColor) {
  if (auto* colors = onMainGame<colorsGUI>(engine())) colors->wheelcolortype = typeColor;
}

}  // namespace dd
