#pragma once
#include <array>
#include <utility>
#include <vector>

namespace dd {

// How a class of car drives. One row per class in carClasses(); every car of the catalogue
// takes its class row and scales power and grip by its own small factors (CarCatalogue).
// Units: kilograms, newtons, metres, seconds; speeds in world units per second (the speed
// shown in km/h is 2.5 / 1.2 times that).
//
// The masses are several times a real car's because the driving code brakes with a fixed push
// (CarPhysUpd::kBrakeForce): at these masses it stops a car from 100 km/h shown in 2 to 3 s
// instead of one, and a one-second tap at 40 no longer ends in reverse. Push, springs and
// dampers are scaled with the mass, so accelerations and ride stay as they were.
struct CarClassTuning {
  const char* name;
  float massKg;
  float pushForceN;          // maxTorque: the push along the car's axis under throttle
  float dragPerS;            // linear drag of the body; with the push it sets the top speed
  // Tyre rolling resistance, a share of the weight: what stops a coasting car (within 3 s from
  // 30 km/h shown in reverse) where drag alone would let it roll for a quarter of a minute.
  float rollingResistance;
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
