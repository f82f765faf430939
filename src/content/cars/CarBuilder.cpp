#include "content/cars/CarBuilder.h"

#include <string>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "content/cars/CarBodyMesh.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/CarSounds.h"
#include "content/cars/CarTuning.h"
#include "content/cars/DashGauges.h"
#include "content/cars/GroundShadow.h"
#include "content/cars/HandsOnWheel.h"
#include "content/cars/Paints.h"
#include "content/cars/Wheels.h"
#include "content/sound/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Effects.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "missions/MCarDetector.h"
#include "state/carshopGUI.h"
#include "state/colorsGUI.h"
#include "state/wheelsGUI.h"
#include "vehicle/CarAudioUpd.h"
#include "vehicle/CarCollision.h"
#include "vehicle/CarEffects.h"
#include "vehicle/CarPhysUpd.h"

namespace dd {

// Sections: materials; renderers; the body; wheels; effects; sounds; the whole car.

namespace {

// ---------------------------------------------------------------- materials

MaterialPtr mirrorMaterial();

struct CarMaterials {
  MaterialPtr glass = makeMaterial("car glass", Material::Shader::Glass, {0.08f, 0.1f, 0.12f, 0.55f},
                                   glm::vec3(0), 0.95f);
  // The lamp units carry their lenses, bowls and housings in their vertex colours, lit by
  // nothing, so the lenses glow and the tail lamps read from behind at a distance.
  MaterialPtr lamps = makeMaterial("car lamps", Material::Shader::Unlit, {1, 1, 1, 1});
  // Trim carries its colours in its vertices too: the family's bumpers, the plates, chrome.
  MaterialPtr trim = makeMaterial("car trim", Material::Shader::Lit, {1, 1, 1, 1}, glm::vec3(0), 0.35f);
  MaterialPtr mirror = mirrorMaterial();
  MaterialPtr dialFace = makeMaterial("dial face", Material::Shader::Unlit, {1, 1, 1, 1});
  MaterialPtr stopLamp = makeMaterial("stop lamp", Material::Shader::Unlit, {1, 0.08f, 0.05f, 1},
                                      {3, 0.2f, 0.1f});
  MaterialPtr reverseLamp = makeMaterial("reversing lamp", Material::Shader::Unlit, {1, 1, 1, 1},
                                         {2.5f, 2.5f, 2.5f});
  MaterialPtr chrome = makeMaterial("chrome", Material::Shader::Lit, {0.85f, 0.85f, 0.88f, 1},
                                    glm::vec3(0), 0.9f);
  MaterialPtr rubber = makeMaterial("tyre", Material::Shader::Lit, {0.1f, 0.1f, 0.105f, 1},
                                    glm::vec3(0), 0.15f);
  MaterialPtr disc = makeMaterial("brake disc", Material::Shader::Lit, {0.35f, 0.33f, 0.32f, 1},
                                  glm::vec3(0), 0.5f);
  MaterialPtr cabinPlastic = makeMaterial("cabin plastic", Material::Shader::Lit,
                                          {0.13f, 0.13f, 0.14f, 1}, glm::vec3(0), 0.2f);
  MaterialPtr seat = makeMaterial("seat", Material::Shader::Lit, {0.16f, 0.12f, 0.1f, 1});
  MaterialPtr driver = makeMaterial("driver", Material::Shader::Lit, {1, 1, 1, 1});
  MaterialPtr smoke = makeMaterial("tyre smoke", Material::Shader::Transparent,
                                   {0.9f, 0.9f, 0.9f, 0.85f});
  MaterialPtr flame = makeMaterial("exhaust flame", Material::Shader::Unlit, {1, 0.55f, 0.15f, 1},
                                   {3, 1.4f, 0.3f});
  MaterialPtr skid = makeMaterial("skid mark", Material::Shader::Transparent,
                                  {0.03f, 0.03f, 0.03f, 0.75f});
  MaterialPtr wind = makeMaterial("wind streak", Material::Shader::Transparent,
                                  {1, 1, 1, 0.12f});
};

// Polished and metallic: it mirrors the sky and the ground and nothing else.
MaterialPtr mirrorMaterial() {
  MaterialPtr m = makeMaterial("mirror glass", Material::Shader::Lit, {0.72f, 0.76f, 0.82f, 1}, glm::vec3(0), 0.95f);
  m->metallic = 1;
  return m;
}

const CarMaterials& carMaterials() {
  static const CarMaterials m;
  return m;
}

// ---------------------------------------------------------------- renderers

GameObject& meshObject(Engine& e, const char* name, GameObject& parent,
                       std::shared_ptr<Mesh> mesh, std::vector<MaterialPtr> materials) {
  GameObject& o = e.create(name, &parent);
  o.add<MeshFilter>().mesh = std::move(mesh);
  o.add<MeshRenderer>().sharedMaterials = std::move(materials);
  return o;
}

GameObject& noShadow(GameObject& o) {
  o.get<MeshRenderer>()->castShadows = false;
  return o;
}

GameObject& child(Engine& e, const char* name, GameObject& parent, glm::vec3 localPosition = {}) {
  GameObject& o = e.create(name, &parent);
  o.transform().setLocalPosition(localPosition);
  return o;
}

// ---------------------------------------------------------------- the body

struct BodyParts {
  GameObject* carBody;
  GameObject* ext;
  GameObject* interior;
  GameObject* stopLights;
  GameObject* revLights;
  GameObject* steerWheel;
  GameObject* driver;
};

// The dials' needles under the interior model, turned by its DashGauges.
void dashNeedles(Engine& e, GameObject& interior, const CarBodyMeshes& meshes) {
  const MaterialPtr& lamp = carMaterials().dialFace;
  auto& gauges = interior.add<DashGauges>();
  GameObject& speed = meshObject(e, "SpeedNeedle", interior, meshes.needle, {lamp});
  speed.transform().setLocalPosition(meshes.dials.speed.centre);
  GameObject& revs = meshObject(e, "RevNeedle", interior, meshes.needle, {lamp});
  revs.transform().setLocalPosition(meshes.dials.revs.centre);
  gauges.speedNeedle = &speed;
  gauges.revNeedle = &revs;
  gauges.speedFacing = meshes.dials.speed.facing;
  gauges.revFacing = meshes.dials.revs.facing;
}

// The car's patch on the ground, kept there as the car moves.
void groundShadow(Engine& e, GameObject& root, const BodyPoints& p) {
  GameObject& patch = addGroundShadow(e, root, p);
  auto& keep = patch.add<GroundShadow>();
  keep.sizeM = patch.transform().localScale();
  keep.centreZ = patch.transform().localPosition().z;
}

BodyParts buildBody(Engine& e, GameObject& root, const CarSpec& sheet, const CarBodyMeshes& meshes) {
  const CarMaterials& mat = carMaterials();
  const MaterialPtr& paint = paintMaterial(sheet.paint);
  BodyParts parts{};
  GameObject& susp = child(e, "CarSuspBody", root);
  parts.carBody = &child(e, "CarBody", susp);
  GameObject& ext = child(e, "CarExt", *parts.carBody);
  parts.ext = &ext;
  meshObject(e, "CarColor", ext, meshes.paint, {paint});
  meshObject(e, "CarGlass", ext, meshes.glass, {mat.glass});
  // What lies on the shell or inside the cabin throws no shadow of its own: the shell's covers
  // it, and the sun's map is drawn again every frame the car moves.
  noShadow(meshObject(e, "CarTrim", ext, meshes.trim, {mat.trim}));
  noShadow(meshObject(e, "CarMirrors", ext, meshes.mirrorGlass, {mat.mirror}));
  noShadow(meshObject(e, "CarLamps", ext, meshes.lamps, {mat.lamps}));
  parts.stopLights = &meshObject(e, "StopLights", *parts.carBody, meshes.stopLamps, {mat.stopLamp});
  parts.revLights = &meshObject(e, "RevLights", *parts.carBody, meshes.reverseLamps, {mat.reverseLamp});
  parts.stopLights->setActive(false);
  parts.revLights->setActive(false);

  GameObject& in = child(e, "CarInt", *parts.carBody);
  parts.interior = &in;
  meshObject(e, "CabinTrim", in, meshes.interior, {mat.cabinPlastic, mat.seat, paint, mat.dialFace, mat.mirror});
  dashNeedles(e, in, meshes);
  // The steering wheel is shared by both views: it shows through the glass from outside.
  GameObject& wheel = noShadow(meshObject(e, "SteerWheel", *parts.carBody, meshes.steeringWheel,
                                          {mat.cabinPlastic}));
  wheel.transform().setLocalPosition(meshes.points.steeringWheel);
  wheel.transform().setLocalEulerAngles({CarPhysUpd::kSteerWheelTiltDeg, 0, 0});
  parts.steerWheel = &wheel;
  in.setActive(false);
  parts.driver = &noShadow(meshObject(e, "driver", *parts.carBody, meshes.driver, {mat.driver}));
  GameObject& hands = noShadow(meshObject(e, "DriverHands", *parts.driver, meshes.hands, {mat.driver}));
  hands.add<HandsOnWheel>().wheel = &wheel;
  child(e, "CameraSeat", *parts.carBody, meshes.points.driverEye).transform().setLocalEulerAngles({kSeatPitchDeg, 0, 0});
  return parts;
}

void addColliders(Engine& e, GameObject& root, const CarSpec& sheet, const BodyPoints& p) {
  GameObject& col = child(e, "collider", root);
  col.setLayer(layers::kCar);
  col.setTag("carPlayer");
  auto& lower = col.add<BoxCollider>();
  lower.size = {p.halfWidth * 2, p.belt - p.sill, p.zNose - p.zTail};
  lower.center = {0, (p.belt + p.sill) * 0.5f, (p.zNose + p.zTail) * 0.5f};
  lower.friction = 0.1f;  // the chassis slides along walls instead of snagging
  auto& cabin = col.add<BoxCollider>();
  const float roofBack = sheet.shape.typeBody == 3 && !sheet.shape.openBed ? p.zTail : p.zCabinBack;
  cabin.size = {p.halfWidth * 2 - 0.3f, p.roof - p.belt, p.zScreenBase - roofBack};
  cabin.center = {0, (p.roof + p.belt) * 0.5f, (p.zScreenBase + roofBack) * 0.5f};
  cabin.friction = 0.1f;

  // Enemy cars wake on a collider tagged like the root; the solid ones below carry the
  // tag traffic senses, so the root gets a sensing box of its own.
  auto& presence = root.add<BoxCollider>();
  presence.isTrigger = true;
  presence.size = lower.size;
  presence.center = lower.center;

  GameObject& zone = child(e, "ScoreZone", root);
  zone.setLayer(layers::kIgnoreRaycast);
  auto& sense = zone.add<BoxCollider>();
  sense.isTrigger = true;
  sense.size = {p.halfWidth * 2 + 3, 2, p.zNose - p.zTail + 2};
  sense.center = {0, 1, 0};

  // Senses mission start zones (a beep) and garage doors (their map markers).
  GameObject& detector = child(e, "CarDetector", root);
  detector.setLayer(layers::kIgnoreRaycast);
  auto& reach = detector.add<BoxCollider>();
  reach.isTrigger = true;
  reach.size = {p.halfWidth * 2, 1.5f, p.zNose - p.zTail};
  reach.center = {0, 0.75f, 0};
  auto& beep = detector.add<AudioSource>();
  beep.setClip(soundClip(e, "detector_beep"));
  beep.setMixerGroup("GameSound");
  detector.add<MCarDetector>().snd_detect = beep;
}

// ---------------------------------------------------------------- wheels

struct WheelSet {
  WheelCollider* colliders[4];
  GameObject* meshes[4];
  GameObject* masks[2];
};

// The rear tyres' peak slip is set by the driving code every step (1, or 2 under the
// handbrake), so their curve runs on to beyond 2 before it flattens.
constexpr float kRearSideAsymptoteSlip = 2.25f;
constexpr float kRearSideAsymptote = 0.8f;  // rear grip left once sliding past its peak

WheelFrictionCurve sideCurve(const CarClassTuning& c, const CarSpec& sheet, bool front) {
  if (front)
    return {c.frontSideExtremumSlip, 1.0f, c.frontSideExtremumSlip * 2.5f, c.frontSideAsymptote,
            sheet.gripScale};
  return {1.0f, c.rearSideGrip, kRearSideAsymptoteSlip, kRearSideAsymptote, sheet.gripScale};
}

constexpr glm::vec3 kHalfTurnOnLongAxis{0, 0, 180};

WheelSet buildWheels(Engine& e, GameObject& root, const CarSpec& sheet, const CarClassTuning& c) {
  const CarMaterials& mat = carMaterials();
  const char* const names[4] = {"FL", "FR", "RL", "RR"};
  const float tyreWidth = dd::tyreWidth(sheet.shape);
  const float track = wheelTrackX(sheet.shape);
  const float restExtension = 0.75f * c.suspensionM;
  const std::shared_ptr<Mesh> rim = wheelMesh(sheet.wheel);
  WheelSet set{};
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * track;
    const float z = (front ? 0.5f : -0.5f) * sheet.shape.wheelbaseM;
    const glm::vec3 centre{x, c.wheelRadiusM + restExtension, z};
    GameObject& holder = child(e, (std::string("WheelCollider") + names[i]).c_str(), root, centre);
    auto& w = holder.add<WheelCollider>();
    w.radius = c.wheelRadiusM;
    w.mass = c.wheelMassKg;
    w.suspensionDistance = c.suspensionM;
    w.suspensionSpring = {c.springNPerM, c.damperNsPerM, 0.25f};
    w.sidewaysFriction = sideCurve(c, sheet, front);
    w.wheelDampingRate = 0.5f;
    w.rollingResistance = c.rollingResistance;
    set.colliders[i] = &w;

    GameObject* parent = &root;
    glm::vec3 stock{x, c.wheelRadiusM, z};
    if (front) {
      GameObject& mask = child(e, (std::string("WheelCover") + names[i]).c_str(), root, stock);
      set.masks[i] = &mask;
      parent = &mask;
      stock = {};
    }
    // The garage's track width sets every camber node's local x to one value: each node hangs
    // from a holder at the stock wheel, and on the left the holder is turned half round the
    // car's long axis, so that 0 is stock and +x is outward on both sides. The left tyre is
    // turned back inside its node, so it leans and spins as before.
    const bool left = i % 2 == 0;
    GameObject& track = child(e, (std::string("WheelTrack") + names[i]).c_str(), *parent, stock);
    if (left) track.transform().setLocalEulerAngles(kHalfTurnOnLongAxis);
    GameObject& camber = child(e, (std::string("WH_") + names[i] + "_ang").c_str(), track);
    GameObject& mesh = meshObject(e, (std::string("wh_") + names[i] + "_mesh").c_str(), camber, rim,
                                  {paintMaterial(36), mat.rubber, paintMaterial(46), mat.disc,
                                   mat.chrome, paintMaterial(36)});
    mesh.transform().setLocalScale({tyreWidth, c.wheelRadiusM, c.wheelRadiusM});
    if (left) mesh.transform().setLocalEulerAngles(kHalfTurnOnLongAxis);
    // Under the body, on the car's own patch of shadow, their shadow is not seen; drawn into
    // the sun's map every frame the car moves, it cost as much as the rest of the car.
    noShadow(mesh);
    set.meshes[i] = &mesh;
  }
  return set;
}

// ---------------------------------------------------------------- effects

// The look of a car's particle effect, written with designated initializers. The values
// have no defaults, so a preset that leaves one out does not compile; the switches default
// as a ParticleSystem's do.
struct ParticleLook {
  float ratePerS;
  float lifetimeS;
  float speed;
  float startSize, endSize;
  glm::vec4 startColor, endColor;
  float spreadRad;               // random direction cone
  glm::vec3 gravity{0};
  bool worldSpace = true;
  bool loop = true;
  float durationS = 5;
  bool playOnAwake = true;
};

// Tyre smoke: thick, slow, rising as it spreads.
const ParticleLook kTyreSmoke{.ratePerS = 90, .lifetimeS = 2.5f, .speed = 2.0f,
                              .startSize = 0.9f, .endSize = 5.0f,
                              .startColor = {0.95f, 0.95f, 0.95f, 0.75f},
                              .endColor = {0.9f, 0.9f, 0.9f, 0}, .spreadRad = 0.6f,
                              .gravity = {0, 0.9f, 0}, .playOnAwake = false};

// A burst of flame a quarter of a second long: it must outlast the mark after which a hard
// drift restarts it, or a drift would never pop the exhaust.
constexpr float kFlameSeconds = CarPhysUpd::kDriftBackfireAfterS + 0.05f;
const ParticleLook kExhaustFlame{.ratePerS = 100, .lifetimeS = 0.12f, .speed = 6,
                                 .startSize = 0.25f, .endSize = 0.05f,
                                 .startColor = {1, 0.8f, 0.3f, 1}, .endColor = {1, 0.25f, 0.05f, 0},
                                 .spreadRad = 0.2f, .worldSpace = false, .loop = false,
                                 .durationS = kFlameSeconds, .playOnAwake = false};

// Wind streaks off the tail; CarEffects sets their rate by speed.
const ParticleLook kWindStreaks{.ratePerS = 0, .lifetimeS = 0.5f, .speed = 8,
                                .startSize = 0.05f, .endSize = 0.02f,
                                .startColor = {1, 1, 1, 0.25f}, .endColor = {1, 1, 1, 0},
                                .spreadRad = 0.05f};

ParticleSystem& particlesAt(Engine& e, GameObject& root, const char* name, glm::vec3 at,
                            glm::vec3 eulerDeg, const ParticleLook& look, MaterialPtr material) {
  GameObject& o = child(e, name, root, at);
  o.transform().setLocalEulerAngles(eulerDeg);
  auto& ps = o.add<ParticleSystem>();
  ps.playOnAwake = look.playOnAwake;
  ps.loop = look.loop;
  ps.duration = look.durationS;
  ps.rateOverTime = look.ratePerS;
  ps.startLifetime = look.lifetimeS;
  ps.startSpeed = look.speed;
  ps.startSize = look.startSize;
  ps.endSize = look.endSize;
  ps.startColor = look.startColor;
  ps.endColor = look.endColor;
  ps.gravity = look.gravity;
  ps.spread = look.spreadRad;
  ps.worldSpace = look.worldSpace;
  ps.material = std::move(material);
  return ps;
}

ParticleSystem& smokeAt(Engine& e, GameObject& root, const char* name, glm::vec3 at) {
  // Drifts up and back.
  return particlesAt(e, root, name, at, {-60, 180, 0}, kTyreSmoke, carMaterials().smoke);
}

TrailRenderer& skidAt(Engine& e, GameObject& root, const char* name, glm::vec3 at, float width) {
  GameObject& o = child(e, name, root, at);
  auto& trail = o.add<TrailRenderer>();
  trail.emitting = false;
  trail.time = 12;
  trail.width = width;
  trail.material = carMaterials().skid;
  return trail;
}

GameObject& flameAt(Engine& e, GameObject& root, const char* name, glm::vec3 at,
                    ParticleSystem*& system) {
  // Out of the tail pipe.
  system = &particlesAt(e, root, name, at, {0, 180, 0}, kExhaustFlame, carMaterials().flame);
  return system->gameObject();
}

ParticleSystem& windAt(Engine& e, GameObject& root, const char* name, glm::vec3 at) {
  return particlesAt(e, root, name, at, {0, 180, 0}, kWindStreaks, carMaterials().wind);
}

// ---------------------------------------------------------------- sounds

Ref<AudioSource> source(GameObject& group, const std::shared_ptr<const AudioClip>& clip, bool loop,
                        const char* mixerGroup) {
  auto& s = group.add<AudioSource>();
  s.setClip(clip);
  s.setLoop(loop);
  s.setPlayOnAwake(loop);
  s.setVolume(loop ? 0 : 1);
  s.setMixerGroup(mixerGroup);
  return s;
}

// Layer volumes against the rev needle: idle fades as the load layers take over, the high
// layer and the turbo grow toward the red line.
void engineSounds(CarAudioUpd& audio, GameObject& group) {
  const CarSoundClips& clips = carSoundClips();
  audio.asEngine_fidle = source(group, clips.idle, true, "Engine");
  audio.asEngine_f1 = source(group, clips.load1, true, "Engine");
  audio.asEngine_f2 = source(group, clips.load2, true, "Engine");
  audio.asEngine_off = source(group, clips.overrun, true, "Engine");
  audio.asTurbo = source(group, clips.turbo, true, "Engine");
  audio.asExhShoot = source(group, clips.exhaustShots, true, "Engine");
  audio.asTurboOff = source(group, clips.blowOff, false, "Engine");
  audio.GearShift = source(group, clips.shift, false, "Engine");
  audio.asSkid = source(group, clips.skid, true, "GameSound");
  audio.cur_idle = Curve::smooth({{0, 0.8f}, {0.3f, 0.45f}, {0.6f, 0.15f}, {1, 0.05f}});
  audio.cur_f1 = Curve::smooth({{0, 0.3f}, {0.4f, 0.8f}, {0.7f, 0.5f}, {1, 0.2f}});
  audio.cur_f2 = Curve::smooth({{0, 0}, {0.4f, 0.2f}, {0.7f, 0.7f}, {1, 1}});
  audio.cur_off = Curve::smooth({{0, 0.3f}, {0.5f, 0.5f}, {1, 0.6f}});
  audio.turbo_w = Curve::smooth({{0, 0}, {0.5f, 0.1f}, {1, 0.45f}});
}

void crashSounds(CarCollision& crash, GameObject& group) {
  const CarSoundClips& clips = carSoundClips();
  crash.coll_mid_a = source(group, clips.crash[0], false, "GameSound");
  crash.coll_mid_b = source(group, clips.crash[1], false, "GameSound");
  crash.coll_max_a = source(group, clips.crash[2], false, "GameSound");
  crash.coll_max_b = source(group, clips.crash[3], false, "GameSound");
}

}  // namespace

// ---------------------------------------------------------------- the whole car

GameObject& buildCar(Engine& e, int number, const glm::vec3& position, const glm::quat& rotation) {
  const CarSpec& sheet = carSpec(number);
  const CarClassTuning& c = carClasses()[static_cast<size_t>(sheet.carClass)];
  const CarBodyMeshes& meshes = carBodyMeshes(sheet);
  const BodyPoints& p = meshes.points;

  GameObject& root = e.create("MainCar");
  root.setTag("playerCar");
  root.setLayer(layers::kCar);
  root.transform().setPositionAndRotation(position, rotation);

  auto& body = root.add<RigidBody>();
  body.mass = c.massKg;
  body.drag = c.dragPerS;
  body.angularDrag = c.angularDragPerS;
  body.neverSleep = true;

  GameObject& com = child(e, "COM", root, {0, c.comHeightM, c.comForwardM});
  GameObject& target = child(e, "Target", root);
  BodyParts parts = buildBody(e, root, sheet, meshes);
  groundShadow(e, root, p);
  addColliders(e, root, sheet, p);
  WheelSet wheels = buildWheels(e, root, sheet, c);
  child(e, "PlayerPos", root, {-p.halfWidth - 1.2f, 0, 0.3f});
  GameObject& sounds = child(e, "Sounds", root);

  auto& phys = root.add<CarPhysUpd>();
  phys.GameCar = &root;
  phys.CarBody = parts.carBody;
  phys.COM = &com;
  phys.Target = &target;
  phys.typeBody = sheet.shape.typeBody;
  phys.maxTorque = c.pushForceN * sheet.powerScale;
  phys.gearRatio.assign(c.gearLimits.begin(), c.gearLimits.end());
  phys.gearNum = 1;
  phys.turn_angle_cur = Curve::smooth(c.steerLockDeg);
  std::vector<std::pair<float, float>> rear = c.rearStiffness;
  for (auto& [speed, stiffness] : rear) stiffness *= sheet.gripScale;
  phys.stiffness_cur = Curve::smooth(rear);
  phys.maxSteerAngle = phys.turn_angle_cur.evaluate(0);
  phys.exhaustCount = sheet.exhaustCount;
  phys.wheelColliderFL = wheels.colliders[0];
  phys.wheelColliderFR = wheels.colliders[1];
  phys.wheelColliderRL = wheels.colliders[2];
  phys.wheelColliderRR = wheels.colliders[3];
  phys.wheelMeshFL = wheels.meshes[0];
  phys.wheelMeshFR = wheels.meshes[1];
  phys.wheelMeshRL = wheels.meshes[2];
  phys.wheelMeshRR = wheels.meshes[3];
  phys.wheelMaskFL = wheels.masks[0];
  phys.wheelMaskFR = wheels.masks[1];
  phys.CarExt = parts.ext;
  phys.CarInt = parts.interior;
  phys.StopLights = parts.stopLights;
  phys.RevLights = parts.revLights;
  phys.SteerWheel = parts.steerWheel;
  phys.DriverMesh = parts.driver;
  phys.SoundGr = &sounds;

  const float rearZ = -0.5f * sheet.shape.wheelbaseM;
  const float wheelX = wheels.colliders[3]->transform().localPosition().x;
  const float tyreWidth = wheels.meshes[3]->transform().localScale().x;
  phys.skidplaneRL = &skidAt(e, root, "SkidRL", {-wheelX, 0.02f, rearZ}, tyreWidth);
  phys.skidplaneRR = &skidAt(e, root, "SkidRR", {wheelX, 0.02f, rearZ}, tyreWidth);
  // Puffs are born a little above the road so that they do not start half under it.
  phys.smokeRL = smokeAt(e, root, "SmokeRL", {-wheelX, 0.45f, rearZ - 0.3f}).gameObject();
  phys.smokeRR = smokeAt(e, root, "SmokeRR", {wheelX, 0.45f, rearZ - 0.3f}).gameObject();

  const CarMaterials& mat = carMaterials();
  ParticleSystem* flameL = nullptr;
  ParticleSystem* flameR = nullptr;
  GameObject& tipL = noShadow(meshObject(e, "ExhaustL", *parts.ext, meshes.exhaustTip, {mat.chrome}));
  tipL.transform().setLocalPosition(p.exhaustLeft);
  flameAt(e, root, "FireballL", p.exhaustLeft - glm::vec3(0, 0, 0.1f), flameL);
  GameObject& flameRObject = flameAt(e, root, "FireballR", p.exhaustRight - glm::vec3(0, 0, 0.1f), flameR);
  if (sheet.exhaustCount == 2) {
    GameObject& tipR = noShadow(meshObject(e, "ExhaustR", *parts.ext, meshes.exhaustTip, {mat.chrome}));
    tipR.transform().setLocalPosition(p.exhaustRight);
  }
  phys.fireballR_mesh = &flameRObject;
  phys.fireballL = flameL;
  phys.fireballR = flameR;

  auto& audio = root.add<CarAudioUpd>();
  engineSounds(audio, sounds);
  auto& crash = root.add<CarCollision>();
  crashSounds(crash, sounds);

  auto& effects = root.add<CarEffects>();
  effects.carwind_1 = &windAt(e, root, "Wind1", {-p.halfWidth, p.belt, p.zTail});
  effects.carwind_2 = &windAt(e, root, "Wind2", {p.halfWidth, p.belt, p.zTail});
  effects.cur_wind = Curve::smooth({{0, 0}, {50, 0}, {100, 2}, {150, 5}});
  return root;
}

// ---------------------------------------------------------------- the still car

namespace {

struct StaticCarMesh {
  std::shared_ptr<Mesh> mesh;
  std::vector<MaterialPtr> materials;
};

StaticCarMesh makeStaticCarMesh(int number) {
  const CarSpec& sheet = carSpec(number);
  const CarClassTuning& c = carClasses()[static_cast<size_t>(sheet.carClass)];
  const CarBodyMeshes& meshes = carBodyMeshes(sheet);
  const CarMaterials& mat = carMaterials();
  StaticCarMesh out;
  MeshBuilder b;
  auto add = [&](const std::shared_ptr<Mesh>& m, std::vector<MaterialPtr> looks) {
    b.slot(out.materials.size()).mesh(*m);
    out.materials.insert(out.materials.end(), looks.begin(), looks.end());
  };
  add(meshes.paint, {paintMaterial(sheet.paint)});
  add(meshes.glass, {mat.glass});
  add(meshes.trim, {mat.trim});
  add(meshes.mirrorGlass, {mat.mirror});
  add(meshes.lamps, {mat.lamps});
  // The wheels stand where the drivable car's rest on the road.
  const float tyreWidth = dd::tyreWidth(sheet.shape);
  const float track = wheelTrackX(sheet.shape);
  const size_t wheelSlot = out.materials.size();
  const std::shared_ptr<Mesh> rim = wheelMesh(sheet.wheel);
  for (int i = 0; i < 4; ++i) {
    glm::vec3 centre{(i % 2 == 0 ? -1.0f : 1.0f) * track, c.wheelRadiusM, (i < 2 ? 0.5f : -0.5f) * sheet.shape.wheelbaseM};
    b.slot(wheelSlot).transform(glm::scale(glm::translate(glm::mat4(1), centre),
                                           {tyreWidth, c.wheelRadiusM, c.wheelRadiusM}));
    b.mesh(*rim);
  }
  out.materials.insert(out.materials.end(), {paintMaterial(36), mat.rubber, paintMaterial(46), mat.disc,
                                             mat.chrome, paintMaterial(36)});
  out.mesh = b.build("still car " + std::to_string(number));
  return out;
}

}  // namespace

GameObject& buildStaticCarModel(Engine& e, int number, GameObject& parent) {
  // Built once per car number and shared by every copy, like the drivable car's meshes.
  static std::unordered_map<int, StaticCarMesh> made;
  auto it = made.find(number);
  if (it == made.end()) it = made.emplace(number, makeStaticCarMesh(number)).first;
  GameObject& model = meshObject(e, "StaticCarModel", parent, it->second.mesh, it->second.materials);
  addGroundShadow(e, model, carBodyMeshes(carSpec(number)).points);
  return model;
}

Template carTemplate(int number) {
  return [number](Engine& e, const glm::vec3& position, const glm::quat& rotation) -> GameObject& {
    return buildCar(e, number, position, rotation);
  };
}

void fillCarCatalogue(carshopGUI& shop, colorsGUI& colors, wheelsGUI& wheels) {
  shop.CarShopList.assign(static_cast<size_t>(kCarCount) + 1, Template{});
  for (int n = 1; n <= kCarCount; ++n) shop.CarShopList[static_cast<size_t>(n)] = carTemplate(n);
  colors.ColorMat = paintMaterials();
  wheels.WheelMesh.assign(static_cast<size_t>(wheelsGUI::kWheelCount), nullptr);
  wheels.makeWheel = [](int number) { return wheelMesh(number); };
}

}  // namespace dd
