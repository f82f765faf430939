/*
 * Builds a driving test scene in code. The scene's build callback runs buildTrack, which first
 * sets the shared game state and the fog, then creates ground, obstacles, car, camera rig and
 * overlay. The overlay comes after the rig because its camera button needs both camera objects.
 * The parts meet through MainGameState: it picks the car, its paints and wheels, the starting view
 * and the kind of steering control.
 */
#include "content/track/TrackScene.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/cars/CameraRig.h"
#include "content/cars/CarBuilder.h"
#include "content/cars/MeshKit.h"
#include "content/cars/Paints.h"
#include "content/cars/Wheels.h"
#include "content/track/TrackTelemetry.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "state/GameConstants.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "vehicle/AxisButtons.h"
#include "vehicle/AxisSteerPad.h"
#include "vehicle/CameraBut.h"
#include "vehicle/CarCameraPointer.h"
#include "vehicle/CarCameraUpd.h"
#include "vehicle/CarPhysUpd.h"

namespace dd {

// Sections: layout; ground and roads; obstacles; the car; the overlay; the scene.

namespace {

// ---------------------------------------------------------------- layout

constexpr float kLotHalf = 200;          // the flat lot spans ±200 m
constexpr float kRoadHalfWidth = 16;     // the straight and the curve
constexpr float kStraightEnd = 3200;     // the straight runs from the lot to z = 3200
constexpr float kCurveRadius = 320;      // the sweep back to the return straight
// On the lot's centre line, 50 m in from the south barrier and 90 m short of the cone row, 5 cm
// above the ground.
constexpr glm::vec3 kCarStart{0, 0.05f, -150};

MaterialPtr surface(const char* name, glm::vec3 rgb, float smoothness = 0.1f) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = glm::vec4(rgb, 1);
  m->smoothness = smoothness;
  return m;
}

GameObject& meshObject(Engine& e, const char* name, std::shared_ptr<Mesh> mesh, MaterialPtr mat) {
  GameObject& o = e.create(name);
  o.add<MeshFilter>().mesh = std::move(mesh);
  o.add<MeshRenderer>().sharedMaterials = {std::move(mat)};
  return o;
}

// ---------------------------------------------------------------- ground and roads

// A flat strip along a polyline, at height y.
void strip(MeshKit& kit, const std::vector<glm::vec2>& path, float halfWidth, float y) {
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const glm::vec2 a = path[i], b = path[i + 1];
    // Consecutive points must differ: a zero-length segment has no direction to normalise.
    const glm::vec2 dir = glm::normalize(b - a);
    // The direction turned by a quarter and scaled to half the width. Heading along +z, dir is (0,
    // 1) and side is (halfWidth, 0), so the strip reaches equally far to both sides of the path.
    const glm::vec2 side{dir.y * halfWidth, -dir.x * halfWidth};
    kit.quad({a.x - side.x, y, a.y - side.y}, {a.x + side.x, y, a.y + side.y},
             {b.x + side.x, y, b.y + side.y}, {b.x - side.x, y, b.y - side.y});
  }
}

// Centre line in x, z. It starts at z = 180, 20 m inside the lot, so that the road overlaps the
// lot's asphalt.
std::vector<glm::vec2> roadPath() {
  std::vector<glm::vec2> path{{0, kLotHalf - 20}, {0, kStraightEnd}};
  // Half a circle to the right, then back down parallel to the straight.
  const glm::vec2 centre{kCurveRadius, kStraightEnd};
  // Starts at 1 because step 0 would repeat the straight's end (0, 3200) and give strip a
  // zero-length segment. Step 24 is the far point (320, 3520) and step 48 is (640, 3200), where
  // the return straight begins. Each step is about 21 m long.
  for (int i = 1; i <= 48; ++i) {
    const float a = glm::pi<float>() * static_cast<float>(i) / 48.0f;
    path.push_back(centre + kCurveRadius * glm::vec2(-std::cos(a), std::sin(a)));
  }
  path.push_back({2 * kCurveRadius, kLotHalf});
  return path;
}

// Dashes along the path's middle.
void dashes(MeshKit& kit, const std::vector<glm::vec2>& path) {
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const glm::vec2 a = path[i], b = path[i + 1];
    const float length = glm::length(b - a);
    const glm::vec2 dir = (b - a) / length;
    // Dashes are 4 m long with 8 m between them, and the count starts afresh on each segment. The
    // test s + 4 < length keeps a dash from running past the segment's end: a 21 m piece of the
    // curve gets two, at 0 and 12.
    for (float s = 0; s + 4 < length; s += 12) strip(kit, {a + dir * s, a + dir * (s + 4)}, 0.15f, 0.03f);
  }
}

void buildGround(Engine& e) {
  GameObject& ground = e.create("Ground");
  auto& floor = ground.add<BoxCollider>();
  floor.size = {16000, 2, 16000};
  // With a height of 2, a centre at -1 puts the top face at y = 0. This box is the only collider
  // made here; the surfaces drawn below have none of their own.
  floor.center = {0, -1, 0};
  floor.friction = 0.9f;

  MeshKit kit;
  kit.quad({-8000, 0, -8000}, {-8000, 0, 8000}, {8000, 0, 8000}, {8000, 0, -8000});
  meshObject(e, "Grass", kit.finish("grass", 1), surface("grass", {0.22f, 0.36f, 0.16f}));
  kit.quad({-kLotHalf, 0.01f, -kLotHalf}, {-kLotHalf, 0.01f, kLotHalf},
           {kLotHalf, 0.01f, kLotHalf}, {kLotHalf, 0.01f, -kLotHalf});
  const std::vector<glm::vec2> road = roadPath();
  strip(kit, road, kRoadHalfWidth, 0.015f);
  meshObject(e, "Asphalt", kit.finish("asphalt", 1), surface("asphalt", {0.16f, 0.16f, 0.17f}, 0.25f));
  dashes(kit, road);
  // Parking-bay lines on the lot, a grid to judge slides against.
  for (float x = -kLotHalf + 20; x < kLotHalf; x += 20) strip(kit, {{x, -kLotHalf + 5}, {x, kLotHalf - 5}}, 0.1f, 0.02f);
  // Lines run from -180 to 180, every 20 m in x and every 40 m in z, and stop 5 m short of the
  // lot's edge.
  for (float z = -kLotHalf + 20; z < kLotHalf; z += 40) strip(kit, {{-kLotHalf + 5, z}, {kLotHalf - 5, z}}, 0.1f, 0.02f);
  meshObject(e, "Markings", kit.finish("markings", 1), surface("paint line", {0.85f, 0.85f, 0.8f}));
}

// ---------------------------------------------------------------- obstacles

void staticBlock(Engine& e, const char* name, glm::vec3 centre, glm::vec3 size, const MaterialPtr& mat) {
  // The mesh is built around the origin and the object is then moved, so mesh and collider share
  // one centre. No RigidBody is added, unlike in prop.
  MeshKit kit;
  kit.box({0, 0, 0}, size);
  GameObject& o = meshObject(e, name, kit.finish(name, 1), mat);
  o.transform().setPosition(centre);
  auto& box = o.add<BoxCollider>();
  box.size = size;
  o.setTag("mapCollision");
}

void prop(Engine& e, const char* name, glm::vec3 at, glm::vec3 size, float massKg, const MaterialPtr& mat) {
  MeshKit kit;
  kit.box({0, 0, 0}, size);
  GameObject& o = meshObject(e, name, kit.finish(name, 1), mat);
  // Here the position given is the foot of the prop, not its centre as in staticBlock. A 0.7 m
  // cone placed at height 0 gets its centre at 0.35.
  o.transform().setPosition(at + glm::vec3(0, size.y * 0.5f, 0));
  o.setTag("props");
  o.setLayer(layers::kProps);
  o.add<BoxCollider>().size = size;
  o.add<RigidBody>().mass = massKg;
}

void buildObstacles(Engine& e) {
  const MaterialPtr concrete = surface("concrete", {0.62f, 0.6f, 0.56f});
  const MaterialPtr cone = surface("cone", {0.95f, 0.4f, 0.05f}, 0.4f);
  const MaterialPtr crate = surface("crate", {0.55f, 0.4f, 0.22f});
  // Barriers along three sides of the lot, leaving the road mouth open.
  staticBlock(e, "BarrierSouth", {0, 0.5f, -kLotHalf}, {2 * kLotHalf, 1, 1}, concrete);
  staticBlock(e, "BarrierWest", {-kLotHalf, 0.5f, 0}, {1, 1, 2 * kLotHalf}, concrete);
  // Covers z from -200 to 0 only, so the northern half of the east side stays open as well.
  staticBlock(e, "BarrierEastLow", {kLotHalf, 0.5f, -100}, {1, 1, 200}, concrete);
  // A slalom of cones across the lot, and a wall of crates to crash through.
  for (int i = 0; i < 10; ++i)
    prop(e, "Cone", {-60.0f + 12 * static_cast<float>(i), 0, -60}, {0.4f, 0.7f, 0.4f}, 4, cone);
  // The 1.2 m crates sit on a 1.3 m pitch, which leaves 0.1 m between neighbours and between rows,
  // so no two colliders overlap when the scene starts.
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 5; ++i)
      prop(e, "Crate", {-140.0f + 1.3f * static_cast<float>(i), 1.3f * static_cast<float>(row), 60},
           {1.2f, 1.2f, 1.2f}, 40, crate);
  // A pillar to slide around.
  staticBlock(e, "Pillar", {80, 2, 40}, {3, 4, 3}, concrete);
}

// ---------------------------------------------------------------- the car

// Dresses the car as the owned one: body paint, wheel model and the three wheel paints.
void dressCar(GameObject& car, const MainGameState& g) {
  // Only slot 0 of the body is repainted. A part the car model lacks is skipped, here and for the
  // wheels below.
  if (GameObject* body = car.findChild("CarColor"))
    if (auto* r = body->get<MeshRenderer>()) r->setSharedMaterial(0, paintMaterial(g.carcolornum));
  for (const char* name : {"wh_FL_mesh", "wh_FR_mesh", "wh_RL_mesh", "wh_RR_mesh"}) {
    GameObject* wheel = car.findChild(name);
    if (!wheel) continue;
    if (auto* f = wheel->get<MeshFilter>()) f->mesh = wheelMesh(g.wheelnum);
    if (auto* r = wheel->get<MeshRenderer>()) {
      r->setSharedMaterial(kWheelPaint1, paintMaterial(g.wheelcolornum1));
      r->setSharedMaterial(kWheelPaint2, paintMaterial(g.wheelcolornum2));
      r->setSharedMaterial(kWheelPaint3, paintMaterial(g.wheelcolornum3));
    }
  }
}

GameObject& spawnCar(Engine& e) {
  MainGameState& g = mainGame(e);
  // A car number of 0 or less means none is chosen, and the starter car is used.
  const int number = g.carnum > 0 ? g.carnum : kStarterCar;
  GameObject& car = e.instantiate(carTemplate(number), kCarStart, glm::quat(1, 0, 0, 0));
  dressCar(car, g);
  if (auto* phys = car.get<CarPhysUpd>()) {
    // The interior view shows the cabin, as the scene would be saved in it.
    const bool inside = g.CameraType == 0;
    // Exactly one of the two models is shown, and the choice has to match the view the game state
    // already holds.
    if (phys->CarExt) phys->CarExt->setActive(!inside);
    if (phys->CarInt) phys->CarInt->setActive(inside);
  }
  return car;
}

// ---------------------------------------------------------------- the overlay

AxisButtons& driveButton(GameObject& canvas, const char* name, const RectSpec& rect, int type,
                         glm::vec4 color) {
  Image& face = makeImage(canvas, name, rect, color, ImageShape::Circle);
  Image& glow = makeImage(face.gameObject(), "Highlight", uiFill(-8), {1, 1, 1, 0}, ImageShape::Ring);
  // The ring starts with alpha 0 and lies over the face, so it must let touches through to the
  // AxisButtons on the face.
  glow.raycastTarget = false;
  auto& button = face.gameObject().add<AxisButtons>();
  button.typeAxis = type;
  button.button_anim = &glow;
  return button;
}

void buildOverlay(Engine& e, GameObject& exteriorCamera, GameObject& interiorCamera) {
  GameObject& canvas = makeCanvas(e, "TrackHUD");
  const glm::vec4 dark{0, 0, 0, 0.35f};
  // The look-around strip sits below the buttons, across the upper screen.
  makeImage(canvas, "LookAround", uiAt({0.5f, 1}, {0, -140}, {1200, 560}), {0, 0, 0, 0})
      .gameObject()
      .add<CarCameraPointer>();
  driveButton(canvas, "Throttle", uiAt({1, 0}, {-60, 60}, {210, 210}), AxisButtons::kThrottle,
              {0.2f, 0.7f, 0.3f, 0.55f});
  driveButton(canvas, "Brake", uiAt({1, 0}, {-300, 50}, {170, 170}), AxisButtons::kBrake,
              {0.8f, 0.2f, 0.2f, 0.55f});
  driveButton(canvas, "Handbrake", uiAt({1, 0}, {-90, 300}, {150, 150}), AxisButtons::kHandbrake,
              {0.9f, 0.6f, 0.1f, 0.55f});
  // Read once, while the overlay is built: a later change of steertype shows only after the scene
  // is built again.
  if (mainGame(e).steertype) {
    Image& pad = makeImage(canvas, "SteerPad", uiAt({0, 0}, {70, 60}, {330, 330}), dark, ImageShape::Ring);
    pad.ringThickness = 40;
    makeImage(pad.gameObject(), "TopMark", uiAt({0.5f, 1}, {0, -6}, {26, 44}), {1, 1, 1, 0.8f})
        .raycastTarget = false;
    pad.gameObject().add<AxisSteerPad>();
  } else {
    driveButton(canvas, "SteerLeft", uiAt({0, 0}, {50, 60}, {190, 190}), AxisButtons::kSteerLeft, dark);
    driveButton(canvas, "SteerRight", uiAt({0, 0}, {280, 60}, {190, 190}), AxisButtons::kSteerRight, dark);
  }
  Button& inside = makeButton(canvas, "CameraInside", uiAt({1, 1}, {-30, -30}, {150, 80}), "INT");
  auto& toggle = inside.gameObject().add<CameraBut>();
  // CameraBut gets the camera objects themselves, so both must exist before the overlay is built.
  toggle.Camera1 = &exteriorCamera;
  toggle.Camera2 = &interiorCamera;
  makeButton(canvas, "CameraView", uiAt({1, 1}, {-200, -30}, {150, 80}), "VIEW")
      .gameObject()
      .add<TrackViewButton>();
  Text& readout = makeText(canvas, "Readout", uiAt({0, 1}, {30, -30}, {900, 60}), "", 38,
                           TextAnchor::MiddleLeft);
  readout.shadowOffset = {2, -2};
  // The text starts empty; TrackTelemetry writes it on each update.
  canvas.add<TrackTelemetry>().readout = &readout;
}

// ---------------------------------------------------------------- the scene

void buildTrack(Engine& e) {
  MainGameState& g = mainGame(e);
  g.numScene = NumScene::World;
  g.CameraPlayer = false;
  // Clears the controls so that the new car does not start with a pedal held or the steering
  // turned.
  g.accel = g.brake = g.handbrake = false;
  g.steerside = 0;
  gameState(e).rPosY = 0;

  RenderSettings& look = e.shared<RenderSettings>();
  look.fogStart = 400;
  // The fog ends at the same distance that is handed to the camera rig below.
  look.fogEnd = g.w_distance;
  GameObject& sun = e.create("Sun");
  sun.transform().setEulerAngles({50, -35, 0});
  sun.add<Light>().intensity = 1.1f;

  buildGround(e);
  buildObstacles(e);
  spawnCar(e);
  CarCameraUpd& rig = buildCameraRig(e, g.w_distance);
  // Found by name and dereferenced below without a check, as is cameraInt, so the rig must supply
  // both.
  GameObject* exterior = rig.gameObject().findChild("Camera1");
  buildOverlay(e, *exterior, *rig.cameraInt);
}

}  // namespace

SceneDef trackScene() {
  SceneDef def;
  def.name = "track";
  // Nothing is created until build is called; the scene argument is ignored.
  def.build = [](Engine& e, std::any&) { buildTrack(e); };
  return def;
}

}  // namespace dd
