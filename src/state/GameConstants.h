#pragma once
// The game-wide numbers and places: the scene numbers, the fixed places of the city, the
// counts every layer sizes its arrays by, the mission phases and the speed units. Each has one
// name here; moving the spawn here moves it for the city, the world and the tests alike.
#include <glm/glm.hpp>

namespace dd {

// ---------------------------------------------------------------- scenes
// Build indices: the slots registerScenes fills and scenes().load takes.
struct BuildIndex {
  enum Scene : int { Intro = 0, Loading = 1, Garage = 2, World = 3, Help = 4 };
};
// MainGameState::numScene, the part of the game the player is in. It numbers apart from the
// build indices: the start and the loading screens are both 1, and the value is saved.
struct NumScene {
  enum Part : int { Start = 1, Garage = 2, World = 3 };
};

// ---------------------------------------------------------------- missions
// GameState::missionPreStart: free ride, a mission, or a delivery event. Mission and Event are
// both timed runs ("missionPreStart >= MissionPhase::Mission").
struct MissionPhase {
  enum Phase : int { FreeRide = 0, Mission = 2, Event = 3 };
};

// ---------------------------------------------------------------- fixed places
inline constexpr glm::vec3 kSpawnPosition{2471, 0, -1747};  // the player's car, every visit
inline constexpr float kSpawnYawDeg = -180;                  // facing south (-z)
// The delivery zone's two places, by GameState::mission_pos.
inline constexpr glm::vec3 kDestinations[] = {{-10541.5f, 2.18f, -5183.7f},  // the port
                                              {5782.9f, 2.95f, 7635}};       // the suburbs

// ---------------------------------------------------------------- counts
inline constexpr int kMissionPlaces = 93;  // mission park numbers 0..92
// Car numbers 1..155. The last is the starter car, owned by a new game and never sold, so
// the shop's unlock list holds the numbers below it.
inline constexpr int kStarterCar = 155;
inline constexpr int kCarCount = kStarterCar;
inline constexpr int kShopCarSlots = kStarterCar;  // unlock entries 0..154

// ---------------------------------------------------------------- speed units
// MainGameState::carSpeed is the body's speed (units/s) times this; the HUD shows
// carSpeed / kShownPerKmh as km/h.
inline constexpr float kShownSpeedPerUnit = 2.5f;
inline constexpr float kShownPerKmh = 1.2f;

}  // namespace dd
