#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "content/cars/CarBodyMesh.h"
#include "content/cars/CarBuilder.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTuning.h"
#include "content/cars/DashGauges.h"
#include "content/cars/GroundShadow.h"
#include "content/cars/MeshKit.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/CarPhysUpd.h"

namespace dd {
namespace {

// ---------------------------------------------------------------- smooth shading

// Normals at one corner of a mesh, by the faces meeting there.
std::vector<glm::vec3> normalsAt(const Mesh& m, const glm::vec3& corner) {
  std::vector<glm::vec3> out;
  for (const Vertex& v : m.vertices)
    if (glm::distance(v.position, corner) < 1e-4f) out.push_back(v.normal);
  return out;
}

// A twelve-sided prism bends 30 degrees between its sides and 90 at its caps; a box bends 90
// everywhere. At a 40 degree crease the prism's sides share normals and nothing else does.
TEST(CarBodyTest, SmoothSharesNormalsAcrossGentleBendsOnly) {
  MeshKit kit;
  std::vector<std::vector<glm::vec3>> rings(2);
  for (int i = 0; i < 12; ++i) {
    const float a = glm::radians(30.0f * static_cast<float>(i));
    for (int r = 0; r < 2; ++r) rings[static_cast<size_t>(r)].push_back({std::cos(a), std::sin(a), r == 0 ? 1.0f : -1.0f});
  }
  kit.loftRings(rings, true);
  kit.smooth(40);
  const auto prism = kit.finish("prism", 1);
  const std::vector<glm::vec3> corner = normalsAt(*prism, {1, 0, 1});
  int onSides = 0, onCap = 0;
  for (const glm::vec3& n : corner) {
    if (std::abs(n.z - 1) < 1e-4f) {
      ++onCap;
    } else {
      ++onSides;
      // The side faces either side of x = 1 average to the radial direction.
      EXPECT_NEAR(n.x, 1, 1e-4f);
      EXPECT_NEAR(n.y, 0, 1e-4f);
      EXPECT_NEAR(n.z, 0, 1e-4f);
    }
  }
  EXPECT_GT(onSides, 1);
  EXPECT_GT(onCap, 0);

  kit.box({0, 0, 0}, {2, 2, 2});
  kit.smooth(40);
  const auto box = kit.finish("box", 1);
  for (const Vertex& v : box->vertices)
    EXPECT_NEAR(std::max({std::abs(v.normal.x), std::abs(v.normal.y), std::abs(v.normal.z)}), 1, 1e-4f);
}

// ---------------------------------------------------------------- every body

// The families, told apart by what the catalogue never varies within one.
std::map<std::tuple<float, float, float, float>, int> familyRepresentatives() {
  std::map<std::tuple<float, float, float, float>, int> out;
  for (int number = 1; number <= kCarCount; ++number) {
    const BodyShape& s = carSpec(number).shape;
    out.emplace(std::make_tuple(s.wheelbaseM, s.beltM, s.sillM, s.noseDrop), number);
  }
  return out;
}

// How far along the ray the mesh is first hit, or a negative number when not within maxT.
float rayHit(const Mesh& m, const glm::vec3& from, const glm::vec3& dir, float maxT) {
  float nearest = -1;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                    c = m.vertices[m.indices[i + 2]].position;
    const glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-9f) continue;
    const glm::vec3 s = from - a;
    const float u = glm::dot(s, p) / det;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) / det;
    const float t = glm::dot(e2, q) / det;
    if (u >= 0 && v >= 0 && u + v <= 1 && t > 0 && t < maxT && (nearest < 0 || t < nearest)) nearest = t;
  }
  return nearest;
}

// Seen from behind and above, as the chase camera sees the car, the outer part of each rear
// tyre's tread is in sight: no panel, bumper or trim of any family hides it.
TEST(CarBodyTest, RearTyresShowFromBehindInEveryFamily) {
  const float down = glm::radians(15.0f);
  const glm::vec3 towardCamera{0, std::sin(down), -std::cos(down)};
  for (const auto& [family, number] : familyRepresentatives()) {
    const CarSpec& sheet = carSpec(number);
    const CarBodyMeshes& m = carBodyMeshes(sheet);
    const float r = carClasses()[static_cast<size_t>(sheet.carClass)].wheelRadiusM;
    const float rearAxle = -sheet.shape.wheelbaseM * 0.5f;
    const float tyreOuter = wheelTrackX(sheet.shape) + tyreWidth(sheet.shape) * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 tread{side * (tyreOuter - 0.11f), 0.6f * r, rearAxle - 0.8f * r};
      for (const Mesh* mesh : {m.paint.get(), m.trim.get()}) {
        const float t = rayHit(*mesh, tread, towardCamera, 5);
        const glm::vec3 at = tread + towardCamera * t;
        EXPECT_LT(t, 0) << "car " << number << ": " << mesh->name << " hides the tyre at " << at.x << " " << at.y << " " << at.z << " tail " << m.points.zTail << " sill " << m.points.sill << " type " << sheet.shape.typeBody << " bed " << sheet.shape.openBed;
      }
    }
  }
}

// Heights of the body's side view (paint and glass) in 10 cm slices along the car.
std::vector<float> sideProfile(const CarBodyMeshes& m) {
  std::vector<float> top(80, 0);
  for (const Mesh* mesh : {m.paint.get(), m.glass.get()})
    for (const Vertex& v : mesh->vertices) {
      const int slice = std::clamp(static_cast<int>(std::floor(v.position.z * 10)) + 40, 0, 79);
      top[static_cast<size_t>(slice)] = std::max(top[static_cast<size_t>(slice)], v.position.y);
    }
  return top;
}

// Thirteen families, and no two of them share a side view: each differs from every other by
// at least 6 cm on average along its length.
TEST(CarBodyTest, ThirteenFamiliesKeepDistinctSilhouettes) {
  const auto families = familyRepresentatives();
  ASSERT_EQ(families.size(), 13u);
  std::vector<std::pair<int, std::vector<float>>> profiles;
  for (const auto& [key, number] : families) profiles.emplace_back(number, sideProfile(carBodyMeshes(carSpec(number))));
  for (size_t i = 0; i < profiles.size(); ++i)
    for (size_t j = i + 1; j < profiles.size(); ++j) {
      float diff = 0;
      for (size_t k = 0; k < 80; ++k) diff += std::abs(profiles[i].second[k] - profiles[j].second[k]);
      EXPECT_GT(diff / 80, 0.06f) << "cars " << profiles[i].first << " and " << profiles[j].first;
    }
}

// From the driver's eye each dial is in sight over the steering wheel or through it (never
// behind its rim), faces the eye, and stays under the windscreen, on every car.
TEST(CarBodyTest, DialsReadFromTheSeatOnEveryCar) {
  constexpr float kRimRadius = 0.19f, kRimTube = 0.022f;
  const glm::quat tilt = eulerToQuat({CarPhysUpd::kSteerWheelTiltDeg, 0, 0});
  const glm::vec3 wheelNormal = tilt * glm::vec3(0, 0, 1);
  for (int number = 1; number <= kCarCount; ++number) {
    const CarBodyMeshes& m = carBodyMeshes(carSpec(number));
    const BodyPoints& p = m.points;
    for (const Dial* d : {&m.dials.speed, &m.dials.revs}) {
      const glm::vec3 toEye = glm::normalize(p.driverEye - d->centre);
      EXPECT_GT(glm::dot(d->facing * glm::vec3(0, 0, 1), toEye), 0.99f) << number;
      const float rise = (p.roof - p.belt) / (p.zScreenBase - p.zRoofFront);
      const float screenY = p.belt + (p.zScreenBase - d->centre.z) * rise;
      EXPECT_LT(d->centre.y + d->radius, screenY) << number;
      // Where the line of sight crosses the wheel's plane, it clears the rim.
      const glm::vec3 ray = d->centre - p.driverEye;
      const float t = glm::dot(p.steeringWheel - p.driverEye, wheelNormal) / glm::dot(ray, wheelNormal);
      const float fromHub = glm::distance(p.driverEye + ray * t, p.steeringWheel);
      EXPECT_TRUE(fromHub < kRimRadius - kRimTube - 0.01f || fromHub > kRimRadius + kRimTube) << number << " " << fromHub;
    }
  }
}

TEST(CarBodyTest, NeedlesSweepFromStopToStop) {
  const std::pair<float, float> cases[] = {{0, -kDialSweepDeg}, {0.5f, 0}, {1, kDialSweepDeg},
                                          {-0.3f, -kDialSweepDeg}, {1.7f, kDialSweepDeg}};
  for (const auto& [reading, deg] : cases) EXPECT_FLOAT_EQ(DashGauges::needleDeg(reading), deg) << reading;
}

// ---------------------------------------------------------------- the patch of shadow

TEST(CarBodyTest, GroundShadowLiesOnTheGroundUnderTheCar) {
  Engine engine;
  engine.addSystem(std::make_unique<PhysicsWorld>(engine));
  // A ramp rising toward +z at 10 degrees.
  GameObject& ramp = engine.create("Ramp");
  ramp.transform().setEulerAngles({-10, 0, 0});
  ramp.add<BoxCollider>().size = {20, 1, 40};
  ramp.transform().setPosition({0, -0.5f, 0});
  GameObject& car = buildCar(engine, kStarterCar, {0, 0.6f, 0});
  car.get<RigidBody>()->isKinematic = true;
  engine.frame(1.0f / 60);
  GameObject* patch = car.findChild("GroundShadow");
  ASSERT_NE(patch, nullptr);
  const glm::vec3 up = patch->transform().rotation() * glm::vec3(0, 1, 0);
  const glm::vec3 rampUp = ramp.transform().rotation() * glm::vec3(0, 1, 0);
  EXPECT_GT(glm::dot(up, rampUp), 0.999f);
  // On the ramp's top face, a little above it.
  const glm::vec3 onRamp = patch->transform().position() - ramp.transform().position();
  EXPECT_NEAR(glm::dot(onRamp, rampUp), 0.5f + GroundShadow::kLiftM, 0.01f);

  const std::pair<float, float> shrink[] = {{0, 1}, {0.75f, 0.5f}, {GroundShadow::kFadeHeightM, 0}, {5, 0}};
  for (const auto& [height, scale] : shrink) EXPECT_FLOAT_EQ(GroundShadow::shrinkAt(height), scale) << height;
}

}  // namespace
}  // namespace dd
