// The spots the game reads: fixed places, mission parking places and their time limits,
// delivery events, network zones, speed radars, tickets, garage doors and enemy zones.
//
// Sections: 1 helpers · 2 fixed places · 3 missions and time limits · 4 events ·
// 5 zones and radars · 6 tickets · 7 garage doors · 8 enemies
#include <algorithm>
#include <cmath>

#include "content/city/CityBuild.h"
#include "content/city/CityTuning.h"

namespace dd::city::detail {

namespace {

using namespace tuning;

// ---------------------------------------------------------------- 1 helpers
glm::vec2 xz(const glm::vec3& p) { return {p.x, p.z}; }

bool openGround(const CityData& city, const glm::vec3& p) {
  int d = city.districtAt(xz(p));
  return d < 0 || city.districts[size_t(d)].closedUntilLevel == 0;
}

// Picks spots from candidates in random order, at least spacing apart from each other and
// from everything already taken.
class SpotPicker {
 public:
  explicit SpotPicker(std::vector<glm::vec3>& taken) : taken_(taken) {}
  bool free(const glm::vec3& p, float spacingM) const {
    for (auto& t : taken_)
      if (glm::distance(xz(t), xz(p)) < spacingM) return false;
    return true;
  }
  void take(const glm::vec3& p) { taken_.push_back(p); }

 private:
  std::vector<glm::vec3>& taken_;
};

template <class T>
void shuffle(std::vector<T>& v, Rng& rng) {
  for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[size_t(rng.range(0, int(i)))]);
}

float roundUpTo5(float s) { return std::ceil(s / 5) * 5; }

// A pose in the outer lane, offsetM along the road from the point nearest to p.
Pose besideRoad(const CityData& city, const glm::vec3& p, float offsetM) {
  RoadPoint rp = city.roads.nearest(p);
  const RoadEdge& e = city.roads.edge(rp.edge);
  float s = rp.alongM + (rp.alongM + offsetM < e.lengthM ? offsetM : -offsetM);
  RoadPoint q = city.roads.pointOnEdge(rp.edge, s);
  float lane = (float(e.profile.lanesPerDir) - 0.5f) * e.profile.laneWidthM;
  return {q.point + rightOf(q.direction) * lane, yawOf(q.direction)};
}

float roadDistance(const CityData& city, const glm::vec3& a, const glm::vec3& b) {
  return city.roads.roadDistance(city.roads.nearest(a), city.roads.nearest(b), 1);
}

// ---------------------------------------------------------------- 2 fixed places
void fixedPlaces(CityData& city, SpotPicker& picker) {
  city.spawn = {kSpawnPosition, kSpawnYawDeg};
  city.destinations = {Pose{kDestinations[0], 0}, Pose{kDestinations[1], 0}};
  for (size_t k = 0; k < 2; ++k) {
    city.destinationRespawns[k] = besideRoad(city, city.destinations[k].position, kDestinationRespawnM);
    picker.take(city.destinations[k].position);
  }
  picker.take(kSpawnPosition);
}

// ---------------------------------------------------------------- 3 missions, time limits
// Car numbers 1.. are ordinary mission cars, kFirstRareCar.. rare ones; keys and destinations
// alternate so that every kind of mission exists in every district.
void missionTemplates(CityData& city) {
  for (int k = 0; k < kMissionCarKinds; ++k) city.missionTemplates.push_back({1 + k, 2 + k % 3, k % 2});
  for (int k = 0; k < kRareSpots; ++k)
    city.rareTemplates.push_back({kFirstRareCar + k, 2 + k % 3, k % 2});
}

// Mission places on parking spots taken in the shuffled order; the last kRareSpots of them
// hold the rare cars.
void missionSpots(CityData& city, const std::vector<size_t>& order, Rng& rng, SpotPicker& picker) {
  std::vector<size_t> chosen;
  for (size_t idx : order) {
    const Pose& p = city.parking[idx].pose;
    if (chosen.size() == size_t(kMissionPlaces)) break;
    if (!openGround(city, p.position) || !picker.free(p.position, kMissionSpacingM)) continue;
    picker.take(p.position);
    chosen.push_back(idx);
  }
  for (size_t n = 0; n < chosen.size(); ++n) {
    MissionSpot spot;
    spot.pose = city.parking[chosen[n]].pose;
    spot.parkNumber = int(n);
    int rareSlot = int(n) - (kMissionPlaces - kRareSpots);
    if (rareSlot >= 0) {
      spot.rareTemplateIndex = rareSlot;
      spot.rareCarNumber = city.rareTemplates[size_t(rareSlot)].carNumber;
    } else {
      spot.templateIndex = rng.range(0, int(city.missionTemplates.size()));
    }
    city.missionSpots.push_back(spot);
  }
}

void missionTimeLimits(CityData& city) {
  for (const MissionSpot& spot : city.missionSpots) {
    const MissionCarTemplate& t = spot.rare()
                                      ? city.rareTemplates[size_t(spot.rareTemplateIndex)]
                                      : city.missionTemplates[size_t(spot.templateIndex)];
    const glm::vec3& dest = city.destinations[t.destination == 0 ? 0 : 1].position;
    float d = roadDistance(city, spot.pose.position, dest);
    city.parkMTimers[size_t(spot.parkNumber)] = roundUpTo5(d / kGoodSpeedMs + kTimerSlackS);
  }
}

// ---------------------------------------------------------------- 4 events
// The destination: a kerb within the event's road distances of the start.
void eventSpots(CityData& city, const std::vector<Pose>& kerbs, Rng& rng, SpotPicker& picker) {
  for (const Pose& p : kerbs) {
    if (city.events.size() == size_t(kEventSpots)) break;
    if (!openGround(city, p.position) || !picker.free(p.position, kEventSpacingM)) continue;
    for (int tries = 0; tries < kEventDestinationTries; ++tries) {
      const Pose& q = kerbs[size_t(rng.range(0, int(kerbs.size())))];
      float d = roadDistance(city, p.position, q.position);
      if (d < kEventMinRoadM || d > kEventMaxRoadM || !openGround(city, q.position) ||
          !picker.free(q.position, kEventDestinationSpacingM))
        continue;
      EventSpot e;
      e.pose = p;
      e.destination = q;
      e.respawn = {q.position - dirOfYaw(q.yawDeg) * kEventRespawnBackM, q.yawDeg};
      e.timeLimitS = int(roundUpTo5(d / kEventSpeedMs + kEventSlackS));
      picker.take(p.position);
      picker.take(q.position);
      city.events.push_back(e);
      break;
    }
  }
}

// ---------------------------------------------------------------- 5 zones and radars
void netZones(CityData& city, const std::vector<Pose>& kerbs, SpotPicker& picker) {
  for (const Pose& p : kerbs) {
    if (city.netZones.size() == size_t(kNetZones)) break;
    if (!openGround(city, p.position) || !picker.free(p.position, kNetZoneSpacingM)) continue;
    picker.take(p.position);
    city.netZones.push_back({p, kNetZoneBoxM, int(city.netZones.size())});
  }
}

// Long enough fast roads outside the closed districts, in random order.
std::vector<int> radarEdges(const CityData& city, Rng& rng) {
  std::vector<int> edges;
  for (size_t ei = 0; ei < city.roads.edges().size(); ++ei) {
    const RoadEdge& e = city.roads.edges()[ei];
    bool fast = e.kind == RoadKind::Highway || e.kind == RoadKind::Ring ||
                e.kind == RoadKind::Boulevard || e.kind == RoadKind::Link;
    if (fast && e.barrierLevel == 0 && e.lengthM >= kRadarMinRoadM) edges.push_back(int(ei));
  }
  shuffle(edges, rng);
  return edges;
}

float radarSpeedKmh(RoadKind kind) {
  switch (kind) {
    case RoadKind::Highway: return kRadarHighwayKmh;
    case RoadKind::Ring: return kRadarRingKmh;
    case RoadKind::Link: return kRadarLinkKmh;
    default: return kRadarTownKmh;
  }
}

void radars(CityData& city, Rng& rng) {
  std::vector<glm::vec3> radarSpots;
  SpotPicker radarPicker(radarSpots);
  for (int ei : radarEdges(city, rng)) {
    if (city.radars.size() == size_t(kRadars)) break;
    const RoadEdge& e = city.roads.edge(ei);
    RoadPoint p = city.roads.pointOnEdge(ei, e.lengthM / 2);
    if (!radarPicker.free(p.point, kRadarSpacingM)) continue;
    // Only where the road runs straight through the measured stretch.
    RoadPoint before = city.roads.pointOnEdge(ei, e.lengthM / 2 - kRadarStraightM);
    RoadPoint after = city.roads.pointOnEdge(ei, e.lengthM / 2 + kRadarStraightM);
    if (glm::dot(before.direction, after.direction) < kRadarStraightCos) continue;
    radarPicker.take(p.point);
    Radar r;
    r.index = kNetZones + int(city.radars.size());
    r.measuringPoint = {p.point, yawOf(p.direction)};
    float w = 2 * e.halfWidthM() + kRadarBoxMarginM;
    r.approachSizeM = {w, kRadarBoxHeightM, kRadarApproachM};
    r.photoSizeM = {w, kRadarBoxHeightM, kRadarPhotoM};
    r.targetSpeedKmh = radarSpeedKmh(e.kind);
    city.radars.push_back(r);
  }
}

// ---------------------------------------------------------------- 6 tickets
// Sidewalk corners and plaza and park middles, a share of them, shuffled.
std::vector<glm::vec3> blockTicketSpots(const CityData& city, Rng& rng, const SpotPicker& picker) {
  std::vector<glm::vec3> ticketSpots;
  SpotPicker ticketPicker(ticketSpots);
  for (auto& b : city.blocks) {
    glm::vec2 c = b.area.centre();
    std::vector<glm::vec2> cands;
    bool yard = b.kind == BlockKind::OpenLot &&
                city.districts[size_t(b.district)].kind == DistrictKind::Port;
    if (b.kind == BlockKind::Buildings)
      cands = {b.area.min + glm::vec2(kTicketCornerInsetM), b.area.max - glm::vec2(kTicketCornerInsetM)};
    else if (!yard) cands = {c};  // container yards are full
    for (auto& q : cands) {
      glm::vec3 p{q.x, kTicketHeightM, q.y};
      if (city.buildingAt(q, 1) >= 0 || !ticketPicker.free(p, kTicketSpacingM) ||
          !picker.free(p, kTicketClearanceM))
        continue;
      if (rng.chance(kTicketBlockShare)) ticketPicker.take(p);
    }
  }
  shuffle(ticketSpots, rng);
  return ticketSpots;
}

void tickets(CityData& city, const Layout& layout, Rng& rng, const SpotPicker& picker) {
  std::vector<glm::vec3> ticketSpots = blockTicketSpots(city, rng, picker);
  // Highway shoulders get a few too, first.
  for (auto* hw : {&layout.highwayWest, &layout.highwayNorthEast})
    for (size_t k = kShoulderTicketFirst; k + 1 < hw->size(); k += kShoulderTicketEvery) {
      glm::vec3 d = glm::normalize((*hw)[k + 1] - (*hw)[k]);
      glm::vec3 p = (*hw)[k] + rightOf(d) * (tuning::profile(RoadKind::Highway).laneWidthM * kShoulderLanes);
      p.y = kTicketHeightM;
      ticketSpots.insert(ticketSpots.begin(), p);
    }
  for (size_t k = 0; k < ticketSpots.size() && city.tickets.size() < size_t(kTickets); ++k)
    city.tickets.push_back({ticketSpots[k], kFirstTicketIndex + int(city.tickets.size()),
                            kTicketKinds[rng.range(0, int(std::size(kTicketKinds)))]});
}

// ---------------------------------------------------------------- 7 garage doors
// The face of the building nearest a road, just outside it, facing out; its distance to the
// road comes back in roadM.
Pose streetFace(const CityData& city, const Building& b, float& roadM) {
  glm::vec2 c = b.footprint.centre(), h = b.footprint.size() / 2.0f;
  const glm::vec2 normals[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  roadM = 1e9f;
  Pose pose;
  for (auto n : normals) {
    glm::vec2 face = c + n * h;
    float d = city.roads.nearest({face.x + n.x, 0, face.y + n.y}).distanceM;
    if (d < roadM) roadM = d, pose = {{face.x + n.x * 0.1f, 0, face.y + n.y * 0.1f}, yawOf({n.x, 0, n.y})};
  }
  return pose;
}

// On the street face of a few buildings: types 1 always, 0 from level 15, 2 never.
void garageDoors(CityData& city, Rng& rng, SpotPicker& picker) {
  const struct {
    BuildingKind kind;
    int type;
  } doors[] = {{BuildingKind::Office, 1}, {BuildingKind::Office, 0},
               {BuildingKind::House, 0},  {BuildingKind::House, 2},
               {BuildingKind::Warehouse, 1}, {BuildingKind::Warehouse, 0}};
  for (auto& want : doors) {
    for (int tries = 0; tries < kDoorTries; ++tries) {
      const Building& b = city.buildings[size_t(rng.range(0, int(city.buildings.size())))];
      if (b.kind != want.kind || b.baseY > 0 || !openGround(city, {b.footprint.min.x, 0,
                                                                   b.footprint.min.y}))
        continue;
      float roadM = 0;
      Pose pose = streetFace(city, b, roadM);
      if (roadM > kDoorMaxRoadM || !picker.free(pose.position, kDoorSpacingM)) continue;
      picker.take(pose.position);
      bool house = want.kind == BuildingKind::House;
      glm::vec2 size = house ? kHouseDoorM : kGarageDoorM;
      city.garageDoors.push_back({pose, size.x, size.y, want.type});
      break;
    }
  }
}

// ---------------------------------------------------------------- 8 enemies
// Around two port crossings and one in the suburbs: cars wait on the kerbs nearby.
void enemies(CityData& city, const Layout& layout) {
  const Grid& port = layout.grids[size_t(layout.portGrid)];
  const Grid& suburb = layout.grids[size_t(layout.suburbGrid)];
  const int zoneNodes[] = {port.node(3, -2), port.node(5, 2), suburb.node(10, 3)};
  for (int n : zoneNodes) {
    const RoadNode& node = city.roads.node(n);
    int zone = int(city.enemyZones.size());
    city.enemyZones.push_back({{node.position + glm::vec3(0, kEnemyZoneBoxM.y / 2, 0), 0}, kEnemyZoneBoxM});
    for (int ei : node.edges) {
      const RoadEdge& e = city.roads.edge(ei);
      bool atFrom = e.from == n;
      RoadPoint p = city.roads.pointOnEdge(ei, atFrom ? kEnemyWaitM : e.lengthM - kEnemyWaitM);
      glm::vec3 toNode = atFrom ? -p.direction : p.direction;
      float lane = (float(e.profile.lanesPerDir) - 0.5f) * e.profile.laneWidthM;
      city.enemyPlaces.push_back({{p.point + rightOf(toNode) * lane, yawOf(toNode)}, zone, kEnemyMaxSpeedMs});
    }
  }
}

}  // namespace

// The parking spots in one shuffled order serve the missions first, then (as kerbs) the
// events and the network zones.
void laySpots(CityData& city, const Layout& layout, Rng& rng) {
  std::vector<glm::vec3> taken;
  SpotPicker picker(taken);
  fixedPlaces(city, picker);
  missionTemplates(city);
  std::vector<size_t> order(city.parking.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  shuffle(order, rng);
  missionSpots(city, order, rng, picker);
  missionTimeLimits(city);
  std::vector<Pose> kerbs;
  for (size_t idx : order) kerbs.push_back(city.parking[idx].pose);
  eventSpots(city, kerbs, rng, picker);
  netZones(city, kerbs, picker);
  radars(city, rng);
  tickets(city, layout, rng, picker);
  garageDoors(city, rng, picker);
  enemies(city, layout);
}

}  // namespace dd::city::detail
