#pragma once
#include <array>
#include <utility>
#include <vector>

namespace dd {

// How a class of car drives. One row per class in carClasses(); every car of the catalogue
// takes its class row and scales power and grip by its own small factors (CarCatalogue).
// Units: kilograms, newtons, metres, seconds; speeds in world units per second (the speed
// shown in km/h is 2.5 / 1.2 times that).
struct CarClassTuning {
  const char* name;
  float massKg;
  float pushForceN;          // maxTorque: the push along the car's axis under throttle
  float dragPerS;            // linear drag of the body; with the push it sets the top speed
  float angularDragPerS;     // yaw damping; more makes slides calmer and spins rarer
  std::array<float, 6> gearLimits;  // upper limits of gears 1..4, then the gear-5 scale
  std::vector<std::pair<float, float>> steerLockDeg;     // lock (deg) against speed
  std::vector<std::pair<float, float>> rearStiffness;    // rear grip under throttle < 60 u/s
  float springNPerM;         // suspension spring
  float damperNsPerM;        // suspension damper
  float suspensionM;         // suspension travel
  float wheelRadiusM;
  float wheelMassKg;
  float frontSideExtremumSlip;  // front tyres peak at this slip (radians); lower is sharper
  float rearSideGrip;           // rear tyres' peak sideways grip (the front's is 1)
  float frontSideAsymptote;     // front grip left once fully sliding, fraction of the peak
  float comHeightM;          // centre of mass above the ground
  float comForwardM;         // centre of mass ahead of the wheelbase middle
};

// The class rows, indexed by CarSpec::carClass.
const std::vector<CarClassTuning>& carClasses();

}  // namespace dd
