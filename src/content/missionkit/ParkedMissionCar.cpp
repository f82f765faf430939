/*
 * Turns a short description of a mission car into a template that builds the whole object tree in
 * code each time it is called. The root stands at the given place and holds two branches: the
 * body, with the model, sign, lamps and map marker, and the start zone. The helpers take their
 * measurements from the car's own body points, so box, sign, lamps and zone fit any shape. At the
 * end the pieces are handed to Mission_MainCar, and the start trigger is pointed at the body and
 * the root.
 */
#include "content/missionkit/ParkedMissionCar.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/cars/CarBodyMesh.h"
#include "content/cars/CarBuilder.h"
#include "content/cars/CarCatalogue.h"
#include "content/missionkit/MissionArt.h"
#include "state/Texts.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/render/Effects.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "missions/MCarParkNum.h"
#include "missions/MTriggerStart.h"
#include "missions/Mission_MainCar.h"

namespace dd {

// Sections: tuning; looks; pieces; the whole car.

namespace {

// ---------------------------------------------------------------- tuning
constexpr float kSignSizeM = 1.8f;       // the key sign's width: about 35 px at 50 m
constexpr float kSignAboveRoofM = 1.4f;  // its centre above the roof
constexpr float kHaloSizeM = 2.6f;
constexpr float kBeamHeightM = 30;       // a rare car's light beam
constexpr float kStartMarginM = 2.2f;    // the start zone reaches this far round the car
constexpr float kStartHeightM = 2.5f;
constexpr float kDrawM = 350;            // beyond this the car's pieces are not drawn
constexpr float kSignDrawM = 600;        // the sign is seen from further
constexpr float kLabelSizeM = 0.55f;
// Passed to the disc as its radius, so the marker is 44 m across.
constexpr float kMarkerHalfM = 22;       // minimap marker half width (readable on the minimap)
// Over the roofs (lower, the blocks beside the kerb hid it), just under the minimap's camera,
// which hangs 150 m over the driven car.
constexpr float kMarkerAboveM = 140;

// ---------------------------------------------------------------- looks

MaterialPtr material(const std::string& name, Material::Shader shader, glm::vec4 color,
                     std::shared_ptr<Texture> texture = nullptr, glm::vec3 emission = glm::vec3(0)) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->shader = shader;
  m->color = color;
  m->mainTexture = std::move(texture);
  m->emission = emission;
  // The signs and the ground ring are single flat faces, which would vanish from behind if back
  // faces were culled.
  m->doubleSided = true;
  return m;
}

// A square facing +z, its picture upright when turned to the camera with the world's down
// as the up hint (as the sign is turned): the picture's top lies along -y.
std::shared_ptr<Mesh> signQuad(const std::string& name, float size) {
  MeshBuilder b;
  float h = size / 2;
  const glm::vec3 p[4] = {{h, h, 0}, {-h, h, 0}, {-h, -h, 0}, {h, -h, 0}};
  // Seen from +z with -y as up, the viewer's right is -x. That is why u grows towards -x and v
  // towards -y; flipping only one of them would mirror the picture.
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  b.quad(p, {0, 0, 1}, uv);
  return b.build(name);
}

std::shared_ptr<Mesh> groundQuad(const std::string& name, glm::vec2 sizeXZ) {
  MeshBuilder b;
  // Lifted 3 cm so that the quad does not flicker against the ground it lies on.
  b.transform(glm::translate(glm::mat4(1), {0, 0.03f, 0}));
  b.plane(sizeXZ);
  return b.build(name);
}

GameObject& rendered(Engine& e, const char* name, GameObject& parent, std::shared_ptr<Mesh> mesh,
                     MaterialPtr look, float drawM) {
  // Shared by all the flat and glowing extras, which is why shadows are off here. The distance
  // limit is left to the caller because signs and markers must be seen further than lamps.
  GameObject& o = e.create(name, &parent);
  o.add<MeshFilter>().mesh = std::move(mesh);
  auto& r = o.add<MeshRenderer>();
  r.sharedMaterials = {std::move(look)};
  r.castShadows = false;
  r.lodMaxDistance = drawM;
  return o;
}

// ---------------------------------------------------------------- pieces

struct SignParts {
  GameObject* icon;
  GameObject* key;
  GameObject* off;
  GameObject* delivered;
};

SignParts buildSign(Engine& e, GameObject& body, const ParkedCarSpec& parked, float roofM) {
  SignParts s{};
  GameObject& icon = e.create("CarIco", &body);
  // The sign is centred 1.4 m above the roof and is 1.8 m high, which leaves 0.5 m between the
  // roof and its lower edge. All sign parts are children of this object, so turning it turns them
  // together.
  icon.transform().setLocalPosition({0, roofM + kSignAboveRoofM, 0});
  s.icon = &icon;
  // The key sign and the off sign share this mesh and lie in the same plane, so only one of them
  // should be active at a time. The key sign is the one shown at first.
  auto quad = signQuad("mission sign", kSignSizeM);
  s.key = &rendered(e, "CarIcoKey", icon, quad,
                    material("key sign", Material::Shader::Transparent, glm::vec4(1), missionart::keySign(parked.keyKind)),
                    kSignDrawM);
  s.off = &rendered(e, "CarIcoOff", icon, quad,
                    material("off sign", Material::Shader::Transparent, glm::vec4(1), missionart::offSign()), kSignDrawM);
  s.off->setActive(false);
  if (parked.rare) {
    GameObject& halo = rendered(e, "RareHalo", icon, signQuad("rare halo", kHaloSizeM),
                                material("rare halo", Material::Shader::Transparent, glm::vec4(1), missionart::rareHalo()),
                                kSignDrawM);
    halo.transform().setLocalPosition({0, 0, -0.02f});  // just behind the sign
  }
  // Below the sign (the sign's down is its +y).
  GameObject& label = e.create("Delivered", &icon);
  // 0.9 m to the sign's edge plus 0.55 m for the text puts the label 1.45 m from the sign's
  // centre.
  label.transform().setLocalPosition({0, kSignSizeM * 0.5f + kLabelSizeM, 0});
  label.transform().setLocalEulerAngles({0, 0, 180});  // upright for the turned sign
  auto& text = label.add<TextMesh>();
  text.text = tr(e, "missions.delivered");
  text.characterSize = kLabelSizeM;
  text.color = {0.4f, 1, 0.5f, 1};
  label.setActive(false);
  s.delivered = &label;
  return s;
}

GameObject& buildAlarmLights(Engine& e, GameObject& body, const BodyPoints& p) {
  GameObject& lights = e.create("SignalLights", &body);
  MeshBuilder b;
  // One lamp near each corner, set 0.15 m in from the sides and 0.1 m in from the ends: a half
  // width of 0.9 m puts them at x = -0.75 and 0.75. All four go into one mesh under one object, so
  // a single switch lights them together.
  for (float x : {-p.halfWidth + 0.15f, p.halfWidth - 0.15f})
    for (float z : {p.zNose - 0.1f, p.zTail + 0.1f}) {
      b.transform(glm::translate(glm::mat4(1), {x, p.belt - 0.12f, z}));
      b.box({0.28f, 0.12f, 0.12f});
    }
  rendered(e, "AlarmLamps", lights, b.build("alarm lamps"),
           material("alarm lamp", Material::Shader::Unlit, {1, 0.55f, 0.05f, 1}, nullptr, {3, 1.6f, 0.2f}), kDrawM);
  lights.setActive(false);
  return lights;
}

GameObject& buildMarker(Engine& e, GameObject& body, const ParkedCarSpec& parked) {
  MeshBuilder b;
  b.disc(kMarkerHalfM, 20);
  // The huge draw distance amounts to no limit, so the marker is not dropped at the range where
  // the car's other pieces are.
  GameObject& marker = rendered(e, "MissionCarMarker", body, b.build("mission marker"),
                                material("mission marker", Material::Shader::Unlit, missionart::keyColour(parked.keyKind)),
                                1e30f);
  marker.transform().setLocalPosition({0, kMarkerAboveM, 0});
  marker.setLayer(kMinimapMarkerLayer);
  return marker;
}

GameObject& buildStartZone(Engine& e, GameObject& root, const BodyPoints& p, const ParkedCarSpec& parked) {
  GameObject& zone = e.create("MissionStart", &root);
  zone.setTag("missionstart");
  zone.setLayer(layers::kTrigger);
  auto& box = zone.add<BoxCollider>();
  box.isTrigger = true;
  // The margin counts on both sides. A car 1.8 m wide and 4.4 m long gets a zone 6.2 m by 8.8 m.
  glm::vec3 size{p.halfWidth * 2 + 2 * kStartMarginM, kStartHeightM, p.zNose - p.zTail + 2 * kStartMarginM};
  box.size = size;
  // Half the height as the centre puts the bottom of the box at the root's ground level. In z it
  // follows the middle of the car, which need not be the root's origin.
  box.center = {0, kStartHeightM / 2, (p.zNose + p.zTail) / 2};
  // The ring is a square quad with the longer side of the zone, so it stays round but reaches past
  // the trigger box on the shorter side.
  float ring = std::max(size.x, size.z);
  // The factor lowers only the alpha of the key's colour to 70 per cent; the hue still tells the
  // key kind.
  glm::vec4 tint = parked.rare ? glm::vec4(1, 0.8f, 0.25f, 0.8f) : missionart::keyColour(parked.keyKind) * glm::vec4(1, 1, 1, 0.7f);
  rendered(e, "StartRing", zone, groundQuad("start ring", {ring, ring}),
           material("start ring", Material::Shader::Transparent, tint, missionart::groundRing()), kDrawM);
  return zone;
}

}  // namespace

// ---------------------------------------------------------------- the whole car

Template parkedMissionCar(const ParkedCarSpec& parked) {
  // The description is captured by value, so the template stays valid after the caller's copy is
  // gone. Nothing is created until it is called, and each call makes a separate car.
  return [parked](Engine& e, const glm::vec3& position, const glm::quat& rotation) -> GameObject& {
    const BodyPoints p = bodyPoints(carSpec(parked.carNumber).shape);
    GameObject& root = e.create("MissionCar");
    root.transform().setPositionAndRotation(position, rotation);
    root.add<MCarParkNum>();
    GameObject& body = e.create("MissionCarBody", &root);
    body.setTag("mapCollision");  // enemy cars steer round it like any obstacle
    auto& solid = body.add<BoxCollider>();
    // The solid box runs from sill to roof and from tail to nose, and its centre is the midpoint
    // of each pair. With the sill at 0.3 m and the roof at 1.4 m it is 1.1 m high, centred at 0.85
    // m.
    solid.size = {p.halfWidth * 2, p.roof - p.sill, p.zNose - p.zTail};
    solid.center = {0, (p.roof + p.sill) / 2, (p.zNose + p.zTail) / 2};
    // The result is used without a test, so the object returned by buildStaticCarModel must carry
    // a MeshRenderer.
    MeshRenderer* model = buildStaticCarModel(e, parked.carNumber, body).get<MeshRenderer>();
    model->lodMaxDistance = kDrawM;
    SignParts sign = buildSign(e, body, parked, p.roof);
    if (parked.rare) {
      MeshBuilder beam;
      // Raised by half its length, 15 m, so that the beam stands on the ground instead of being
      // sunk halfway into it.
      beam.transform(glm::translate(glm::mat4(1), {0, kBeamHeightM / 2, 0}));
      beam.cylinder(0.35f, kBeamHeightM, 12, false);
      rendered(e, "RareBeam", body, beam.build("rare beam"),
               material("rare beam", Material::Shader::Transparent, {1, 0.8f, 0.3f, 0.22f}, nullptr, {1, 0.7f, 0.2f}),
               kSignDrawM);
    }
    auto& car = body.add<Mission_MainCar>();
    car.mission_type = parked.keyKind;
    car.mission_pos = parked.destination;
    car.mission_carNum = parked.carNumber;
    car.missionCarMainGroup = root;
    car.missionCarBody = body;
    car.signalLights = buildAlarmLights(e, body, p);
    car.carIco = sign.icon;
    // The same distance as the sign's draw limit, which ties the turning range to the range at
    // which the sign can be seen.
    car.iconTurnRangeM = kSignDrawM;
    car.carIco_key = sign.key;
    car.carIco_off = sign.off;
    car.cardelivered_t = sign.delivered;
    car.MapcarIco1 = buildMarker(e, body, parked);
    car.MapcarIco2 = e.create("MissionCarMapPoint", &body);
    // The trigger sits on a child of the root, beside the body, so it needs both references to
    // reach the car's component and the whole group.
    auto& start = buildStartZone(e, root, p, parked).add<MTriggerStart>();
    start.mainCar = body;
    start.mainCar_parent = root;
    return root;
  };
}

}  // namespace dd
