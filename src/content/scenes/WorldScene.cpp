#include <memory>

#include "ambient/moviecam.h"
#include "content/atmosphere/Atmosphere.h"
#include "content/cars/CameraRig.h"
#include "content/city/CityData.h"
#include "content/city/CityMap.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityScene.h"
#include "content/city/CityTuning.h"
#include "content/hud/EventHud.h"
#include "content/hud/FollowDrivenCar.h"
#include "content/hud/WorldHud.h"
#include "content/missionkit/MissionWorld.h"
#include "content/scenes/AutopilotDriver.h"
#include "content/scenes/CityObjects.h"
#include "content/scenes/EventContent.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/MainGameObject.h"
#include "content/scenes/PropsNearCar.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/WorldTraffic.h"
#include "content/scenes/WorldWiring.h"
#include "content/sound/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "events/DailyCheck.h"
#include "menus/settingsGUI.h"
#include "state/MainGameState.h"
#include "vehicle/CarCameraUpd.h"
#include "vehicle/cameraResetPLGUI.h"
#include "world/CityClosed.h"
#include "world/Game.h"
#include "world/MArrow.h"
#include "world/hud/GameGUI.h"
#include "world/Props.h"
#include "world/onfoot/CarSponer.h"
#include "world/onfoot/PlSound.h"

namespace dd {

// Sections: tuning; prepared data; the city; the walking player; world pieces; the scene.

namespace {

// ---------------------------------------------------------------- tuning
constexpr int kMapPicturePx = 1024;      // full map picture width
constexpr glm::vec3 kSpawnVolumeM{360, 80, 360};  // wakes traffic and parking around the car
constexpr float kArrowHeightM = 4.2f;    // guidance arrow above the car
constexpr float kWalkerEyeM = 0;         // the camera rig adds its own 2.5 m on foot
constexpr float kBlockTopY = 0.15f;      // the raised kerb-and-sidewalk slab's top
constexpr glm::vec3 kFilmCameraStartM{0, 6, -18};  // behind and above the car at the start

// ---------------------------------------------------------------- prepared data
struct WorldData {
  std::shared_ptr<const city::CityData> city;
  std::shared_ptr<const city::CityMeshes> meshes;
  city::CityMapImage map;
};

std::any prepareWorld() {
  auto d = std::make_shared<WorldData>();
  const city::PreparedCity made = city::sharedCity(kCitySeed);
  d->city = made.data;
  d->meshes = made.meshes;
  d->map = city::drawCityMap(*d->city, kMapPicturePx, false);
  return d;
}

std::shared_ptr<Texture> mapTexture(const city::CityMapImage& map) {
  auto t = std::make_shared<Texture>();
  t->name = "city map";
  t->width = map.width;
  t->height = map.height;
  t->mipmaps = false;
  t->repeat = false;
  // The picture's first row is north; a texture's first row is the bottom, and north is up.
  t->rgba.resize(map.rgba.size());
  size_t row = size_t(map.width) * 4;
  for (int y = 0; y < map.height; ++y)
    std::copy_n(map.rgba.begin() + long(size_t(map.height - 1 - y) * row), row, t->rgba.begin() + long(size_t(y) * row));
  return t;
}

// ---------------------------------------------------------------- the city

std::shared_ptr<Mesh> boxMesh(const char* name, glm::vec3 size, glm::vec4 colour) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  glm::vec3 h = size * 0.5f;
  const glm::vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& f : n) {
    glm::vec3 u = std::abs(f.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 v = glm::cross(f, u);
    uint32_t base = uint32_t(m->vertices.size());
    for (glm::vec2 k : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
      m->vertices.push_back({(f + u * k.x + v * k.y) * h, f, {k.x * 0.5f + 0.5f, k.y * 0.5f + 0.5f}, colour});
    for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m->indices.push_back(base + i);
  }
  m->recalculateBounds();
  return m;
}

// Knock-over props and the level barriers of the city carry the world's components; lamp
// posts and signal poles are props too, knocked over by the car.
void dressPropsAndBarriers(Engine& e, const city::CityData& c, const city::CityObjects& objects) {
  auto hit = soundClip(e, "prop_hit");
  auto knockOver = [&](GameObject& o) {
    auto& sound = o.add<AudioSource>();
    sound.setClip(hit);
    sound.setMixerGroup("GameSound");
    sound.setSpatialBlend(1);
    o.add<Props>();
  };
  auto& near = e.create("PropsNearCar").add<PropsNearCar>();
  for (GameObject* o : objects.props) {
    knockOver(*o);
    near.props.push_back(o);
  }
  // Tall posts rest until hit, so they cost a step little wherever they stand.
  for (const auto* posts : {&objects.lampPosts, &objects.signalPoles})
    for (GameObject* o : *posts) knockOver(*o);
  for (size_t i = 0; i < objects.barriers.size() && i < c.barriers.size(); ++i)
    objects.barriers[i]->add<CityClosed>().lvlopen = c.barriers[i].levelOpen;
}

// ---------------------------------------------------------------- the walking player

struct Walker {
  GameObject* body = nullptr;
  GameObject* pitch = nullptr;
  cameraResetPLGUI* reset = nullptr;
};

Walker buildWalker(Engine& e) {
  Walker w;
  GameObject& p = e.create("PlayerController");
  p.setLayer(layers::kPlayer);
  p.transform().setPosition(Game::spawnPosition());
  // The player's car appears on this same spot: an active body here would be its first
  // crash. Game switches the walker on as soon as the player is on foot.
  p.setActive(false);
  p.add<CharacterController>();
  auto& steps = p.add<AudioSource>();
  steps.setClip(soundClip(e, "footsteps"));
  steps.setLoop(true);
  steps.setMixerGroup("GameSound");
  p.add<PlSound>().PLas = steps;
  GameObject& sensor = e.create("PLAYER", &p);
  sensor.setLayer(layers::kTrigger);
  auto& capsule = sensor.add<CapsuleCollider>();
  capsule.isTrigger = true;
  capsule.radius = 0.4f;
  capsule.height = 1.8f;
  capsule.center = {0, 0.9f, 0};
  GameObject& pitch = e.create("PlayerCam", &p);
  pitch.transform().setLocalPosition({0, kWalkerEyeM, 0});
  w.body = &p;
  w.pitch = &pitch;
  w.reset = &p.add<cameraResetPLGUI>();
  w.reset->PlCameraObj = pitch;
  return w;
}

// ---------------------------------------------------------------- world pieces

GameObject& zoneMarker(Engine& e, const char* name, glm::vec3 size, glm::vec4 colour) {
  GameObject& o = e.create(name);
  auto look = std::make_shared<Material>();
  look->name = name;
  look->shader = Material::Shader::Transparent;
  look->color = colour;
  o.add<MeshFilter>().mesh = boxMesh(name, size, glm::vec4(1));
  o.add<MeshRenderer>().sharedMaterials = {look};
  auto& box = o.add<BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  o.setLayer(layers::kTrigger);
  return o;
}

void buildWorldPieces(Engine& e, Game& game, const WorldData& d) {
  const city::CityData& c = *d.city;
  for (size_t i = 0; i < game.ParkMTimers.size() && i < c.parkMTimers.size(); ++i) game.ParkMTimers[i] = c.parkMTimers[i];
  game.ParkMisCars = e.create("ParkMisCars");
  game.EventsFold = e.create("EventsFold");
  game.volumeObj = e.create("PostVolume");
  GameObject& dest = zoneMarker(e, "DestZone1", {16, 6, 16}, {0.2f, 0.9f, 0.3f, 0.35f});
  dest.setActive(false);
  game.DestZone1 = dest;
  // The respawn point keeps its offset to the zone wherever the zone is placed.
  GameObject& respawn = e.create("DZ1_spoint", &dest);
  respawn.transform().setLocalPosition(c.destinationRespawns[0].position - c.destinations[0].position);
  respawn.transform().setRotation(eulerToQuat({0, c.destinationRespawns[0].yawDeg, 0}));
  game.DZ1_spoint = respawn;

  GameObject& arrowHolder = e.create("GuideArrowHolder");
  arrowHolder.add<FollowDrivenCar>().offset = {0, kArrowHeightM, 0};
  GameObject& arrow = e.create("GuideArrow", &arrowHolder);
  auto look = std::make_shared<Material>();
  look->name = "guide arrow";
  look->color = {1, 0.72f, 0.12f, 1};
  look->emission = {0.5f, 0.35f, 0.05f};
  arrow.add<MeshFilter>().mesh = boxMesh("guide arrow", {0.5f, 0.3f, 2.2f}, glm::vec4(1));
  arrow.add<MeshRenderer>().sharedMaterials = {look};
  game.MArrowS = arrow.add<MArrow>();

  GameObject& volume = e.create("CarSpowner");
  volume.setLayer(layers::kTrigger);
  auto& box = volume.add<BoxCollider>();
  box.isTrigger = true;
  box.size = kSpawnVolumeM;
  auto& body = volume.add<RigidBody>();
  body.isKinematic = true;
  body.useGravity = false;
  auto& follow = volume.add<CarSponer>();
  auto& glue = e.create("WorldWiring").add<WorldWiring>();
  glue.spawnVolume = follow;
  glue.arrowHolder = arrowHolder;
  glue.arrow = game.MArrowS;
}

// Wind and music everywhere, and a waterfall in the park nearest the spawn.
void buildAtmosphere(Engine& e, const city::CityData& c) {
  buildWind(e);
  buildMusic(e);
  const glm::vec2 spawn{c.spawn.position.x, c.spawn.position.z};
  const city::Block* park = nullptr;
  for (const city::Block& b : c.blocks)
    if (b.kind == city::BlockKind::Park &&
        (!park || glm::distance(b.area.centre(), spawn) < glm::distance(park->area.centre(), spawn)))
      park = &b;
  if (park) buildWaterfall(e, {park->area.centre().x, kBlockTopY, park->area.centre().y}, 180);
}

// The filming scene: the world without the HUD on screen, the car on the autopilot, and a
// free camera in place of the car's cameras.
void setUpFilming(Engine& e, Game& game) {
  if (GameObject* hud = e.find("GAMEGUI"))
    if (Canvas* canvas = hud->get<Canvas>()) canvas->setEnabled(false);
  for (Ref<GameObject>* car : {&game.cam1, &game.cam2})
    if (GameObject* o = car->get())
      if (Camera* c = o->get<Camera>()) c->setEnabled(false);
  GameObject& film = e.create("FilmCamera");
  film.transform().setPosition(Game::spawnPosition() + kFilmCameraStartM);
  auto& camera = film.add<Camera>();
  camera.farClip = mainGame(e).w_distance;
  film.add<moviecam>();
}

void buildWorld(Engine& e, std::any& prepared, bool filming) {
  auto* held = std::any_cast<std::shared_ptr<WorldData>>(&prepared);
  std::shared_ptr<WorldData> d = held && *held ? *held : std::any_cast<std::shared_ptr<WorldData>>(prepareWorld());
  ensureMainGame(e);
  MainGameState& g = mainGame(e);
  // A new calendar day frees the zones and radars before any of them reads its entry.
  DailyCheck::runNow(e);
  // The world controller is made first: its creation step spawns the car before the HUD's
  // looks it up.
  GameObject& sc = e.create("GameSC");
  Game& game = sc.add<Game>();

  city::CityObjects objects = buildGameCity(e, *d->city, *d->meshes, true, g.w_distance);
  dressPropsAndBarriers(e, *d->city, objects);
  dressTraffic(e, *d->city, objects);
  buildWorldPieces(e, game, *d);

  CarCameraUpd& rig = buildCameraRig(e, g.w_distance);
  Walker walker = buildWalker(e);
  rig.PlayerMover = walker.pitch;
  game.cam1 = rig.gameObject().findChild("Camera1");
  game.cam2 = rig.cameraInt;
  game.PlayerController = walker.body;

  WorldHudInputs in;
  in.game = &game;
  in.camera1 = game.cam1.get();
  in.camera2 = game.cam2.get();
  in.walker = walker.body;
  in.walkerPitch = walker.pitch;
  in.walkerCameraReset = walker.reset;
  in.cityMap = mapTexture(d->map);
  in.mapWorldMinX = d->map.world.min.x;
  in.mapWorldMinZ = d->map.world.min.y;
  in.mapWorldSizeX = d->map.world.size().x;
  in.mapWorldSizeZ = d->map.world.size().y;
  in.nearestLane = [city = d->city](const glm::vec3& near, glm::vec3& point, glm::vec3& forward) {
    const city::RoadPoint lane = city->roads.nearestLane(near);
    point = lane.point;
    forward = lane.direction;
    return lane.valid();
  };
  GameObject& hud = buildWorldHud(e, in);
  GameGUI& gui = *hud.get<GameGUI>();
  EventHud eventHud = e.options().eventContent ? buildEventHud(e, hud, gui) : EventHud{};
  EventContentInputs events;
  events.game = &game;
  events.gui = &gui;
  events.hud = &eventHud;
  events.city = d->city.get();
  events.objects = &objects;
  events.mapWorldMin = {in.mapWorldMinX, in.mapWorldMinZ};
  events.mapWorldSize = {in.mapWorldSizeX, in.mapWorldSizeZ};
  if (e.options().eventContent) buildEventContent(e, events);
  buildAtmosphere(e, *d->city);
  e.create("Settings").add<settingsGUI>();

  MissionWorldInputs missions;
  missions.game = &game;
  missions.gui = hud.get<GameGUI>();
  missions.drivingPanel = missions.gui->mainGUI.get();
  missions.onFootPanel = hud.findChild("PlayerGUI");
  missions.city = d->city.get();
  missions.objects = &objects;
  missions.offlineMissions = offlineMissionsChoice(e);
  buildMissions(e, missions);

  if (e.options().autopilot || filming) e.create("Autopilot").add<AutopilotDriver>().city = d->city;
  if (filming) setUpFilming(e, game);
}

}  // namespace

SceneDef worldScene() {
  SceneDef def;
  def.name = "world";
  def.prepare = prepareWorld;
  def.build = [](Engine& e, std::any& prepared) { buildWorld(e, prepared, false); };
  return def;
}

SceneDef filmScene() {
  SceneDef def;
  def.name = "film";
  def.prepare = prepareWorld;
  def.build = [](Engine& e, std::any& prepared) { buildWorld(e, prepared, true); };
  return def;
}

}  // namespace dd
