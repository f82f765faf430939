/*
 * Builds the shop's car and wheel lists and rates a car against the best of the catalogue. Both
 * lists and the best figures are worked out on first use and kept, so later calls only read them.
 */
#include "content/garage/ShopCars.h"

#include <algorithm>

#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTuning.h"

namespace dd {

namespace {

// On sale from the start; the city's ordinary mission cars and its rare ones; the cars the
// debug unlock opens besides those.
constexpr int kFirstOnSale = 100, kLastOnSale = 106;
constexpr int kFirstMission = 1, kLastMission = 20;
constexpr int kFirstRare = 107, kLastRare = 111;
// Keep these outside the ranges above: shopCars appends without checking for duplicates, so a
// repeated number would be listed twice.
constexpr int kMoreMissionCars[] = {21, 22, 29, 37, 39, 45, 46, 47, 48, 51, 55};

// Wheel sets on offer: every kWheelStep-th model, priced from kCheapestWheels up in steps.
constexpr int kWheelOffers = 48;
constexpr int kWheelStep = 5;
constexpr int kCheapestWheels = 8000;
constexpr int kWheelPriceStep = 2500;

struct Raw {
  float topSpeed, acceleration, grip;
};

Raw rawBars(int number) {
  const CarSpec& s = carSpec(number);
  const CarClassTuning& c = carClasses()[static_cast<size_t>(s.carClass)];
  const float push = c.pushForceN * s.powerScale;
  // Top speed is where drag, growing with mass and speed, balances the push; acceleration leaves
  // drag out.
  return {push / (c.massKg * c.dragPerS), push / c.massKg, c.rearSideGrip * s.gripScale};
}

}  // namespace

const std::vector<ShopCar>& shopCars() {
  static const std::vector<ShopCar> cars = [] {
    std::vector<ShopCar> out;
    for (int n = kFirstOnSale; n <= kLastOnSale; ++n) out.push_back({n, ShopCar::kOnSale});
    for (int n = kFirstMission; n <= kLastMission; ++n) out.push_back({n, ShopCar::kMission});
    for (int n : kMoreMissionCars) out.push_back({n, ShopCar::kMission});
    for (int n = kFirstRare; n <= kLastRare; ++n) out.push_back({n, ShopCar::kRare});
    return out;
  }();
  return cars;
}

const std::vector<WheelOffer>& wheelOffers() {
  static const std::vector<WheelOffer> offers = [] {
    std::vector<WheelOffer> out;
    // Offer 0 is wheel 0 at 8000, offer 47 is wheel 235 at 125500.
    for (int k = 0; k < kWheelOffers; ++k) out.push_back({k * kWheelStep, kCheapestWheels + k * kWheelPriceStep});
    return out;
  }();
  return offers;
}

CarBars carBars(int number) {
  // Each best is taken separately and may come from a different car, so no car need fill all three
  // bars. Numbers 1 to kCarCount are compared, including cars the shop doesn't list.
  static const Raw best = [] {
    Raw b{0, 0, 0};
    for (int n = 1; n <= kCarCount; ++n) {
      Raw r = rawBars(n);
      b = {std::max(b.topSpeed, r.topSpeed), std::max(b.acceleration, r.acceleration), std::max(b.grip, r.grip)};
    }
    return b;
  }();
  const Raw r = rawBars(number);
  return {r.topSpeed / best.topSpeed, r.acceleration / best.acceleration, r.grip / best.grip};
}

}  // namespace dd
