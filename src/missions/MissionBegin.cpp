/*
 * Provides the two halves of a mission's start, both working on the shared GameState.
 * takeParkedCar must come first, because it destroys whatever mSpownCar holds; beginDrive then
 * prepares the HUD and the destination before spawning the drivable car.
 */
#include "missions/MissionBegin.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "state/GameConstants.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "world/Game.h"
#include "world/Show.h"
#include "world/hud/GameGUI.h"

namespace dd::mission {

namespace {

GameGUI* hud(Engine& e) {
  GameObject* o = e.find("GAMEGUI");
  return o ? o->get<GameGUI>() : nullptr;
}

// The time limit of a park number; a number outside the table logs and gets the longest.
float timeLimit(Engine& e, const Game& game, int parkNum) {
  // With five entries, park numbers 0 to 4 are read from the table; -1 and 5 fall through to the
  // warning.
  if (parkNum >= 0 && parkNum < static_cast<int>(game.ParkMTimers.size()))
    return game.ParkMTimers[static_cast<size_t>(parkNum)];
  e.log().warn("missions", "park number " + std::to_string(parkNum) + " has no time limit; using the longest");
  // Starting at 0, an empty table yields a limit of 0.
  float longest = 0;
  for (float t : game.ParkMTimers) longest = std::max(longest, t);
  return longest;
}

}  // namespace

void takeParkedCar(Engine& e) {
  MainGameState& g = mainGame(e);
  GameState& w = gameState(e);
  w.PCarTarget = g.carTarget;
  for (GameObject* car : {w.missionCarMainGroup.get(), w.mSpownCar.get()})
    if (car) e.destroy(*car);
  show(w.PCar_debug, false);
  if (GameGUI* gui = hud(e)) {
    show(gui->mesMissionStart, true);
    gui->timerHealthOn = true;
  }
}

void beginDrive(Engine& e) {
  GameState& w = gameState(e);
  e.shared<AudioMixer>().setFloat("EngineVol", 0);
  GameObject* sc = e.find("GameSC");
  Game* game = sc ? sc->get<Game>() : nullptr;
  if (game) {
    if (GameGUI* gui = hud(e)) {
      gui->missionTime = timeLimit(e, *game, w.ParkMnum);
      // An earlier arrival left this flag set, so it is cleared for the new drive.
      gui->missionArrived = false;
    }
    // The destination of the car being started, so that its time limit fits the drive.
    if (GameObject* zone = game->DestZone1.get())
      zone->transform().setPosition(Game::destinationPosition(w.mission_pos));
    game->MCarSpown();
  }
  w.missionPreStart = MissionPhase::Mission;
}

}  // namespace dd::mission
