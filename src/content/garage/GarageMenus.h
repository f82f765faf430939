#pragma once

namespace dd {

class Engine;
struct GarageSet;

// The garage's overlay and "MAINMENU": the status texts, the main panel, the shop list and
// the picked car, the garage and its tuning panels, the dialogs and the placeholders of the
// account, settings and messages, every button wired to the controller's numbers.
void buildGarageMenus(Engine& engine, const GarageSet& set);

}  // namespace dd
