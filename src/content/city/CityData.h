#pragma once
// The generated city as plain data: roads, lots, buildings and every spot the game reads.
// Made by buildCity(seed) with no engine state, so it can run on a worker thread; the scene
// objects are made from it afterwards (CityObjects.h). Positions are world metres, y up;
// yaw is the Euler y angle in degrees (+yaw turns +z toward +x).
//
// Sections: 1 roads · 2 districts, blocks, buildings · 3 dressing (trees, lamps, props,
// water, bridges, ramps, barriers) · 4 traffic (routes, crossings, parking) · 5 missions ·
// 6 events, zones, radars, tickets · 7 garage doors, enemies · 8 the whole city
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/city/RoadGraph.h"
#include "content/city/Terrain.h"
#include "state/GameConstants.h"

namespace dd::city {

struct Pose {
  glm::vec3 position{0};
  float yawDeg = 0;
};

// An axis-aligned rectangle on the ground (x, z).
struct Rect {
  glm::vec2 min{0};
  glm::vec2 max{0};
  bool contains(glm::vec2 p, float margin = 0) const {
    return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin &&
           p.y <= max.y + margin;
  }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
};

// ---------------------------------------------------------------- 2 districts and lots
enum class DistrictKind { Centre, Port, Industrial, Suburb, Speedway };

struct District {
  std::string name;
  DistrictKind kind = DistrictKind::Centre;
  Rect area;
  int closedUntilLevel = 0;  // 0: open; otherwise barriers stand until this player level
};

enum class BlockKind { Buildings, Park, Plaza, OpenLot };

// The raised kerb-and-sidewalk slab between streets; buildings stand on it.
struct Block {
  Rect area;
  BlockKind kind = BlockKind::Buildings;
  int district = 0;
};

// Landmarks (a glass tower, a station, a hall, a stadium, a church) are one or two per district,
// drawn in shapes of their own; their footprint is the box that keeps spots off them.
enum class BuildingKind {
  Tower, Office, House, Warehouse, Garage, Crane, Chimney,
  GlassTower, Station, Hall, Stadium, Church
};

struct Building {
  Rect footprint;
  float baseY = 0;  // above 0 for crane beams
  float heightM = 10;
  glm::vec3 colour{0.8f};
  BuildingKind kind = BuildingKind::Office;
};

// ---------------------------------------------------------------- 3 dressing
enum class PropKind { Cone, Barrel, Bin, Bench, Bollard, Hydrant, Sign };

struct Prop {
  Pose pose;
  PropKind kind = PropKind::Cone;
};

struct Tree {
  glm::vec3 position{0};
  float heightM = 8;
};

struct StreetLamp {
  Pose pose;  // faces the road it lights
};

struct Container {
  Rect footprint;
  float baseY = 0;
  glm::vec3 colour{0.8f};
};

// A jump ramp: rises along its yaw from 0 to heightM over lengthM.
struct Ramp {
  Pose pose;
  float lengthM = 20, widthM = 8, heightM = 3;
};

// The river the west highway crosses and the sea west of the port.
struct WaterArea {
  Rect area;
  float surfaceY = -1.2f;
  float bedY = -3.5f;
};

struct Bridge {
  Rect deck;  // flat at ground level over a water channel
};

// A row of blocks across a road into a closed district (carries CityClosed in the scene).
struct Barrier {
  Pose pose;  // across the road; yaw is the road's direction
  float widthM = 20;
  int levelOpen = 5;
  int district = 0;
};

// A bus shelter on the sidewalk, its open side toward the road it faces.
struct BusStop {
  Pose pose;  // the middle of its footprint at sidewalk height; yaw toward the road
};

// A round bush (parks) and a clipped hedge, a straight run on the ground.
struct Bush {
  glm::vec3 position{0};
  float radiusM = 1;
};

struct Hedge {
  glm::vec3 from{0}, to{0};
  float heightM = 1.4f, widthM = 1.1f;
};

// ---------------------------------------------------------------- 3b the land between districts
// Farms (fenced, cut into fields of one crop each), houses and barns, roadside service
// stations and billboards, woods, the beach north of the port and its piers. The ground's
// height is `CityData::terrain`; everything here but the woods stands where it is flat.
struct Field {
  Rect area;
  glm::vec3 colour{0.75f, 0.66f, 0.32f};
  bool rowsAlongX = true;
};

struct Farm {
  Rect area;  // fenced round; the yard with its buildings lies inside, off the fields
  Rect yard;
};

enum class CountryBuildingKind { House, Barn, Silo, Shop };

struct CountryBuilding {
  Pose pose;               // the middle of its foot; yaw: the way its front faces
  glm::vec3 sizeM{9, 6, 8};  // across its front, up to the eaves, deep
  glm::vec3 wall{0.85f}, roof{0.5f, 0.25f, 0.2f};
  CountryBuildingKind kind = CountryBuildingKind::House;
};

// A forecourt beside a highway with a canopy over the pumps and a shop behind.
struct ServiceStation {
  Pose pose;  // the middle of the forecourt; yaw: from the forecourt toward the road
  glm::vec2 sizeM{60, 30};  // along the road, deep
};

struct Billboard {
  Pose pose;  // its foot; yaw: the way the board faces
  glm::vec3 colourA{0.9f, 0.2f, 0.15f}, colourB{0.95f, 0.95f, 0.9f};
};

// A tree of the woods or of a garden; those a road passes near have a near version.
struct WoodTree {
  glm::vec3 position{0};
  float heightM = 10;
  bool seenClose = false;
};

struct Pier {
  Pose pose;  // where it leaves the shore; yaw: out to sea
  float lengthM = 110, widthM = 5;
};

// ---------------------------------------------------------------- 4 traffic
struct RouteNode {
  Pose pose;     // on a lane centre, yaw toward the next node
  int type = 1;  // 1 fast (and may spawn); 2 slow, before corners and crossings
};

// A closed loop in driving order: after the last node comes the first.
struct TrafficRoute {
  std::vector<RouteNode> nodes;
  int trafDenisty = 2;  // spawn odds 1 / TrafDenisty
};

// A stop box on the incoming lanes of one approach, at the stop line.
struct StopBox {
  Pose pose;  // yaw = driving direction of the lanes it covers
  glm::vec3 sizeM{8, 2, 2};
};

// A signal head: a lamp facing an approach.
struct SignalHead {
  Pose pose;     // yaw: the way the lamp faces (toward oncoming cars)
  bool green = false;
};

// Two phases of 7 s. Phase A lets the z roads go: its stop boxes hold the x approaches.
struct Crossing {
  int node = -1;
  glm::vec3 position{0};
  std::vector<StopBox> stopsA, stopsB;
  std::vector<SignalHead> headsA, headsB;
};

struct ParkingSpot {
  Pose pose;
  int type = 1;
};

// ---------------------------------------------------------------- 5 missions
// A mission car template: which car, the key it needs and where it is delivered.
struct MissionCarTemplate {
  int carNumber = 1;
  int keyKind = 2;      // 2 electronic key, 3 car key, 4 key card
  int destination = 0;  // 0: the first mission destination, otherwise the second
};

struct MissionSpot {
  Pose pose;
  int parkNumber = 0;        // 0..92, index of ParkMTimers
  int templateIndex = 0;     // RandCarPlace: index into missionTemplates (ordinary spots)
  int rareCarNumber = -1;    // >= 0: a rare spot placing this car while it is locked
  int rareTemplateIndex = -1;  // index into rareTemplates for rare spots
  bool rare() const { return rareCarNumber >= 0; }
};

// ---------------------------------------------------------------- 6 events and challenges
struct EventSpot {
  Pose pose;                 // the start spot (a trigger the car stops in)
  glm::vec3 sizeM{10, 4, 10};
  int type = 1;              // 1 package delivery
  int timeLimitS = 120;
  Pose destination;          // the destination zone
  glm::vec3 destinationSizeM{14, 5, 14};
  Pose respawn;              // beside the destination
};

struct NetZone {
  Pose pose;
  glm::vec3 sizeM{8, 4, 8};
  int index = 0;  // into netstates_a
};

struct Radar {
  int index = 0;                 // into dailyRadar_a
  Pose measuringPoint;           // on the road; yaw along the road
  glm::vec3 approachSizeM{30, 6, 200};  // centred on the measuring point, long along the road
  glm::vec3 photoSizeM{30, 6, 8};
  float targetSpeedKmh = 120;
};

struct Ticket {
  glm::vec3 position{0};
  int index = 0;  // into netstates_a; never a zone's or radar's index
  int type = 0;   // 0 money, 1 repair, 2 electronic key, 3 car key, 4 key card
};

// ---------------------------------------------------------------- 7 doors and enemies
struct GarageDoor {
  Pose pose;            // the door's outside centre at ground level, facing out
  float widthM = 5, heightM = 4;
  int type = 0;         // 0 opens from level 15, 1 always, other never
};

struct EnemyZone {
  Pose pose;
  glm::vec3 sizeM{120, 10, 120};
};

struct EnemyPlace {
  Pose pose;
  int zone = 0;
  float maxSpeed = 32;  // m/s, the chase speed cap (content value of the enemy car)
};

// ---------------------------------------------------------------- 8 the whole city
struct CityData {
  uint64_t seed = 0;
  Rect land;  // the ground (the sea lies west of it)

  RoadGraph roads;
  std::vector<District> districts;
  std::vector<Block> blocks;
  std::vector<Building> buildings;

  std::vector<Tree> trees;
  std::vector<StreetLamp> lamps;
  std::vector<Prop> props;
  std::vector<Container> containers;
  std::vector<Ramp> ramps;
  std::vector<WaterArea> water;
  std::vector<Bridge> bridges;
  std::vector<Barrier> barriers;
  std::vector<BusStop> busStops;
  std::vector<Bush> bushes;
  std::vector<Hedge> hedges;

  // The land between the districts.
  Terrain terrain;
  std::vector<Farm> farms;
  std::vector<Field> fields;
  std::vector<CountryBuilding> countryBuildings;
  std::vector<ServiceStation> stations;
  std::vector<Billboard> billboards;
  std::vector<WoodTree> woodland;  // woods and gardens; trunks collide with the chunk's walls
  std::vector<Rect> beaches;
  std::vector<Pier> piers;

  // Fixed places of the game.
  Pose spawn;                          // the player's car
  std::array<Pose, 2> destinations;    // mission destination zones (choice 0, other)
  std::array<Pose, 2> destinationRespawns;

  std::vector<TrafficRoute> routes;
  std::vector<Crossing> crossings;
  std::vector<ParkingSpot> parking;

  std::vector<MissionCarTemplate> missionTemplates;  // MissionCarSpown
  std::vector<MissionCarTemplate> rareTemplates;     // one per rare car number
  std::vector<MissionSpot> missionSpots;             // park numbers 0..kMissionPlaces-1
  std::array<float, kMissionPlaces> parkMTimers{};   // seconds, by park number

  std::vector<EventSpot> events;
  std::vector<NetZone> netZones;
  std::vector<Radar> radars;
  std::vector<Ticket> tickets;
  std::vector<GarageDoor> garageDoors;
  std::vector<EnemyZone> enemyZones;
  std::vector<EnemyPlace> enemyPlaces;

  // The building whose footprint holds p (with a margin), or -1.
  int buildingAt(glm::vec2 p, float marginM = 0) const;
  // The district that contains p, or -1.
  int districtAt(glm::vec2 p) const;
};

// The whole city for a seed: the same data every run. No engine state is touched.
CityData buildCity(uint64_t seed);

}  // namespace dd::city
