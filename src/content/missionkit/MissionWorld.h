#pragma once

namespace dd {

class Engine;
class Game;
class GameGUI;
class GameObject;
namespace city {
struct CityData;
struct CityObjects;
}  // namespace city

struct MissionWorldInputs {
  Game* game = nullptr;
  GameGUI* gui = nullptr;
  GameObject* drivingPanel = nullptr;  // the HUD's MainGUI
  GameObject* onFootPanel = nullptr;   // PlayerGUI
  const city::CityData* city = nullptr;
  const city::CityObjects* objects = nullptr;
  bool offlineMissions = false;  // the player's choice: mission cars stay while offline
};

// The player's offline-missions choice from the preferences beside the save; a choice made
// on the command line is applied and kept there first.
bool offlineMissionsChoice(Engine& engine);

// Puts the missions into the world scene: the car catalogue and a spot component on every
// mission place (the cars themselves are placed when the scene starts), the group that the
// connection shows and hides, the destination's closing sequence, the garage doors with
// their rooms and the reward box, and the missions' overlay.
void buildMissions(Engine& engine, const MissionWorldInputs& in);

}  // namespace dd
