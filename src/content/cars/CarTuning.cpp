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
          "city",
          5980,    // mass: light hatchbacks and small saloons
          86000,   // push: 0-100 shown in about 6.5 s
          0.125f,  // drag: tops out near 165 km/h shown
          0.50f,   // rolling: a coasting car stops within a few seconds
          2.0f,    // yaw damping
          {5, 9, 13, 17, 22, 30},  // short gears, the fifth read against 220 units
          kStreetLock, kPlantedRear,
          153200,  // spring
          20100,   // damper
          0.30f,  // travel
          0.31f,  // wheel radius
          18,     // wheel mass
          0.6f,   // front peak slip: the front bites early and lets go first
          2.45f,  // rear peak grip: above the front's, so full steer alone cannot spin the car
          0.80f,  // front asymptote
          0.33f,  // centre of mass height: low, so the inner rear tyre stays down at full lock
          0.10f,  // centre of mass ahead of the axle middle
      },
      {
          "sport",
          6700,    // mass: the starter and the common coupes
          109000,  // push: 0-100 shown in about 5 s
          0.122f,  // drag: tops out near 205 km/h shown
          0.50f,   // rolling: a coasting car stops within a few seconds
          1.8f,    // yaw damping: a little lazy, so a flick swings the tail wide enough to hold
          {5, 9, 13, 18, 25, 30},  // the fifth gear reads against 250 units
          kStreetLock, kPlayfulRear,
          167500,  // spring
          21500,   // damper
          0.28f,  // travel
          0.33f,  // wheel radius
          20,     // wheel mass
          0.6f,   // front peak slip: the front bites early and lets go first
          2.35f,  // rear peak grip: above the front's, so full steer alone cannot spin the car
          0.80f,  // front asymptote
          0.30f,  // centre of mass height: low, so the inner rear tyre stays down at full lock
          0.10f,  // centre of mass ahead of the axle middle
      },
      {
          "muscle",
          7900,    // mass: big engines, heavy noses
          136200,  // push: 0-100 shown in about 4.5 s
          0.120f,  // drag: tops out near 225 km/h shown
          0.50f,   // rolling: a coasting car stops within a few seconds
          1.8f,    // yaw damping: a little lazier, long slides
          {6, 10, 14, 19, 26, 32},
          kStreetLock, kPlayfulRear,
          181900,  // spring
          23000,   // damper
          0.28f,  // travel
          0.34f,  // wheel radius
          22,     // wheel mass
          0.6f,   // front peak slip: the front bites early and lets go first
          2.45f,  // rear peak grip: above the front's, so full steer alone cannot spin the car
          0.78f,  // front asymptote
          0.34f,  // centre of mass height: low, so the inner rear tyre stays down at full lock
          0.15f,  // centre of mass ahead of the axle middle
      },
      {
          "super",
          6940,    // mass
          140600,  // push: 0-100 shown in about 3.5 s
          0.117f,  // drag: tops out near 280 km/h shown
          0.50f,   // rolling: a coasting car stops within a few seconds
          2.2f,    // yaw damping: sharp but settles quickly
          {6, 11, 16, 22, 30, 36},
          kStreetLock, kPlantedRear,
          201000,  // spring: stiff and low
          23900,   // damper
          0.24f,  // travel
          0.34f,  // wheel radius
          20,     // wheel mass
          0.6f,   // front peak slip: the front bites early and lets go first
          2.35f,  // rear peak grip: above the front's, so full steer alone cannot spin the car
          0.82f,  // front asymptote
          0.27f,  // centre of mass height: low, so the inner rear tyre stays down at full lock
          0.05f,  // centre of mass ahead of the axle middle
      },
      {
          "hyper",
          6460,    // mass
          156300,  // push: 0-100 shown in under 3 s
          0.112f,  // drag: past 300 km/h shown
          0.50f,   // rolling: a coasting car stops within a few seconds
          2.4f,    // yaw damping
          {7, 12, 18, 25, 34, 40},
          kStreetLock, kPlantedRear,
          215400,  // spring
          24900,   // damper
          0.22f,  // travel
          0.35f,  // wheel radius
          20,     // wheel mass
          0.6f,   // front peak slip: the front bites early and lets go first
          2.35f,  // rear peak grip: above the front's, so full steer alone cannot spin the car
          0.85f,  // front asymptote
          0.25f,  // centre of mass height: low, so the inner rear tyre stays down at full lock
          0.0f,   // centre of mass ahead of the axle middle
      },
      {
          "utility",
          9570,    // mass: vans, pick-ups and big estates
          133100,  // push: 0-100 shown in about 7 s
          0.130f,  // drag: tops out near 150 km/h shown
          0.50f,   // rolling: a coasting car stops within a few seconds
          2.4f,    // yaw damping
          {5, 9, 12, 16, 21, 26},
          kHeavyLock, kPlantedRear,
          172300,  // spring
          24900,   // damper
          0.34f,  // travel
          0.36f,  // wheel radius
          24,     // wheel mass
          0.6f,   // front peak slip: the front bites early and lets go first
          2.35f,  // rear peak grip: above the front's, so full steer alone cannot spin the car
          0.75f,  // front asymptote
          0.40f,  // centre of mass height: low, so the inner rear tyre stays down at full lock
          0.20f,  // centre of mass ahead of the axle middle
      },
  };
  return classes;
}

}  // namespace dd
