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

}  // namespace

void laySpots(CityData& city, const Layout& layout, Rng& rng) {
  using namespace tuning;
  std::vector<glm::vec3> taken;
  SpotPicker picker(taken);

  // ---------------------------------------------------------------- 2 fixed places
  city.spawn = {kSpawnPosition, kSpawnYawDeg};
  city.destinations = {Pose{kDestinations[0], 0}, Pose{kDestinations[1], 0}};
  for (size_t k = 0; k < 2; ++k) {
    city.destinationRespawns[k] = besideRoad(city, city.destinations[k].position, 30);
    taken.push_back(city.destinations[k].position);
  }
  taken.push_back(kSpawnPosition);

  // ---------------------------------------------------------------- 3 missions, time limits
  // Car numbers 1..20 are ordinary mission cars, 107..111 rare ones; keys and destinations
  // alternate so that every kind of mission exists in every district.
  for (int k = 0; k < 20; ++k) city.missionTemplates.push_back({1 + k, 2 + k % 3, k % 2});
  for (int k = 0; k < kRareSpots; ++k) city.rareTemplates.push_back({107 + k, 2 + k % 3, k % 2});

  std::vector<size_t> order(city.parking.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  shuffle(order, rng);
  std::vector<size_t> chosen;
  for (size_t idx : order) {
    const Pose& p = city.parking[idx].pose;
    if (chosen.size() == size_t(kMissionPlaces)) break;
    if (!openGround(city, p.position) || !picker.free(p.position, 110)) continue;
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
  for (const MissionSpot& spot : city.missionSpots) {
    const MissionCarTemplate& t = spot.rare()
                                      ? city.rareTemplates[size_t(spot.rareTemplateIndex)]
                                      : city.missionTemplates[size_t(spot.templateIndex)];
    const glm::vec3& dest = city.destinations[t.destination == 0 ? 0 : 1].position;
    float d = roadDistance(city, spot.pose.position, dest);
    city.parkMTimers[size_t(spot.parkNumber)] = roundUpTo5(d / kGoodSpeedMs + kTimerSlackS);
  }

  // ---------------------------------------------------------------- 4 events
  std::vector<Pose> kerbs;
  for (size_t idx : order) kerbs.push_back(city.parking[idx].pose);
  for (const Pose& p : kerbs) {
    if (city.events.size() == size_t(kEventSpots)) break;
    if (!openGround(city, p.position) || !picker.free(p.position, 300)) continue;
    // The destination: a kerb between 1.5 and 5 km away by road.
    for (int tries = 0; tries < 60; ++tries) {
      const Pose& q = kerbs[size_t(rng.range(0, int(kerbs.size())))];
      float d = roadDistance(city, p.position, q.position);
      if (d < 1500 || d > 5000 || !openGround(city, q.position) || !picker.free(q.position, 60))
        continue;
      EventSpot e;
      e.pose = p;
      e.destination = q;
      e.respawn = {q.position - dirOfYaw(q.yawDeg) * 20.0f, q.yawDeg};
      e.timeLimitS = int(roundUpTo5(d / kEventSpeedMs + 20));
      picker.take(p.position);
      picker.take(q.position);
      city.events.push_back(e);
      break;
    }
  }

  // ---------------------------------------------------------------- 5 zones and radars
  for (const Pose& p : kerbs) {
    if (city.netZones.size() == size_t(kNetZones)) break;
    if (!openGround(city, p.position) || !picker.free(p.position, 250)) continue;
    picker.take(p.position);
    city.netZones.push_back({p, {4, 4, 9}, int(city.netZones.size())});
  }
  std::vector<int> radarEdges;
  for (size_t ei = 0; ei < city.roads.edges().size(); ++ei) {
    const RoadEdge& e = city.roads.edges()[ei];
    bool fast = e.kind == RoadKind::Highway || e.kind == RoadKind::Ring ||
                e.kind == RoadKind::Boulevard || e.kind == RoadKind::Link;
    if (fast && e.barrierLevel == 0 && e.lengthM >= 150) radarEdges.push_back(int(ei));
  }
  shuffle(radarEdges, rng);
  std::vector<glm::vec3> radarSpots;
  SpotPicker radarPicker(radarSpots);
  for (int ei : radarEdges) {
    if (city.radars.size() == size_t(kRadars)) break;
    const RoadEdge& e = city.roads.edge(ei);
    RoadPoint p = city.roads.pointOnEdge(ei, e.lengthM / 2);
    if (!radarPicker.free(p.point, 700)) continue;
    // Only where the road runs straight through the measured stretch.
    RoadPoint before = city.roads.pointOnEdge(ei, e.lengthM / 2 - 60);
    RoadPoint after = city.roads.pointOnEdge(ei, e.lengthM / 2 + 60);
    if (glm::dot(before.direction, after.direction) < 0.995f) continue;
    radarPicker.take(p.point);
    Radar r;
    r.index = kNetZones + int(city.radars.size());
    r.measuringPoint = {p.point, yawOf(p.direction)};
    float w = 2 * e.halfWidthM() + 6;
    r.approachSizeM = {w, 8, 200};
    r.photoSizeM = {w, 8, 8};
    r.targetSpeedKmh = e.kind == RoadKind::Highway ? 180 : e.kind == RoadKind::Ring ? 150
                       : e.kind == RoadKind::Link  ? 130 : 120;
    city.radars.push_back(r);
  }

  // ---------------------------------------------------------------- 6 tickets
  std::vector<glm::vec3> ticketSpots;
  SpotPicker ticketPicker(ticketSpots);
  for (auto& b : city.blocks) {
    // Sidewalk corners and plaza and park middles.
    glm::vec2 c = b.area.centre();
    std::vector<glm::vec2> cands;
    bool yard = b.kind == BlockKind::OpenLot &&
                city.districts[size_t(b.district)].kind == DistrictKind::Port;
    if (b.kind == BlockKind::Buildings) cands = {b.area.min + glm::vec2(2), b.area.max - glm::vec2(2)};
    else if (!yard) cands = {c};  // container yards are full
    for (auto& q : cands) {
      glm::vec3 p{q.x, 1.0f, q.y};
      if (city.buildingAt(q, 1) >= 0 || !ticketPicker.free(p, 140) || !picker.free(p, 12))
        continue;
      if (rng.chance(0.3f)) ticketPicker.take(p);
    }
  }
  shuffle(ticketSpots, rng);
  // Highway shoulders get a few too.
  for (auto* hw : {&layout.highwayWest, &layout.highwayNorthEast})
    for (size_t k = 80; k + 1 < hw->size(); k += 160) {
      glm::vec3 d = glm::normalize((*hw)[k + 1] - (*hw)[k]);
      glm::vec3 p = (*hw)[k] + rightOf(d) * (tuning::profile(RoadKind::Highway).laneWidthM * 2.5f);
      p.y = 1.0f;
      ticketSpots.insert(ticketSpots.begin(), p);
    }
  const int kinds[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4};  // money most often
  for (size_t k = 0; k < ticketSpots.size() && city.tickets.size() < size_t(kTickets); ++k)
    city.tickets.push_back({ticketSpots[k], kFirstTicketIndex + int(city.tickets.size()),
                            kinds[rng.range(0, int(std::size(kinds)))]});

  // ---------------------------------------------------------------- 7 garage doors
  // On the street face of a few buildings: types 1 always, 0 from level 15, 2 never.
  const struct {
    BuildingKind kind;
    int type;
  } doors[] = {{BuildingKind::Office, 1}, {BuildingKind::Office, 0},
               {BuildingKind::House, 0},  {BuildingKind::House, 2},
               {BuildingKind::Warehouse, 1}, {BuildingKind::Warehouse, 0}};
  for (auto& want : doors) {
    for (int tries = 0; tries < 400; ++tries) {
      const Building& b = city.buildings[size_t(rng.range(0, int(city.buildings.size())))];
      if (b.kind != want.kind || b.baseY > 0 || !openGround(city, {b.footprint.min.x, 0,
                                                                   b.footprint.min.y}))
        continue;
      glm::vec2 c = b.footprint.centre(), h = b.footprint.size() / 2.0f;
      const glm::vec2 normals[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      float best = 1e9f;
      Pose pose;
      for (auto n : normals) {
        glm::vec2 face = c + n * h;
        float d = city.roads.nearest({face.x + n.x, 0, face.y + n.y}).distanceM;
        if (d < best) best = d, pose = {{face.x + n.x * 0.1f, 0, face.y + n.y * 0.1f},
                                        yawOf({n.x, 0, n.y})};
      }
      if (best > 30 || !picker.free(pose.position, 40)) continue;
      picker.take(pose.position);
      bool house = want.kind == BuildingKind::House;
      city.garageDoors.push_back({pose, house ? 3.5f : 5.0f, house ? 3.0f : 4.0f, want.type});
      break;
    }
  }

  // ---------------------------------------------------------------- 8 enemies
  // Around two port crossings and one in the suburbs: cars wait on the kerbs nearby.
  const Grid& port = layout.grids[size_t(layout.portGrid)];
  const Grid& suburb = layout.grids[size_t(layout.suburbGrid)];
  const int zoneNodes[] = {port.node(3, -2), port.node(5, 2), suburb.node(10, 3)};
  for (int n : zoneNodes) {
    const RoadNode& node = city.roads.node(n);
    int zone = int(city.enemyZones.size());
    city.enemyZones.push_back({{node.position + glm::vec3(0, 5, 0), 0}, {140, 10, 140}});
    for (int ei : node.edges) {
      const RoadEdge& e = city.roads.edge(ei);
      bool atFrom = e.from == n;
      RoadPoint p = city.roads.pointOnEdge(ei, atFrom ? 45 : e.lengthM - 45);
      glm::vec3 toNode = atFrom ? -p.direction : p.direction;
      float lane = (float(e.profile.lanesPerDir) - 0.5f) * e.profile.laneWidthM;
      city.enemyPlaces.push_back({{p.point + rightOf(toNode) * lane, yawOf(toNode)}, zone, 32});
    }
  }
}

}  // namespace dd::city::detail
