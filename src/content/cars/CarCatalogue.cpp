#include "content/cars/CarCatalogue.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "content/cars/CarTuning.h"

namespace dd {

namespace {

// Class indices of carClasses().
enum Class { kCity, kSport, kMuscle, kSuper, kHyper, kUtility };

// A family of look-alike cars: one body style and class; each number in it varies a little.
struct Family {
  BodyShape shape;
  int carClass;
  int basePrice;  // money, before the car's own power factor
};

// Body styles. Proportions are chosen so that the four types read apart at a glance: the
// coupe low and long-nosed with a fastback, the saloon three boxes, the estate tall with the
// roof run to the tail, the van a tall box and the pick-up a cab with an open bed.
const std::array<Family, 13> kFamilies = {{
    // type bed  len   wid   roof  belt  sill  wb    nose  cab0  roof0 roof1 cab1  tail
    {{0, false, 4.45f, 1.92f, 1.24f, 0.86f, 0.22f, 2.62f, 0.28f, 0.40f, 0.55f, 0.74f, 0.93f, 0.15f},
     kSport, 120000},  // sports coupe
    {{0, false, 4.55f, 2.00f, 1.16f, 0.80f, 0.18f, 2.70f, 0.35f, 0.42f, 0.56f, 0.72f, 0.95f, 0.10f},
     kSuper, 420000},  // mid-engined super coupe
    {{0, false, 4.70f, 2.04f, 1.10f, 0.76f, 0.16f, 2.75f, 0.42f, 0.38f, 0.52f, 0.70f, 0.97f, 0.05f},
     kHyper, 1150000},  // wedge hypercar
    {{1, false, 3.95f, 1.78f, 1.46f, 0.92f, 0.26f, 2.50f, 0.22f, 0.30f, 0.45f, 0.82f, 0.94f, 0.30f},
     kCity, 35000},  // hatchback
    {{1, false, 4.65f, 1.84f, 1.44f, 0.92f, 0.26f, 2.75f, 0.20f, 0.33f, 0.46f, 0.70f, 0.80f, 0.08f},
     kCity, 52000},  // family saloon
    {{1, false, 4.75f, 1.90f, 1.40f, 0.90f, 0.22f, 2.82f, 0.22f, 0.34f, 0.47f, 0.70f, 0.81f, 0.06f},
     kSport, 160000},  // sports saloon
    {{0, false, 4.85f, 1.96f, 1.30f, 0.90f, 0.22f, 2.85f, 0.12f, 0.45f, 0.58f, 0.76f, 0.90f, 0.10f},
     kMuscle, 190000},  // muscle coupe
    {{2, false, 4.80f, 1.86f, 1.52f, 0.94f, 0.26f, 2.82f, 0.20f, 0.32f, 0.45f, 0.96f, 0.99f, 0.0f},
     kSport, 140000},  // fast estate
    {{2, false, 4.75f, 1.96f, 1.80f, 1.10f, 0.42f, 2.85f, 0.15f, 0.30f, 0.43f, 0.95f, 0.99f, 0.0f},
     kUtility, 90000},  // SUV
    {{3, false, 5.10f, 2.00f, 2.10f, 1.15f, 0.36f, 3.20f, 0.30f, 0.16f, 0.27f, 0.99f, 1.0f, 0.0f},
     kUtility, 60000},  // van
    {{3, true, 5.30f, 1.98f, 1.86f, 1.12f, 0.44f, 3.25f, 0.12f, 0.30f, 0.40f, 0.56f, 0.60f, 0.0f},
     kUtility, 75000},  // pick-up
    {{1, false, 4.80f, 1.94f, 1.38f, 0.88f, 0.20f, 2.85f, 0.24f, 0.35f, 0.48f, 0.70f, 0.82f, 0.06f},
     kSuper, 380000},  // super saloon
    {{1, false, 4.10f, 1.84f, 1.42f, 0.90f, 0.24f, 2.55f, 0.22f, 0.31f, 0.46f, 0.84f, 0.95f, 0.25f},
     kSport, 95000},  // rally hatch
}};

// The starter: a sports coupe of exactly its class, red with silver wheels.
constexpr int kStarterFamily = 0;
constexpr int kStarterPaint = 9;
constexpr int kStarterWheel = 59;

uint32_t mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// A repeatable value in [-1, 1] for the car and a salt.
float jitter(int number, uint32_t salt) {
  return static_cast<float>(mix(static_cast<uint32_t>(number) * 2654435761u + salt) % 2001u) /
             1000.0f -
         1.0f;
}

CarSpec makeSpec(int number) {
  const bool starter = number == kStarterCar;
  const int familyIndex =
      starter ? kStarterFamily : static_cast<int>(mix(static_cast<uint32_t>(number)) % 13u);
  const Family& family = kFamilies[familyIndex];
  CarSpec sheet;
  sheet.number = number;
  sheet.carClass = family.carClass;
  sheet.shape = family.shape;
  if (!starter) {
    sheet.shape.lengthM *= 1 + 0.04f * jitter(number, 1);
    sheet.shape.widthM *= 1 + 0.03f * jitter(number, 2);
    sheet.shape.roofM *= 1 + 0.03f * jitter(number, 3);
    sheet.powerScale = 1 + 0.07f * jitter(number, 4);
    sheet.gripScale = 1 + 0.04f * jitter(number, 5);
  }
  sheet.paint = starter ? kStarterPaint : static_cast<int>(mix(number * 31u + 7) % 50u);
  sheet.trimPaint = sheet.shape.typeBody >= 2 ? 44 : 45;
  sheet.wheel = starter ? kStarterWheel : static_cast<int>(mix(number * 17u + 3) % 250u);
  sheet.exhaustCount = (family.carClass == kCity || family.carClass == kUtility) ? 1 : 2;
  if (!starter) {
    const float price = static_cast<float>(family.basePrice) * sheet.powerScale;
    sheet.price = static_cast<int>(std::lround(price / 1000.0f)) * 1000;
  }
  return sheet;
}

const std::vector<CarSpec>& catalogue() {
  static const std::vector<CarSpec> sheets = [] {
    std::vector<CarSpec> out;
    for (int n = 0; n <= kCarCount; ++n) out.push_back(makeSpec(n == 0 ? kStarterCar : n));
    return out;
  }();
  return sheets;
}

}  // namespace

const CarSpec& carSpec(int number) {
  const auto& sheets = catalogue();
  if (number < 1 || number > kCarCount) return sheets[kStarterCar];
  return sheets[static_cast<size_t>(number)];
}

int carShopPrice(int number) {
  if (number < 1 || number >= kStarterCar) return 0;
  return carSpec(number).price;
}

constexpr float kGravity = 9.81f;  // m/s^2, as the physics world pulls

int fastestCarNumber() {
  int best = kStarterCar;
  float bestTop = 0;
  for (int n = 1; n <= kCarCount; ++n) {
    const CarSpec& s = carSpec(n);
    const CarClassTuning& c = carClasses()[static_cast<size_t>(s.carClass)];
    const float rolling = c.rollingResistance * c.massKg * kGravity;
    const float top = (c.pushForceN * s.powerScale - rolling) / (c.massKg * c.dragPerS);
    if (top > bestTop) {
      bestTop = top;
      best = n;
    }
  }
  return best;
}

}  // namespace dd
