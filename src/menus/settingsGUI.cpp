/*
 * Hands the stored settings to the engine on waking.
 */
#include "menus/settingsGUI.h"

#include "menus/Settings.h"

namespace dd {

void settingsGUI::awake() { settings::applyStored(engine()); }

}  // namespace dd
