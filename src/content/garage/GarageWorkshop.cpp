#include "content/garage/GarageWorkshop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/cars/MeshKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace dd {

// Sections: look; pieces; the workshop; the showroom; lights and cameras.

namespace {

// ---------------------------------------------------------------- look

constexpr float kRoomHalfWidthM = 9;
constexpr float kRoomBackM = 7;      // the tool wall behind the car
constexpr float kRoomFrontM = -11;   // behind the cameras
constexpr float kRoomHeightM = 4.6f;
constexpr float kTurntableRadiusM = 3.3f;
constexpr float kViewM = 60;

MaterialPtr lit(const char* name, glm::vec4 color, float smoothness, float metallic = 0) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = color;
  m->smoothness = smoothness;
  m->metallic = metallic;
  return m;
}

MaterialPtr glowing(const char* name, glm::vec3 light) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->shader = Material::Shader::Unlit;
  m->color = glm::vec4(light, 1);
  m->emission = light;
  return m;
}

// The ceiling lamps' pools of light are baked into the vertex colours of what they shine
// on: a point light in the scene would take every surface in view off the per-vertex path
// and cost the garage more than half its frame under a software rasteriser.
struct LampPool {
  glm::vec3 at;
  float intensity, rangeM;
};
constexpr float kLampDropM = 0.3f;       // below the ceiling
constexpr float kWorkshopLampZ[2] = {-2.6f, 2.6f};
constexpr float kWorkshopLampIntensity = 1.6f, kWorkshopLampRangeM = 11;
constexpr LampPool kShowroomLamp{{0, 5, -2}, 1.0f, 16};
// What the sun and the ambient light give a floor on their own: the pools are added in
// proportion to it, as a light adds to them.
constexpr float kUnlitFloorLight = 1.25f;
constexpr float kFloorCellM = 0.75f;     // fine enough for the pools' gradient

// A lamp's light on a surface, as a point light's falloff gives it.
float poolLight(const LampPool& lamp, const Vertex& v) {
  const glm::vec3 d = lamp.at - v.position;
  const float r = glm::length(d);
  if (r < 1e-4f) return 0;
  const float fall = std::clamp(1 - r / lamp.rangeM, 0.0f, 1.0f);
  return lamp.intensity * std::max(glm::dot(v.normal, d / r), 0.0f) * fall * fall;
}

// turns: the mesh spins about its vertical axis (the turntable), so each vertex takes the
// light averaged round its circle and the pools hold still while it turns.
void bakePools(Mesh& mesh, const std::vector<LampPool>& lamps, int turns = 1) {
  for (Vertex& v : mesh.vertices) {
    float light = 0;
    for (int k = 0; k < turns; ++k) {
      const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(turns);
      Vertex at = v;
      at.position = {v.position.x * std::cos(a) - v.position.z * std::sin(a), v.position.y,
                     v.position.x * std::sin(a) + v.position.z * std::cos(a)};
      at.normal = {v.normal.x * std::cos(a) - v.normal.z * std::sin(a), v.normal.y,
                   v.normal.x * std::sin(a) + v.normal.z * std::cos(a)};
      for (const LampPool& lamp : lamps) light += poolLight(lamp, at) / static_cast<float>(turns);
    }
    v.color = glm::vec4(glm::vec3(v.color) * (1 + light / kUnlitFloorLight), v.color.a);
  }
  ++mesh.revision;
}
constexpr int kTurntableTurns = 16;

// A polished floor mirrors the room, more of it the flatter it is seen, and the ceiling's
// light panels show in it as soft bright patches. Both cameras stand within a metre of each
// other, so the mirror is baked per vertex as seen from between them: the floor then takes
// the per-vertex path, where lighting it per pixel cost a quarter of the garage's frame
// under a software rasteriser.
struct Polish {
  glm::vec3 albedo;  // the surface's material colour
  float gloss;       // 0 matte .. 1 a mirror
};
struct PanelGlow {
  glm::vec2 centreXZ, halfXZ;
  float heightM;
};
constexpr glm::vec3 kMirroredRoom{0.84f, 0.86f, 0.94f};  // the walls and ceiling, as a floor mirrors them
constexpr float kPanelMirror = 0.3f;        // how much of a panel's light a gloss-1 floor gives back
constexpr float kPanelBlurM = 0.7f;         // the epoxy blurs a panel's image by about this much
constexpr glm::vec3 kCameraStand{-5.4f, 2.4f, -6.5f};  // between the menu's and the garage's cameras

float mirrorShare(const Polish& look, const glm::vec3& toEye) {
  const float facing = 1 - std::max(toEye.y, 0.0f);  // the floor faces up
  const float fresnel = facing * facing * facing * facing;
  return std::clamp(look.gloss * (0.06f + 0.5f * fresnel), 0.0f, 0.7f);
}

// Where the mirrored view ray from `at` meets the panels' plane, the panels' light there.
float panelGlow(const glm::vec3& at, const glm::vec3& toEye, const std::vector<PanelGlow>& panels) {
  float glow = 0;
  const glm::vec3 ray{-toEye.x, toEye.y, -toEye.z};
  if (ray.y < 1e-3f) return 0;
  for (const PanelGlow& p : panels) {
    const glm::vec3 hit = at + ray * ((p.heightM - at.y) / ray.y);
    const glm::vec2 off = glm::max(glm::abs(glm::vec2(hit.x, hit.z) - p.centreXZ) - p.halfXZ, glm::vec2(0));
    const float d = glm::length(off) / kPanelBlurM;
    glow += std::exp(-d * d);
  }
  return std::min(glow, 1.0f);
}

// The light panels in the ceilings: three rows over the turntable, three over the plinth.
constexpr float kPanelThicknessM = 0.05f;
std::vector<PanelGlow> workshopPanels() {
  std::vector<PanelGlow> rows;
  for (float z : {kWorkshopLampZ[0], 0.0f, kWorkshopLampZ[1]}) rows.push_back({{0, z}, {1.6f, 0.25f}, kRoomHeightM - 0.03f});
  return rows;
}
std::vector<PanelGlow> showroomPanels() {
  std::vector<PanelGlow> rows;
  for (float z : {-3.0f, 0.0f, 3.0f}) rows.push_back({{0, z}, {4, 0.3f}, 5.95f});
  return rows;
}

// turns as for bakePools: a turning surface takes the mirror averaged round its circle.
void bakeMirror(Mesh& mesh, const Polish& look, const std::vector<PanelGlow>& panels, int turns = 1) {
  const glm::vec3 lit = look.albedo * kUnlitFloorLight;
  for (Vertex& v : mesh.vertices) {
    if (v.normal.y < 0.99f) continue;  // only what lies flat
    glm::vec3 gain(0);
    for (int k = 0; k < turns; ++k) {
      const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(turns);
      const glm::vec3 at{v.position.x * std::cos(a) - v.position.z * std::sin(a), v.position.y,
                         v.position.x * std::sin(a) + v.position.z * std::cos(a)};
      const glm::vec3 toEye = glm::normalize(kCameraStand - at);
      const float share = mirrorShare(look, toEye);
      const glm::vec3 mirrored = kMirroredRoom * share + glm::vec3(kPanelMirror * look.gloss * panelGlow(at, toEye, panels));
      // What the vertex colour must be for the lit surface to show its own share plus the mirror.
      gain += (glm::vec3(v.color) * (1 - share) + mirrored / lit) / static_cast<float>(turns);
    }
    v.color = glm::vec4(gain, v.color.a);
  }
  ++mesh.revision;
}

std::vector<LampPool> workshopLamps() {
  std::vector<LampPool> lamps;
  for (float z : kWorkshopLampZ)
    lamps.push_back({{0, kRoomHeightM - kLampDropM, z}, kWorkshopLampIntensity, kWorkshopLampRangeM});
  return lamps;
}

// ---------------------------------------------------------------- pieces

GameObject& meshPiece(Engine& e, const char* name, GameObject& parent, std::shared_ptr<Mesh> mesh,
                      std::vector<MaterialPtr> materials, bool castShadows) {
  GameObject& o = e.create(name, &parent);
  o.add<MeshFilter>().mesh = std::move(mesh);
  auto& r = o.add<MeshRenderer>();
  r.sharedMaterials = std::move(materials);
  r.castShadows = castShadows;
  return o;
}

// Walls and fittings: the sun stands high over the turntable, so only the floor and the
// turntable show the car's shadow, and the rest is spared the shadow lookups.
GameObject& unshadowedPiece(Engine& e, const char* name, GameObject& parent, std::shared_ptr<Mesh> mesh,
                            std::vector<MaterialPtr> materials) {
  GameObject& o = meshPiece(e, name, parent, std::move(mesh), std::move(materials), false);
  o.get<MeshRenderer>()->receiveShadows = false;
  return o;
}

// In cells, so that the lamps' pools baked into its corners fade smoothly.
GameObject& floorPlate(Engine& e, GameObject& parent, float halfX, float zMin, float zMax, MaterialPtr look,
                       const std::vector<LampPool>& lamps, const Polish& polish, const std::vector<PanelGlow>& panels) {
  MeshKit kit;
  const int across = std::max(1, static_cast<int>(std::ceil(2 * halfX / kFloorCellM)));
  const int along = std::max(1, static_cast<int>(std::ceil((zMax - zMin) / kFloorCellM)));
  const float dx = 2 * halfX / across, dz = (zMax - zMin) / along;
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < along; ++j) {
      const float x0 = -halfX + i * dx, z0 = zMin + j * dz;
      kit.quad({x0, 0, z0}, {x0, 0, z0 + dz}, {x0 + dx, 0, z0 + dz}, {x0 + dx, 0, z0});
    }
  std::shared_ptr<Mesh> mesh = kit.finish("garage floor", 1);
  bakePools(*mesh, lamps);
  bakeMirror(*mesh, polish, panels);
  return meshPiece(e, "Floor", parent, std::move(mesh), {std::move(look)}, false);
}

// A flat disc in the floor plane, as a fan.
void disc(MeshKit& kit, float y, float radius, int segments, glm::vec4 color = glm::vec4(1)) {
  for (int i = 0; i < segments; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / segments;
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / segments;
    kit.triangle({0, y, 0}, {radius * std::sin(a1), y, radius * std::cos(a1)},
                 {radius * std::sin(a0), y, radius * std::cos(a0)}, color);
  }
}

// Matte to the renderer, so lit per vertex without a highlight of its own: the bake gives
// all the shine.
constexpr float kBakedGloss = 0;
constexpr Polish kTurntableTop{{0.16f, 0.17f, 0.19f}, 0.75f};
constexpr Polish kEpoxyFloor{{0.22f, 0.23f, 0.25f}, 0.92f};
constexpr Polish kShowroomFloor{{0.5f, 0.52f, 0.56f}, 0.6f};

GameObject& turntable(Engine& e, GameObject& parent) {
  MeshKit kit;
  kit.slot(0);
  disc(kit, kTurntableTopM, kTurntableRadiusM, 64);
  kit.slot(1);
  for (int i = 0; i < 64; ++i) {  // the chrome rim around its edge
    const float a0 = 6.2831853f * static_cast<float>(i) / 64, a1 = 6.2831853f * static_cast<float>(i + 1) / 64;
    const glm::vec3 p0{kTurntableRadiusM * std::sin(a0), 0, kTurntableRadiusM * std::cos(a0)};
    const glm::vec3 p1{kTurntableRadiusM * std::sin(a1), 0, kTurntableRadiusM * std::cos(a1)};
    kit.quad(p0, p1, p1 + glm::vec3(0, kTurntableTopM, 0), p0 + glm::vec3(0, kTurntableTopM, 0));
  }
  std::shared_ptr<Mesh> tableMesh = kit.finish("turntable", 2);
  bakePools(*tableMesh, workshopLamps(), kTurntableTurns);
  bakeMirror(*tableMesh, kTurntableTop, {}, kTurntableTurns);
  GameObject& table = meshPiece(e, "Turntable", parent, std::move(tableMesh),
                                {lit("turntable top", glm::vec4(kTurntableTop.albedo, 1), kBakedGloss),
                                 lit("turntable rim", {0.8f, 0.82f, 0.85f, 1}, 0.9f, 1)},
                                false);
  return table;
}

// ---------------------------------------------------------------- the workshop

void toolWall(MeshKit& kit) {
  const glm::vec4 board{0.78f, 0.66f, 0.46f, 1};   // pegboard
  const glm::vec4 steel{0.55f, 0.58f, 0.62f, 1};
  const glm::vec4 red{0.72f, 0.1f, 0.08f, 1};
  const glm::vec4 dark{0.12f, 0.12f, 0.13f, 1};
  const float z = kRoomBackM - 0.05f;
  kit.box({-3.2f, 2.1f, z}, {4.6f, 1.9f, 0.04f}, board);
  kit.box({3.2f, 2.1f, z}, {4.6f, 1.9f, 0.04f}, board);
  // Spanners, screwdrivers and hammers hanging in rows.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 9; ++i) {
      const float x = -5.2f + 0.45f * i, y = 2.65f - row * 0.85f;
      const float len = 0.28f + 0.04f * static_cast<float>((i * 7 + row * 3) % 5);
      kit.box({x, y - len * 0.5f, z - 0.05f}, {0.05f, len, 0.03f}, i % 3 == 0 ? red : steel);
      kit.box({x, y, z - 0.05f}, {0.12f, 0.06f, 0.03f}, i % 3 == 0 ? dark : steel);
      kit.box({x + 6.3f, y - len * 0.5f, z - 0.05f}, {0.05f, len, 0.03f}, i % 4 == 1 ? red : steel);
    }
  // A tool chest and a workbench along the wall.
  kit.box({-6.6f, 0.55f, z - 0.45f}, {1.4f, 1.1f, 0.8f}, red);
  for (int d = 0; d < 5; ++d) kit.box({-6.6f, 0.2f + d * 0.2f, z - 0.86f}, {1.2f, 0.03f, 0.02f}, steel);
  kit.box({4.2f, 0.92f, z - 0.5f}, {3.4f, 0.08f, 0.9f}, {0.45f, 0.3f, 0.18f, 1});
  for (float x : {2.6f, 5.8f}) kit.box({x, 0.45f, z - 0.5f}, {0.08f, 0.9f, 0.8f}, dark);
  kit.box({3.5f, 1.1f, z - 0.5f}, {0.5f, 0.3f, 0.35f}, {0.2f, 0.35f, 0.75f, 1});  // a toolbox
  kit.box({0, 3.55f, z - 0.3f}, {14.0f, 0.06f, 0.5f}, steel);  // the shelf above
}

void tyreStack(MeshKit& kit, glm::vec3 at, int count) {
  for (int i = 0; i < count; ++i) {
    // Tyres lying flat: a cylinder along x squashed into a ring by a box core would cost
    // more triangles than it shows; short wide boxes read as a stack from the cameras.
    const float y = at.y + 0.13f + i * 0.26f;
    kit.box({at.x, y, at.z}, {0.68f, 0.24f, 0.68f}, {0.07f, 0.07f, 0.08f, 1});
    kit.box({at.x, y + 0.121f, at.z}, {0.36f, 0.005f, 0.36f}, {0.22f, 0.22f, 0.24f, 1});
  }
}

GameObject& workshop(Engine& e, GameObject* parent) {
  GameObject& root = e.create("GarageModel", parent);
  const std::vector<LampPool> lamps = workshopLamps();
  floorPlate(e, root, kRoomHalfWidthM, kRoomFrontM, kRoomBackM, lit("epoxy floor", glm::vec4(kEpoxyFloor.albedo, 1), kBakedGloss),
             lamps, kEpoxyFloor, workshopPanels());
  MeshKit walls;
  const glm::vec4 wall{0.48f, 0.5f, 0.53f, 1}, stripe{0.95f, 0.7f, 0.1f, 1};
  walls.box({0, kRoomHeightM * 0.5f, kRoomBackM + 0.1f}, {kRoomHalfWidthM * 2, kRoomHeightM, 0.2f}, wall);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (kRoomHalfWidthM + 0.1f);
    walls.box({x, kRoomHeightM * 0.5f, (kRoomBackM + kRoomFrontM) * 0.5f}, {0.2f, kRoomHeightM, kRoomBackM - kRoomFrontM}, wall);
    walls.box({x - side * 0.11f, 1.2f, (kRoomBackM + kRoomFrontM) * 0.5f}, {0.02f, 0.12f, kRoomBackM - kRoomFrontM}, stripe);
  }
  walls.box({0, 1.2f, kRoomBackM - 0.01f}, {kRoomHalfWidthM * 2, 0.12f, 0.02f}, stripe);
  walls.box({0, kRoomHeightM + 0.1f, (kRoomBackM + kRoomFrontM) * 0.5f}, {kRoomHalfWidthM * 2 + 0.4f, 0.2f, kRoomBackM - kRoomFrontM}, {0.2f, 0.21f, 0.23f, 1});
  toolWall(walls);
  tyreStack(walls, {7.6f, 0, 5.8f}, 5);
  tyreStack(walls, {6.8f, 0, 6.2f}, 3);
  std::shared_ptr<Mesh> wallMesh = walls.finish("workshop walls", 1);
  bakePools(*wallMesh, lamps);
  unshadowedPiece(e, "Walls", root, std::move(wallMesh), {lit("workshop", {1, 1, 1, 1}, 0.25f)});

  // Light panels in the ceiling, three rows over the turntable.
  MeshKit panels;
  for (const PanelGlow& p : workshopPanels())
    panels.box({p.centreXZ.x, p.heightM, p.centreXZ.y}, {2 * p.halfXZ.x, kPanelThicknessM, 2 * p.halfXZ.y});
  unshadowedPiece(e, "CeilingLights", root, panels.finish("ceiling lights", 1), {glowing("light panel", {1, 0.98f, 0.93f})});
  return root;
}

// ---------------------------------------------------------------- the showroom

GameObject& showroom(Engine& e, GameObject* parent) {
  GameObject& root = e.create("ShopModel", parent);
  floorPlate(e, root, 14, -14, 10, lit("showroom floor", glm::vec4(kShowroomFloor.albedo, 1), kBakedGloss),
             {kShowroomLamp}, kShowroomFloor, showroomPanels());
  MeshKit room;
  const glm::vec4 white{0.78f, 0.8f, 0.83f, 1}, glass{0.55f, 0.7f, 0.85f, 1}, brand{0.95f, 0.7f, 0.1f, 1};
  room.box({0, 3, 10.1f}, {28, 6, 0.2f}, white);
  for (int i = 0; i < 6; ++i) room.box({-11.5f + i * 4.6f, 2.6f, 9.95f}, {3.8f, 4.2f, 0.05f}, glass);  // windows
  room.box({0, 5.3f, 9.9f}, {28, 0.3f, 0.1f}, brand);
  for (float side : {-1.0f, 1.0f}) room.box({side * 14.1f, 3, -2}, {0.2f, 6, 24}, white);
  // Low plinths with a car-length light strip along each side.
  room.box({0, 0.01f, 0}, {7.2f, 0.02f, 7.2f}, {0.3f, 0.32f, 0.36f, 1});
  for (float side : {-1.0f, 1.0f}) room.box({side * 3.6f, 0.02f, 0}, {0.08f, 0.04f, 7.2f}, brand);
  std::shared_ptr<Mesh> roomMesh = room.finish("showroom", 1);
  bakePools(*roomMesh, {kShowroomLamp});
  unshadowedPiece(e, "Showroom", root, std::move(roomMesh), {lit("showroom", {1, 1, 1, 1}, 0.4f)});
  MeshKit panels;
  for (const PanelGlow& p : showroomPanels())
    panels.box({p.centreXZ.x, p.heightM, p.centreXZ.y}, {2 * p.halfXZ.x, kPanelThicknessM, 2 * p.halfXZ.y});
  unshadowedPiece(e, "ShowroomLights", root, panels.finish("showroom lights", 1), {glowing("light panel", {1, 1, 1})});
  root.setActive(false);
  return root;
}

// ---------------------------------------------------------------- lights and cameras

GameObject& camera(Engine& e, const char* name, glm::vec3 at, glm::vec3 lookAt, float fov) {
  GameObject& o = e.create(name);
  o.transform().setPosition(at);
  o.transform().lookAt(lookAt);
  auto& c = o.add<Camera>();
  c.fieldOfView = fov;
  c.nearClip = 0.1f;
  c.farClip = kViewM;
  c.clearColor = {0.06f, 0.065f, 0.075f, 1};
  c.clearSky = false;
  return o;
}

}  // namespace

GarageSet buildGarageSet(Engine& e) {
  RenderSettings& look = e.shared<RenderSettings>();
  look.fog = false;
  look.ambient = {0.42f, 0.43f, 0.47f};
  look.shadowDistance = 30;
  // The overhead light: the car's shadow would fall almost straight down, under the body,
  // where the patch every car carries (GroundShadow) already darkens the turntable. So the
  // sun casts none here: its map, redrawn every frame round the turning car, and the lookups
  // on the floor cost a third of the garage's frame under a software rasteriser.
  GameObject& sun = e.create("Sun");
  sun.transform().setEulerAngles({84, -25, 0});
  auto& light = sun.add<Light>();
  light.intensity = 0.85f;
  light.shadows = false;

  GarageSet set;
  set.workshop = &workshop(e, nullptr);
  set.turntable = &turntable(e, *set.workshop);
  set.showroom = &showroom(e, nullptr);
  // The menu's view keeps the car above the buttons along the bottom.
  set.menuCamera = &camera(e, "MenuCamera", {-5.2f, 2.5f, -6.6f}, {0.9f, -0.35f, 0.6f}, 44);
  set.menuCamera->add<AudioListener>();
  // The shop's and tuning's view leaves the right third to the panels there.
  set.garageCamera = &camera(e, "GarageCamera", {-5.6f, 2.3f, -6.4f}, {1.3f, 0.2f, -1.0f}, 42);
  set.garageCamera->add<AudioListener>();
  set.garageCamera->setActive(false);
  // On the side wall, where the menu's view sees it above the play button.
  set.clockAt = {kRoomHalfWidthM - 0.05f, 2.7f, 1.0f};
  set.clockYawDeg = 90;
  return set;
}

}  // namespace dd
