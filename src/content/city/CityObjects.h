#pragma once
// The city as scene objects, made on the main thread from the prepared data and meshes: one
// renderer per chunk and surface, the chunks' static colliders, and a positioned object for
// every spot of CityData, index for index with its list, so that world, traffic, mission and
// event code can attach their components. The pointers are for the scene's build step; keep
// Ref<GameObject> to hold on to an object across frames.
//
// Triggers sit on the trigger layer and sense only; their boxes are the data's sizes (or
// the ones in CityTuning.h), x across, y up, z along the spot's yaw.
#include <array>
#include <vector>

#include "content/city/CityData.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityTuning.h"

namespace dd {
class Engine;
class GameObject;
}  // namespace dd

namespace dd::city {

struct CityRouteObjects {
  GameObject* route = nullptr;     // carries the route (waypoints in driving order)
  std::vector<GameObject*> nodes;  // tag "waypoint", a trigger each
};

// Two phase groups: a crossing shows one at a time. Phase A holds the x approaches. The signal
// poles stand under the root, a lit lamp of each phase on every pole (PhaseLamps).
struct CityCrossingObjects {
  GameObject* root = nullptr;
  GameObject* phaseA = nullptr;  // "CLigh_A": its stop boxes, its lamps follow it; starts hidden
  GameObject* phaseB = nullptr;  // "CLigh_B": starts shown
  std::vector<GameObject*> stopsA, stopsB;  // tag "crossLight", a trigger each
  std::vector<GameObject*> poles;           // index for index with the crossing's heads
};

struct CityDoorObjects {
  GameObject* door = nullptr;   // at the door's pose, a trigger in front of it
  GameObject* panel = nullptr;  // the solid door leaf that an opening animation moves
};

struct CityEventObjects {
  GameObject* start = nullptr;        // trigger the car stops in
  GameObject* destination = nullptr;  // trigger
  GameObject* respawn = nullptr;
};

struct CityRadarObjects {
  GameObject* measuringPoint = nullptr;
  GameObject* approach = nullptr;  // trigger, long along the road
  GameObject* photo = nullptr;     // trigger
};

struct CityObjects {
  GameObject* root = nullptr;     // "City": parent of everything below
  GameObject* sun = nullptr;      // the directional light
  GameObject* skyline = nullptr;  // the backdrop ring (CitySkyline)

  std::vector<GameObject*> chunks;  // per chunk: ground collider, surfaces below it
  std::vector<GameObject*> obstacles;  // per chunk with walls: tag "mapCollision"

  GameObject* spawn = nullptr;
  std::array<GameObject*, 2> destinations{};  // triggers
  std::array<GameObject*, 2> destinationRespawns{};

  std::vector<CityRouteObjects> routes;
  std::vector<CityCrossingObjects> crossings;
  std::vector<GameObject*> parking;   // trigger each
  std::vector<GameObject*> props;     // tag "props", props layer, a light rigid body each
  // Knock-over posts like the props, but tall: bodies asleep until a car hits them.
  std::vector<GameObject*> lampPosts;    // index for index with CityData::lamps
  std::vector<GameObject*> signalPoles;  // every crossing's poles, crossing by crossing
  std::vector<GameObject*> trunks;  // tree trunks: round, static, tag "mapCollision"
  std::vector<GameObject*> barriers;  // solid; CityClosed goes on these
  std::vector<CityDoorObjects> garageDoors;
  std::vector<GameObject*> missionSpots;
  std::vector<CityEventObjects> events;
  std::vector<GameObject*> netZones;  // trigger each
  std::vector<CityRadarObjects> radars;
  std::vector<GameObject*> tickets;   // trigger each
  std::vector<GameObject*> enemyZones;  // trigger each
  std::vector<GameObject*> enemyPlaces;
};

struct CityViewOptions {
  float viewDistanceM = tuning::kViewDistanceM;  // the main camera's far clip to start with
  bool colliders = true;  // false: renderers only (a look at the city without physics)
};

// Builds every object under a new root "City", plus the sun and the skyline, and sets the
// scene's fog and light. Needs no systems: without physics the colliders simply do nothing.
CityObjects buildCityObjects(Engine& engine, const CityData& city, const CityMeshes& meshes,
                             const CityViewOptions& options = {});

}  // namespace dd::city
