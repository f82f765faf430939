// The city's scene objects.
//
// Everything is made under an inactive root and switched on at the end, so that colliders,
// bodies and renderers meet their final sizes when they first enable.
//
// Sections: 1 helpers · 2 chunks and roof props · 3 sun and skyline · 4 fixed places · 5 traffic ·
// 6 props, barriers and doors · 7 missions, events, zones, radars, tickets, enemies
#include "content/city/CityObjects.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/city/CityMaterials.h"
#include "content/city/CitySkyline.h"
#include "content/city/PhaseLamps.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/RenderSettings.h"
#include "state/MainGameState.h"

namespace dd::city {

namespace {

// ---------------------------------------------------------------- 1 helpers
class Maker {
 public:
  Maker(Engine& engine, const CityViewOptions& options) : engine_(engine), options_(options) {}

  GameObject& group(GameObject& parent, std::string name) {
    return engine_.create(std::move(name), &parent);
  }
  GameObject& placed(GameObject& parent, std::string name, const Pose& pose) {
    GameObject& o = engine_.create(std::move(name), &parent);
    o.transform().setPositionAndRotation(pose.position, eulerToQuat({0, pose.yawDeg, 0}));
    return o;
  }
  // A sensing box standing on the object's ground point.
  GameObject& trigger(GameObject& o, glm::vec3 sizeM, glm::vec3 centre) {
    o.setLayer(layers::kTrigger);
    if (!options_.colliders) return o;
    auto& box = o.add<BoxCollider>();
    box.size = sizeM;
    box.center = centre;
    box.isTrigger = true;
    return o;
  }
  GameObject& trigger(GameObject& o, glm::vec3 sizeM) {
    return trigger(o, sizeM, {0, sizeM.y / 2, 0});
  }
  void solidBox(GameObject& o, glm::vec3 sizeM, glm::vec3 centre) {
    if (!options_.colliders) return;
    auto& box = o.add<BoxCollider>();
    box.size = sizeM;
    box.center = centre;
  }
  // A knock-over prop as the world scene expects one: tag "props" on the props layer, a body
  // and a solid box standing on the object's foot.
  RigidBody* knockOver(GameObject& o, float massKg, glm::vec3 boxM) {
    o.setTag("props");
    o.setLayer(layers::kProps);
    if (!options_.colliders) return nullptr;
    auto& body = o.add<RigidBody>();
    body.mass = massKg;
    solidBox(o, boxM, {0, boxM.y / 2, 0});
    return &body;
  }
  // A tall thin one would not stand on its own foot for long: it rests until a car hits it.
  void knockOverPost(GameObject& o, float massKg, glm::vec3 boxM) {
    if (RigidBody* body = knockOver(o, massKg, boxM)) body->startAsleep = true;
  }
  MeshRenderer& renderer(GameObject& o, std::shared_ptr<Mesh> mesh,
                         std::vector<MaterialPtr> materials) {
    o.add<MeshFilter>().mesh = std::move(mesh);
    auto& r = o.add<MeshRenderer>();
    r.sharedMaterials = std::move(materials);
    return r;
  }
  bool colliders() const { return options_.colliders; }

 private:
  Engine& engine_;
  const CityViewOptions& options_;
};

// ---------------------------------------------------------------- 2 chunks
// Flat surfaces cast no shadow worth its draw; walls, furniture and trees do.
bool castsShadow(Surface s) {
  return s == Surface::Facade || s == Surface::Painted || s == Surface::Concrete;
}
// How far each version of a surface draws (0: as far as the view). Thin lines go first with
// distance; a chunk's near version hands over to its far one, which has no lamps, so the
// lamp heads go with it.
float fixedDrawRange(Surface s, bool farVersion) {
  if ((hasFarLevel(s) && !farVersion) || s == Surface::Glow) return tuning::kNearChunkM;
  bool lines = s == Surface::MarkingWhite || s == Surface::MarkingYellow;
  return lines ? tuning::kMarkingsDrawM : 0;
}

// A renderer for a chunk's mesh and, where it has one, for its far version, which takes
// over at kNearChunkM. Ranges: each version's fixed draw range for the skyline (0: the view's).
void nearAndFar(Maker& make, GameObject& chunk, const std::shared_ptr<Mesh>& near,
                const std::shared_ptr<Mesh>& far, const MaterialPtr& material, bool castShadows,
                glm::vec2 rangesM, CitySkyline& skyline) {
  MeshRenderer& r = make.renderer(make.group(chunk, near->name), near, {material});
  r.castShadows = castShadows;
  skyline.addRenderer(r, rangesM.x);
  if (!far) return;
  MeshRenderer& f = make.renderer(make.group(chunk, far->name), far, {material});
  // Shadows are drawn to kShadowDistanceM, well inside kNearChunkM: a far version's
  // containers, crowns and cranes never throw one onto what is shadowed.
  static_assert(tuning::kShadowDistanceM + 40 < tuning::kNearChunkM);
  f.castShadows = false;
  f.lodMinDistance = tuning::kNearChunkM;
  skyline.addRenderer(f, rangesM.y);
}

void buildChunks(Maker& make, GameObject& root, const CityMeshes& meshes,
                 const CityMaterials& materials, CitySkyline& skyline, CityObjects& out) {
  GameObject& all = make.group(root, "CityChunks");
  for (const CityChunk& c : meshes.chunks) {
    GameObject& chunk = make.group(all, "CityChunk " + std::to_string(c.cell.x) + " " +
                                            std::to_string(c.cell.y));
    out.chunks.push_back(&chunk);
    if (make.colliders() && c.ground && !c.ground->indices.empty())
      chunk.add<MeshCollider>().mesh = c.ground;
    if (c.obstacles && !c.obstacles->indices.empty()) {
      GameObject& walls = make.group(chunk, "CityWalls");
      walls.setTag("mapCollision");
      if (make.colliders()) walls.add<MeshCollider>().mesh = c.obstacles;
      out.obstacles.push_back(&walls);
    }
    for (size_t s = 0; s < kSurfaceCount; ++s) {
      if (!c.meshes[s]) continue;
      const Surface surface = Surface(s);
      nearAndFar(make, chunk, c.meshes[s], c.farMeshes[s], materials.surfaces[s], castsShadow(surface),
                 {fixedDrawRange(surface, false), fixedDrawRange(surface, true)}, skyline);
    }
    for (const CityChunk::Yard& y : c.yards)
      nearAndFar(make, chunk, y.near, y.far, materials.surfaces[size_t(Surface::Painted)], true,
                 {tuning::kNearChunkM, 0}, skyline);
    for (const std::shared_ptr<Mesh>& d : c.details) {
      const MaterialPtr& painted = materials.surfaces[size_t(Surface::Painted)];
      const MaterialPtr& signs = materials.surfaces[size_t(Surface::Signs)];
      std::vector<MaterialPtr> slots = d->slotCount() > 1 ? std::vector<MaterialPtr>{painted, signs}
                                                          : std::vector<MaterialPtr>{painted};
      skyline.addRenderer(make.renderer(make.group(chunk, d->name), d, std::move(slots)),
                          tuning::kBuildingDetailDrawM);
    }
  }
}

// Water tanks and masts: one renderer each on a shared mesh, so the renderer draws each kind
// in one instanced call; small, they go within the near chunks' range.
void buildRoofProps(Maker& make, GameObject& root, const CityMeshes& meshes, const CityMaterials& materials,
                    CitySkyline& skyline) {
  GameObject& all = make.group(root, "RoofProps");
  for (const RoofProp& p : meshes.roofProps) {
    GameObject& o = make.placed(all, "RoofProp", {p.position, p.yawDeg});
    o.transform().setLocalScale(glm::vec3(p.scale));
    MeshRenderer& r = make.renderer(o, meshes.roofPropMeshes[size_t(p.kind)], {materials.painted});
    skyline.addRenderer(r, tuning::kRoofPropDrawM);
  }
}

// ---------------------------------------------------------------- 3 sun and skyline
void buildSunAndSky(Maker& make, Engine& engine, GameObject& root, const CityMeshes& meshes,
                    const CityMaterials& materials, CityObjects& out) {
  GameObject& sun = make.group(root, "Sun");
  sun.transform().setEulerAngles({tuning::kSunPitchDeg, tuning::kSunYawDeg, 0});
  auto& light = sun.add<Light>();
  light.type = Light::Type::Directional;
  light.color = {1, 0.95f, 0.86f};
  light.intensity = 1.1f;
  out.sun = &sun;

  RenderSettings& settings = engine.shared<RenderSettings>();
  settings.ambient = {0.52f, 0.55f, 0.62f};  // shaded streets stay readable
  settings.skyTop = {0.22f, 0.42f, 0.78f};
  settings.skyHorizon = {0.70f, 0.78f, 0.88f};
  settings.fogColor = {0.68f, 0.74f, 0.82f};
  settings.shadowDistance = tuning::kShadowDistanceM;

  GameObject& ring = make.group(root, "Skyline");
  if (meshes.skyline) {
    MeshRenderer& r = make.renderer(ring, meshes.skyline, {materials.skyline});
    r.castShadows = false;
    r.receiveShadows = false;
  }
  ring.add<CitySkyline>();
  out.skyline = &ring;
}

// ---------------------------------------------------------------- 4 fixed places
void buildFixedPlaces(Maker& make, GameObject& root, const CityData& city, CityObjects& out) {
  GameObject& places = make.group(root, "CityPlaces");
  out.spawn = &make.placed(places, "PlayerSpawn", city.spawn);
  for (size_t i = 0; i < 2; ++i) {
    out.destinations[i] = &make.trigger(
        make.placed(places, "Destination " + std::to_string(i), city.destinations[i]),
        tuning::kDestinationBoxM);
    out.destinationRespawns[i] =
        &make.placed(places, "DestinationRespawn " + std::to_string(i), city.destinationRespawns[i]);
  }
}

// ---------------------------------------------------------------- 5 traffic
// A signal pole at its foot, its head facing the cars (+z): the pole and the head's housing in
// slot 0 (painted); each lit lamp is a mesh of its own on a child object.
constexpr float kSignalHeadY = 4.6f;    // the housing's middle, above the pole's top
constexpr float kSignalLampUpM = 0.3f;  // red above the housing's middle, green below

std::shared_ptr<Mesh> signalPoleMesh() {
  using namespace tuning;
  MeshBuilder b;
  b.color(kStreetMetal).transform(glm::translate(glm::mat4(1), {0, kSignalPoleHeightM / 2, 0}));
  b.box({kSignalPoleRadiusM * 2, kSignalPoleHeightM, kSignalPoleRadiusM * 2});
  b.color({0.12f, 0.12f, 0.13f, 1}).transform(glm::translate(glm::mat4(1), {0, kSignalHeadY, 0}));
  b.box({0.45f, 1.1f, 0.35f});
  return b.build("signal pole");
}

// The lamp sits on the housing's front, facing oncoming cars.
std::shared_ptr<Mesh> signalLampMesh(bool green) {
  MeshBuilder b;
  b.color(glm::vec4(1)).transform(glm::translate(
      glm::mat4(1), {0, kSignalHeadY + (green ? -kSignalLampUpM : kSignalLampUpM), 0.2f}));
  b.box({0.3f, 0.3f, 0.06f});
  return b.build(green ? "green lamp" : "red lamp");
}

struct SignalLooks {
  std::shared_ptr<Mesh> pole, green, red;
  MaterialPtr paint, greenGlow, redGlow;
};

// The poles are knock-over posts like the lamp posts; their lamps are their children, so that
// they fall with them, each shown with the phase that lights it.
void buildSignalPoles(Maker& make, const Crossing& x, const SignalLooks& looks,
                      CityCrossingObjects& co, CityObjects& out) {
  using namespace tuning;
  const glm::vec3 poleBoxM{kSignalPoleRadiusM * 2, kSignalPoleHeightM, kSignalPoleRadiusM * 2};
  auto& litA = co.phaseA->add<PhaseLamps>();
  auto& litB = co.phaseB->add<PhaseLamps>();
  for (size_t k = 0; k < x.headsA.size() && k < x.headsB.size(); ++k) {
    const SignalHead& h = x.headsA[k];
    GameObject& pole = make.placed(*co.root, "signal pole", h.pose);
    make.renderer(pole, looks.pole, {looks.paint}).lodMaxDistance = kDetailDrawM;
    make.knockOverPost(pole, kSignalPoleMassKg, poleBoxM);
    for (bool green : {true, false}) {
      GameObject& lamp = make.group(pole, green ? "green lamp" : "red lamp");
      MeshRenderer& lit = make.renderer(lamp, green ? looks.green : looks.red,
                                        {green ? looks.greenGlow : looks.redGlow});
      lit.lodMaxDistance = kDetailDrawM;
      lit.castShadows = false;
      GameObject* phase = h.green == green ? co.phaseA : co.phaseB;  // B lights the other one
      (phase == co.phaseA ? litA : litB).lamps.push_back(&lamp);
      lamp.setActive(phase->activeSelf());
    }
    co.poles.push_back(&pole);
    out.signalPoles.push_back(&pole);
  }
}

void buildTraffic(Maker& make, GameObject& root, const CityData& city,
                  const CityMaterials& materials, CityObjects& out) {
  GameObject& routes = make.group(root, "CityRoutes");
  for (size_t r = 0; r < city.routes.size(); ++r) {
    CityRouteObjects ro;
    ro.route = &make.group(routes, "Route " + std::to_string(r));
    for (size_t n = 0; n < city.routes[r].nodes.size(); ++n) {
      GameObject& node = make.placed(*ro.route, "node " + std::to_string(n),
                                     city.routes[r].nodes[n].pose);
      node.setTag("waypoint");
      ro.nodes.push_back(&make.trigger(node, tuning::kRouteNodeBoxM));
    }
    out.routes.push_back(std::move(ro));
  }

  GameObject& crossings = make.group(root, "CityCrossings");
  const SignalLooks looks{signalPoleMesh(), signalLampMesh(true), signalLampMesh(false),
                          materials.painted, materials.signalGreen, materials.signalRed};
  for (size_t i = 0; i < city.crossings.size(); ++i) {
    const Crossing& x = city.crossings[i];
    CityCrossingObjects co;
    co.root = &make.placed(crossings, "Crossing " + std::to_string(i), {x.position, 0});
    auto phase = [&](const char* name, const std::vector<StopBox>& stops,
                     std::vector<GameObject*>& list) {
      GameObject& p = make.group(*co.root, name);
      for (const StopBox& s : stops) {
        GameObject& stop = make.placed(p, "stop", s.pose);
        stop.setTag("crossLight");
        list.push_back(&make.trigger(stop, s.sizeM));
      }
      return &p;
    };
    co.phaseA = phase("CLigh_A", x.stopsA, co.stopsA);
    co.phaseB = phase("CLigh_B", x.stopsB, co.stopsB);
    co.phaseA->setActive(false);  // the crossings open with phase B
    buildSignalPoles(make, x, looks, co, out);
    out.crossings.push_back(std::move(co));
  }

  GameObject& parking = make.group(root, "CityParking");
  for (const ParkingSpot& p : city.parking)
    out.parking.push_back(&make.trigger(make.placed(parking, "parking", p.pose), tuning::kParkingBoxM));
}

// ---------------------------------------------------------------- 6 props, barriers, doors
struct PropShape {
  std::shared_ptr<Mesh> mesh;
  glm::vec3 boxM;  // collider, standing on the ground
};

PropShape propShape(PropKind kind) {
  MeshBuilder b;
  glm::vec3 box;
  switch (kind) {
    case PropKind::Cone:
      b.color({0.95f, 0.38f, 0.05f, 1}).transform(glm::translate(glm::mat4(1), {0, 0.02f, 0}));
      b.box({0.5f, 0.04f, 0.5f});
      b.transform(glm::translate(glm::mat4(1), {0, 0.04f, 0}));
      b.cylinder(0.17f, 0.66f, 10);
      b.color({0.95f, 0.95f, 0.95f, 1}).transform(glm::translate(glm::mat4(1), {0, 0.38f, 0}));
      b.cylinder(0.175f, 0.12f, 10, false);
      box = {0.5f, 0.7f, 0.5f};
      break;
    case PropKind::Barrel:
      b.color({0.15f, 0.35f, 0.7f, 1});
      b.cylinder(0.3f, 0.9f, 12);
      box = {0.6f, 0.9f, 0.6f};
      break;
    case PropKind::Bin:
      b.color({0.18f, 0.42f, 0.22f, 1}).transform(glm::translate(glm::mat4(1), {0, 0.45f, 0}));
      b.box({0.6f, 0.9f, 0.6f}, 0.04f);
      box = {0.6f, 0.9f, 0.6f};
      break;
    case PropKind::Bench:
      b.color({0.45f, 0.3f, 0.18f, 1}).transform(glm::translate(glm::mat4(1), {0, 0.45f, 0}));
      b.box({1.8f, 0.08f, 0.5f});
      b.transform(glm::translate(glm::mat4(1), {0, 0.75f, -0.22f}));
      b.box({1.8f, 0.4f, 0.06f});
      b.color({0.2f, 0.2f, 0.22f, 1});
      for (float x : {-0.75f, 0.75f}) {
        b.transform(glm::translate(glm::mat4(1), {x, 0.22f, 0}));
        b.box({0.08f, 0.44f, 0.45f});
      }
      box = {1.8f, 0.95f, 0.5f};
      break;
    case PropKind::Bollard:
      b.color(tuning::kStreetMetal).transform(glm::translate(glm::mat4(1), {0, 0, 0}));
      b.cylinder(0.1f, 0.9f, 8);
      b.color({0.92f, 0.92f, 0.9f, 1}).transform(glm::translate(glm::mat4(1), {0, 0.7f, 0}));
      b.cylinder(0.105f, 0.08f, 8, false);
      box = {0.22f, 0.9f, 0.22f};
      break;
    case PropKind::Hydrant:
      b.color({0.78f, 0.12f, 0.08f, 1});
      b.cylinder(0.13f, 0.62f, 8);
      b.transform(glm::translate(glm::mat4(1), {0, 0.42f, 0}));
      b.box({0.42f, 0.1f, 0.1f});
      b.transform(glm::translate(glm::mat4(1), {0, 0.62f, 0}));
      b.cylinder(0.09f, 0.1f, 8);
      box = {0.3f, 0.72f, 0.3f};
      break;
    case PropKind::Sign:  // a plate on a pole, its face toward +z
      b.color(tuning::kStreetMetal);
      b.cylinder(0.04f, 2.6f, 6);
      b.color({0.12f, 0.30f, 0.65f, 1}).transform(glm::translate(glm::mat4(1), {0, 2.25f, 0.05f}));
      b.box({0.62f, 0.62f, 0.03f});
      b.color({0.95f, 0.95f, 0.95f, 1}).transform(glm::translate(glm::mat4(1), {0, 2.25f, 0.07f}));
      b.box({0.42f, 0.1f, 0.01f});
      box = {0.3f, 2.6f, 0.3f};
      break;
  }
  return {b.build("prop"), box};
}

void buildProps(Maker& make, GameObject& root, const CityData& city,
                const CityMaterials& materials, CityObjects& out) {
  GameObject& props = make.group(root, "CityProps");
  constexpr PropKind kKinds[] = {PropKind::Cone,    PropKind::Barrel,  PropKind::Bin, PropKind::Bench,
                                 PropKind::Bollard, PropKind::Hydrant, PropKind::Sign};
  std::vector<PropShape> shapes;
  for (PropKind k : kKinds) shapes.push_back(propShape(k));
  for (const Prop& p : city.props) {
    const PropShape& shape = shapes[size_t(p.kind)];
    GameObject& o = make.placed(props, "prop", p.pose);
    MeshRenderer& r = make.renderer(o, shape.mesh, {materials.painted});
    r.lodMaxDistance = tuning::kDetailDrawM;
    // Props are laid at rest: they sleep until a car touches them, rather than being
    // simulated, a thousand at a time, for the seconds they would take to settle.
    if (RigidBody* body = make.knockOver(o, tuning::kPropMassKg, shape.boxM)) body->startAsleep = true;
    out.props.push_back(&o);
  }
}

// A lamp post at its foot, its head over the road (+z): the post in slot 0 (painted), the
// lamp in slot 1 (glowing).
std::shared_ptr<Mesh> lampPostMesh() {
  using namespace tuning;
  MeshBuilder b;
  b.color(kStreetMetal).transform(glm::translate(glm::mat4(1), {0, kLampPostHeightM / 2, 0}));
  b.box({kLampPostWidthM, kLampPostHeightM, kLampPostWidthM});
  b.transform(glm::translate(glm::mat4(1), {0, kLampPostHeightM - 0.05f, kLampHeadOverRoadM / 2}));
  b.box({0.08f, 0.08f, kLampHeadOverRoadM});  // the arm
  b.slot(1).color(glm::vec4(1)).transform(
      glm::translate(glm::mat4(1), {0, kLampPostHeightM - 0.18f, kLampHeadOverRoadM}));
  b.box({0.7f, 0.15f, 0.7f});
  return b.build("lamp post");
}

// Lamp posts are knock-over posts. Tree trunks stay, round posts that a car glances off.
void buildStreetFurniture(Maker& make, GameObject& root, const CityData& city,
                          const CityMaterials& materials, CityObjects& out) {
  using namespace tuning;
  GameObject& lamps = make.group(root, "CityLampPosts");
  const std::shared_ptr<Mesh> lampMesh = lampPostMesh();
  for (const StreetLamp& l : city.lamps) {
    GameObject& o = make.placed(lamps, "lamp post", l.pose);
    MeshRenderer& r = make.renderer(o, lampMesh, {materials.painted, materials.surfaces[size_t(Surface::Glow)]});
    r.lodMaxDistance = kMarkingsDrawM;  // the lamp heads' own distance
    make.knockOverPost(o, kLampPostMassKg, {kLampPostWidthM, kLampPostHeightM, kLampPostWidthM});
    out.lampPosts.push_back(&o);
  }
  if (!make.colliders()) return;
  GameObject& trunks = make.group(root, "CityTrunks");
  for (const Tree& t : city.trees) {
    GameObject& o = make.placed(trunks, "trunk", {t.position, 0});
    o.setTag("mapCollision");  // enemy cars steer round it, the chase camera keeps it out
    auto& c = o.add<CapsuleCollider>();
    c.radius = kTrunkRadiusM;
    c.height = t.heightM * kTrunkShare + 0.5f;
    c.center = {0, c.height / 2, 0};
    c.roundPost = true;  // a car pressing on slides off it, never pinned
    c.friction = kTrunkFriction;
    out.trunks.push_back(&o);
  }
}

std::shared_ptr<Mesh> barrierMesh(float widthM) {
  // Concrete blocks in red and white, end to end across the road.
  MeshBuilder b;
  const int blocks = std::max(1, int(std::round(widthM / 2)));
  const float w = widthM / float(blocks);
  for (int k = 0; k < blocks; ++k) {
    b.color(k % 2 ? glm::vec4(0.9f, 0.9f, 0.88f, 1) : glm::vec4(0.8f, 0.12f, 0.1f, 1));
    b.transform(glm::translate(glm::mat4(1), {-widthM / 2 + w * (float(k) + 0.5f), 0.55f, 0}));
    b.box({w - 0.05f, 1.1f, 0.8f}, 0.08f);
  }
  return b.build("barrier");
}

void buildBarriersAndDoors(Maker& make, GameObject& root, const CityData& city,
                           const CityMaterials& materials, CityObjects& out) {
  GameObject& barriers = make.group(root, "CityBarriers");
  for (const Barrier& br : city.barriers) {
    GameObject& o = make.placed(barriers, "CityClosed", br.pose);
    o.setTag("mapCollision");  // enemy cars steer round it like any wall
    MeshRenderer& r = make.renderer(o, barrierMesh(br.widthM), {materials.painted});
    r.lodMaxDistance = tuning::kDetailDrawM * 2;
    make.solidBox(o, {br.widthM, 1.1f, 0.8f}, {0, 0.55f, 0});
    out.barriers.push_back(&o);
  }

  GameObject& doors = make.group(root, "CityGarageDoors");
  for (const GarageDoor& d : city.garageDoors) {
    CityDoorObjects door;
    door.door = &make.trigger(make.placed(doors, "GarageDoor", d.pose), tuning::kDoorTriggerM,
                              {0, tuning::kDoorTriggerM.y / 2, tuning::kDoorTriggerM.z / 2});
    GameObject& panel = make.group(*door.door, "door");
    panel.transform().setLocalPosition({0, 0, -0.12f});
    MeshBuilder b;
    b.color({0.55f, 0.58f, 0.6f, 1}).transform(glm::translate(glm::mat4(1), {0, d.heightM / 2, 0}));
    b.box({d.widthM, d.heightM, 0.2f});
    b.color({0.4f, 0.42f, 0.45f, 1});
    for (float y = 0.5f; y < d.heightM; y += 0.5f) {  // the slats of a roll-up door
      b.transform(glm::translate(glm::mat4(1), {0, y, 0.11f}));
      b.box({d.widthM - 0.1f, 0.05f, 0.02f});
    }
    MeshRenderer& r = make.renderer(panel, b.build("garage door"), {materials.painted});
    r.lodMaxDistance = tuning::kDetailDrawM;
    make.solidBox(panel, {d.widthM, d.heightM, 0.2f}, {0, d.heightM / 2, 0});
    door.panel = &panel;
    out.garageDoors.push_back(door);
  }
}

// ---------------------------------------------------------------- 7 missions ... enemies
void buildSpots(Maker& make, GameObject& root, const CityData& city, CityObjects& out) {
  GameObject& missions = make.group(root, "CityMissionSpots");
  for (const MissionSpot& m : city.missionSpots)
    out.missionSpots.push_back(&make.placed(missions, "MissionSpot " + std::to_string(m.parkNumber), m.pose));

  GameObject& events = make.group(root, "CityEvents");
  for (size_t i = 0; i < city.events.size(); ++i) {
    const EventSpot& e = city.events[i];
    const std::string n = std::to_string(i);
    CityEventObjects eo;
    eo.start = &make.trigger(make.placed(events, "EventStart " + n, e.pose), e.sizeM);
    eo.destination = &make.trigger(make.placed(events, "EventDestination " + n, e.destination),
                                   e.destinationSizeM);
    eo.respawn = &make.placed(events, "EventRespawn " + n, e.respawn);
    out.events.push_back(eo);
  }

  GameObject& zones = make.group(root, "CityNetZones");
  for (const NetZone& z : city.netZones)
    out.netZones.push_back(
        &make.trigger(make.placed(zones, "NetZone " + std::to_string(z.index), z.pose), z.sizeM));

  GameObject& radars = make.group(root, "CityRadars");
  for (const Radar& r : city.radars) {
    CityRadarObjects ro;
    ro.measuringPoint = &make.placed(radars, "Radar " + std::to_string(r.index), r.measuringPoint);
    ro.approach = &make.trigger(make.group(*ro.measuringPoint, "approach"), r.approachSizeM);
    ro.photo = &make.trigger(make.group(*ro.measuringPoint, "photo"), r.photoSizeM);
    out.radars.push_back(ro);
  }

  GameObject& tickets = make.group(root, "CityTickets");
  for (const Ticket& t : city.tickets)
    out.tickets.push_back(&make.trigger(
        make.placed(tickets, "Ticket " + std::to_string(t.index), {t.position, 0}), tuning::kTicketBoxM));

  GameObject& enemies = make.group(root, "CityEnemies");
  for (const EnemyZone& z : city.enemyZones)
    out.enemyZones.push_back(&make.trigger(make.placed(enemies, "EnemyZone", z.pose), z.sizeM));
  for (const EnemyPlace& p : city.enemyPlaces)
    out.enemyPlaces.push_back(&make.placed(enemies, "EnemyPlace", p.pose));
}

}  // namespace

CityObjects buildCityObjects(Engine& engine, const CityData& city, const CityMeshes& meshes,
                             const CityViewOptions& options) {
  CityObjects out;
  Maker make(engine, options);
  GameObject& root = engine.create("City");
  root.setActive(false);
  out.root = &root;
  const CityMaterials materials = makeCityMaterials(city.seed, mainGame(engine).languageGame);
  if (!materials.signsLettered)
    engine.log().warn("city", std::string("no font at ") + kDefaultFontPath + ": the shop signs stay blank");

  buildSunAndSky(make, engine, root, meshes, materials, out);
  auto& skyline = *out.skyline->get<CitySkyline>();
  buildChunks(make, root, meshes, materials, skyline, out);
  buildRoofProps(make, root, meshes, materials, skyline);
  buildFixedPlaces(make, root, city, out);
  buildTraffic(make, root, city, materials, out);
  buildProps(make, root, city, materials, out);
  buildStreetFurniture(make, root, city, materials, out);
  buildBarriersAndDoors(make, root, city, materials, out);
  buildSpots(make, root, city, out);

  root.setActive(true);
  return out;
}

}  // namespace dd::city
