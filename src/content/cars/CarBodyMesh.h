#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "content/cars/CarCatalogue.h"
#include "engine/render/Mesh.h"

namespace dd {

// Key points of a body, in the car's own axes (origin on the ground under the middle of the
// wheelbase, +z forward).
struct BodyPoints {
  float zNose, zTail, zScreenBase, zRoofFront, zRoofBack, zCabinBack;
  float halfWidth, sill, belt, roof;
  glm::vec3 driverHip;
  glm::vec3 driverEye;
  glm::vec3 steeringWheel;
  glm::vec3 exhaustLeft, exhaustRight;
};
BodyPoints bodyPoints(const BodyShape& shape);

// Everything a car body is drawn with. Slots of `interior`: 0 plastics, 1 seats, 2 the bonnet
// in body paint; of `driver`: 0 skin, 1 shirt, 2 trousers; of `lamps`: 0 head, 1 tail.
struct CarBodyMeshes {
  std::shared_ptr<Mesh> paint;  // the painted shell ("CarColor")
  std::shared_ptr<Mesh> glass;
  std::shared_ptr<Mesh> trim;   // bumpers, grille, mirrors, arches, sills
  std::shared_ptr<Mesh> lamps;
  std::shared_ptr<Mesh> stopLamps;
  std::shared_ptr<Mesh> reverseLamps;
  std::shared_ptr<Mesh> exhaustTip;  // one tip at the origin, along z
  std::shared_ptr<Mesh> interior;
  std::shared_ptr<Mesh> steeringWheel;  // in its own plane (normal z), centred
  std::shared_ptr<Mesh> driver;
  BodyPoints points;
};

// The meshes of car n, built on first use and shared by every copy of the car.
const CarBodyMeshes& carBodyMeshes(const CarSpec& sheet);

}  // namespace dd
