#pragma once
// The road network: junction nodes joined by edges that follow a centreline polyline.
// Every edge carries both driving directions (right-hand traffic); lane k of a direction
// lies (k + 0.5) lane widths to the right of the centreline, k = 0 next to the centre.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

namespace dd::city {

enum class RoadKind { Street, Boulevard, Ring, Highway, Link, PortRoad, SuburbStreet };

// Cross-section of a road kind (see CityTuning.h for the values).
struct RoadProfile {
  int lanesPerDir = 2;
  float laneWidthM = 3.5f;
  float parkingWidthM = 0;   // a parking strip between the outer lane and the kerb
  float sidewalkWidthM = 4;  // on the blocks beside it
  float cruiseSpeedMs = 20;  // what a good driver holds on it
  bool main = false;         // four lanes or more and generous curves
};

struct RoadEdge {
  int from = -1, to = -1;
  std::vector<glm::vec3> points;  // centreline, from -> to, both ends included
  RoadKind kind = RoadKind::Street;
  RoadProfile profile;
  int district = -1;
  int barrierLevel = 0;  // > 0: a barrier across this edge opens at that level
  float lengthM = 0;

  float halfWidthM() const {
    return profile.lanesPerDir * profile.laneWidthM + profile.parkingWidthM;
  }
};

struct RoadNode {
  glm::vec3 position{0};
  std::vector<int> edges;
};

// A point on the network: edge, distance along it from its `from` end, and the point.
struct RoadPoint {
  int edge = -1;
  float alongM = 0;
  glm::vec3 point{0};
  glm::vec3 direction{0, 0, 1};  // along the edge, from -> to
  float distanceM = std::numeric_limits<float>::max();  // from the query point
  bool valid() const { return edge >= 0; }
};

struct RoadPath {
  std::vector<glm::vec3> points;      // centreline, start to goal
  std::vector<float> cruiseSpeedMs;   // per point: the road's cruise speed
  std::vector<float> laneOffsetM;     // per point: right of the centreline, a middle lane
  std::vector<int> junctionNode;      // per point: the junction node it stands on, else -1
  float lengthM = 0;
  bool found = false;
};

class RoadGraph {
 public:
  int addNode(const glm::vec3& position);
  int addEdge(int from, int to, std::vector<glm::vec3> points, RoadKind kind,
              const RoadProfile& profile, int district = -1);
  // Splits an edge at the point nearest to p; returns the new node (or an end node when
  // p lies at an end).
  int splitEdgeAt(int edge, const glm::vec3& p);

  const std::vector<RoadNode>& nodes() const { return nodes_; }
  const std::vector<RoadEdge>& edges() const { return edges_; }
  RoadEdge& edge(int i) { return edges_[size_t(i)]; }
  const RoadEdge& edge(int i) const { return edges_[size_t(i)]; }
  const RoadNode& node(int i) const { return nodes_[size_t(i)]; }
  // Three or more roads meet here: a crossing or a fork, where cross traffic may come.
  bool isJunction(int node) const { return nodes_[size_t(node)].edges.size() >= 3; }

  // The nearest point on any edge (brute force over a coarse grid of edge boxes).
  RoadPoint nearest(const glm::vec3& p) const;
  // The middle of the driving lane nearest to p on the nearest edge; its direction is the
  // lane's direction of travel.
  RoadPoint nearestLane(const glm::vec3& p) const;
  // Whether p lies on a carriageway with `marginM` to spare on every side; in a junction
  // the roads that meet there all count, so their union is the drivable box.
  bool onCarriageway(const glm::vec3& p, float marginM = 0) const;
  // Point at a distance along an edge.
  RoadPoint pointOnEdge(int edge, float alongM) const;

  // Shortest road distance between two points on the network; barriers below `level`
  // close their edges (level < 0: every barrier is open). Infinity when unreachable.
  float roadDistance(const RoadPoint& a, const RoadPoint& b, int level = -1) const;
  // Shortest route as a polyline with per-point speeds and lane offsets.
  RoadPath route(const RoadPoint& a, const RoadPoint& b, int level = -1) const;
  // The same, for a car on a's edge driving toward `aheadNode` (one of its ends): it goes on
  // that way and never turns back along the road it came in on, but at a dead end (a car
  // turns round in a lane's width nowhere else). Not found when aheadNode is not an end.
  RoadPath routeOnward(const RoadPoint& a, int aheadNode, const RoadPoint& b, int level = -1) const;
  // Connected component of each node (same id = reachable), with barriers closed below
  // `level` as above.
  std::vector<int> components(int level = -1) const;

  // Largest turn per metre on an edge, as the smallest radius of its polyline (metres).
  static float minRadiusM(const std::vector<glm::vec3>& points);

 private:
  bool edgeOpen(const RoadEdge& e, int level) const {
    return level < 0 || e.barrierLevel <= level;
  }
  // A part of an edge, driven from one distance along it to another.
  struct Piece {
    int edge;
    float fromM, toM;
  };
  RoadPath pathAlong(const std::vector<Piece>& pieces) const;
  // Dijkstra from the two ends of a's edge; fills distance and predecessor edge per node.
  void dijkstra(const RoadPoint& a, int level, std::vector<float>& dist,
                std::vector<int>& viaEdge) const;
  void rebuildIndex() const;

  std::vector<RoadNode> nodes_;
  std::vector<RoadEdge> edges_;

  // Spatial index for nearest(): edge ids per grid cell.
  mutable bool indexDirty_ = true;
  mutable glm::vec2 indexOrigin_{0};
  mutable int indexW_ = 0, indexH_ = 0;
  mutable std::vector<std::vector<int>> indexCells_;
};

}  // namespace dd::city
