// The content check of the city: every rule the game code relies on, proven on the
// generated data (routes closed, indices in range and unique, places connected and
// reachable, nothing inside a building).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/city/CityData.h"
#include "content/city/CityScene.h"
#include "content/city/CityTuning.h"
#include "engine/core/MathUtil.h"

using namespace dd::city;
using dd::kRadPerDeg, dd::yawOf;

namespace {

const CityData& city() { return *sharedCity(1).data; }

glm::vec2 xz(const glm::vec3& p) { return {p.x, p.z}; }

// Everything a spot may be judged by: its position and a name for messages.
struct NamedSpot {
  std::string what;
  glm::vec3 position;
  float wallMarginM = 0.5f;  // how far from any building it must stay
};

std::vector<NamedSpot> allSpots(const CityData& c) {
  std::vector<NamedSpot> out;
  auto add = [&](const std::string& what, glm::vec3 p) { out.push_back({what, p}); };
  add("spawn", c.spawn.position);
  for (size_t k = 0; k < 2; ++k) {
    add("destination " + std::to_string(k), c.destinations[k].position);
    add("destination respawn " + std::to_string(k), c.destinationRespawns[k].position);
  }
  for (auto& s : c.missionSpots) add("mission " + std::to_string(s.parkNumber), s.pose.position);
  for (auto& e : c.events) {
    add("event start", e.pose.position);
    add("event destination", e.destination.position);
    add("event respawn", e.respawn.position);
  }
  for (auto& z : c.netZones) add("net zone " + std::to_string(z.index), z.pose.position);
  for (auto& r : c.radars) add("radar " + std::to_string(r.index), r.measuringPoint.position);
  for (auto& t : c.tickets) add("ticket " + std::to_string(t.index), t.position);
  for (auto& d : c.garageDoors) out.push_back({"garage door", d.pose.position, 0});
  for (auto& p : c.enemyPlaces) add("enemy place", p.pose.position);
  for (auto& p : c.parking) add("parking", p.pose.position);
  for (auto& r : c.routes)
    for (auto& n : r.nodes) add("route node", n.pose.position);
  return out;
}

}  // namespace

TEST(CityContent, SameSeedSameCityOtherSeedOtherLots) {
  CityData again = buildCity(1);
  ASSERT_EQ(again.buildings.size(), city().buildings.size());
  for (size_t i = 0; i < again.buildings.size(); i += 97)
    EXPECT_EQ(again.buildings[i].heightM, city().buildings[i].heightM);
  ASSERT_EQ(again.missionSpots.size(), city().missionSpots.size());
  for (size_t i = 0; i < again.missionSpots.size(); ++i)
    EXPECT_EQ(again.missionSpots[i].pose.position, city().missionSpots[i].pose.position);

  CityData other = buildCity(2);
  int differ = 0;
  for (size_t i = 0; i < std::min(other.buildings.size(), city().buildings.size()); ++i)
    differ += other.buildings[i].heightM != city().buildings[i].heightM;
  EXPECT_GT(differ, 100);
  // The fixed places do not move with the seed.
  EXPECT_EQ(other.spawn.position, city().spawn.position);
}

TEST(CityContent, FixedPlacesStandOnRoadsAndReachEachOther) {
  const CityData& c = city();
  EXPECT_EQ(c.spawn.position, glm::vec3(2471, 0, -1747));
  EXPECT_FLOAT_EQ(c.spawn.yawDeg, -180);
  EXPECT_EQ(c.destinations[0].position, glm::vec3(-10541.5f, 2.18f, -5183.7f));
  EXPECT_EQ(c.destinations[1].position, glm::vec3(5782.9f, 2.95f, 7635));

  // The spawn stands on a lane that runs its way: within the road, road along the yaw.
  RoadPoint s = c.roads.nearest(c.spawn.position);
  const RoadEdge& se = c.roads.edge(s.edge);
  EXPECT_LT(s.distanceM, se.halfWidthM() - 1.5f);
  EXPECT_GT(std::abs(s.direction.z), 0.99f) << "spawn road runs along z";
  // Facing -z, right-hand traffic keeps to the -x side of the centreline.
  EXPECT_LT(c.spawn.position.x, s.point.x);

  // Destinations on or beside a road.
  for (auto& d : c.destinations) {
    RoadPoint p = c.roads.nearest(d.position);
    EXPECT_LT(p.distanceM, c.roads.edge(p.edge).halfWidthM() + 10);
  }
  // Connected by road with every barrier closed (level 1).
  const glm::vec3 places[] = {c.spawn.position, c.destinations[0].position,
                              c.destinations[1].position};
  for (auto& a : places)
    for (auto& b : places) {
      float d = c.roads.roadDistance(c.roads.nearest(a), c.roads.nearest(b), 1);
      EXPECT_TRUE(std::isfinite(d));
      EXPECT_GE(d + 1, glm::distance(xz(a), xz(b)));
    }
}

TEST(CityContent, MainRoadsAreWideWithGenerousCurves) {
  const CityData& c = city();
  for (auto& e : c.roads.edges()) {
    if (!e.profile.main) continue;
    EXPECT_GE(e.profile.lanesPerDir * 2, 4);
    if (e.kind == RoadKind::Ring || e.kind == RoadKind::Highway) {
      EXPECT_GE(RoadGraph::minRadiusM(e.points), 150) << "kind " << int(e.kind);
    }
  }
  // The whole network is one piece once every barrier is open.
  std::vector<int> comp = c.roads.components(-1);
  EXPECT_EQ(std::set<int>(comp.begin(), comp.end()).size(), 1u);
}

TEST(CityContent, ClosedDistrictsOpenOnlyThroughTheirBarriers) {
  const CityData& c = city();
  ASSERT_GE(c.barriers.size(), 2u);
  for (auto& b : c.barriers) {
    EXPECT_GT(b.levelOpen, 1);
    const District& d = c.districts[size_t(b.district)];
    EXPECT_EQ(d.closedUntilLevel, b.levelOpen);
    // Below the level, a point in the district is cut off from the spawn; at it, it is not.
    glm::vec2 inside = d.area.centre();
    RoadPoint from = c.roads.nearest(c.spawn.position);
    RoadPoint to = c.roads.nearest({inside.x, 0, inside.y});
    EXPECT_FALSE(std::isfinite(c.roads.roadDistance(from, to, b.levelOpen - 1))) << d.name;
    EXPECT_TRUE(std::isfinite(c.roads.roadDistance(from, to, b.levelOpen))) << d.name;
    // The barrier spans its road.
    RoadPoint at = c.roads.nearest(b.pose.position);
    EXPECT_LT(at.distanceM, 1);
    EXPECT_GE(b.widthM, 2 * c.roads.edge(at.edge).halfWidthM());
  }
}

TEST(CityContent, TrafficRoutesAreClosedLoopsOfTypedNodes) {
  const CityData& c = city();
  ASSERT_GT(c.routes.size(), 100u);
  for (size_t r = 0; r < c.routes.size(); ++r) {
    const TrafficRoute& route = c.routes[r];
    ASSERT_GE(route.nodes.size(), 4u) << r;
    EXPECT_NE(route.nodes.back().type, 1) << "a fast node is last on route " << r;
    EXPECT_GE(route.trafDenisty, 2) << r;
    int fast = 0;
    for (size_t k = 0; k < route.nodes.size(); ++k) {
      const RouteNode& n = route.nodes[k];
      EXPECT_TRUE(n.type == 1 || n.type == 2);
      fast += n.type == 1;
      // Consecutive nodes (the loop closing included) are near and the yaw points ahead.
      const RouteNode& next = route.nodes[(k + 1) % route.nodes.size()];
      glm::vec3 d = next.pose.position - n.pose.position;
      EXPECT_LT(glm::length(d), 130) << "gap on route " << r << " at " << k;
      if (glm::length(d) > 0.5f) {
        float yaw = yawOf(d);
        float diff = std::remainder(yaw - n.pose.yawDeg, 360.0f);
        EXPECT_LT(std::abs(diff), 1) << r << ":" << k;
      }
      // Nodes lie on a lane of the road, right of its centreline in driving direction.
      RoadPoint p = c.roads.nearest(n.pose.position);
      EXPECT_LT(p.distanceM, c.roads.edge(p.edge).halfWidthM()) << r << ":" << k;
    }
    EXPECT_GT(fast, 0) << "route " << r << " never spawns";
  }
}

TEST(CityContent, CrossingsHoldOneDirectionPerPhase) {
  const CityData& c = city();
  ASSERT_GT(c.crossings.size(), 20u);
  for (auto& x : c.crossings) {
    ASSERT_EQ(x.stopsA.size(), 2u);
    ASSERT_EQ(x.stopsB.size(), 2u);
    // Phase A holds the x approaches, phase B the z approaches.
    for (auto& s : x.stopsA) EXPECT_GT(std::abs(std::sin(s.pose.yawDeg * kRadPerDeg)), 0.99f);
    for (auto& s : x.stopsB) EXPECT_GT(std::abs(std::cos(s.pose.yawDeg * kRadPerDeg)), 0.99f);
    for (auto& s : x.stopsA) EXPECT_LT(glm::distance(s.pose.position, x.position), 40);
    // Each head shows the opposite colour in the other phase.
    ASSERT_EQ(x.headsA.size(), x.headsB.size());
    for (size_t k = 0; k < x.headsA.size(); ++k) EXPECT_NE(x.headsA[k].green, x.headsB[k].green);
  }
}

TEST(CityContent, MissionPlacesCoverEveryParkNumberWithFairTimes) {
  const CityData& c = city();
  ASSERT_EQ(c.missionSpots.size(), 93u);
  std::set<int> parks;
  int rare = 0;
  for (auto& s : c.missionSpots) {
    EXPECT_TRUE(s.parkNumber >= 0 && s.parkNumber < dd::kMissionPlaces);
    parks.insert(s.parkNumber);
    const MissionCarTemplate* t = nullptr;
    if (s.rare()) {
      ++rare;
      ASSERT_GE(s.rareTemplateIndex, 0);
      ASSERT_LT(size_t(s.rareTemplateIndex), c.rareTemplates.size());
      t = &c.rareTemplates[size_t(s.rareTemplateIndex)];
      EXPECT_EQ(t->carNumber, s.rareCarNumber);
      EXPECT_LT(s.rareCarNumber, dd::kShopCarSlots) << "rare cars lie inside the unlock list";
    } else {
      ASSERT_GE(s.templateIndex, 0);
      ASSERT_LT(size_t(s.templateIndex), c.missionTemplates.size());
      t = &c.missionTemplates[size_t(s.templateIndex)];
    }
    EXPECT_TRUE(t->keyKind >= 2 && t->keyKind <= 4);
    EXPECT_TRUE(t->carNumber > 0 && t->carNumber < dd::kShopCarSlots);
    // Hard but fair: the limit lies between a flat-out run and a relaxed drive.
    const glm::vec3& dest = c.destinations[t->destination == 0 ? 0 : 1].position;
    float road = c.roads.roadDistance(c.roads.nearest(s.pose.position), c.roads.nearest(dest), 1);
    float limit = c.parkMTimers[size_t(s.parkNumber)];
    EXPECT_GT(limit, road / 55) << "park " << s.parkNumber;
    EXPECT_LT(limit, road / 22 + 60) << "park " << s.parkNumber;
  }
  EXPECT_EQ(parks.size(), 93u);
  EXPECT_EQ(rare, tuning::kRareSpots);
  for (float t : c.parkMTimers) EXPECT_GT(t, 0);
  // Both key kinds and both destinations occur.
  std::set<int> keys, dests;
  for (auto& t : c.missionTemplates) keys.insert(t.keyKind), dests.insert(t.destination);
  EXPECT_EQ(keys, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(dests.size(), 2u);
}

TEST(CityContent, ZoneRadarAndTicketIndicesAreInRangeAndNeverShared) {
  const CityData& c = city();
  EXPECT_EQ(c.netZones.size(), size_t(tuning::kNetZones));
  EXPECT_EQ(c.radars.size(), size_t(tuning::kRadars));
  EXPECT_EQ(c.tickets.size(), size_t(tuning::kTickets));
  std::set<int> netIndices, radarIndices;
  for (auto& z : c.netZones) EXPECT_TRUE(netIndices.insert(z.index).second);
  for (auto& r : c.radars) {
    EXPECT_TRUE(radarIndices.insert(r.index).second);
    EXPECT_GT(r.targetSpeedKmh, 80);
    // The measuring point sits on the road and the approach reaches past the outer bar.
    RoadPoint p = c.roads.nearest(r.measuringPoint.position);
    EXPECT_LT(p.distanceM, 1);
    EXPECT_GE(r.approachSizeM.z / 2, 95);
    EXPECT_GT(r.photoSizeM.x, 2 * c.roads.edge(p.edge).halfWidthM());
  }
  // Zones and radars use 0..99 each once; tickets share netstates_a with zones only by index.
  std::set<int> used = netIndices;
  used.insert(radarIndices.begin(), radarIndices.end());
  EXPECT_EQ(used.size(), netIndices.size() + radarIndices.size());
  std::set<int> types;
  for (auto& t : c.tickets) {
    EXPECT_TRUE(t.index >= 0 && t.index < 100);
    EXPECT_EQ(used.count(t.index), 0u) << "ticket " << t.index << " shares a zone or radar";
    EXPECT_TRUE(used.insert(t.index).second) << "ticket index twice " << t.index;
    EXPECT_TRUE(t.type >= 0 && t.type <= 4);
    types.insert(t.type);
  }
  EXPECT_EQ(types.size(), 5u);
  for (int i : used) EXPECT_TRUE(i >= 0 && i < 100);
}

TEST(CityContent, EventsDoorsAndEnemiesHaveTheirNumbers) {
  const CityData& c = city();
  ASSERT_GE(c.events.size(), 5u);
  for (auto& e : c.events) {
    EXPECT_EQ(e.type, 1);
    float road = c.roads.roadDistance(c.roads.nearest(e.pose.position),
                                      c.roads.nearest(e.destination.position), 1);
    EXPECT_GE(road, 1500);
    EXPECT_GT(e.timeLimitS, road / 55);
    EXPECT_LT(glm::distance(e.respawn.position, e.destination.position), 40);
  }
  std::set<int> doorTypes;
  for (auto& d : c.garageDoors) doorTypes.insert(d.type);
  EXPECT_EQ(doorTypes, (std::set<int>{0, 1, 2}));
  ASSERT_GE(c.enemyZones.size(), 2u);
  for (auto& p : c.enemyPlaces) {
    ASSERT_LT(size_t(p.zone), c.enemyZones.size());
    const EnemyZone& z = c.enemyZones[size_t(p.zone)];
    EXPECT_LT(std::abs(p.pose.position.x - z.pose.position.x), z.sizeM.x / 2);
    EXPECT_LT(std::abs(p.pose.position.z - z.pose.position.z), z.sizeM.z / 2);
    EXPECT_GT(p.maxSpeed, 0) << "an enemy without a speed cap never drives";
  }
}

TEST(CityContent, NothingStandsInsideABuildingOrTheWater) {
  const CityData& c = city();
  for (auto& s : allSpots(c)) {
    EXPECT_LT(c.buildingAt(xz(s.position), s.wallMarginM), 0) << s.what;
    for (auto& w : c.water) {
      bool onBridge = false;
      for (auto& b : c.bridges) onBridge |= b.deck.contains(xz(s.position));
      EXPECT_TRUE(onBridge || !w.area.contains(xz(s.position))) << s.what << " in the water";
    }
    EXPECT_TRUE(c.land.contains(xz(s.position))) << s.what;
  }
  for (auto& p : c.props) EXPECT_LT(c.buildingAt(xz(p.pose.position), 0.3f), 0);
  for (auto& t : c.trees) EXPECT_LT(c.buildingAt(xz(t.position), 0.5f), 0);
}

TEST(CityContent, EverySpotIsReachableByRoad) {
  const CityData& c = city();
  std::vector<int> comp = c.roads.components(-1);
  int home = comp[size_t(c.roads.edge(c.roads.nearest(c.spawn.position).edge).from)];
  for (auto& s : allSpots(c)) {
    RoadPoint p = c.roads.nearest(s.position);
    ASSERT_TRUE(p.valid());
    // Within a short walk or drive of a road of the spawn's network, or on open ground
    // (a park, a plaza, an open lot) that touches one.
    bool open = false;
    for (auto& b : c.blocks) open |= b.kind != BlockKind::Buildings && b.area.contains(xz(s.position));
    EXPECT_TRUE(open || p.distanceM < c.roads.edge(p.edge).halfWidthM() + 40) << s.what;
    EXPECT_EQ(comp[size_t(c.roads.edge(p.edge).from)], home) << s.what;
  }
  // Missions, events and zones are open from the first level.
  RoadPoint home1 = c.roads.nearest(c.spawn.position);
  for (auto& m : c.missionSpots)
    EXPECT_TRUE(std::isfinite(c.roads.roadDistance(home1, c.roads.nearest(m.pose.position), 1)));
  for (auto& z : c.netZones)
    EXPECT_TRUE(std::isfinite(c.roads.roadDistance(home1, c.roads.nearest(z.pose.position), 1)));
}

TEST(CityContent, DistrictsAndDressingAreThere) {
  const CityData& c = city();
  std::set<DistrictKind> kinds;
  for (auto& d : c.districts) kinds.insert(d.kind);
  EXPECT_EQ(kinds.size(), 5u);
  EXPECT_GT(c.buildings.size(), 2000u);
  EXPECT_GT(c.lamps.size(), 1000u);
  EXPECT_GT(c.trees.size(), 1000u);
  EXPECT_GT(c.props.size(), 300u);
  EXPECT_GT(c.parking.size(), 1000u);
  EXPECT_FALSE(c.bridges.empty());
  EXPECT_FALSE(c.ramps.empty());
  EXPECT_FALSE(c.containers.empty());
  // The bridge carries the highway over the river.
  RoadPoint p = c.roads.nearest({c.bridges[0].deck.centre().x, 0, c.bridges[0].deck.centre().y});
  EXPECT_EQ(c.roads.edge(p.edge).kind, RoadKind::Highway);
}

// Street furniture and greenery stand off every carriageway, out of buildings and clear of
// every spot a car is sent to; each signalled crossing gets its signs and bollards.
TEST(CityContent, FurnitureAndGreeneryKeepOffTheLanesAndTheSpots) {
  const CityData& c = city();
  std::vector<std::pair<std::string, glm::vec3>> things;
  for (auto& p : c.props)
    if (p.kind == PropKind::Bollard || p.kind == PropKind::Hydrant || p.kind == PropKind::Sign)
      things.push_back({"prop " + std::to_string(int(p.kind)), p.pose.position});
  for (auto& b : c.bushes) things.push_back({"bush", b.position});
  for (auto& h : c.hedges) things.push_back({"hedge", h.from}), things.push_back({"hedge", h.to});
  for (auto& s : c.busStops) things.push_back({"bus stop", s.pose.position});
  ASSERT_FALSE(c.bushes.empty());
  ASSERT_FALSE(c.hedges.empty());
  ASSERT_FALSE(c.busStops.empty());
  std::vector<NamedSpot> spots = allSpots(c);
  std::erase_if(spots, [](const NamedSpot& s) { return s.what == "route node" || s.what == "radar"; });
  for (auto& [what, p] : things) {
    EXPECT_FALSE(c.roads.onCarriageway(p)) << what << " on a road at " << p.x << ", " << p.z;
    EXPECT_LT(c.buildingAt(xz(p)), 0) << what;
    for (auto& s : spots)
      EXPECT_GT(glm::distance(xz(p), xz(s.position)), 2.0f) << what << " on " << s.what;
  }
  size_t signs = 0;
  for (auto& p : c.props) signs += p.kind == PropKind::Sign;
  EXPECT_GE(signs, c.crossings.size() * 3);
}

// The land rises only away from what the game uses: every spot and every road stands on
// flat ground at its own height, and what is built in the country keeps off roads and spots.
TEST(CityContent, HillsFarmsAndHamletsLeaveRoadsAndSpotsFlatAndFree) {
  const CityData& c = city();
  ASSERT_FALSE(c.terrain.empty());
  float highest = 0;
  for (int j = 0; j <= c.terrain.cellsZ(); j += 3)
    for (int i = 0; i <= c.terrain.cellsX(); i += 3) highest = std::max(highest, c.terrain.corner(i, j));
  EXPECT_GT(highest, 20.0f) << "the country has hills";
  for (auto& s : allSpots(c)) EXPECT_EQ(c.terrain.heightAt(xz(s.position)), 0.0f) << s.what << " inside a hill";
  for (const RoadEdge& e : c.roads.edges())
    for (float a = 0; a < e.lengthM; a += 15) {
      const RoadPoint p = c.roads.pointOnEdge(int(&e - c.roads.edges().data()), a);
      const glm::vec3 r(p.direction.z, 0, -p.direction.x);
      for (float across : {-1.0f, 0.0f, 1.0f})
        ASSERT_EQ(c.terrain.heightAt(xz(p.point + glm::normalize(r) * (across * (e.halfWidthM() + 3)))), 0.0f)
            << "a road cuts into a hill at " << p.point.x << ", " << p.point.z;
    }
  EXPECT_FALSE(c.farms.empty());
  EXPECT_FALSE(c.fields.empty());
  EXPECT_FALSE(c.stations.empty());
  EXPECT_FALSE(c.billboards.empty());
  EXPECT_FALSE(c.piers.empty());
  EXPECT_GT(c.woodland.size(), 1000u);
  std::vector<NamedSpot> spots = allSpots(c);
  std::erase_if(spots, [](const NamedSpot& s) { return s.what == "route node"; });
  for (const CountryBuilding& b : c.countryBuildings) {
    const glm::vec2 at = xz(b.pose.position);
    const float reach = glm::length(glm::vec2(b.sizeM.x, b.sizeM.z)) / 2;
    EXPECT_FALSE(c.roads.onCarriageway(b.pose.position, -reach)) << "a house on a road at " << at.x << ", " << at.y;
    EXPECT_LT(c.districtAt(at), 0);
    EXPECT_EQ(c.terrain.heightAt(at), 0.0f);
    for (auto& s : spots) EXPECT_GT(glm::distance(at, xz(s.position)), reach) << s.what << " in a country house";
  }
  for (const WoodTree& t : c.woodland) {
    EXPECT_NEAR(t.position.y, c.terrain.heightAt(xz(t.position)), 1e-3f);
    EXPECT_FALSE(c.roads.onCarriageway(t.position, -2));
  }
}
