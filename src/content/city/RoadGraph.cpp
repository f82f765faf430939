/*
 * Keeps the road network as nodes joined by polyline edges, and answers which road lies nearest a
 * point, how far apart two road points are and how to drive between them. Adding or splitting a
 * road marks the grid index dirty, and the next nearest or onCarriageway call rebuilds it, const
 * though they are. The searches start from a RoadPoint, an edge and a distance along it, and turn
 * what they find into Pieces, which pathAlong joins into one polyline. Node and edge ids are
 * positions in their vectors; nothing here removes an entry, so ids hold as the graph grows.
 */
#include "content/city/RoadGraph.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace dd::city {

namespace {

constexpr float kIndexCellM = 250;  // cell of the nearest-edge index
constexpr float kInf = std::numeric_limits<float>::infinity();

glm::vec2 xz(const glm::vec3& p) { return {p.x, p.z}; }

// Measured in 3D, as is every distance along an edge here, while nearness to a road is judged in
// plan with heights left out.
float polylineLength(const std::vector<glm::vec3>& pts) {
  float len = 0;
  for (size_t i = 1; i < pts.size(); ++i) len += glm::distance(pts[i - 1], pts[i]);
  return len;
}

// Nearest point on segment ab to p: parameter t in [0, 1].
float projectT(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  glm::vec2 ab = xz(b) - xz(a);
  float l2 = glm::dot(ab, ab);
  // A segment with no length in plan yields its start instead of a division by zero. Otherwise,
  // with a at (0, 0), b at (10, 0) and p at (4, 3), t is 40 / 100 = 0.4.
  if (l2 < 1e-9f) return 0;
  return glm::clamp(glm::dot(xz(p) - xz(a), ab) / l2, 0.0f, 1.0f);
}

// The part of an edge's polyline between two distances, in the order from -> to given.
void appendSubPolyline(const RoadEdge& e, float fromM, float toM, std::vector<glm::vec3>& out) {
  // The point s metres along the edge. With vertices at 0, 10 and 30 m, s = 15 passes the first
  // segment and gives t = (15 - 10) / 20 = 0.25 on the second. The last segment takes whatever is
  // left, so a rounding error in s cannot run off the end.
  auto at = [&](float s) {
    float acc = 0;
    for (size_t i = 1; i < e.points.size(); ++i) {
      float seg = glm::distance(e.points[i - 1], e.points[i]);
      if (acc + seg >= s || i + 1 == e.points.size()) {
        float t = seg > 0 ? glm::clamp((s - acc) / seg, 0.0f, 1.0f) : 0;
        return glm::mix(e.points[i - 1], e.points[i], t);
      }
      acc += seg;
    }
    return e.points.back();
  };
  // Drops a point within half a metre of the last one, even if that one came from the previous
  // piece. A call may therefore add fewer points than it visits, or none.
  auto push = [&](const glm::vec3& p) {
    if (out.empty() || glm::distance(out.back(), p) > 0.5f) out.push_back(p);
  };
  push(at(fromM));
  // Interior vertices strictly between the two distances, in travel order.
  std::vector<std::pair<float, glm::vec3>> inner;
  float acc = 0;
  float lo = std::min(fromM, toM), hi = std::max(fromM, toM);
  for (size_t i = 0; i < e.points.size(); ++i) {
    if (i > 0) acc += glm::distance(e.points[i - 1], e.points[i]);
    if (acc > lo && acc < hi) inner.push_back({acc, e.points[i]});
  }
  // The vertices were gathered from -> to, so a piece driven the other way needs them turned
  // round.
  if (fromM > toM) std::reverse(inner.begin(), inner.end());
  for (auto& [s, p] : inner) push(p);
  push(at(toM));
}

// Lanes count outwards from the centre line, from 0: one lane per direction gives 0, two give 1,
// three give 1.
int middleLane(const RoadProfile& p) { return p.lanesPerDir / 2; }

}  // namespace

int RoadGraph::addNode(const glm::vec3& position) {
  nodes_.push_back({position, {}});
  indexDirty_ = true;
  return int(nodes_.size()) - 1;
}

// Both ids must already exist. The points run from -> to, and the new edge's id is entered at both
// nodes, which is how the searches find their way across.
int RoadGraph::addEdge(int from, int to, std::vector<glm::vec3> points, RoadKind kind,
                       const RoadProfile& profile, int district) {
  if (points.size() < 2) points = {nodes_[size_t(from)].position, nodes_[size_t(to)].position};
  // The ends are set to the nodes' own positions, so roads that share a node meet exactly.
  points.front() = nodes_[size_t(from)].position;
  points.back() = nodes_[size_t(to)].position;
  // Coincident neighbours would give segments without a direction.
  std::vector<glm::vec3> kept{points.front()};
  for (size_t i = 1; i + 1 < points.size(); ++i)
    if (glm::distance(points[i], kept.back()) > 0.05f) kept.push_back(points[i]);
  // The end point must stay, so an interior point too close to it gives way; the size test keeps
  // the first point from being dropped instead.
  if (kept.size() > 1 && glm::distance(kept.back(), points.back()) < 0.05f) kept.pop_back();
  kept.push_back(points.back());
  points = std::move(kept);
  RoadEdge e;
  e.from = from;
  e.to = to;
  e.points = std::move(points);
  e.kind = kind;
  e.profile = profile;
  e.district = district;
  e.lengthM = polylineLength(e.points);
  edges_.push_back(std::move(e));
  int id = int(edges_.size()) - 1;
  nodes_[size_t(from)].edges.push_back(id);
  nodes_[size_t(to)].edges.push_back(id);
  indexDirty_ = true;
  return id;
}

// Cuts an edge at its nearest point to p in plan and returns the node there. Within a metre of an
// end it returns that end's node and changes nothing. Otherwise edgeId keeps the half from its old
// start to the cut, and a new edge takes the rest, so distances along the first half stay true.
int RoadGraph::splitEdgeAt(int edgeId, const glm::vec3& p) {
  RoadEdge& e = edges_[size_t(edgeId)];
  size_t bestSeg = 1;
  float bestT = 0, bestD = kInf;
  for (size_t i = 1; i < e.points.size(); ++i) {
    float t = projectT(e.points[i - 1], e.points[i], p);
    float d = glm::distance(xz(glm::mix(e.points[i - 1], e.points[i], t)), xz(p));
    if (d < bestD) bestD = d, bestSeg = i, bestT = t;
  }
  glm::vec3 cut = glm::mix(e.points[bestSeg - 1], e.points[bestSeg], bestT);
  if (glm::distance(cut, e.points.front()) < 1) return e.from;
  if (glm::distance(cut, e.points.back()) < 1) return e.to;

  int mid = addNode(cut);
  RoadEdge& old = edges_[size_t(edgeId)];  // addNode does not touch edges_, but be safe
  // With vertices at x = 0, 100 and 200 and a cut at 130, bestSeg is 2: the head becomes 0, 100,
  // 130 and the tail 130, 200.
  std::vector<glm::vec3> head(old.points.begin(), old.points.begin() + long(bestSeg));
  std::vector<glm::vec3> tail(old.points.begin() + long(bestSeg), old.points.end());
  head.push_back(cut);
  tail.insert(tail.begin(), cut);
  // Copied out now because addEdge grows edges_, which may move its elements and leave old
  // dangling.
  int oldTo = old.to;
  RoadKind kind = old.kind;
  RoadProfile profile = old.profile;
  int district = old.district, barrier = old.barrierLevel;
  head.erase(std::unique(head.begin(), head.end(),
                         [](const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 0.05f; }),
             head.end());
  if (head.size() < 2) head = {old.points.front(), cut};
  old.points = std::move(head);
  old.to = mid;
  old.lengthM = polylineLength(old.points);
  nodes_[size_t(mid)].edges.push_back(edgeId);
  auto& toEdges = nodes_[size_t(oldTo)].edges;
  // The shortened edge no longer reaches its old end; addEdge enters the second half there in its
  // place.
  toEdges.erase(std::find(toEdges.begin(), toEdges.end(), edgeId));
  int added = addEdge(mid, oldTo, std::move(tail), kind, profile, district);
  // addEdge takes no barrier level, so it is carried over here to keep both halves behind the same
  // barrier.
  edges_[size_t(added)].barrierLevel = barrier;
  return mid;
}

void RoadGraph::rebuildIndex() const {
  glm::vec2 lo(kInf), hi(-kInf);
  for (auto& n : nodes_) lo = glm::min(lo, xz(n.position)), hi = glm::max(hi, xz(n.position));
  for (auto& e : edges_)
    for (auto& p : e.points) lo = glm::min(lo, xz(p)), hi = glm::max(hi, xz(p));
  if (nodes_.empty()) lo = hi = glm::vec2(0);
  indexOrigin_ = lo - glm::vec2(1);
  // The origin sits a metre outside the lowest point, hence the spare cell. A span of 249.5 m
  // gives 0 + 2 = 2 cells, and its far end, at 250.5 from the origin, falls in cell 1.
  indexW_ = int((hi.x - lo.x) / kIndexCellM) + 2;
  indexH_ = int((hi.y - lo.y) / kIndexCellM) + 2;
  indexCells_.assign(size_t(indexW_ * indexH_), {});
  for (size_t ei = 0; ei < edges_.size(); ++ei) {
    const RoadEdge& e = edges_[ei];
    for (size_t i = 1; i < e.points.size(); ++i) {
      glm::vec2 a = glm::min(xz(e.points[i - 1]), xz(e.points[i])) - indexOrigin_;
      glm::vec2 b = glm::max(xz(e.points[i - 1]), xz(e.points[i])) - indexOrigin_;
      // Enters the edge in each cell that the segment's bounding box touches, which may include
      // cells the segment itself misses but leaves out none it crosses.
      for (int cz = int(a.y / kIndexCellM); cz <= int(b.y / kIndexCellM); ++cz)
        for (int cx = int(a.x / kIndexCellM); cx <= int(b.x / kIndexCellM); ++cx) {
          auto& cell = indexCells_[size_t(cz * indexW_ + cx)];
          // Edges are entered in order of id, so a repeat of this edge can only be the last entry.
          if (cell.empty() || cell.back() != int(ei)) cell.push_back(int(ei));
        }
    }
  }
  indexDirty_ = false;
}

// A distance beyond either end is clamped to it. The direction runs from -> to, whichever way
// traffic on that side goes.
RoadPoint RoadGraph::pointOnEdge(int edgeId, float alongM) const {
  const RoadEdge& e = edges_[size_t(edgeId)];
  RoadPoint r;
  r.edge = edgeId;
  r.alongM = glm::clamp(alongM, 0.0f, e.lengthM);
  float acc = 0;
  for (size_t i = 1; i < e.points.size(); ++i) {
    float seg = glm::distance(e.points[i - 1], e.points[i]);
    if (acc + seg >= r.alongM || i + 1 == e.points.size()) {
      float t = seg > 0 ? glm::clamp((r.alongM - acc) / seg, 0.0f, 1.0f) : 0;
      r.point = glm::mix(e.points[i - 1], e.points[i], t);
      glm::vec3 d = e.points[i] - e.points[i - 1];
      if (glm::length(d) > 1e-6f) r.direction = glm::normalize(d);
      r.distanceM = 0;
      return r;
    }
    acc += seg;
  }
  return r;
}

// Finds the nearest centre line, then picks the nearest lane middle abreast of that point. The
// edge and alongM stay those of the centre line; the point, direction and distance become the
// lane's.
RoadPoint RoadGraph::nearestLane(const glm::vec3& p) const {
  const RoadPoint centre = nearest(p);
  if (!centre.valid()) return centre;
  const RoadProfile& profile = edges_[size_t(centre.edge)].profile;
  const glm::vec2 flat = xz(centre.direction);
  const glm::vec2 along = glm::length(flat) > 1e-6f ? glm::normalize(flat) : glm::vec2(0, 1);
  RoadPoint best = centre;
  // The centre line's own distance has to go, or it could beat the lanes and leave the point in
  // the middle of the road.
  best.distanceM = std::numeric_limits<float>::max();
  for (float side : {1.0f, -1.0f}) {
    const glm::vec3 travel(side * along.x, 0, side * along.y);
    // Travel along (0, 0, 1) has (1, 0, 0) on its right. Each direction's lanes lie to the right
    // of its own travel.
    const glm::vec3 right(travel.z, 0, -travel.x);
    for (int lane = 0; lane < profile.lanesPerDir; ++lane) {
      // With two lanes of 3.5 m the middles lie 1.75 and 5.25 m from the centre line. On a tie the
      // first tried wins, so a point on the centre line gets the inner lane running from -> to.
      const glm::vec3 middle = centre.point + right * ((float(lane) + 0.5f) * profile.laneWidthM);
      const float d = glm::distance(xz(middle), xz(p));
      if (d >= best.distanceM) continue;
      best.point = middle;
      best.direction = travel;
      best.distanceM = d;
    }
  }
  return best;
}

RoadPoint RoadGraph::nearest(const glm::vec3& p) const {
  if (indexDirty_) rebuildIndex();
  RoadPoint best;
  if (edges_.empty()) return best;
  glm::vec2 q = xz(p) - indexOrigin_;
  int cx0 = int(std::floor(q.x / kIndexCellM)), cz0 = int(std::floor(q.y / kIndexCellM));
  // Edges span several cells; stamps mark the ones already measured in this call without a
  // fresh array per call (the autopilot asks every step).
  thread_local std::vector<uint32_t> seenStamp;
  thread_local uint32_t stamp = 0;
  if (seenStamp.size() < edges_.size()) seenStamp.assign(edges_.size(), 0);
  // A new stamp makes all earlier marks stale at once. When the counter wraps to 0, old marks
  // could match again, so they are wiped and counting restarts at 1, as 0 means not seen.
  if (++stamp == 0) {
    std::fill(seenStamp.begin(), seenStamp.end(), 0);
    stamp = 1;
  }
  int maxRing = std::max(indexW_, indexH_) + 1;
  for (int ring = 0; ring <= maxRing; ++ring) {
    for (int cz = cz0 - ring; cz <= cz0 + ring; ++cz)
      for (int cx = cx0 - ring; cx <= cx0 + ring; ++cx) {
        // Only the border of the square is new; its inside was searched by the smaller rings.
        if (std::max(std::abs(cx - cx0), std::abs(cz - cz0)) != ring) continue;
        if (cx < 0 || cz < 0 || cx >= indexW_ || cz >= indexH_) continue;
        for (int ei : indexCells_[size_t(cz * indexW_ + cx)]) {
          if (seenStamp[size_t(ei)] == stamp) continue;
          seenStamp[size_t(ei)] = stamp;
          const RoadEdge& e = edges_[size_t(ei)];
          float acc = 0;
          for (size_t i = 1; i < e.points.size(); ++i) {
            float seg = glm::distance(e.points[i - 1], e.points[i]);
            float t = projectT(e.points[i - 1], e.points[i], p);
            glm::vec3 c = glm::mix(e.points[i - 1], e.points[i], t);
            float d = glm::distance(xz(c), xz(p));
            if (d < best.distanceM) {
              best.edge = ei;
              best.alongM = acc + t * seg;
              best.point = c;
              best.distanceM = d;
              if (seg > 1e-6f) best.direction = (e.points[i] - e.points[i - 1]) / seg;
            }
            acc += seg;
          }
        }
      }
    // Anything in a farther ring lies beyond the square searched so far.
    float left = q.x - float(cx0 - ring) * kIndexCellM;
    float right = float(cx0 + ring + 1) * kIndexCellM - q.x;
    float down = q.y - float(cz0 - ring) * kIndexCellM;
    float up = float(cz0 + ring + 1) * kIndexCellM - q.y;
    // The distance from p to the nearest side of the searched square. At q.x = 300 the first cell
    // leaves 50 m to its left, so a road found 60 m away does not end the search: a nearer one may
    // lie in the next ring.
    float margin = std::min(std::min(left, right), std::min(down, up));
    if (best.valid() && best.distanceM < margin) break;
  }
  return best;
}

// A positive margin narrows the road and a negative one widens it: with a half width of 7 m and a
// margin of 1 m, a point 6.5 m from the centre line is off.
bool RoadGraph::onCarriageway(const glm::vec3& p, float marginM) const {
  if (indexDirty_) rebuildIndex();
  glm::vec2 q = xz(p) - indexOrigin_;
  // No road is wider than a cell, so the cells within a cell's reach hold every candidate.
  for (int cz = int(std::floor(q.y / kIndexCellM)) - 1; cz <= int(std::floor(q.y / kIndexCellM)) + 1; ++cz)
    for (int cx = int(std::floor(q.x / kIndexCellM)) - 1; cx <= int(std::floor(q.x / kIndexCellM)) + 1; ++cx) {
      if (cx < 0 || cz < 0 || cx >= indexW_ || cz >= indexH_) continue;
      for (int ei : indexCells_[size_t(cz * indexW_ + cx)]) {
        const RoadEdge& e = edges_[size_t(ei)];
        float reach = e.halfWidthM() - marginM;
        for (size_t i = 1; i < e.points.size(); ++i) {
          float t = projectT(e.points[i - 1], e.points[i], p);
          if (glm::distance(xz(glm::mix(e.points[i - 1], e.points[i], t)), xz(p)) <= reach) return true;
        }
      }
    }
  return false;
}

// Fills dist with the shortest way from a to each node and viaEdge with the edge it was reached
// by, for route to walk back. Edges count both ways and the facing at a is ignored. Unreached
// nodes keep infinity and -1, as all do when the start edge is closed at this level.
void RoadGraph::dijkstra(const RoadPoint& a, int level, std::vector<float>& dist,
                         std::vector<int>& viaEdge) const {
  dist.assign(nodes_.size(), kInf);
  viaEdge.assign(nodes_.size(), -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  const RoadEdge& start = edges_[size_t(a.edge)];
  if (!edgeOpen(start, level)) return;
  // The search starts from both ends of the edge: 30 m along a 100 m road, from begins at 30 and
  // to at 70.
  dist[size_t(start.from)] = std::min(dist[size_t(start.from)], a.alongM);
  dist[size_t(start.to)] = std::min(dist[size_t(start.to)], start.lengthM - a.alongM);
  viaEdge[size_t(start.from)] = viaEdge[size_t(start.to)] = a.edge;
  open.push({dist[size_t(start.from)], start.from});
  open.push({dist[size_t(start.to)], start.to});
  while (!open.empty()) {
    auto [d, n] = open.top();
    open.pop();
    // A node is queued again each time its distance improves; the older, longer entries are
    // skipped here.
    if (d > dist[size_t(n)]) continue;
    for (int ei : nodes_[size_t(n)].edges) {
      const RoadEdge& e = edges_[size_t(ei)];
      if (!edgeOpen(e, level)) continue;
      int other = e.from == n ? e.to : e.from;
      float nd = d + e.lengthM;
      if (nd < dist[size_t(other)]) {
        dist[size_t(other)] = nd;
        viaEdge[size_t(other)] = ei;
        open.push({nd, other});
      }
    }
  }
}

// Infinity stands for no way at all: an invalid point, a closed road or two parts that do not
// connect.
float RoadGraph::roadDistance(const RoadPoint& a, const RoadPoint& b, int level) const {
  if (!a.valid() || !b.valid()) return kInf;
  std::vector<float> dist;
  std::vector<int> via;
  dijkstra(a, level, dist, via);
  const RoadEdge& eb = edges_[size_t(b.edge)];
  if (!edgeOpen(eb, level)) return kInf;
  float best = std::min(dist[size_t(eb.from)] + b.alongM,
                        dist[size_t(eb.to)] + (eb.lengthM - b.alongM));
  // Going by way of the ends would overstate the distance between two points on the same road.
  if (a.edge == b.edge) best = std::min(best, std::abs(a.alongM - b.alongM));
  return best;
}

// The shortest way with no regard to which way the driver faces; routeOnward keeps to a heading.
// With no way through, the path comes back before pathAlong can mark it found.
RoadPath RoadGraph::route(const RoadPoint& a, const RoadPoint& b, int level) const {
  RoadPath path;
  if (!a.valid() || !b.valid()) return path;
  std::vector<float> dist;
  std::vector<int> via;
  dijkstra(a, level, dist, via);
  const RoadEdge& eb = edges_[size_t(b.edge)];
  float viaFrom = dist[size_t(eb.from)] + b.alongM;
  float viaTo = dist[size_t(eb.to)] + (eb.lengthM - b.alongM);
  float direct = a.edge == b.edge ? std::abs(a.alongM - b.alongM) : kInf;
  float best = std::min({viaFrom, viaTo, direct});
  if (!std::isfinite(best) || !edgeOpen(eb, level)) return path;

  // Segments as (edge, from distance, to distance), collected goal first.
  std::vector<Piece> pieces;
  // An exact comparison works because best is a copy of one of the three values; a tie goes to the
  // direct way.
  if (best == direct) {
    pieces.push_back({a.edge, a.alongM, b.alongM});
  } else {
    bool enterAtFrom = best == viaFrom;
    int node = enterAtFrom ? eb.from : eb.to;
    pieces.push_back({b.edge, enterAtFrom ? 0.0f : eb.lengthM, b.alongM});
    while (true) {
      int ei = via[size_t(node)];
      // The start edge is recorded only at its own ends, since driving its full length cannot beat
      // starting part way along it. Meeting it therefore means the walk back is done.
      if (ei == a.edge || ei < 0) {  // back at the start edge
        const RoadEdge& e = edges_[size_t(a.edge)];
        pieces.push_back({a.edge, a.alongM, node == e.from ? 0.0f : e.lengthM});
        break;
      }
      const RoadEdge& e = edges_[size_t(ei)];
      // The edge was driven towards node, so it runs forward if node is its to end, and the walk
      // goes on from the other end.
      bool forward = e.to == node;
      pieces.push_back({ei, forward ? 0.0f : e.lengthM, forward ? e.lengthM : 0.0f});
      node = forward ? e.from : e.to;
    }
    // Turns round only the order of the pieces; each one already runs in the direction of travel.
    std::reverse(pieces.begin(), pieces.end());
  }
  return pathAlong(pieces);
}

// Joins pieces given in travel order into one path whose speeds, lane offsets and junction marks
// match the points one for one.
RoadPath RoadGraph::pathAlong(const std::vector<Piece>& pieces) const {
  RoadPath path;
  for (size_t k = 0; k < pieces.size(); ++k) {
    const Piece& piece = pieces[k];
    const RoadEdge& e = edges_[size_t(piece.edge)];
    size_t before = path.points.size();
    appendSubPolyline(e, piece.fromM, piece.toM, path.points);
    float lane = (float(middleLane(e.profile)) + 0.5f) * e.profile.laneWidthM;
    for (size_t i = before; i < path.points.size(); ++i) {
      // Only newly added points are filled in. A point shared by two pieces thus keeps the speed
      // and lane of the road leading up to it.
      path.cruiseSpeedMs.push_back(e.profile.cruiseSpeedMs);
      path.laneOffsetM.push_back(lane);
      path.junctionNode.push_back(-1);
    }
    // Every piece but the last ends on the node where the route passes to the next road.
    if (k + 1 < pieces.size() && !path.points.empty()) {
      // Such a piece ends at exactly 0 or the full length, so 0 means the from node.
      int node = piece.toM <= 0 ? e.from : e.to;
      if (isJunction(node)) {
        path.junctionNode.resize(path.points.size(), -1);
        path.junctionNode.back() = node;
      }
    }
  }
  // A piece's first point may have been merged into the previous piece's last one.
  path.cruiseSpeedMs.resize(path.points.size(), path.cruiseSpeedMs.empty()
                                                     ? 15.0f : path.cruiseSpeedMs.back());
  path.laneOffsetM.resize(path.points.size(), 3.0f);
  path.junctionNode.resize(path.points.size(), -1);
  path.lengthM = polylineLength(path.points);
  // Set whatever the pieces are, so callers must return an empty path themselves when there is no
  // way.
  path.found = true;
  return path;
}

// Dijkstra over arrivals (a node and the edge it was reached by), so that no step leaves a
// node by the edge it came in on, but at a dead end.
RoadPath RoadGraph::routeOnward(const RoadPoint& a, int aheadNode, const RoadPoint& b, int level) const {
  if (!a.valid() || !b.valid()) return {};
  const RoadEdge& ea = edges_[size_t(a.edge)];
  const RoadEdge& eb = edges_[size_t(b.edge)];
  if (!edgeOpen(ea, level) || !edgeOpen(eb, level) || (aheadNode != ea.from && aheadNode != ea.to)) return {};
  const bool aheadIsTo = aheadNode == ea.to;
  // The goal lies ahead on the same road. Facing to at 30 m, a goal at 80 m is driven to directly,
  // while one at 10 m needs the search below.
  if (a.edge == b.edge && (b.alongM >= a.alongM) == aheadIsTo)
    return pathAlong({{a.edge, a.alongM, b.alongM}});
  // Arrival k: edges_[k / 2] driven to its `to` end (k odd) or its `from` end (k even).
  auto arrival = [](int edge, bool atTo) { return edge * 2 + (atTo ? 1 : 0); };
  auto nodeOf = [this](int k) { const RoadEdge& e = edges_[size_t(k / 2)]; return k % 2 ? e.to : e.from; };
  std::vector<float> dist(edges_.size() * 2, kInf);
  std::vector<int> via(edges_.size() * 2, -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  // Only the end ahead is seeded, unlike in dijkstra: starting from both would allow a turn on the
  // spot.
  const int seed = arrival(a.edge, aheadIsTo);
  dist[size_t(seed)] = aheadIsTo ? ea.lengthM - a.alongM : a.alongM;
  open.push({dist[size_t(seed)], seed});
  float best = kInf;
  int bestArrival = -1;
  while (!open.empty()) {
    auto [d, k] = open.top();
    open.pop();
    // Totals only grow, so an arrival already as long as the best full route cannot improve on it.
    if (d > dist[size_t(k)] || d >= best) continue;
    const int n = nodeOf(k), cameAlong = k / 2;
    const auto& out = nodes_[size_t(n)].edges;
    for (int ei : out) {
      if (ei == cameAlong && out.size() > 1) continue;
      const RoadEdge& e = edges_[size_t(ei)];
      if (!edgeOpen(e, level)) continue;
      const bool leavesFrom = e.from == n;
      if (ei == b.edge) {  // the goal's road: in to the goal, not round past it
        float total = d + (leavesFrom ? b.alongM : e.lengthM - b.alongM);
        // The goal is no arrival of its own, so the arrival from which its road was entered is
        // remembered instead.
        if (total < best) best = total, bestArrival = k;
        continue;
      }
      // Leaving by the from end means arriving at the to end, and the reverse.
      const int next = arrival(ei, leavesFrom);
      if (d + e.lengthM < dist[size_t(next)]) {
        dist[size_t(next)] = d + e.lengthM;
        via[size_t(next)] = k;
        open.push({dist[size_t(next)], next});
      }
    }
  }
  if (bestArrival < 0) return {};
  std::vector<Piece> pieces;
  const int entry = nodeOf(bestArrival);
  pieces.push_back({b.edge, eb.from == entry ? 0.0f : eb.lengthM, b.alongM});
  // Stops at the seed arrival, not at the start edge, because a route may drive that same edge
  // again in the other direction after a dead end or a loop.
  for (int k = bestArrival; k != seed; k = via[size_t(k)]) {
    const RoadEdge& e = edges_[size_t(k / 2)];
    pieces.push_back({k / 2, k % 2 ? 0.0f : e.lengthM, k % 2 ? e.lengthM : 0.0f});
  }
  pieces.push_back({a.edge, a.alongM, aheadIsTo ? ea.lengthM : 0.0f});
  std::reverse(pieces.begin(), pieces.end());
  return pathAlong(pieces);
}

// Numbers the connected parts of the network: two nodes share a number when roads open at this
// level link them. Numbers start at 0, and a node with no open road gets one to itself.
std::vector<int> RoadGraph::components(int level) const {
  std::vector<int> comp(nodes_.size(), -1);
  int next = 0;
  for (size_t s = 0; s < nodes_.size(); ++s) {
    if (comp[s] >= 0) continue;
    std::vector<int> stack{int(s)};
    comp[s] = next;
    while (!stack.empty()) {
      int n = stack.back();
      stack.pop_back();
      for (int ei : nodes_[size_t(n)].edges) {
        const RoadEdge& e = edges_[size_t(ei)];
        if (!edgeOpen(e, level)) continue;
        int other = e.from == n ? e.to : e.from;
        // Labelled when pushed, not when popped, so a node enters the stack once even if several
        // roads lead to it.
        if (comp[size_t(other)] < 0) comp[size_t(other)] = next, stack.push_back(other);
      }
    }
    ++next;
  }
  return comp;
}

// The tightest bend in plan, taken as the smallest circle through three neighbouring points. Fewer
// than three points, or a straight line, give infinity.
float RoadGraph::minRadiusM(const std::vector<glm::vec3>& pts) {
  float best = kInf;
  for (size_t i = 2; i < pts.size(); ++i) {
    glm::vec2 a = xz(pts[i - 2]), b = xz(pts[i - 1]), c = xz(pts[i]);
    glm::vec2 ab = b - a, bc = c - b, ca = a - c;
    float cross = std::abs(ab.x * bc.y - ab.y * bc.x);
    if (cross < 1e-6f) continue;
    // The radius is the product of the sides over four times the area, and cross is twice the
    // area. For (0, 0), (1, 0), (1, 1) that is 1.414 / 2, about 0.71.
    best = std::min(best, glm::length(ab) * glm::length(bc) * glm::length(ca) / (2 * cross));
  }
  return best;
}

}  // namespace dd::city
