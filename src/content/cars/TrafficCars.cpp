/*
 * Builds the cars that share the streets with the player, moving, parked and hunting, out of
 * engine objects and components. The public functions only wrap a car number or a speed in a
 * template; the objects come into being when that template is called with a place and a facing.
 * Each builder then asks looksOf() for the body's meshes, which are made once per car number and
 * kept, adds physics and game components to a root object, and hangs the drawn parts on it through
 * addLooks(). Meshes and materials are shared between cars, so none may be altered for one car
 * alone.
 */
#include "content/cars/TrafficCars.h"

#include <map>
#include <mutex>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/cars/CarBodyMesh.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTuning.h"
#include "content/cars/GroundShadow.h"
#include "content/cars/Paints.h"
#include "content/cars/TrafficTuning.h"
#include "content/sound/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "traffic/EnemyCar.h"
#include "traffic/EnemyLOS.h"
#include "traffic/ParkingCar.h"
#include "traffic/TrafficAudio.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficColl.h"
#include "traffic/TrafficLOS.h"
#include "traffic/TrafficList.h"

namespace dd {

// Sections: looks (meshes and materials, shared); the parts every car has; traffic; parked;
// enemies; the lists.

namespace {

using namespace traffic_tuning;

// ---------------------------------------------------------------- looks

// Opaque everywhere: a crowd of cars sorted as see-through glass would cost far more.
struct SharedMaterials {
  MaterialPtr glass = makeMaterial("traffic glass", Material::Shader::Lit, {0.07f, 0.08f, 0.1f, 1}, glm::vec3(0), 0.9f);
  // Lamps and trim carry their colours in their vertices (see CarBodyMeshes).
  MaterialPtr lamps = makeMaterial("traffic lamps", Material::Shader::Unlit, {1, 1, 1, 1});
  MaterialPtr trim = makeMaterial("traffic trim", Material::Shader::Lit, {1, 1, 1, 1}, glm::vec3(0), 0.35f);
  MaterialPtr stopLamp = makeMaterial("traffic stop lamp", Material::Shader::Unlit, {1, 0.1f, 0.06f, 1}, {3, 0.25f, 0.1f});
  MaterialPtr tyre = makeMaterial("traffic tyre", Material::Shader::Lit, {0.1f, 0.1f, 0.105f, 1}, glm::vec3(0), 0.15f);
  MaterialPtr hub = makeMaterial("traffic hub", Material::Shader::Lit, {0.62f, 0.63f, 0.66f, 1}, glm::vec3(0), 0.6f);
  MaterialPtr enemyGlow = makeMaterial("enemy glow", Material::Shader::Unlit, {1, 0.15f, 0.1f, 1}, {2.5f, 0.3f, 0.1f});
  MaterialPtr enemyPaint = makeMaterial("enemy paint", Material::Shader::Lit, {0.06f, 0.06f, 0.07f, 1}, glm::vec3(0), 0.7f);
  std::shared_ptr<Mesh> wheel = wheelMesh();

  // A plain wheel of radius 1 and width 1 along x: tyre in slot 0, hub in slot 1.
  static std::shared_ptr<Mesh> wheelMesh() {
    MeshBuilder b;
    // The quarter turn lays the cylinder along x, the axle direction, so that addLooks() can scale
    // x by the tyre width and y and z by the radius.
    const glm::mat4 alongX = glm::rotate(glm::mat4(1), glm::radians(90.0f), kForward);
    b.transform(alongX).slot(0);
    b.cylinder(1, 1, 12);
    b.slot(1);
    // Longer than the tyre by 0.04, so the hub's ends stand 0.02 proud on each side; at equal
    // length the two faces would lie in one plane and flicker.
    b.cylinder(0.6f, 1.04f, 8);
    return b.build("traffic wheel");
  }
};

const SharedMaterials& shared() {
  static const SharedMaterials m;
  return m;
}

// The painted shell, which alone throws the car's shadow (the sun's map is drawn again every
// frame a car moves), and the rest in slots: 0 glass, 1 trim, 2 lamps. The far version is one
// draw in the paint: the cabin and the tyres are dark in its vertex colours, which the paint's
// colour tints.
struct CarLooks {
  std::shared_ptr<Mesh> shell;
  std::shared_ptr<Mesh> body;
  std::shared_ptr<Mesh> far;
  // Kept apart from the body mesh, because traffic switches it on its own as brake lamps and enemy
  // cars draw it as their glow.
  std::shared_ptr<Mesh> stopLamps;
  std::vector<MaterialPtr> bodyMaterials;
  MaterialPtr paint;
  BodyPoints points;
  float wheelRadiusM = 0.33f;
};

constexpr glm::vec4 kFarDark{0.08f, 0.09f, 0.11f, 1};  // glass and tyres far off, under any paint

// Three kinds of box stand in for the car: the lower body, the cabin and four tyres. The first is
// built before the dark colour is set and keeps the builder's own, so the order of the calls
// matters.
std::shared_ptr<Mesh> farBody(const BodyShape& s, const BodyPoints& p, float wheelRadiusM) {
  MeshBuilder b;
  auto box = [&](glm::vec3 size, glm::vec3 at) {
    b.transform(glm::translate(glm::mat4(1), at));
    b.box(size);
  };
  const float length = p.zNose - p.zTail;
  box({p.halfWidth * 2, p.belt - p.sill, length}, {0, (p.belt + p.sill) / 2, (p.zNose + p.zTail) / 2});
  b.color(kFarDark);
  // Body type 3 without an open bed carries its cabin right to the tail; the others end it at
  // zCabinBack, which leaves the lower body bare behind it.
  const float cabinBack = s.typeBody == 3 && !s.openBed ? p.zTail : p.zCabinBack;
  box({p.halfWidth * 2 - 0.2f, p.roof - p.belt, p.zScreenBase - cabinBack}, {0, (p.roof + p.belt) / 2, (p.zScreenBase + cabinBack) / 2});
  // Each tyre is 0.25 wide and centred 0.12 inside the flank: with a half width of 0.9 it spans
  // 0.655 to 0.905, so it shows 0.005 outside the body.
  for (float x : {-1.0f, 1.0f})
    for (float z : {-0.5f, 0.5f})
      box({0.25f, wheelRadiusM * 2, wheelRadiusM * 2}, {x * (p.halfWidth - 0.12f), wheelRadiusM, z * s.wheelbaseM});
  return b.build("traffic far body");
}

// Finds or builds the looks of one car number. The lock is held through the build, so two threads
// can't make the same car twice, and nothing called from here may come back into looksOf(). The
// returned reference stays good while other cars are added, since a std::map doesn't move its
// entries.
const CarLooks& looksOf(int carNumber) {
  static std::mutex mutex;
  static std::map<int, CarLooks> cache;
  std::lock_guard lock(mutex);
  if (auto it = cache.find(carNumber); it != cache.end()) return it->second;
  const CarSpec& sheet = carSpec(carNumber);
  const CarBodyMeshes& m = carBodyMeshes(sheet);
  const SharedMaterials& mat = shared();
  CarLooks looks;
  looks.points = m.points;
  looks.wheelRadiusM = carClasses()[static_cast<size_t>(sheet.carClass)].wheelRadiusM;
  looks.shell = m.paint;
  MeshBuilder b;
  b.slot(0).mesh(*m.glass);
  b.slot(0).mesh(*m.mirrorGlass);  // dark glass at the distances traffic is seen from
  b.slot(1).mesh(*m.trim);
  b.slot(2).mesh(*m.lamps);
  looks.body = b.build("traffic body " + std::to_string(carNumber));
  looks.far = farBody(sheet.shape, m.points, looks.wheelRadiusM);
  looks.stopLamps = m.stopLamps;
  const MaterialPtr& paint = paintMaterial(sheet.paint);
  // The order has to follow the slot numbers used above, or the trim would be drawn as glass.
  looks.bodyMaterials = {mat.glass, mat.trim, mat.lamps};
  looks.paint = paint;
  return cache.emplace(carNumber, std::move(looks)).first->second;
}

// ---------------------------------------------------------------- the parts every car has

GameObject& child(Engine& e, const char* name, GameObject& parent, glm::vec3 at = {}) {
  GameObject& o = e.create(name, &parent);
  o.transform().setLocalPosition(at);
  return o;
}

MeshRenderer& drawn(GameObject& o, std::shared_ptr<Mesh> mesh, std::vector<MaterialPtr> materials,
                    float fromM, float toM) {
  o.add<MeshFilter>().mesh = std::move(mesh);
  auto& r = o.add<MeshRenderer>();
  r.sharedMaterials = std::move(materials);
  r.lodMinDistance = fromM;
  r.lodMaxDistance = toM;
  return r;
}

// The body near and far, and the four wheels (front left, front right, rear left, rear
// right). Left wheels face out to the left, so a turn about their own x rolls them forward
// the other way round.
std::array<GameObject*, 4> addLooks(Engine& e, GameObject& root, const CarLooks& looks, const BodyShape& s,
                                    const MaterialPtr* paintOverride = nullptr) {
  // An override repaints the shell and the far body together, so an enemy doesn't change colour
  // where the far version takes over.
  const MaterialPtr& paint = paintOverride ? *paintOverride : looks.paint;
  drawn(child(e, "Body look", root), looks.shell, {paint}, 0, kNearDrawM);
  drawn(child(e, "Body parts", root), looks.body, looks.bodyMaterials, 0, kNearDrawM).castShadows = false;
  drawn(child(e, "Body far", root), looks.far, {paint}, kNearDrawM, kFarDrawM);
  addGroundShadow(e, root, looks.points, kNearDrawM);
  const SharedMaterials& mat = shared();
  const float r = looks.wheelRadiusM;
  const float width = tyreWidth(s);
  const float track = wheelTrackX(s);
  const char* const names[4] = {"wheel FL", "wheel FR", "wheel RL", "wheel RR"};
  std::array<GameObject*, 4> wheels{};
  for (int i = 0; i < 4; ++i) {
    const bool left = i % 2 == 0;
    // Wheels 0 and 1 sit in front, 2 and 3 behind: a 2.6 m wheelbase gives z = 1.3 and -1.3. The
    // axle height is the wheel radius, which puts the tyre's lowest point at the root's y = 0.
    const float z = (i < 2 ? 0.5f : -0.5f) * s.wheelbaseM;
    GameObject& w = child(e, names[i], root, {left ? -track : track, r, z});
    w.transform().setLocalEulerAngles({0, left ? 180.0f : 0.0f, 0});
    w.transform().setLocalScale({width, r, r});
    drawn(w, mat.wheel, {mat.tyre, mat.hub}, 0, kNearDrawM).castShadows = false;
    wheels[static_cast<size_t>(i)] = &w;
  }
  return wheels;
}

// One solid box from the road to the shoulder line, the length of the car.
BoxCollider& bodyBox(GameObject& o, const BodyPoints& p) {
  // The box's base is at the object's y = 0: a belt of 0.95 gives a height of 0.95 centred at
  // 0.475. Nose and tail needn't be equally far from the origin, so z is centred between them.
  o.setLayer(layers::kTraffic);
  auto& box = o.add<BoxCollider>();
  box.size = {p.halfWidth * 2, p.belt, p.zNose - p.zTail};
  box.center = {0, p.belt / 2, (p.zNose + p.zTail) / 2};
  return box;
}

Ref<AudioSource> loop(Engine& e, GameObject& o, const char* clip, float volume) {
  auto& s = o.add<AudioSource>();
  s.setClip(soundClip(e, clip));
  s.setLoop(true);
  s.setPlayOnAwake(true);
  s.setVolume(volume);
  s.setSpatialBlend(1);
  s.setDistances(kSoundMinM, kSoundMaxM);
  s.setMixerGroup("GameSound");
  return s;
}

// ---------------------------------------------------------------- traffic

GameObject& buildTrafficCar(Engine& e, int carNumber, const glm::vec3& at, const glm::quat& facing) {
  const CarSpec& sheet = carSpec(carNumber);
  const CarLooks& looks = looksOf(carNumber);
  const BodyPoints& p = looks.points;
  GameObject& root = e.create("TrafficCar");
  root.setLayer(layers::kTraffic);
  root.transform().setPositionAndRotation(at, facing);
  auto& rb = root.add<RigidBody>();
  // Mass, drag and torque work as a set: twice 150000 N on 6000 kg is 50 m/s2, and a drag of 3
  // levels that out near 16.7 m/s, just above the 14 m/s cruise. At 7500 kg it would level out at
  // 13.3 and miss the cruise.
  rb.mass = kMassKg;
  rb.drag = kDragPerS;
  rb.angularDrag = kAngularDragPerS;
  auto& driver = root.add<TrafficCar>();
  driver.motorTorque = kMotorTorque;
  driver.turnPower = kTurnPower;
  driver.fastSpeed = kCruiseMs;
  driver.slowSpeed = kSlowMs;

  GameObject& body = child(e, "TrafficBody", root);
  body.setTag("collisionTraf");
  // A box sliding on the city's triangle ground under the push and the downforce sinks
  // through it within seconds; a capsule lying along the car glides over it.
  body.setLayer(layers::kTraffic);
  auto& shell = body.add<CapsuleCollider>();
  shell.direction = 2;
  // Radius and centre height are the same value, so the capsule's lowest line lies at y = 0, the
  // road.
  shell.radius = p.halfWidth;
  shell.height = p.zNose - p.zTail;
  shell.center = {0, p.halfWidth, (p.zNose + p.zTail) / 2};
  shell.friction = kBodyFriction;
  body.add<TrafficColl>().CarPhys = driver;

  GameObject& sensor = child(e, "TrafficFront", root);
  sensor.setLayer(layers::kTrafficSensor);
  auto& ahead = sensor.add<BoxCollider>();
  ahead.isTrigger = true;
  ahead.size = {kSensorWidthM, 1.2f, kSensorLengthM};
  // The zone starts 0.3 m past the nose, clear of the car's own front, and ends 9.3 m past it; in
  // height it covers 0.3 to 1.5 m.
  ahead.center = {0, 0.9f, p.zNose + 0.3f + kSensorLengthM / 2};
  sensor.add<TrafficLOS>();
  driver.trafFrontColl = sensor;

  auto wheels = addLooks(e, root, looks, sheet.shape);
  driver.wheelFL = wheels[0];
  driver.wheelFR = wheels[1];
  driver.wheelRL = wheels[2];
  driver.wheelRR = wheels[3];
  GameObject& stop = child(e, "BrakeLamps", root);
  // Drawn to twice the near distance, 120 m, because the far body has no lamps of its own. The
  // object starts inactive, so the lamps are dark until it is activated.
  drawn(stop, looks.stopLamps, {shared().stopLamp}, 0, kNearDrawM * 2).castShadows = false;
  stop.setActive(false);
  driver.brakeLamps = stop;

  GameObject& sounds = child(e, "TrafficSounds", root, {0, 0.6f, 0});
  auto& audio = root.add<TrafficAudio>();
  audio.engine = loop(e, sounds, "engine_idle", kEngineVolume);
  audio.noise = loop(e, sounds, "wind", kNoiseVolume);
  // The horn is set up without loop(), as it is given neither looping nor play on awake, and it
  // carries twice as far: 12 to 80 m.
  auto& horn = sounds.add<AudioSource>();
  horn.setClip(soundClip(e, "car_horn"));
  horn.setSpatialBlend(1);
  horn.setDistances(kSoundMinM * 2, kSoundMaxM * 2);
  horn.setMixerGroup("GameSound");
  audio.horn = horn;
  audio.carParent = driver;
  driver.sounds = audio;
  return root;
}

// ---------------------------------------------------------------- parked

GameObject& buildParkedCar(Engine& e, int carNumber, const glm::vec3& at, const glm::quat& facing) {
  const CarSpec& sheet = carSpec(carNumber);
  const CarLooks& looks = looksOf(carNumber);
  GameObject& root = e.create("ParkedCar");
  root.setTag("parkedCar");
  root.transform().setPositionAndRotation(at, facing);
  auto& rb = root.add<RigidBody>();
  rb.mass = carClasses()[static_cast<size_t>(sheet.carClass)].massKg;
  rb.drag = kParkedDragPerS;
  rb.angularDrag = kAngularDragPerS;
  bodyBox(root, looks.points);
  root.add<ParkingCar>();
  addLooks(e, root, looks, sheet.shape);
  return root;
}

// ---------------------------------------------------------------- enemies

GameObject& buildEnemyCar(Engine& e, float maxSpeedMs, const glm::vec3& at, const glm::quat& facing) {
  const CarSpec& sheet = carSpec(kEnemyCarNumber);
  const CarClassTuning& c = carClasses()[static_cast<size_t>(sheet.carClass)];
  const CarLooks& looks = looksOf(kEnemyCarNumber);
  const BodyPoints& p = looks.points;
  GameObject& root = e.create("EnemyCar");
  root.setTag("enemyCar");
  root.transform().setPositionAndRotation(at, facing);
  auto& rb = root.add<RigidBody>();
  rb.mass = c.massKg;
  rb.angularDrag = 0.5f;
  // The body rides on its wheels: the box keeps clear of the road.
  BoxCollider& box = bodyBox(root, p);
  // Replaces the height bodyBox() gave: with a sill of 0.25 and a belt of 0.95 the box is 0.7
  // high, centred at 0.6. Reaching down to the road, it would carry the car in place of the
  // springs.
  box.size.y = p.belt - p.sill;
  box.center.y = (p.belt + p.sill) / 2;
  auto& hunter = root.add<EnemyCar>();
  hunter.maxSpeed = maxSpeedMs;
  hunter.motorTorque = kEnemyMotorTorque;
  hunter.COM = child(e, "COM", root, {0, c.comHeightM, 0});

  auto meshes = addLooks(e, root, looks, sheet.shape, &shared().enemyPaint);
  GameObject& glow = child(e, "EnemyGlow", root);
  drawn(glow, looks.stopLamps, {shared().enemyGlow}, 0, kFarDrawM).castShadows = false;
  // Both tables follow the order of addLooks(), so index i means the same wheel in collider,
  // visual and mesh.
  Ref<WheelCollider>* colliders[4] = {&hunter.wheelFL, &hunter.wheelFR, &hunter.wheelRL, &hunter.wheelRR};
  Ref<GameObject>* visuals[4] = {&hunter.wheelFLmesh, &hunter.wheelFRmesh, &hunter.wheelRLmesh, &hunter.wheelRRmesh};
  for (size_t i = 0; i < 4; ++i) {
    // Each mount stands above the drawn wheel by 0.75 of the travel, 0.15 m for a travel of 0.2.
    // The 0.25 in the spring settings makes up the rest of it, so change the two together.
    GameObject& mount = child(e, "EnemyWheel", root, meshes[i]->transform().localPosition() + glm::vec3(0, 0.75f * c.suspensionM, 0));
    auto& w = mount.add<WheelCollider>();
    w.radius = looks.wheelRadiusM;
    w.mass = c.wheelMassKg;
    w.suspensionDistance = c.suspensionM;
    w.suspensionSpring = {c.springNPerM, c.damperNsPerM, 0.25f};
    *colliders[i] = w;
    *visuals[i] = meshes[i];
  }
  for (bool left : {true, false}) {
    GameObject& side = child(e, left ? "EnemyLeft" : "EnemyRight", root);
    side.setLayer(layers::kWallSensor);
    auto& sense = side.add<BoxCollider>();
    sense.isTrigger = true;
    sense.size = {kEnemySensorM, 1, p.zNose - p.zTail};
    // The inner face touches the flank: with a half width of 0.9 the zone spans 0.9 to 3.9 m out.
    // Centring it at half the nose distance shifts it forward: a nose at 2.2 and a tail at -2.2
    // give -1.1 to 3.3, past the bumper.
    sense.center = {(left ? -1.0f : 1.0f) * (p.halfWidth + kEnemySensorM / 2), kEnemySensorLowM + 0.5f, p.zNose * 0.5f};
    auto& los = side.add<EnemyLOS>();
    los.enemyCar = hunter;
    los.LOSSide = left;
  }
  return root;
}

}  // namespace

// ---------------------------------------------------------------- the lists

int trafficCarNumber(int k) {
  // Spread over the catalogue, so the streets show every body style.
  return 1 + k * (kCarCount - 1) / (TrafficList::kTemplateDraws - 1);
}

Template trafficCarTemplate(int k) {
  // The car number is worked out now and stored in the closure: k = 0 gives car 1 and the last k
  // gives car kCarCount, with fractions between rounded down.
  return [n = trafficCarNumber(k)](Engine& e, const glm::vec3& at, const glm::quat& facing) -> GameObject& {
    return buildTrafficCar(e, n, at, facing);
  };
}

// With 59 templates, k = 0, 1, 2, 3 pick traffic entries 11, 34, 57, 21. As 23 and 59 share no
// factor, each entry comes up exactly once; a new list length has to keep that.
Template parkedCarTemplate(int k) {
  // Parked cars wear the bodies in another order than the traffic beside them.
  const int n = trafficCarNumber((k * 23 + 11) % TrafficList::kTemplateDraws);
  return [n](Engine& e, const glm::vec3& at, const glm::quat& facing) -> GameObject& {
    return buildParkedCar(e, n, at, facing);
  };
}

Template enemyCarTemplate(float maxSpeedMs) {
  return [maxSpeedMs](Engine& e, const glm::vec3& at, const glm::quat& facing) -> GameObject& {
    return buildEnemyCar(e, maxSpeedMs, at, facing);
  };
}

void fillTrafficLists(TrafficList& list) {
  // Cleared first, so a second call refills the lists instead of doubling them; entry k of each
  // list is template k.
  list.TraffPrefs.clear();
  list.ParkPrefs.clear();
  for (int k = 0; k < TrafficList::kTemplateDraws; ++k) {
    list.TraffPrefs.push_back(trafficCarTemplate(k));
    list.ParkPrefs.push_back(parkedCarTemplate(k));
  }
}

}  // namespace dd
