/*
 * Applies lift and width to the car on show, if there is one, and stores them in the game state
 * either way, so a setting does not depend on the model being present.
 */
#include "menus/suspGUI.h"

#include "engine/core/Engine.h"
#include "state/GarageState.h"
#include "state/MainGameState.h"
#include "world/CarDressing.h"

namespace dd {

void suspGUI::ChangeSuspType() {
  if (GameObject* car = garageState(engine()).car.get()) applyLift(*car, susplift);
  mainGame(engine()).susplift = susplift;
}

void suspGUI::ChangeSuspWide(float suspwide) {
  if (GameObject* car = garageState(engine()).car.get()) applyWidth(*car, suspwide);
  mainGame(engine()).suspwide = suspwide;
}

}  // namespace dd
