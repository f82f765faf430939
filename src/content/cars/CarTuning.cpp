#include "content/cars/CarTuning.h"

namespace dd {

// Shared shapes. Lock falls with speed so that a flick at 50 u/s (about 100 km/h shown) turns
// in without snapping the rear round, yet swings the tail out far enough to be held; keyboard
// steering adds 4 degrees per radian of slide on top, which is the counter-steer reserve. Town
// speeds (10 to 25 u/s) get a little less lock than a parking manoeuvre, so that full steer
// there turns hard without the tail stepping out.
namespace {
const std::vector<std::pair<float, float>> kStreetLock = {
    {0, 34}, {10, 27}, {25, 16.5f}, {45, 11}, {70, 7.15f}, {110, 4.95f}};
const std::vector<std::pair<float, float>> kHeavyLock = {
    {0, 34}, {10, 27}, {25, 16.5f}, {45, 9.9f}, {70, 6.6f}, {110, 4.95f}};
// Rear grip under throttle: firm at town speeds, so that full steer below 60 km/h shown (29 u/s)
// turns on gripping tyres, then easing off toward 60 u/s, where a handbrake flick must still
// swing the tail out far enough to be held.
const std::vector<std::pair<float, float>> kPlayfulRear = {
    {0, 3.4f}, {25, 3.4f}, {35, 2.4f}, {45, 1.85f}, {60, 1.7f}};
const std::vector<std::pair<float, float>> kPlantedRear = {
    {0, 3.6f}, {25, 3.6f}, {35, 2.6f}, {45, 2.05f}, {60, 1.9f}};
}  // namespace

const std::vector<CarClassTuning>& carClasses() {
  static const std::vector<CarClassTuning> classes = {
      {
          .name = "city",
          .massKg = 5980,                  // light hatchbacks and small saloons
          .pushForceN = 86000,             // 0-100 shown in about 6.5 s
          .dragPerS = 0.125f,              // tops out near 165 km/h shown
          .rollingResistance = 0.50f,      // a coasting car stops within a few seconds
          .angularDragPerS = 2.0f,
          .gearLimits = {5, 9, 13, 17, 22, 30},  // short gears, the fifth read against 220 units
          .steerLockDeg = kStreetLock,
          .rearStiffness = kPlantedRear,
          .springNPerM = 153200,
          .damperNsPerM = 20100,
          .suspensionM = 0.30f,
          .wheelRadiusM = 0.31f,
          .wheelMassKg = 18,
          .frontSideExtremumSlip = 0.6f,   // the front bites early and lets go first
          // above the front's, so full steer alone cannot spin the car
          .rearSideGrip = 2.45f,
          .frontSideAsymptote = 0.80f,
          .comHeightM = 0.33f,             // low, so the inner rear tyre stays down at full lock
          .comForwardM = 0.10f,
      },
      {
          .name = "sport",
          .massKg = 6700,                  // the starter and the common coupes
          .pushForceN = 109000,            // 0-100 shown in about 5 s
          .dragPerS = 0.122f,              // tops out near 205 km/h shown
          .rollingResistance = 0.50f,      // a coasting car stops within a few seconds
          // a little lazy, so a flick swings the tail wide enough to hold
          .angularDragPerS = 1.8f,
          .gearLimits = {5, 9, 13, 18, 25, 30},  // the fifth gear reads against 250 units
          .steerLockDeg = kStreetLock,
          .rearStiffness = kPlayfulRear,
          .springNPerM = 167500,
          .damperNsPerM = 21500,
          .suspensionM = 0.28f,
          .wheelRadiusM = 0.33f,
          .wheelMassKg = 20,
          .frontSideExtremumSlip = 0.6f,   // the front bites early and lets go first
          // above the front's, so full steer alone cannot spin the car
          .rearSideGrip = 2.35f,
          .frontSideAsymptote = 0.80f,
          .comHeightM = 0.30f,             // low, so the inner rear tyre stays down at full lock
          .comForwardM = 0.10f,
      },
      {
          .name = "muscle",
          .massKg = 7900,                  // big engines, heavy noses
          .pushForceN = 136200,            // 0-100 shown in about 4.5 s
          .dragPerS = 0.120f,              // tops out near 225 km/h shown
          .rollingResistance = 0.50f,      // a coasting car stops within a few seconds
          .angularDragPerS = 1.8f,         // a little lazier, long slides
          .gearLimits = {6, 10, 14, 19, 26, 32},
          .steerLockDeg = kStreetLock,
          .rearStiffness = kPlayfulRear,
          .springNPerM = 181900,
          .damperNsPerM = 23000,
          .suspensionM = 0.28f,
          .wheelRadiusM = 0.34f,
          .wheelMassKg = 22,
          .frontSideExtremumSlip = 0.6f,   // the front bites early and lets go first
          // above the front's, so full steer alone cannot spin the car
          .rearSideGrip = 2.45f,
          .frontSideAsymptote = 0.78f,
          .comHeightM = 0.34f,             // low, so the inner rear tyre stays down at full lock
          .comForwardM = 0.15f,
      },
      {
          .name = "super",
          .massKg = 6940,                  // mass
          .pushForceN = 140600,            // 0-100 shown in about 3.5 s
          .dragPerS = 0.117f,              // tops out near 280 km/h shown
          .rollingResistance = 0.50f,      // a coasting car stops within a few seconds
          .angularDragPerS = 2.2f,         // sharp but settles quickly
          .gearLimits = {6, 11, 16, 22, 30, 36},
          .steerLockDeg = kStreetLock,
          .rearStiffness = kPlantedRear,
          .springNPerM = 201000,           // stiff and low
          .damperNsPerM = 23900,
          .suspensionM = 0.24f,
          .wheelRadiusM = 0.34f,
          .wheelMassKg = 20,
          .frontSideExtremumSlip = 0.6f,   // the front bites early and lets go first
          // above the front's, so full steer alone cannot spin the car
          .rearSideGrip = 2.35f,
          .frontSideAsymptote = 0.82f,
          .comHeightM = 0.27f,             // low, so the inner rear tyre stays down at full lock
          .comForwardM = 0.05f,
      },
      {
          .name = "hyper",
          .massKg = 6460,                  // mass
          .pushForceN = 156300,            // 0-100 shown in under 3 s
          .dragPerS = 0.112f,              // past 300 km/h shown
          .rollingResistance = 0.50f,      // a coasting car stops within a few seconds
          .angularDragPerS = 2.4f,
          .gearLimits = {7, 12, 18, 25, 34, 40},
          .steerLockDeg = kStreetLock,
          .rearStiffness = kPlantedRear,
          .springNPerM = 215400,
          .damperNsPerM = 24900,
          .suspensionM = 0.22f,
          .wheelRadiusM = 0.35f,
          .wheelMassKg = 20,
          .frontSideExtremumSlip = 0.6f,   // the front bites early and lets go first
          // above the front's, so full steer alone cannot spin the car
          .rearSideGrip = 2.35f,
          .frontSideAsymptote = 0.85f,
          .comHeightM = 0.25f,             // low, so the inner rear tyre stays down at full lock
          .comForwardM = 0.0f,
      },
      {
          .name = "utility",
          .massKg = 9570,                  // vans, pick-ups and big estates
          .pushForceN = 133100,            // 0-100 shown in about 7 s
          .dragPerS = 0.130f,              // tops out near 150 km/h shown
          .rollingResistance = 0.50f,      // a coasting car stops within a few seconds
          .angularDragPerS = 2.4f,
          .gearLimits = {5, 9, 12, 16, 21, 26},
          .steerLockDeg = kHeavyLock,
          .rearStiffness = kPlantedRear,
          .springNPerM = 172300,
          .damperNsPerM = 24900,
          .suspensionM = 0.34f,
          .wheelRadiusM = 0.36f,
          .wheelMassKg = 24,
          .frontSideExtremumSlip = 0.6f,   // the front bites early and lets go first
          // above the front's, so full steer alone cannot spin the car
          .rearSideGrip = 2.35f,
          .frontSideAsymptote = 0.75f,
          .comHeightM = 0.40f,             // low, so the inner rear tyre stays down at full lock
          .comForwardM = 0.20f,
      },
  };
  return classes;
}

}  // namespace dd
