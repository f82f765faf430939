#include "content/cars/CarBodyMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include <glm/gtc/constants.hpp>

#include "content/cars/CarTuning.h"
#include "content/cars/MeshKit.h"

namespace dd {

// Sections: key points; the painted shell and its wheel arches; glass; trim; lamps; cabin and
// driver; the cache.

// ---------------------------------------------------------------- key points

BodyPoints bodyPoints(const BodyShape& s) {
  BodyPoints p{};
  p.zNose = s.lengthM * 0.5f;
  p.zTail = -s.lengthM * 0.5f;
  p.zScreenBase = p.zNose - s.cabinStart * s.lengthM;
  p.zRoofFront = p.zNose - s.roofStart * s.lengthM;
  p.zRoofBack = p.zNose - s.roofEnd * s.lengthM;
  p.zCabinBack = p.zNose - s.cabinEnd * s.lengthM;
  p.halfWidth = s.widthM * 0.5f;
  p.sill = s.sillM;
  p.belt = s.beltM;
  p.roof = s.roofM;
  const float hipZ = std::max(p.zScreenBase - 1.0f, p.zRoofBack + 0.3f);
  p.driverHip = {-0.36f * s.widthM / 1.9f, s.sillM + 0.22f, hipZ};
  p.driverEye = {p.driverHip.x, std::min(s.beltM + 0.40f, s.roofM - 0.13f), hipZ + 0.08f};
  p.steeringWheel = {p.driverHip.x, s.beltM - 0.02f, hipZ + 0.55f};
  const float exhaustY = s.sillM + 0.06f;
  p.exhaustLeft = {-p.halfWidth * 0.55f, exhaustY, p.zTail - 0.02f};
  p.exhaustRight = {p.halfWidth * 0.55f, exhaustY, p.zTail - 0.02f};
  return p;
}

namespace {

constexpr glm::vec4 kWhite{1};

// ---------------------------------------------------------------- painted shell

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The lower body from nose to tail: bonnet falling to the nose, boot lid to the tail.
std::vector<LoftStation> lowerBody(const BodyShape& s, const BodyPoints& p) {
  const float hw = p.halfWidth;
  const float noseTop = lerp(p.belt, p.sill, s.noseDrop);
  const float tailTop = lerp(p.belt, p.sill, s.tailDrop);
  const float bottom = p.sill;
  return {
      {p.zNose, bottom + 0.12f, noseTop, hw - 0.14f, hw - 0.22f, 0.06f},
      {p.zNose - 0.22f, bottom + 0.03f, lerp(noseTop, p.belt, 0.45f), hw - 0.03f, hw - 0.10f, 0.10f},
      {p.zScreenBase + 0.3f, bottom, p.belt - 0.01f, hw, hw - 0.06f, 0.12f},
      {p.zScreenBase, bottom, p.belt, hw, hw - 0.05f, 0.12f},
      {std::min(p.zCabinBack, p.zScreenBase - 0.5f), bottom, p.belt, hw, hw - 0.05f, 0.12f},
      {p.zTail + 0.25f, bottom + 0.02f, lerp(p.belt, tailTop, 0.7f), hw - 0.02f, hw - 0.08f, 0.10f},
      {p.zTail, bottom + 0.12f, tailTop, hw - 0.10f, hw - 0.16f, 0.06f},
  };
}

// A wheel opening in the lower body: the underside rises over the wheel in a half circle and
// drops straight to the sill in front of and behind it.
struct Arch {
  float axleZ;
  float centreY;  // the wheel centre at rest
  float radius;   // the opening, a little more than the tyre
};

constexpr float kArchClearance = 0.06f;  // between tyre and arch edge at rest, metres
constexpr float kArchSkin = 0.08f;       // least body left above an arch, metres
constexpr int kArchSegments = 8;

// The body's cross-section at z, between the stations around it (nose to tail order).
LoftStation profileAt(const std::vector<LoftStation>& body, float z) {
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    const LoftStation& a = body[i];
    const LoftStation& b = body[i + 1];
    if (z > a.z || z < b.z) continue;
    const float t = a.z == b.z ? 0 : (a.z - z) / (a.z - b.z);
    return {z, lerp(a.yBottom, b.yBottom, t), lerp(a.yTop, b.yTop, t),
            lerp(a.halfWidthBottom, b.halfWidthBottom, t), lerp(a.halfWidthTop, b.halfWidthTop, t),
            lerp(a.chamfer, b.chamfer, t)};
  }
  return z > body.front().z ? body.front() : body.back();
}

std::vector<LoftStation> withArches(const std::vector<LoftStation>& body, const std::vector<Arch>& arches) {
  std::vector<LoftStation> out;
  for (const LoftStation& s : body) {
    bool inside = false;
    for (const Arch& a : arches) inside |= std::abs(s.z - a.axleZ) <= a.radius + 0.01f;
    if (!inside) out.push_back(s);
  }
  for (const Arch& a : arches) {
    out.push_back(profileAt(body, a.axleZ + a.radius + 0.005f));
    out.push_back(profileAt(body, a.axleZ - a.radius - 0.005f));
    for (int i = 0; i <= kArchSegments; ++i) {
      const float angle = glm::pi<float>() * static_cast<float>(i) / kArchSegments;
      LoftStation st = profileAt(body, a.axleZ + a.radius * std::cos(angle));
      st.yBottom = std::clamp(a.centreY + a.radius * std::sin(angle), st.yBottom, st.yTop - kArchSkin);
      out.push_back(st);
    }
  }
  std::sort(out.begin(), out.end(), [](const LoftStation& x, const LoftStation& y) { return x.z > y.z; });
  return out;
}

// The greenhouse: windscreen up to the roof, back down to the rear window base.
std::vector<LoftStation> greenhouse(const BodyPoints& p, float zBack, float yBack, float inset) {
  const float hwBelt = p.halfWidth - 0.07f - inset;
  const float hwRoof = p.halfWidth - 0.22f - inset;
  return {
      {p.zScreenBase, p.belt - 0.02f, p.belt + 0.02f, hwBelt, hwBelt, 0.0f},
      {p.zRoofFront, p.belt - 0.02f, p.roof - inset, hwBelt, hwRoof, 0.06f},
      {p.zRoofBack, p.belt - 0.02f, p.roof - inset, hwBelt, hwRoof, 0.06f},
      {zBack, p.belt - 0.02f, yBack, hwBelt, lerp(hwBelt, hwRoof, 0.5f), 0.02f},
  };
}

// Vans carry a painted box behind the front doors instead of glass.
bool panelVan(const BodyShape& s) { return s.typeBody == 3 && !s.openBed; }
float vanGlassEnd(const BodyPoints& p) { return p.zScreenBase - 1.3f; }

void paintedShell(MeshKit& kit, const BodyShape& s, const BodyPoints& p, float wheelRadius) {
  const float archRadius = wheelRadius + kArchClearance;
  const float axle = s.wheelbaseM * 0.5f;
  kit.loft(withArches(lowerBody(s, p), {{axle, wheelRadius, archRadius}, {-axle, wheelRadius, archRadius}}));
  // Roof panel, a touch wider than the glass below it.
  const float hwRoof = p.halfWidth - 0.20f;
  if (panelVan(s)) {
    const float zGlassEnd = vanGlassEnd(p);
    kit.loft({{zGlassEnd, p.belt - 0.02f, p.roof, p.halfWidth - 0.05f, hwRoof, 0.10f},
              {p.zTail + 0.02f, p.belt - 0.02f, p.roof, p.halfWidth - 0.05f, hwRoof, 0.10f}});
    kit.loft({{p.zRoofFront + 0.05f, p.roof - 0.02f, p.roof + 0.03f, hwRoof, hwRoof, 0.02f},
              {zGlassEnd, p.roof - 0.02f, p.roof + 0.03f, hwRoof, hwRoof, 0.02f}});
    return;
  }
  kit.loft({{p.zRoofFront - 0.04f, p.roof - 0.03f, p.roof + 0.015f, hwRoof, hwRoof - 0.02f, 0.02f},
            {p.zRoofBack + 0.04f, p.roof - 0.03f, p.roof + 0.015f, hwRoof, hwRoof - 0.02f, 0.02f}});
  // Pillars: A at the windscreen, C at the rear window, B between the doors.
  for (float side : {-1.0f, 1.0f}) {
    const float xb = side * (p.halfWidth - 0.08f);
    const float xr = side * (hwRoof - 0.01f);
    kit.beam({xb, p.belt, p.zScreenBase}, {xr, p.roof - 0.01f, p.zRoofFront}, 0.07f);
    kit.beam({xb, p.belt, p.zCabinBack}, {xr, p.roof - 0.01f, p.zRoofBack}, 0.12f);
    const float zB = lerp(p.zRoofFront, p.zRoofBack, 0.45f);
    kit.beam({xb, p.belt, zB}, {xr, p.roof - 0.01f, zB}, 0.08f);
  }
  if (s.openBed) {
    // Load bed: side rails and a tailgate around a floor that sits below the rails.
    const float zBed = p.zCabinBack - 0.05f;
    const float railTop = p.belt + 0.06f;
    for (float side : {-1.0f, 1.0f})
      kit.box({side * (p.halfWidth - 0.05f), railTop - 0.05f, (zBed + p.zTail) * 0.5f},
              {0.10f, 0.10f, zBed - p.zTail});
    kit.box({0, railTop - 0.05f, p.zTail + 0.05f}, {p.halfWidth * 2 - 0.1f, 0.1f, 0.1f});
  }
}

// ---------------------------------------------------------------- glass

void glassHouse(MeshKit& kit, const BodyShape& s, const BodyPoints& p) {
  if (panelVan(s)) {
    const float z = vanGlassEnd(p);
    kit.loft({{p.zScreenBase, p.belt - 0.02f, p.belt + 0.02f, p.halfWidth - 0.07f, p.halfWidth - 0.07f, 0},
              {p.zRoofFront, p.belt - 0.02f, p.roof - 0.01f, p.halfWidth - 0.07f, p.halfWidth - 0.22f, 0.06f},
              {z + 0.02f, p.belt - 0.02f, p.roof - 0.01f, p.halfWidth - 0.07f, p.halfWidth - 0.22f, 0.06f}});
    return;
  }
  kit.loft(greenhouse(p, p.zCabinBack, p.belt + 0.02f, 0));
}

// ---------------------------------------------------------------- trim

float lampHeight(const BodyShape& s, const BodyPoints& p, bool front) {
  const float top = lerp(p.belt, p.sill, front ? s.noseDrop : s.tailDrop);
  return std::max(p.sill + 0.25f, top - 0.1f);
}

void trimParts(MeshKit& kit, const BodyShape& s, const BodyPoints& p, float wheelbase) {
  const float hw = p.halfWidth;
  const float bumperH = 0.16f;
  // Bumpers, a sill line and the grille.
  kit.box({0, p.sill + 0.1f, p.zNose - 0.02f}, {hw * 2 - 0.26f, bumperH, 0.12f});
  kit.box({0, p.sill + 0.1f, p.zTail + 0.02f}, {hw * 2 - 0.2f, bumperH, 0.12f});
  const float noseTop = lerp(p.belt, p.sill, s.noseDrop);
  kit.box({0, (p.sill + 0.2f + noseTop) * 0.5f, p.zNose + 0.005f},
          {hw * 0.9f, std::max(0.06f, (noseTop - p.sill - 0.2f) * 0.8f), 0.04f});
  for (float side : {-1.0f, 1.0f}) {
    kit.box({side * (hw + 0.005f), p.sill + 0.04f, 0}, {0.03f, 0.08f, wheelbase - 0.9f});
    // Mirrors on short arms at the windscreen base.
    const glm::vec3 base{side * (hw - 0.05f), p.belt + 0.06f, p.zScreenBase - 0.15f};
    kit.beam(base, base + glm::vec3(side * 0.12f, 0.04f, 0), 0.03f);
    kit.box(base + glm::vec3(side * 0.17f, 0.06f, 0), {0.08f, 0.10f, 0.14f});
  }
  // The dark panel the tail lamps sit in.
  kit.box({0, lampHeight(s, p, false), p.zTail + 0.005f}, {hw * 2 - 0.16f, 0.15f, 0.03f});
  // Plates.
  kit.box({0, p.sill + 0.22f, p.zTail - 0.05f}, {0.52f, 0.12f, 0.02f}, {0.9f, 0.9f, 0.85f, 1});
  kit.box({0, p.sill + 0.20f, p.zNose + 0.05f}, {0.52f, 0.12f, 0.02f}, {0.9f, 0.9f, 0.85f, 1});
}

// ---------------------------------------------------------------- lamps


void headAndTailLamps(MeshKit& kit, const BodyShape& s, const BodyPoints& p) {
  kit.slot(0);
  for (float side : {-1.0f, 1.0f})
    kit.box({side * (p.halfWidth - 0.32f), lampHeight(s, p, true), p.zNose - 0.01f},
            {0.34f, 0.09f, 0.06f});
  // Tail lamps stand proud of the dark panel across the tail (trimParts).
  kit.slot(1);
  for (float side : {-1.0f, 1.0f})
    kit.box({side * (p.halfWidth - 0.3f), lampHeight(s, p, false), p.zTail - 0.01f},
            {0.40f, 0.10f, 0.04f});
}

void brakeLamps(MeshKit& kit, const BodyShape& s, const BodyPoints& p) {
  for (float side : {-1.0f, 1.0f})
    kit.box({side * (p.halfWidth - 0.3f), lampHeight(s, p, false), p.zTail - 0.03f},
            {0.38f, 0.09f, 0.03f});
  // The centre lamp under the rear window.
  kit.box({0, p.belt + 0.04f, p.zCabinBack - 0.02f}, {0.4f, 0.03f, 0.03f});
}

void reversingLamps(MeshKit& kit, const BodyShape& s, const BodyPoints& p) {
  for (float side : {-1.0f, 1.0f})
    kit.box({side * (p.halfWidth - 0.56f), lampHeight(s, p, false), p.zTail - 0.03f},
            {0.10f, 0.07f, 0.03f});
}

// ---------------------------------------------------------------- cabin and driver

void cabin(MeshKit& kit, const BodyShape& s, const BodyPoints& p) {
  const float hw = p.halfWidth - 0.1f;
  kit.slot(0);
  // Dashboard with a binnacle, door cards, floor, roof lining and the windscreen pillars,
  // which is what frames the view from the seat.
  kit.box({0, p.belt - 0.1f, p.zScreenBase - 0.22f}, {hw * 2, 0.2f, 0.45f});
  kit.box({p.driverHip.x, p.belt + 0.03f, p.steeringWheel.z + 0.22f}, {0.4f, 0.08f, 0.16f});
  for (float side : {-1.0f, 1.0f}) {
    kit.box({side * hw, (p.sill + p.belt) * 0.5f, (p.zScreenBase + p.zCabinBack) * 0.5f},
            {0.06f, p.belt - p.sill, p.zScreenBase - p.zCabinBack});
    kit.beam({side * (p.halfWidth - 0.1f), p.belt, p.zScreenBase},
             {side * (p.halfWidth - 0.24f), p.roof - 0.02f, p.zRoofFront}, 0.07f);
  }
  kit.box({0, p.sill + 0.05f, (p.zScreenBase + p.zCabinBack) * 0.5f},
          {hw * 2, 0.04f, p.zScreenBase - p.zCabinBack});
  const float roofBack = panelVan(s) ? p.zTail : p.zRoofBack;
  kit.box({0, p.roof - 0.03f, (p.zRoofFront + roofBack) * 0.5f},
          {(p.halfWidth - 0.24f) * 2, 0.03f, p.zRoofFront - roofBack});
  kit.beam({p.steeringWheel.x, p.steeringWheel.y - 0.05f, p.steeringWheel.z + 0.25f},
           p.steeringWheel + glm::vec3(0, 0, 0.02f), 0.05f);
  kit.slot(1);
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 hip{side * std::abs(p.driverHip.x), p.driverHip.y, p.driverHip.z};
    kit.box(hip + glm::vec3(0, -0.02f, 0.05f), {0.5f, 0.12f, 0.5f});
    kit.tiltedBox(hip + glm::vec3(0, 0.33f, -0.24f), {0.5f, 0.62f, 0.1f}, -12);
  }
  kit.slot(2);
  // The bonnet seen through the windscreen.
  const float noseTop = lerp(p.belt, p.sill, s.noseDrop);
  kit.loft({{p.zNose - 0.1f, noseTop - 0.03f, noseTop, p.halfWidth - 0.18f, p.halfWidth - 0.2f, 0.01f},
            {p.zScreenBase, p.belt - 0.03f, p.belt, p.halfWidth - 0.05f, p.halfWidth - 0.08f, 0.01f}});
}

void steeringWheelMesh(MeshKit& kit) {
  kit.torusZ({0, 0, 0}, 0.19f, 0.022f, 24);
  for (float angle : {0.0f, 120.0f, 240.0f}) {
    const float a = glm::radians(angle - 90);
    kit.beam({0, 0, 0}, {std::cos(a) * 0.18f, std::sin(a) * 0.18f, 0}, 0.03f);
  }
  kit.cylinderZ({0, 0, 0.01f}, 0.05f, 0.04f, 12);
}

void driverFigure(MeshKit& kit, const BodyPoints& p) {
  const glm::vec3 hip = p.driverHip;
  const glm::vec3 neck = hip + glm::vec3(0, 0.55f, -0.12f);
  kit.slot(0);
  kit.sphere(p.driverEye + glm::vec3(0, 0.02f, -0.06f), 0.11f, 12);
  kit.slot(1);
  kit.beam(hip + glm::vec3(0, 0.05f, -0.05f), neck, 0.32f);
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 shoulder = neck + glm::vec3(side * 0.19f, -0.06f, 0);
    const glm::vec3 hand = p.steeringWheel + glm::vec3(side * 0.16f, 0.02f, -0.02f);
    const glm::vec3 elbow = (shoulder + hand) * 0.5f + glm::vec3(side * 0.05f, -0.12f, 0);
    kit.beam(shoulder, elbow, 0.09f);
    kit.beam(elbow, hand, 0.08f);
  }
  kit.slot(2);
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 thigh = hip + glm::vec3(side * 0.1f, 0.02f, 0);
    const glm::vec3 knee = thigh + glm::vec3(0, 0.1f, 0.42f);
    kit.beam(thigh, knee, 0.14f);
    kit.beam(knee, knee + glm::vec3(0, -0.32f, 0.12f), 0.11f);
  }
}

CarBodyMeshes buildMeshes(const CarSpec& sheet) {
  const BodyShape& s = sheet.shape;
  CarBodyMeshes m;
  m.points = bodyPoints(s);
  const BodyPoints& p = m.points;
  MeshKit kit;
  paintedShell(kit, s, p, carClasses()[static_cast<size_t>(sheet.carClass)].wheelRadiusM);
  m.paint = kit.finish("car paint", 1);
  glassHouse(kit, s, p);
  m.glass = kit.finish("car glass", 1);
  trimParts(kit, s, p, s.wheelbaseM);
  m.trim = kit.finish("car trim", 1);
  headAndTailLamps(kit, s, p);
  m.lamps = kit.finish("car lamps", 2);
  brakeLamps(kit, s, p);
  m.stopLamps = kit.finish("car stop lamps", 1);
  reversingLamps(kit, s, p);
  m.reverseLamps = kit.finish("car reversing lamps", 1);
  kit.cylinderZ({0, 0, 0}, 0.045f, 0.16f, 10, kWhite);
  m.exhaustTip = kit.finish("exhaust tip", 1);
  cabin(kit, s, p);
  m.interior = kit.finish("car interior", 3);
  steeringWheelMesh(kit);
  m.steeringWheel = kit.finish("steering wheel", 1);
  driverFigure(kit, p);
  m.driver = kit.finish("driver", 3);
  return m;
}

}  // namespace

// ---------------------------------------------------------------- cache

const CarBodyMeshes& carBodyMeshes(const CarSpec& sheet) {
  static std::mutex mutex;
  static std::map<int, CarBodyMeshes> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(sheet.number);
  if (it == cache.end()) it = cache.emplace(sheet.number, buildMeshes(sheet)).first;
  return it->second;
}

}  // namespace dd
