/*
 * Passes the button's click on to MainGame's free-ride scene load.
 */
#include "world/flow/LoadWorldLevel.h"

#include "state/MainGame.h"

namespace dd {

void LoadWorldLevel::LoadWorldSceneBut() { MainGame::LoadFreeRideScene(engine()); }

}  // namespace dd
