#include "content/cars/GroundShadow.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/cars/CarBodyMesh.h"
#include "content/cars/MeshKit.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace dd {

namespace {

constexpr int kTexels = 64;
constexpr float kOverhangM = 0.35f;  // the patch reaches past the body all round
constexpr float kDarkest = 0.62f;   // the patch's alpha under the middle of the car
constexpr float kCorner = 0.45f;    // rounding of the footprint's corners, of its half size
constexpr float kProbeUpM = 1.0f;   // the ray starts this far above the car's ground plane
constexpr float kProbeDownM = 3.0f;
constexpr LayerMask kGround = (1u << layers::kDefault) | (1u << layers::kCityGround);

// A rounded rectangle that fades out toward its rim: the footprint of a car.
std::shared_ptr<Texture> footprintTexture() {
  auto t = std::make_shared<Texture>();
  t->name = "car ground shadow";
  t->width = t->height = kTexels;
  t->repeat = false;
  t->rgba.assign(static_cast<size_t>(kTexels * kTexels * 4), 0);
  for (int y = 0; y < kTexels; ++y)
    for (int x = 0; x < kTexels; ++x) {
      const glm::vec2 p{(x + 0.5f) / (kTexels * 0.5f) - 1, (y + 0.5f) / (kTexels * 0.5f) - 1};
      const glm::vec2 q = glm::max(glm::abs(p) - glm::vec2(1 - kCorner), glm::vec2(0));
      const float edge = glm::length(q) / kCorner;  // 0 inside, 1 at the rim
      const float a = std::clamp(1 - edge, 0.0f, 1.0f);
      t->rgba[static_cast<size_t>((y * kTexels + x) * 4 + 3)] =
          static_cast<uint8_t>(std::lround(a * a * (3 - 2 * a) * kDarkest * 255));
    }
  return t;
}

struct Look {
  std::shared_ptr<Mesh> mesh;
  MaterialPtr material;
};

const Look& look() {
  static const Look l = [] {
    Look out;
    MeshKit kit;
    kit.quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
    out.mesh = kit.finish("car ground shadow", 1);
    for (Vertex& v : out.mesh->vertices) v.uv = {v.position.x + 0.5f, v.position.z + 0.5f};
    auto m = std::make_shared<Material>();
    m->name = "car ground shadow";
    m->shader = Material::Shader::Transparent;
    m->color = {0, 0, 0, 1};
    m->smoothness = 0;  // no highlight: only the darkening shows
    m->mainTexture = footprintTexture();
    out.material = m;
    return out;
  }();
  return l;
}

}  // namespace

GameObject& addGroundShadow(Engine& e, GameObject& car, const BodyPoints& body, float drawToM) {
  GameObject& patch = e.create("GroundShadow", &car);
  const float centreZ = (body.zNose + body.zTail) * 0.5f;
  patch.transform().setLocalPosition({0, GroundShadow::kLiftM, centreZ});
  patch.transform().setLocalScale({body.halfWidth * 2 + kOverhangM, 1, body.zNose - body.zTail + kOverhangM});
  patch.add<MeshFilter>().mesh = look().mesh;
  auto& r = patch.add<MeshRenderer>();
  r.sharedMaterials = {look().material};
  r.castShadows = false;
  r.receiveShadows = false;
  r.lodMaxDistance = drawToM;
  return patch;
}

float GroundShadow::shrinkAt(float heightM) {
  return std::clamp(1 - heightM / kFadeHeightM, 0.0f, 1.0f);
}

void GroundShadow::lateUpdate() {
  const Transform* car = transform().parent();
  auto* physics = engine().system<PhysicsWorld>();
  if (!car || !physics) return;
  const Transform& body = *car;
  const glm::vec3 up = body.rotation() * glm::vec3(0, 1, 0);
  const glm::vec3 centre = body.position() + body.rotation() * glm::vec3(0, 0, centreZ);
  RaycastHit hit;
  if (!physics->raycast(centre + up * kProbeUpM, {0, -1, 0}, kProbeUpM + kProbeDownM, hit, kGround)) {
    // Nothing solid under it (a turntable, a floor without a collider): the car's own plane.
    transform().setLocalPosition({0, kLiftM, centreZ});
    transform().setLocalRotation({1, 0, 0, 0});
    transform().setLocalScale(sizeM);
    return;
  }
  const float height = std::max(0.0f, glm::dot(centre - hit.point, glm::vec3(0, 1, 0)));
  const float shrink = shrinkAt(height);
  // Flat on the ground, turned with the car (a car standing on its nose keeps its sideways).
  const glm::vec3 forward = body.rotation() * glm::vec3(0, 0, 1);
  glm::vec3 along = forward - hit.normal * glm::dot(forward, hit.normal);
  if (glm::length(along) < 1e-3f) along = glm::cross(body.rotation() * glm::vec3(1, 0, 0), hit.normal);
  along = glm::normalize(along);
  const glm::vec3 across = glm::cross(hit.normal, along);
  transform().setPositionAndRotation(hit.point + hit.normal * kLiftM, glm::quat_cast(glm::mat3(across, hit.normal, along)));
  transform().setLocalScale({sizeM.x * shrink, 1, sizeM.z * shrink});
}

}  // namespace dd
