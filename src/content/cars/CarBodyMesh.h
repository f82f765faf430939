#pragma once
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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

// Where the wheels stand: the tyre's width and the x of its middle, the tyres a little proud
// of the flanks so that they show from behind.
float tyreWidth(const BodyShape& shape);
float wheelTrackX(const BodyShape& shape);

// The dials in the dashboard, in the car's own axes: each faces the driver's eye, its needle
// turns about the face's normal from local +y (straight up) clockwise.
struct Dial {
  glm::vec3 centre;
  glm::quat facing;  // local z toward the driver, local y up the face
  float radius;
};
struct DashDials {
  Dial speed;
  Dial revs;
};
DashDials dashDials(const BodyPoints& points);

// How far a dial's needle sweeps either side of straight up, degrees.
inline constexpr float kDialSweepDeg = 130;
// The interior camera's seat looks this far down the road, so the dials show over the rim.
inline constexpr float kSeatPitchDeg = 8;

// Everything a car body is drawn with. Slots of `interior`: 0 plastics, 1 seats, 2 the bonnet
// in body paint, 3 the dial faces (unlit), 4 mirror glass. Trim, lamps (head and tail in one
// draw), the driver and the hands carry their colours in their vertices, for white
// materials: one material serves every car.
struct CarBodyMeshes {
  std::shared_ptr<Mesh> paint;  // the painted shell ("CarColor")
  std::shared_ptr<Mesh> glass;
  std::shared_ptr<Mesh> trim;   // grille, intakes, plates, shut lines, arch liners, sills
  std::shared_ptr<Mesh> mirrorGlass;  // the faces of the door mirrors
  std::shared_ptr<Mesh> lamps;
  std::shared_ptr<Mesh> stopLamps;
  std::shared_ptr<Mesh> reverseLamps;
  std::shared_ptr<Mesh> exhaustTip;  // one tip at the origin, along z
  std::shared_ptr<Mesh> interior;
  std::shared_ptr<Mesh> steeringWheel;  // in its own plane (normal z), centred
  std::shared_ptr<Mesh> driver;
  std::shared_ptr<Mesh> hands;   // on the rim, in the steering wheel's own frame (skin)
  std::shared_ptr<Mesh> needle;  // one dial needle, pointing up local +y from the origin
  BodyPoints points;
  DashDials dials;
};

// The meshes of car n, built on first use and shared by every copy of the car.
const CarBodyMeshes& carBodyMeshes(const CarSpec& sheet);

}  // namespace dd
