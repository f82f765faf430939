// Buildings from flat panels on the faces of their footprints. Every face is a strip along
// the footprint's edge: u metres along it (left to right seen from outside), y up, pushed
// out from the wall by a few centimetres where a piece stands proud of it. Facade panels map
// the window texture by absolute height, so window rows line up round a corner whichever
// storey a face starts at.
//
// Sections: 1 panels and boxes · 2 storeys (base course, shop storey, facade) · 3 roofs ·
// 4 ordinary buildings · 5 landmarks · 6 roof props
#include "content/city/BuildingShapes.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathUtil.h"

namespace dd::city {

namespace {

constexpr float kBaseCourseM = 0.6f;    // the stone plinth under the walls
constexpr float kBaseCourseOutM = 0.12f;
constexpr float kFasciaM = 1.1f;        // the sign band over the shop windows
constexpr float kShopBayM = 6.5f;       // one shop window between pilasters
constexpr float kPilasterM = 0.7f;
constexpr float kSignAspect = 8;        // width to height of a sign board (the texture's rows)
constexpr float kParapetM = 0.9f, kParapetThickM = 0.3f;
constexpr float kPenthouseM = 3.5f;     // the lift and stair house on a roof
constexpr float kGlassCrownM = 3.5f;    // a glass tower's walls rise past its roof, its spire on them
constexpr float kSetbackMinM = 18;      // narrower towers rise straight
constexpr float kShopfrontOutM = 0.03f;  // shopfronts stand before the facade, which goes on behind

const glm::vec3 kGlassLow(0.13f, 0.17f, 0.22f), kGlassHigh(0.38f, 0.47f, 0.56f);
const glm::vec3 kDoorDark(0.17f, 0.14f, 0.12f), kRoofGravel(0.42f, 0.42f, 0.40f);
const glm::vec3 kPlantGrey(0.63f, 0.64f, 0.65f), kMetalGrey(0.38f, 0.39f, 0.41f);
const glm::vec3 kAwnings[] = {{0.70f, 0.16f, 0.13f}, {0.16f, 0.45f, 0.26f}, {0.16f, 0.22f, 0.46f},
                              {0.86f, 0.52f, 0.16f}, {0.88f, 0.84f, 0.70f}, {0.45f, 0.18f, 0.35f}};
const glm::vec3 kRoofTiles[] = {{0.62f, 0.30f, 0.22f}, {0.36f, 0.36f, 0.40f}, {0.50f, 0.36f, 0.28f}};

float unitHash(uint32_t& h) {
  h = h * 1664525u + 1013904223u;
  return float(h >> 8) / float(1u << 24);
}

// ---------------------------------------------------------------- 1 panels and boxes
struct Face {
  glm::vec2 origin, along, out;
  float width;
};

Face faceOf(const Rect& r, int k) {
  switch (k) {
    case 0: return {{r.min.x, r.min.y}, {1, 0}, {0, -1}, r.size().x};
    case 1: return {{r.max.x, r.min.y}, {0, 1}, {1, 0}, r.size().y};
    case 2: return {{r.max.x, r.max.y}, {-1, 0}, {0, 1}, r.size().x};
    default: return {{r.min.x, r.max.y}, {0, -1}, {-1, 0}, r.size().y};
  }
}

glm::vec3 onFace(const Face& f, float u, float y, float out) {
  const glm::vec2 p = f.origin + f.along * u + f.out * out;
  return {p.x, y, p.y};
}

Rect inset(const Rect& r, float m) { return {r.min + glm::vec2(m), r.max - glm::vec2(m)}; }

// A quad from its four corners with a colour at its foot and one at its head (corners 1 and
// 2 are the head); one colour shares its four vertices.
void quad(MeshBuilder& m, const std::array<glm::vec3, 4>& p, glm::vec3 normal,
          const std::array<glm::vec2, 4>& uv, glm::vec3 low, glm::vec3 high) {
  if (low == high) {
    const glm::vec3 corners[4] = {p[0], p[1], p[2], p[3]};
    const glm::vec2 uvs[4] = {uv[0], uv[1], uv[2], uv[3]};
    m.color(glm::vec4(low, 1));
    m.quad(corners, normal, uvs);
    m.color(glm::vec4(1));
    return;
  }
  Vertex v[4];
  for (size_t k = 0; k < 4; ++k) v[k] = {p[k], normal, uv[k], glm::vec4(k == 1 || k == 2 ? high : low, 1)};
  m.triangle(v[0], v[1], v[2]);
  m.triangle(v[0], v[2], v[3]);
}

struct Span {
  float u0, u1, y0, y1;
};

// A panel on a face; `inward` turns it to face into the footprint (a parapet's inside).
void panel(MeshBuilder& m, const Face& f, Span s, float out, glm::vec3 low, glm::vec3 high,
           bool inward = false) {
  const glm::vec3 n = glm::vec3(f.out.x, 0, f.out.y) * (inward ? -1.0f : 1.0f);
  quad(m, {onFace(f, s.u0, s.y0, out), onFace(f, s.u0, s.y1, out), onFace(f, s.u1, s.y1, out),
           onFace(f, s.u1, s.y0, out)},
       n, {glm::vec2(0), glm::vec2(0), glm::vec2(0), glm::vec2(0)}, low, high);
}
void panel(MeshBuilder& m, const Face& f, Span s, float out, glm::vec3 colour) {
  panel(m, f, s, out, colour, colour);
}

// Windows mapped by height above the building's foot, so rows agree on every face.
void facadePanel(MeshBuilder& m, const Face& f, Span s, float footY, glm::vec3 colour) {
  const glm::vec3 n(f.out.x, 0, f.out.y);
  auto uv = [&](float u, float y) { return glm::vec2(u, y - footY) / kFacadeUvMetres; };
  quad(m, {onFace(f, s.u0, s.y0, 0), onFace(f, s.u0, s.y1, 0), onFace(f, s.u1, s.y1, 0), onFace(f, s.u1, s.y0, 0)},
       n, {uv(s.u0, s.y0), uv(s.u0, s.y1), uv(s.u1, s.y1), uv(s.u1, s.y0)}, colour, colour);
}

void flat(MeshBuilder& m, glm::vec2 lo, glm::vec2 hi, float y, glm::vec3 colour, float facing = 1) {
  quad(m, {glm::vec3(lo.x, y, lo.y), glm::vec3(lo.x, y, hi.y), glm::vec3(hi.x, y, hi.y), glm::vec3(hi.x, y, lo.y)},
       {0, facing, 0}, {glm::vec2(0), glm::vec2(0), glm::vec2(0), glm::vec2(0)}, colour, colour);
}

// Walls round a rectangle and its top (no bottom: it stands on something).
void block(MeshBuilder& m, const Rect& r, float y0, float y1, glm::vec3 colour, glm::vec3 topColour) {
  for (int k = 0; k < kFaceCount; ++k) {
    const Face f = faceOf(r, k);
    panel(m, f, {0, f.width, y0, y1}, 0, colour);
  }
  flat(m, r.min, r.max, y1, topColour);
}
void block(MeshBuilder& m, const Rect& r, float y0, float y1, glm::vec3 colour) { block(m, r, y0, y1, colour, colour); }

void block(MeshBuilder& m, glm::vec3 lo, glm::vec3 hi, glm::vec3 colour) {
  block(m, Rect{{lo.x, lo.z}, {hi.x, hi.z}}, lo.y, hi.y, colour);
}

// A pyramid (a spire, a tower's cap) over a rectangle.
void pyramid(MeshBuilder& m, const Rect& r, float y0, float apexY, glm::vec3 colour) {
  const glm::vec2 c = r.centre();
  const glm::vec3 apex(c.x, apexY, c.y);
  for (int k = 0; k < kFaceCount; ++k) {
    const Face f = faceOf(r, k);
    const glm::vec3 a = onFace(f, 0, y0, 0), b = onFace(f, f.width, y0, 0);
    const glm::vec3 n = glm::normalize(glm::cross(b - a, apex - a)) *
                        (glm::dot(glm::cross(b - a, apex - a), glm::vec3(f.out.x, 0, f.out.y)) < 0 ? -1.0f : 1.0f);
    m.triangle({a, n, {}, glm::vec4(colour, 1)}, {b, n, {}, glm::vec4(colour, 1)}, {apex, n, {}, glm::vec4(colour, 1)});
  }
}

// ---------------------------------------------------------------- 2 storeys
struct Walls {
  const Building& b;
  const BuildingSite& site;
  BuildingShape& out;
  uint32_t hash;
  int signRows;

  float foot() const { return site.baseY; }
  float top() const { return site.baseY + b.heightM; }
  bool street(int k) const { return (site.streetFaces & (1u << k)) && !(site.doorFaces & (1u << k)); }
};

void baseCourse(Walls& w, const Rect& r) {
  const glm::vec3 stone = glm::mix(w.b.colour * 0.55f, glm::vec3(0.40f, 0.39f, 0.37f), 0.5f);
  for (int k = 0; k < kFaceCount; ++k) {
    const Face f = faceOf(r, k);
    panel(w.out.detail, f, {-kBaseCourseOutM, f.width + kBaseCourseOutM, w.foot(), w.foot() + kBaseCourseM},
          kBaseCourseOutM, stone);
  }
}

// A flat slab standing out from a face: its top, its underside and its front edge.
void slab(MeshBuilder& m, const Face& f, Span s, float depthM, glm::vec3 colour) {
  const std::array<glm::vec2, 4> noUv{};
  const auto at = [&](float u, float y, float out) { return onFace(f, u, y, out); };
  quad(m, {at(s.u0, s.y1, 0), at(s.u0, s.y1, depthM), at(s.u1, s.y1, depthM), at(s.u1, s.y1, 0)}, {0, 1, 0}, noUv,
       colour, colour);
  if (s.y0 > s.y1 - 0.5f && s.y0 > 1)  // high enough to be seen from below
    quad(m, {at(s.u0, s.y0, 0), at(s.u0, s.y0, depthM), at(s.u1, s.y0, depthM), at(s.u1, s.y0, 0)}, {0, -1, 0}, noUv,
         colour * 0.6f, colour * 0.6f);
  panel(m, f, s, depthM, colour * 0.9f);
}

// A door with a canopy over it and a step before it, centred at u on a face.
void entrance(MeshBuilder& m, const Face& f, float u, float footY, glm::vec3 canopy) {
  const float doorTop = footY + 2.7f;
  panel(m, f, {u - 1.1f, u + 1.1f, footY, doorTop}, kShopfrontOutM, kDoorDark, kDoorDark * 1.6f);
  slab(m, f, {u - 1.7f, u + 1.7f, doorTop + 0.25f, doorTop + 0.5f}, 1.4f, canopy);
  slab(m, f, {u - 1.4f, u + 1.4f, footY - 0.6f, footY - 0.45f}, 0.9f, glm::vec3(0.62f, 0.61f, 0.58f));
}

// An awning over a shop window: a sloping sheet and its underside.
void awning(MeshBuilder& m, const Face& f, float u0, float u1, float y, glm::vec3 colour) {
  constexpr float kDepthM = 1.5f, kDropM = 0.6f;
  const std::array<glm::vec3, 4> sheet{onFace(f, u0, y, 0.05f), onFace(f, u0, y - kDropM, kDepthM),
                                       onFace(f, u1, y - kDropM, kDepthM), onFace(f, u1, y, 0.05f)};
  const glm::vec3 n = glm::normalize(glm::vec3(f.out.x, 0, f.out.y) * kDropM + glm::vec3(0, kDepthM, 0));
  const std::array<glm::vec2, 4> noUv{};
  quad(m, sheet, n, noUv, colour * 0.85f, colour);
  quad(m, sheet, -n, noUv, colour * 0.5f, colour * 0.5f);
}

// The shop storey of a street face, before the facade: pilasters, glass, an entrance, a
// fascia with signs and awnings. Far away the facade's own windows stand in for it.
void shopStorey(Walls& w, const Face& f, bool withEntrance) {
  const float sill = w.foot() + kBaseCourseM, storeyTop = w.foot() + kShopStoreyM;
  const float glassTop = storeyTop - kFasciaM, out = kShopfrontOutM;
  const glm::vec3 wall = w.b.colour, fascia = w.b.colour * 0.72f;
  MeshBuilder& near = w.out.detail;
  const int bays = std::max(1, int(f.width / kShopBayM));
  const float bayW = f.width / float(bays);
  const int entranceBay = withEntrance ? bays / 2 : -1;
  panel(near, f, {f.width - kPilasterM, f.width, sill, glassTop}, out, wall);
  for (int i = 0; i < bays; ++i) {
    const float u0 = float(i) * bayW, u1 = u0 + bayW;
    const float g0 = u0 + kPilasterM, g1 = i + 1 < bays ? u1 : u1 - kPilasterM;
    panel(near, f, {u0, g0, sill, glassTop}, out, wall);
    if (i == entranceBay && g1 - g0 > 3) {
      const float mid = (g0 + g1) / 2;
      panel(near, f, {g0, mid - 1.1f, sill, glassTop}, out, kGlassLow, kGlassHigh);
      panel(near, f, {mid + 1.1f, g1, sill, glassTop}, out, kGlassLow, kGlassHigh);
      panel(near, f, {mid - 1.1f, mid + 1.1f, sill + 2.7f, glassTop}, out, kGlassHigh * 0.8f);
      entrance(near, f, mid, sill, fascia);
    } else {
      panel(near, f, {g0, g1, sill, glassTop}, out, kGlassLow, kGlassHigh);
      if (unitHash(w.hash) < 0.45f)
        awning(near, f, g0, g1, glassTop - 0.05f, kAwnings[size_t(unitHash(w.hash) * std::size(kAwnings))]);
    }
    // A sign board per shop, mapped to one row of the sign texture.
    const float signW = std::min(g1 - g0 - 0.4f, 4.8f), signH = signW / kSignAspect;
    if (signW < 1.5f) continue;
    const float mid = (g0 + g1) / 2, signY = glassTop + kFasciaM / 2;
    const int row = int(unitHash(w.hash) * float(w.signRows));
    const float v0 = float(row) / float(w.signRows), v1 = float(row + 1) / float(w.signRows);
    const glm::vec3 n(f.out.x, 0, f.out.y);
    const float signOut = out + 0.05f;
    quad(w.out.signs,
         {onFace(f, mid - signW / 2, signY - signH / 2, signOut), onFace(f, mid - signW / 2, signY + signH / 2, signOut),
          onFace(f, mid + signW / 2, signY + signH / 2, signOut), onFace(f, mid + signW / 2, signY - signH / 2, signOut)},
         n, {glm::vec2(0, v0), glm::vec2(0, v1), glm::vec2(1, v1), glm::vec2(1, v0)}, glm::vec3(1), glm::vec3(1));
  }
  panel(near, f, {0, f.width, glassTop, storeyTop}, out, fascia);
}

// Walls of one tier from y0 to y1; on the ground tier, street faces get a shop storey.
void tierWalls(Walls& w, const Rect& r, float y0, float y1, glm::vec3 colour, bool groundTier) {
  bool entranceDone = false;
  for (int k = 0; k < kFaceCount; ++k) {
    const Face f = faceOf(r, k);
    if (groundTier && w.street(k) && y1 > w.foot() + kShopStoreyM + 2) {
      shopStorey(w, f, !entranceDone);
      entranceDone = true;
    }
    facadePanel(w.out.facade, f, {0, f.width, y0, y1}, w.foot(), colour);
  }
}

// ---------------------------------------------------------------- 3 roofs
glm::vec3 roofColour(const Building& b) { return glm::mix(b.colour * 0.5f, kRoofGravel, 0.6f); }

// A parapet round a roof at y (near only: past that its few pixels are not missed) and the
// roof inside it (at every distance).
void parapetRoof(Walls& w, const Rect& r, float y, glm::vec3 cap, float heightM = kParapetM) {
  const Rect in = inset(r, kParapetThickM);
  for (int k = 0; k < kFaceCount; ++k) {
    const Face f = faceOf(r, k), g = faceOf(in, k);
    panel(w.out.detail, f, {0, f.width, y, y + heightM}, 0, cap);
    panel(w.out.detail, g, {0, g.width, y, y + heightM}, 0, cap * 0.8f, cap * 0.8f, true);
  }
  flat(w.out.painted, r.min, r.max, y, roofColour(w.b));
}

// Plant boxes, a penthouse, a water tank or a mast on a flat roof at y.
void roofClutter(Walls& w, const Rect& r, float y, bool tank, bool mast) {
  const glm::vec2 size = r.size();
  if (std::min(size.x, size.y) < 9) return;
  const Rect in = inset(r, 2.0f);
  {  // one plant box: more hide behind the parapet from the street
    const glm::vec2 p = glm::mix(in.min, in.max, glm::vec2(unitHash(w.hash), unitHash(w.hash)));
    const glm::vec2 half(0.8f + unitHash(w.hash) * 0.8f, 0.6f + unitHash(w.hash) * 0.5f);
    block(w.out.detail, Rect{p - half, p + half}, y, y + 1.2f + unitHash(w.hash) * 0.6f, kPlantGrey);
  }
  glm::vec2 house = r.centre();
  float mastFoot = y;
  if (std::min(size.x, size.y) >= 14) {
    const glm::vec2 half = size * 0.17f;
    house += (glm::vec2(unitHash(w.hash), unitHash(w.hash)) - 0.5f) * size * 0.2f;
    // With a mast on it, it is part of the roof's outline: kept far away too.
    // Roofed like the roof it stands on: in the walls' colour its top shone like a lit slab.
    block(mast ? w.out.painted : w.out.detail, Rect{house - half, house + half}, y, y + kPenthouseM, w.b.colour * 0.78f,
          roofColour(w.b) * 0.9f);
    mastFoot += kPenthouseM;
  }
  if (tank) {
    const glm::vec2 corner = glm::mix(in.min, in.max, glm::vec2(unitHash(w.hash) < 0.5f ? 0.12f : 0.88f,
                                                               unitHash(w.hash) < 0.5f ? 0.12f : 0.88f));
    w.out.props.push_back({RoofPropKind::WaterTank, {corner.x, y, corner.y}, unitHash(w.hash) * 90, 1});
  }
  if (mast)
    w.out.props.push_back({RoofPropKind::Mast, {house.x, mastFoot, house.y}, unitHash(w.hash) * 90,
                           std::clamp(w.b.heightM / 40, 0.8f, 2.5f)});
}

// ---------------------------------------------------------------- 4 ordinary buildings
// Offices and towers: a base course, shops on the street, and towers stepped back twice.
void officeOrTower(Walls& w, bool glass) {
  const Building& b = w.b;
  const glm::vec3 colour = glass ? glm::vec3(0.36f, 0.52f, 0.64f) : b.colour;  // tinted glass
  const float minSide = std::min(b.footprint.size().x, b.footprint.size().y);
  const bool stepped = (b.kind == BuildingKind::Tower || glass) && minSide >= kSetbackMinM;
  std::vector<std::pair<Rect, float>> tiers;  // footprint, top
  if (stepped) {
    const float floors = b.heightM / kFacadeUvMetres;
    const float t1 = std::round(floors * (0.5f + 0.15f * unitHash(w.hash))) * kFacadeUvMetres;
    const float t2 = std::round(floors * (0.78f + 0.08f * unitHash(w.hash))) * kFacadeUvMetres;
    tiers = {{b.footprint, w.foot() + t1}, {inset(b.footprint, minSide * 0.12f), w.foot() + t2},
             {inset(b.footprint, minSide * 0.24f), w.top()}};
    w.out.solids.front().second.y = tiers[0].second;  // the terraces above stand back
  } else {
    tiers = {{b.footprint, w.top()}};
  }
  baseCourse(w, b.footprint);
  float from = w.foot();
  for (size_t t = 0; t < tiers.size(); ++t) {
    const auto& [r, topY] = tiers[t];
    tierWalls(w, r, from, topY, colour, t == 0);
    if (t > 0) w.out.solids.push_back({{r.min.x, from, r.min.y}, {r.max.x, topY, r.max.y}});
    const glm::vec3 cap = glass ? colour * 0.8f : b.colour * 0.82f;
    parapetRoof(w, r, topY, cap, glass && t + 1 == tiers.size() ? kGlassCrownM : kParapetM);
    from = topY;
  }
  const Rect& crown = tiers.back().first;
  if (glass) {
    const glm::vec2 c = crown.centre();
    pyramid(w.out.painted, Rect{c - glm::vec2(1.2f), c + glm::vec2(1.2f)}, w.top() + kGlassCrownM,
            w.top() + kGlassCrownM + b.heightM * 0.18f, glm::vec3(0.78f, 0.80f, 0.82f));
    return;
  }
  const bool tower = b.kind == BuildingKind::Tower;
  roofClutter(w, crown, w.top(), !tower && unitHash(w.hash) < 0.3f, tower || unitHash(w.hash) < 0.1f);
}

// Houses: walls to the eaves, a pitched roof along the longer side, a front door.
void house(Walls& w) {
  const Building& b = w.b;
  const Rect& r = b.footprint;
  for (int k = 0; k < kFaceCount; ++k) {
    const Face f = faceOf(r, k);
    facadePanel(w.out.facade, f, {0, f.width, w.foot(), w.top()}, w.foot(), b.colour);
  }
  const bool alongX = r.size().x >= r.size().y;
  const float span = alongX ? r.size().y : r.size().x, rise = span * 0.38f;
  constexpr float kEaveM = 0.45f;
  const glm::vec3 tiles = kRoofTiles[size_t(unitHash(w.hash) * std::size(kRoofTiles))];
  const float y0 = w.top(), y1 = w.top() + rise;
  // In the roof's own frame: a along the ridge, c across it.
  const glm::vec2 c = r.centre();
  const glm::vec2 a = alongX ? glm::vec2(1, 0) : glm::vec2(0, 1), across(a.y, -a.x);
  const float halfLen = (alongX ? r.size().x : r.size().y) / 2 + kEaveM, halfSpan = span / 2 + kEaveM;
  const float eaveY = y0 - kEaveM * rise / (span / 2);
  auto p = [&](float s, float t, float y) {
    const glm::vec2 q = c + a * s + across * t;
    return glm::vec3(q.x, y, q.y);
  };
  for (float side : {1.0f, -1.0f}) {
    const glm::vec3 n = glm::normalize(glm::vec3(across.x, 0, across.y) * side * rise + glm::vec3(0, span / 2, 0));
    quad(w.out.painted, {p(-halfLen, side * halfSpan, eaveY), p(-halfLen, 0, y1), p(halfLen, 0, y1), p(halfLen, side * halfSpan, eaveY)},
         n, {}, tiles * 0.85f, tiles);
    // The gable ends, in the wall's colour.
    const float end = side * (halfLen - kEaveM);
    const glm::vec3 gn(a.x * side, 0, a.y * side);
    const glm::vec4 wall(b.colour * 0.92f, 1);
    w.out.painted.triangle({p(end, -span / 2, y0), gn, {}, wall}, {p(end, span / 2, y0), gn, {}, wall},
                           {p(end, 0, y1), gn, {}, wall});
  }
  for (int k = 0; k < kFaceCount; ++k)
    if (w.street(k)) {
      const Face f = faceOf(r, k);
      const float u = f.width * (0.3f + 0.4f * unitHash(w.hash));
      panel(w.out.detail, f, {u - 0.55f, u + 0.55f, w.foot(), w.foot() + 2.2f}, kShopfrontOutM, kDoorDark * 1.5f);
      slab(w.out.detail, f, {u - 0.9f, u + 0.9f, w.foot() + 2.35f, w.foot() + 2.5f}, 0.8f, tiles);
      break;
    }
}

// Warehouses: loading doors on the street, a low parapet, skylights.
void warehouse(Walls& w) {
  const Building& b = w.b;
  baseCourse(w, b.footprint);
  for (int k = 0; k < kFaceCount; ++k) {
    const Face f = faceOf(b.footprint, k);
    facadePanel(w.out.facade, f, {0, f.width, w.foot(), w.top()}, w.foot(), b.colour);
    if (!w.street(k)) continue;
    const int doors = f.width > 40 ? 2 : 1;
    for (int d = 0; d < doors; ++d) {
      const float u = f.width * (float(d) + 0.5f) / float(doors);
      panel(w.out.detail, f, {u - 2.4f, u + 2.4f, w.foot(), w.foot() + 4.6f}, 0.04f,
            glm::vec3(0.45f, 0.47f, 0.50f), glm::vec3(0.58f, 0.60f, 0.63f));
    }
  }
  parapetRoof(w, b.footprint, w.top(), b.colour * 0.8f, 0.6f);
  const Rect in = inset(b.footprint, 4);
  for (float x = in.min.x; x + 2 < in.max.x; x += 9)
    flat(w.out.detail, {x, in.min.y}, {x + 2, in.max.y}, w.top() + 0.05f, glm::vec3(0.55f, 0.65f, 0.72f));
  roofClutter(w, b.footprint, w.top(), unitHash(w.hash) < 0.2f, false);
}

// A round brick chimney with a dark band at its head.
void chimney(Walls& w) {
  const glm::vec2 c = w.b.footprint.centre();
  const float radius = std::min(w.b.footprint.size().x, w.b.footprint.size().y) / 2;
  MeshBuilder& m = w.out.painted;
  const float bandY = w.top() - 2.5f;
  for (auto [y0, y1, colour] : {std::tuple{w.foot(), bandY, w.b.colour}, std::tuple{bandY, w.top(), glm::vec3(0.18f)}}) {
    m.color(glm::vec4(colour, 1));
    m.transform(glm::translate(glm::mat4(1), glm::vec3(c.x, (y0 + y1) / 2, c.y)));
    m.cylinder(radius, y1 - y0, 8, false);
  }
  m.resetTransform().color(glm::vec4(1));
}

// ---------------------------------------------------------------- 5 landmarks
// A hall: walls, a barrel roof along its long side, arched gable ends. A station adds a
// clock tower at one corner and a canopy over its entrance.
void hall(Walls& w, bool station) {
  const Building& b = w.b;
  const Rect& r = b.footprint;
  baseCourse(w, r);
  for (int k = 0; k < kFaceCount; ++k) {
    const Face f = faceOf(r, k);
    facadePanel(w.out.facade, f, {0, f.width, w.foot(), w.top()}, w.foot(), b.colour);
  }
  const bool alongX = r.size().x >= r.size().y;
  const float span = alongX ? r.size().y : r.size().x, len = alongX ? r.size().x : r.size().y;
  const float rise = span * 0.32f;
  const glm::vec2 c = r.centre(), a = alongX ? glm::vec2(1, 0) : glm::vec2(0, 1), across(a.y, -a.x);
  auto p = [&](float s, float t, float y) {
    const glm::vec2 q = c + a * s + across * t;
    return glm::vec3(q.x, y, q.y);
  };
  constexpr int kArch = 10;
  const glm::vec3 roof(0.42f, 0.52f, 0.54f), gable = b.colour * 0.9f;
  for (int i = 0; i < kArch; ++i) {
    const float t0 = kPi * float(i) / kArch, t1 = kPi * float(i + 1) / kArch;
    const glm::vec2 e0(std::cos(t0), std::sin(t0)), e1(std::cos(t1), std::sin(t1));
    const float tm = (t0 + t1) / 2;
    const glm::vec3 n = glm::normalize(glm::vec3(across.x, 0, across.y) * std::cos(tm) * rise +
                                       glm::vec3(0, std::sin(tm) * span / 2, 0));
    const auto at = [&](float s, glm::vec2 e) { return p(s, e.x * span / 2, w.top() + e.y * rise); };
    quad(w.out.painted, {at(-len / 2, e0), at(-len / 2, e1), at(len / 2, e1), at(len / 2, e0)}, n, {},
         roof * (0.8f + 0.3f * e0.y), roof * (0.8f + 0.3f * e1.y));
    for (float side : {1.0f, -1.0f}) {
      const glm::vec3 gn(a.x * side, 0, a.y * side);
      const glm::vec4 g(gable, 1);
      w.out.painted.triangle({p(side * len / 2, 0, w.top()), gn, {}, g}, {at(side * len / 2, e0), gn, {}, g},
                             {at(side * len / 2, e1), gn, {}, g});
    }
  }
  if (!station) return;
  // The clock tower stands at the west or south end of the front.
  const float side = std::min(span * 0.22f, 11.0f);
  const glm::vec2 corner = r.min + glm::vec2(side * 0.5f);
  const Rect tower{corner - glm::vec2(side / 2), corner + glm::vec2(side / 2)};
  const float towerTop = w.top() + rise + 18;
  for (int k = 0; k < kFaceCount; ++k) {
    const Face f = faceOf(tower, k);
    facadePanel(w.out.facade, f, {0, f.width, w.top(), towerTop}, w.foot(), b.colour * 1.05f);
    panel(w.out.painted, f, {f.width * 0.2f, f.width * 0.8f, towerTop - 1 - f.width * 0.6f, towerTop - 1}, 0.05f,
          glm::vec3(0.95f, 0.94f, 0.88f));
  }
  w.out.solids.push_back({{tower.min.x, w.top(), tower.min.y}, {tower.max.x, towerTop, tower.max.y}});
  pyramid(w.out.painted, inset(tower, -0.4f), towerTop, towerTop + side * 0.9f, glm::vec3(0.26f, 0.40f, 0.36f));
  const int front = alongX ? 0 : 3;
  const Face f = faceOf(r, front);
  const glm::vec3 lo = onFace(f, f.width * 0.3f, w.foot() + 5, 0), hi = onFace(f, f.width * 0.7f, w.foot() + 5.4f, 1.8f);
  block(w.out.painted, glm::min(lo, hi), glm::max(lo, hi), roof * 0.8f);
}

// A stadium: an oval outer wall, stands sloping down to a pitch, four floodlight masts.
void stadium(Walls& w) {
  const Rect& r = w.b.footprint;
  const glm::vec2 c = r.centre(), radii = r.size() * 0.5f;
  constexpr int kSides = 24;
  constexpr float kInnerShare = 0.64f, kPitchWallM = 2.5f;
  const float wallTop = w.top();
  const glm::vec3 concrete(0.80f, 0.79f, 0.76f), seats(0.55f, 0.18f, 0.16f);
  auto ring = [&](float share, int i, float y) {
    const float t = 2 * kPi * float(i) / kSides;
    return glm::vec3(c.x + std::cos(t) * radii.x * share, y, c.y + std::sin(t) * radii.y * share);
  };
  const glm::vec3 pitchCentre(c.x, w.foot() + 0.2f, c.y);
  for (int i = 0; i < kSides; ++i) {
    const float tm = 2 * kPi * (float(i) + 0.5f) / kSides;
    const glm::vec3 outN = glm::normalize(glm::vec3(std::cos(tm) * radii.y, 0, std::sin(tm) * radii.x));
    const std::array<glm::vec3, 4> wall{ring(1, i, w.foot()), ring(1, i, wallTop), ring(1, i + 1, wallTop),
                                        ring(1, i + 1, w.foot())};
    quad(w.out.painted, wall, outN, {}, concrete * 0.85f, concrete);
    w.out.walls.push_back(wall);
    const float standFoot = w.foot() + kPitchWallM;
    const glm::vec3 standN = glm::normalize(-outN * (wallTop - standFoot) + glm::vec3(0, radii.x * (1 - kInnerShare), 0));
    quad(w.out.painted, {ring(kInnerShare, i, standFoot), ring(1, i, wallTop), ring(1, i + 1, wallTop),
                         ring(kInnerShare, i + 1, standFoot)},
         standN, {}, seats * 0.8f, (i / 3) % 2 ? seats : glm::vec3(0.85f, 0.85f, 0.82f));
    quad(w.out.detail, {ring(kInnerShare, i, w.foot()), ring(kInnerShare, i, standFoot),
                             ring(kInnerShare, i + 1, standFoot), ring(kInnerShare, i + 1, w.foot())},
         -outN, {}, concrete * 0.7f, concrete * 0.7f);
    const glm::vec4 grass((i % 2 ? 0.30f : 0.34f), 0.58f, 0.26f, 1);
    w.out.painted.triangle({pitchCentre, {0, 1, 0}, {}, grass}, {ring(kInnerShare, i, pitchCentre.y), {0, 1, 0}, {}, grass},
                           {ring(kInnerShare, i + 1, pitchCentre.y), {0, 1, 0}, {}, grass});
  }
  // Floodlights in the corners of the footprint, outside the oval.
  for (glm::vec2 k : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
    const glm::vec2 p = c + k * radii * 0.86f;
    const glm::vec3 lo(p.x - 0.5f, w.foot(), p.y - 0.5f), hi(p.x + 0.5f, wallTop + 16, p.y + 0.5f);
    block(w.out.painted, lo, hi, kMetalGrey);
    w.out.solids.push_back({lo, hi});
    const glm::vec2 inward = -k * 0.7f;
    block(w.out.painted, glm::vec3(p.x - 2.5f + inward.x, hi.y, p.y - 2.5f + inward.y),
          glm::vec3(p.x + 2.5f + inward.x, hi.y + 2.2f, p.y + 2.5f + inward.y), glm::vec3(0.92f, 0.92f, 0.86f));
  }
}

// A church: a nave with a pitched roof and a bell tower with a spire at its front.
void church(Walls& w) {
  const Building& b = w.b;
  const Rect& r = b.footprint;
  const bool alongX = r.size().x >= r.size().y;
  const float width = alongX ? r.size().y : r.size().x;
  const float towerSide = width * 0.45f;
  // The tower stands at the low end of the long axis, the nave behind it.
  const Rect tower = alongX ? Rect{{r.min.x, r.centre().y - towerSide / 2}, {r.min.x + towerSide, r.centre().y + towerSide / 2}}
                            : Rect{{r.centre().x - towerSide / 2, r.min.y}, {r.centre().x + towerSide / 2, r.min.y + towerSide}};
  const Rect nave = alongX ? Rect{{r.min.x + towerSide, r.min.y}, r.max} : Rect{{r.min.x, r.min.y + towerSide}, r.max};
  const glm::vec3 stone = b.colour, slate(0.30f, 0.33f, 0.38f), copper(0.34f, 0.55f, 0.48f);
  baseCourse(w, nave);
  block(w.out.painted, nave, w.foot(), w.top(), stone);
  // Tall windows down the nave's long sides.
  for (int k = 0; k < kFaceCount; ++k) {
    const Face f = faceOf(nave, k);
    if ((std::abs(f.along.x) > 0.5f) != alongX) continue;
    for (float u = 5; u + 2 < f.width; u += 7)
      panel(w.out.detail, f, {u, u + 2, w.foot() + 3, w.top() - 2.5f}, 0.04f, kGlassLow, glm::vec3(0.30f, 0.32f, 0.50f));
  }
  const glm::vec2 c = nave.centre(), a = alongX ? glm::vec2(1, 0) : glm::vec2(0, 1), across(a.y, -a.x);
  const float halfLen = (alongX ? nave.size().x : nave.size().y) / 2, rise = width * 0.45f;
  auto p = [&](float s, float t, float y) {
    const glm::vec2 q = c + a * s + across * t;
    return glm::vec3(q.x, y, q.y);
  };
  for (float side : {1.0f, -1.0f}) {
    const glm::vec3 n = glm::normalize(glm::vec3(across.x, 0, across.y) * side * rise + glm::vec3(0, width / 2, 0));
    quad(w.out.painted, {p(-halfLen, side * width / 2, w.top()), p(-halfLen, 0, w.top() + rise),
                         p(halfLen, 0, w.top() + rise), p(halfLen, side * width / 2, w.top())},
         n, {}, slate, slate * 1.15f);
    const glm::vec3 gn(a.x * side, 0, a.y * side);
    const glm::vec4 g(stone * 0.95f, 1);
    w.out.painted.triangle({p(side * halfLen, -width / 2, w.top()), gn, {}, g},
                           {p(side * halfLen, width / 2, w.top()), gn, {}, g}, {p(side * halfLen, 0, w.top() + rise), gn, {}, g});
  }
  const float towerTop = w.top() + rise + 12;
  block(w.out.painted, tower, w.foot(), towerTop, stone * 1.04f);
  for (int k = 0; k < kFaceCount; ++k) {  // the belfry's openings
    const Face f = faceOf(tower, k);
    panel(w.out.painted, f, {f.width * 0.3f, f.width * 0.7f, towerTop - 6, towerTop - 1.5f}, 0.04f, glm::vec3(0.12f));
  }
  w.out.solids.push_back({{tower.min.x, w.foot(), tower.min.y}, {tower.max.x, towerTop, tower.max.y}});
  pyramid(w.out.painted, inset(tower, -0.3f), towerTop, towerTop + towerSide * 2.2f, copper);
}

}  // namespace

BuildingShape buildingShape(const Building& b, const BuildingSite& site, uint32_t variety, int signRows) {
  BuildingShape out;
  Walls w{b, site, out, variety * 2654435761u + 12345u, std::max(signRows, 1)};
  out.solids.push_back({{b.footprint.min.x, site.baseY, b.footprint.min.y},
                        {b.footprint.max.x, site.baseY + b.heightM, b.footprint.max.y}});
  switch (b.kind) {
    case BuildingKind::Office:
    case BuildingKind::Tower: officeOrTower(w, false); break;
    case BuildingKind::GlassTower: officeOrTower(w, true); break;
    case BuildingKind::House: house(w); break;
    case BuildingKind::Warehouse:
    case BuildingKind::Garage: warehouse(w); break;
    case BuildingKind::Chimney: chimney(w); break;
    case BuildingKind::Station: hall(w, true); break;
    case BuildingKind::Hall: hall(w, false); break;
    case BuildingKind::Stadium:
      out.solids.clear();  // the oval wall collides, not the box round it
      stadium(w);
      break;
    case BuildingKind::Church:
      out.solids.clear();  // the nave and the tower, not the box round them
      {
        const bool alongX = b.footprint.size().x >= b.footprint.size().y;
        const float towerSide = (alongX ? b.footprint.size().y : b.footprint.size().x) * 0.45f;
        Rect nave = b.footprint;
        (alongX ? nave.min.x : nave.min.y) += towerSide;
        out.solids.push_back({{nave.min.x, site.baseY, nave.min.y}, {nave.max.x, site.baseY + b.heightM, nave.max.y}});
      }
      church(w);
      break;
    case BuildingKind::Crane: block(out.painted, b.footprint, site.baseY, site.baseY + b.heightM, b.colour); break;
  }
  return out;
}

// ---------------------------------------------------------------- 6 roof props
std::shared_ptr<Mesh> roofPropMesh(RoofPropKind kind) {
  MeshBuilder m;
  auto at = [&](glm::vec3 p) { m.transform(glm::translate(glm::mat4(1), p)); };
  // Few triangles: there are many of them in view and each is small.
  if (kind == RoofPropKind::WaterTank) {
    // A timber tank with a flat cap on a steel stand.
    m.color(glm::vec4(kMetalGrey, 1));
    at({0, 1.0f, 0});
    m.box({2.4f, 2.0f, 2.4f});
    m.color({0.47f, 0.34f, 0.23f, 1});
    at({0, 3.4f, 0});
    m.cylinder(1.7f, 2.8f, 8, false);
    m.color({0.30f, 0.26f, 0.22f, 1});
    at({0, 4.8f, 0});
    m.disc(1.8f, 8);
    return m.build("roof water tank");
  }
  // A mast: a post, a cross bar and a dish.
  m.color(glm::vec4(kMetalGrey * 1.2f, 1));
  at({0, 4.0f, 0});
  m.box({0.18f, 8.0f, 0.18f});
  at({0, 6.5f, 0});
  m.box({1.6f, 0.08f, 0.08f});
  at({0.35f, 3.0f, 0});
  m.box({0.12f, 0.9f, 0.9f});
  return m.build("roof mast");
}

}  // namespace dd::city
