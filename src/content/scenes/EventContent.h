#pragma once
#include <glm/glm.hpp>

#include "content/city/CityData.h"
#include "content/city/CityObjects.h"

namespace dd {

class Engine;
class Game;
class GameGUI;
struct EventHud;

struct EventContentInputs {
  Game* game = nullptr;
  GameGUI* gui = nullptr;
  const EventHud* hud = nullptr;
  const city::CityData* city = nullptr;
  const city::CityObjects* objects = nullptr;
  glm::vec2 mapWorldMin{0}, mapWorldSize{1};  // the full map picture's ground rectangle (x, z)
};

// Puts the event components and their looks on the city's event spots, destinations,
// network zones, radars and tickets: beacons with a package icon, destination columns, zone
// squares with masts, radar posts with a camera and its flash, spinning ticket cards, their
// map markers, and the activity board's lists.
void buildEventContent(Engine& engine, const EventContentInputs& in);

}  // namespace dd
