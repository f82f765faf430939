/*
 * Paints the city as a top-down RGBA picture, layer over layer, with no blending and no depth: the
 * last write to a pixel wins, so the order of the calls decides what stays visible. drawCityMap
 * fixes the ground area, picture size and scale, then hands a Canvas to each layer. Positions come
 * in as ground metres, and Canvas turns them into pixels and clips them. Wide areas come first,
 * then buildings, roads and finally the markers.
 */
#include "content/city/CityMap.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityTuning.h"
#include "engine/core/MathUtil.h"

namespace dd::city {

namespace {

// Keeps a reference to the picture, so world, width, height and rgba must be set before anything
// is drawn.
struct Canvas {
  CityMapImage& img;
  float pxPerM;

  // Rows count down from the north edge, so the second axis is flipped: with max.y at 1000 and 0.5
  // px per metre, 900 lands on row 50.
  glm::vec2 toPx(glm::vec2 w) const {
    return {(w.x - img.world.min.x) * pxPerM, (img.world.max.y - w.y) * pxPerM};
  }
  void put(int x, int y, glm::vec3 c) {
    // The only clipping there is; the shapes below may run past the picture because of it.
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    uint8_t* p = &img.rgba[size_t(y * img.width + x) * 4];
    // Clamped first, because converting an out-of-range float to uint8_t is undefined.
    p[0] = uint8_t(glm::clamp(c.r, 0.0f, 1.0f) * 255);
    p[1] = uint8_t(glm::clamp(c.g, 0.0f, 1.0f) * 255);
    p[2] = uint8_t(glm::clamp(c.b, 0.0f, 1.0f) * 255);
    p[3] = 255;
  }
  void rect(const Rect& r, glm::vec3 c) {
    // The flip makes the north-west corner the first pixel. Rounding outward keeps areas thinner
    // than a pixel visible: 10.2 to 10.6 fills columns 10 and 11.
    glm::vec2 a = toPx({r.min.x, r.max.y}), b = toPx({r.max.x, r.min.y});
    for (int y = int(std::floor(a.y)); y <= int(std::ceil(b.y)); ++y)
      for (int x = int(std::floor(a.x)); x <= int(std::ceil(b.x)); ++x) put(x, y, c);
  }
  // The radius is in pixels, so a marker keeps its size at any map scale; 0.5 gives a single
  // pixel.
  void disc(glm::vec2 w, float radiusPx, glm::vec3 c) {
    glm::vec2 p = toPx(w);
    int r = int(std::ceil(radiusPx));
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (float(dx * dx + dy * dy) <= radiusPx * radiusPx) put(int(p.x) + dx, int(p.y) + dy, c);
  }
  void line(glm::vec2 a, glm::vec2 b, float widthPx, glm::vec3 c) {
    float len = glm::distance(toPx(a), toPx(b));
    // Two discs per pixel of length leave no gaps, and at least one step avoids dividing by zero
    // when both ends meet.
    int steps = std::max(1, int(len * 2));
    for (int k = 0; k <= steps; ++k)
      disc(glm::mix(a, b, float(k) / float(steps)), std::max(0.5f, widthPx / 2), c);
  }
};

// The open land: grass, hills shaded as if lit from the north-west, and what stands on it.
void drawCountry(Canvas& cv, const CityData& city, glm::vec3 grass) {
  const glm::vec3 upland(0.58f, 0.62f, 0.44f);
  const float mPerPx = 1 / cv.pxPerM;
  if (!city.terrain.empty())
    for (int y = 0; y < cv.img.height; ++y)
      for (int x = 0; x < cv.img.width; ++x) {
        // The centre of the pixel in ground metres, the inverse of toPx.
        const glm::vec2 w(cv.img.world.min.x + (float(x) + 0.5f) * mPerPx, cv.img.world.max.y - (float(y) + 0.5f) * mPerPx);
        const float h = city.terrain.heightAt(w);
        if (h <= 0.5f) continue;
        // Positive where the ground falls away to the north-west, so slopes facing the light get
        // brighter.
        const float slope = h - city.terrain.heightAt(w + glm::vec2(-mPerPx, mPerPx));
        // Multiplying by pxPerM turns the height difference into rise per metre, so shading
        // doesn't depend on picture size: 1 m across a 4 m pixel gives 1.2.
        const float light = glm::clamp(1.0f + slope * 0.04f * cv.pxPerM * 20, 0.75f, 1.2f);
        cv.put(x, y, glm::mix(grass, upland, glm::clamp(h / tuning::kHillMaxM, 0.0f, 1.0f)) * light);
      }
  for (const Field& f : city.fields) cv.rect(f.area, glm::mix(f.colour, grass, 0.25f));
  for (const Rect& b : city.beaches) cv.rect(b, {0.90f, 0.85f, 0.66f});
  for (const WoodTree& t : city.woodland) cv.disc({t.position.x, t.position.z}, 0.5f, {0.26f, 0.45f, 0.24f});
  for (const CountryBuilding& b : city.countryBuildings) {
    // The yaw is ignored: a square on the longer side stands in for the turned footprint.
    const float half = std::max(b.sizeM.x, b.sizeM.z) / 2;
    const glm::vec2 c(b.pose.position.x, b.pose.position.z);
    cv.rect({c - glm::vec2(half), c + glm::vec2(half)}, b.roof);
  }
  for (const ServiceStation& s : city.stations) {
    const glm::vec2 c(s.pose.position.x, s.pose.position.z);
    cv.rect({c - glm::vec2(s.sizeM.y / 2), c + glm::vec2(s.sizeM.y / 2)}, {0.55f, 0.55f, 0.57f});
  }
  for (const Pier& p : city.piers) {
    const glm::vec3 end = p.pose.position + dirOfYaw(p.pose.yawDeg) * p.lengthM;
    cv.line({p.pose.position.x, p.pose.position.z}, {end.x, end.z}, std::max(1.0f, p.widthM * cv.pxPerM),
            {0.55f, 0.42f, 0.28f});
  }
}

glm::vec3 districtTint(DistrictKind k) {
  switch (k) {
    case DistrictKind::Centre: return {0.80f, 0.78f, 0.74f};
    case DistrictKind::Port: return {0.70f, 0.72f, 0.76f};
    case DistrictKind::Industrial: return {0.74f, 0.70f, 0.64f};
    case DistrictKind::Suburb: return {0.70f, 0.80f, 0.62f};
    case DistrictKind::Speedway: return {0.45f, 0.45f, 0.47f};
  }
  // Reached only by a value without a case; leaving out a default lets compilers warn about a new
  // kind.
  return glm::vec3(0.7f);
}

glm::vec3 roadColour(RoadKind k) {
  switch (k) {
    case RoadKind::Highway: return {0.98f, 0.75f, 0.25f};
    case RoadKind::Ring: return {0.98f, 0.85f, 0.40f};
    case RoadKind::Boulevard: return {1, 1, 1};
    case RoadKind::Link: return {0.95f, 0.95f, 0.90f};
    default: return {0.93f, 0.93f, 0.93f};
  }
}

}  // namespace

CityMapImage drawCityMap(const CityData& city, int widthPx, bool markSpots) {
  CityMapImage img;
  img.world = city.land;
  // Moved before the size is taken, so widthPx spans the land plus this strip.
  img.world.min.x -= 400;  // a strip of sea
  glm::vec2 size = img.world.size();
  img.width = std::max(16, widthPx);
  // One scale serves both axes: a 4400 by 3000 m area at 1100 px wide is 0.25 px per metre and 750
  // px high.
  img.height = std::max(16, int(float(img.width) * size.y / size.x));
  img.rgba.assign(size_t(img.width * img.height) * 4, 255);
  Canvas cv{img, float(img.width) / size.x};
  const glm::vec3 sea{0.30f, 0.50f, 0.72f};

  cv.rect(img.world, sea);
  const glm::vec3 grass{0.62f, 0.72f, 0.52f};
  cv.rect(city.land, grass);
  drawCountry(cv, city, grass);
  for (auto& d : city.districts) cv.rect(d.area, districtTint(d.kind));
  // Painted again over grass and districts, which would otherwise hide water inside the land.
  for (auto& w : city.water) cv.rect(w.area, sea);
  for (auto& b : city.blocks) {
    glm::vec3 c = b.kind == BlockKind::Park ? glm::vec3(0.40f, 0.65f, 0.35f)
                  : b.kind == BlockKind::Buildings ? glm::vec3(0.86f, 0.85f, 0.82f)
                                                   : glm::vec3(0.60f, 0.60f, 0.62f);
    cv.rect(b.area, c);
  }
  for (auto& b : city.buildings) {
    // Taller means darker: 100 m gives 0.6, anything up to 50 m stays at 0.8.
    float shade = glm::clamp(1.0f - b.heightM / 250.0f, 0.35f, 0.8f);
    cv.rect(b.footprint, b.colour * shade);
  }
  // Before the roads, so that their lines run across the deck.
  for (auto& br : city.bridges) cv.rect(br.deck, {0.55f, 0.55f, 0.55f});
  for (auto& e : city.roads.edges()) {
    float w = 2 * e.halfWidthM() * cv.pxPerM;
    for (size_t i = 1; i < e.points.size(); ++i)
      cv.line({e.points[i - 1].x, e.points[i - 1].z}, {e.points[i].x, e.points[i].z},
              std::max(w, e.profile.main ? 1.6f : 1.0f), roadColour(e.kind));
  }
  // Drawn even when markSpots is false.
  for (auto& b : city.barriers) cv.disc({b.pose.position.x, b.pose.position.z}, 3, {0.9f, 0.1f, 0.1f});
  if (markSpots) {
    for (auto& m : city.missionSpots)
      cv.disc({m.pose.position.x, m.pose.position.z}, m.rare() ? 3 : 2, {0.85f, 0.1f, 0.15f});
    for (auto& e : city.events) cv.disc({e.pose.position.x, e.pose.position.z}, 2.5f, {1, 0.5f, 0});
    for (auto& r : city.radars)
      cv.disc({r.measuringPoint.position.x, r.measuringPoint.position.z}, 2.5f, {0.2f, 0.2f, 0.9f});
    for (auto& d : city.destinations) cv.disc({d.position.x, d.position.z}, 6, {0.1f, 0.7f, 0.2f});
    // Last, so no other marker covers the spawn.
    cv.disc({city.spawn.position.x, city.spawn.position.z}, 6, {0.1f, 0.3f, 0.95f});
  }
  return img;
}

}  // namespace dd::city
