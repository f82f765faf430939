#include "content/missionkit/GarageRoom.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/missionkit/IconPainter.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "missions/MBoxRevard.h"
#include "missions/MGarageDoor.h"

namespace dd {

namespace {

constexpr float kThresholdDepthM = 1.6f;  // in front of the door plane
constexpr float kDrawM = 250;

// The room seen through the open door, painted in perspective: a lit back wall with a shelf
// and a workbench, the side walls, the ceiling's lamp and the floor running toward you.
std::shared_ptr<Texture> roomPicture() {
  static std::shared_ptr<Texture> made;
  if (made) return made;
  constexpr int kW = 256, kH = 192;
  IconPainter p(kW, kH);
  const glm::vec4 wall{0.78f, 0.74f, 0.66f, 1}, side{0.58f, 0.55f, 0.5f, 1}, floor{0.36f, 0.36f, 0.38f, 1};
  const glm::vec2 lo{64, 52}, hi{192, 150};  // the back wall
  p.roundRect({0, 0}, {float(kW), float(kH)}, 0, {0.5f, 0.48f, 0.44f, 1});  // ceiling
  p.polygon({{0, 0}, {float(kW), 0}, {hi.x, lo.y}, {lo.x, lo.y}}, floor);
  p.polygon({{0, 0}, {lo.x, lo.y}, {lo.x, hi.y}, {0, float(kH)}}, side);
  p.polygon({{float(kW), 0}, {float(kW), float(kH)}, {hi.x, hi.y}, {hi.x, lo.y}}, side);
  p.roundRect(lo, hi, 0, wall);
  p.roundRect({96, 164}, {160, 172}, 3, {1, 1, 0.92f, 1});  // the lamp
  p.roundRect({76, 112}, {180, 116}, 1, {0.4f, 0.3f, 0.2f, 1});  // a shelf with tins
  for (float x : {84.0f, 100.0f, 122.0f, 150.0f, 166.0f}) p.roundRect({x, 116}, {x + 9, 130}, 2, {0.7f, 0.25f, 0.2f, 1});
  p.roundRect({80, 52}, {176, 80}, 2, {0.32f, 0.22f, 0.14f, 1});  // the workbench
  p.line({20, 4}, {70, 50}, 2, {0.9f, 0.8f, 0.2f, 1});  // painted bay lines on the floor
  p.line({236, 4}, {186, 50}, 2, {0.9f, 0.8f, 0.2f, 1});
  made = p.texture("garage room");
  return made;
}

}  // namespace

void GarageRoom::onTriggerStay(Collider& other) {
  if (other.gameObject().name() != "PLAYER") return;
  MGarageDoor* d = door.get();
  if (!d || !d->g_door_opened || !boxGiven || *boxGiven) return;
  if (Animation* rolling = d->g_door_anim.get(); rolling && rolling->isPlaying()) return;
  *boxGiven = true;
  if (MBoxRevard* b = box.get()) b->gameObject().setActive(true);
}

void buildGarageRoom(Engine& e, GameObject& doorObject, float widthM, float heightM, MGarageDoor& door,
                     MBoxRevard& box, std::shared_ptr<bool> boxGiven) {
  // Inside the leaf's thickness: hidden by the closed door, there once it rolls up.
  GameObject& room = e.create("GarageRoom", &doorObject);
  room.transform().setLocalPosition({0, 0, -0.06f});
  MeshBuilder b;
  const glm::vec3 q[4] = {{-widthM / 2, 0, 0}, {widthM / 2, 0, 0}, {widthM / 2, heightM, 0}, {-widthM / 2, heightM, 0}};
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  b.quad(q, {0, 0, 1}, uv);
  auto look = std::make_shared<Material>();
  look->name = "garage room";
  look->shader = Material::Shader::Unlit;  // the room's own lamp lights it, day or night
  look->mainTexture = roomPicture();
  room.add<MeshFilter>().mesh = b.build("garage room");
  auto& r = room.add<MeshRenderer>();
  r.sharedMaterials = {look};
  r.castShadows = false;
  r.lodMaxDistance = kDrawM;

  GameObject& threshold = e.create("GarageThreshold", &doorObject);
  threshold.setLayer(layers::kTrigger);
  auto& sense = threshold.add<BoxCollider>();
  sense.isTrigger = true;
  sense.size = {widthM, 2.2f, kThresholdDepthM};
  sense.center = {0, 1.1f, kThresholdDepthM / 2};
  auto& g = threshold.add<GarageRoom>();
  g.door = door;
  g.box = box;
  g.boxGiven = std::move(boxGiven);
}

}  // namespace dd
