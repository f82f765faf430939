/*
 * Copies the saved lift and width into the sliders without firing their handlers, then into
 * suspGUI.
 */
#include "menus/suspsliderGUI.h"

#include "engine/ui/Slider.h"
#include "menus/MainGameParts.h"
#include "menus/suspGUI.h"
#include "state/MainGameState.h"

namespace dd {

void suspsliderGUI::onEnable() {
  const MainGameState& g = mainGame(engine());
  if (Slider* lift = SilderLift.get()) lift->setValueWithoutNotify(g.susplift);
  if (Slider* wide = SilderWide.get()) wide->setValueWithoutNotify(g.suspwide);
  if (auto* susp = onMainGame<suspGUI>(engine())) {
    // The lift is only recorded for the next ChangeSuspType; the width is applied at once.
    susp->susplift = g.susplift;
    susp->ChangeSuspWide(g.suspwide);
  }
}

}  // namespace dd
