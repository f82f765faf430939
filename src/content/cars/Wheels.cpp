/*
 * Generates wheel meshes from a number, with no model files: design() turns the number into spoke
 * count, style and proportions, build() assembles the tyre, the disc and both faces from them, and
 * wheelMesh() keeps the result. The wheel has radius 1 and width 1 along x, so it can be scaled to
 * size. One face routine serves both sides, told apart by a sign, +1 or -1.
 */
#include "content/cars/Wheels.h"

#include <array>
#include <cmath>
#include <mutex>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/cars/MeshKit.h"

namespace dd {

namespace {

// Chosen by a cast from the wheel number, so a new order here would change existing wheels.
enum class SpokeStyle { Straight, Split, Disc, Mesh, DeepDish };

struct WheelDesign {
  int spokes;         // 3..12
  SpokeStyle style;
  float dish;         // how far the spokes sit inside the tyre face
  float spokeWidth;   // fraction of the rim radius
  float rimRadius;    // rim edge, fraction of the tyre radius
};

// Wheel 57, for example, gets 10 spokes, Straight, a dish of 0.09, a spoke width of 0.24 and a rim
// of 0.72. The number must not be negative, or the remainders could be too; wheelMesh() sees to
// that.
WheelDesign design(int n) {
  WheelDesign d;
  d.spokes = 3 + n % 10;
  d.style = static_cast<SpokeStyle>((n / 10) % 5);
  d.dish = 0.04f + 0.05f * static_cast<float>((n / 50) % 5);
  d.spokeWidth = 0.12f + 0.04f * static_cast<float>((n * 7) % 4);
  d.rimRadius = 0.60f + 0.04f * static_cast<float>((n / 3) % 4);
  if (d.style == SpokeStyle::DeepDish) d.dish += 0.1f;
  return d;
}

constexpr int kRound = 28;  // segments of the round parts

void spoke(MeshKit& kit, float x, float angleDeg, float from, float to, float width, float depth) {
  const float mid = (from + to) * 0.5f;
  const float a = glm::radians(angleDeg);
  // Turned about x by the spoke's angle, the box's own y runs along the spoke.
  kit.tiltedBox({x, std::cos(a) * mid, std::sin(a) * mid}, {depth, to - from, width}, angleDeg);
}

void face(MeshKit& kit, const WheelDesign& d, float side) {
  const float x = side * (0.5f - d.dish);
  const float hub = 0.18f;
  const float rim = d.rimRadius;
  const float width = d.spokeWidth * rim;
  kit.slot(kWheelPaint1);
  const float step = 360.0f / static_cast<float>(d.spokes);
  for (int i = 0; i < d.spokes; ++i) {
    const float angle = step * static_cast<float>(i);
    switch (d.style) {
      case SpokeStyle::Straight:
      case SpokeStyle::DeepDish:
        spoke(kit, x, angle, hub, rim * 0.95f, width, 0.06f);
        break;
      case SpokeStyle::Split:
        spoke(kit, x, angle - step * 0.12f, hub, rim * 0.95f, width * 0.5f, 0.06f);
        spoke(kit, x, angle + step * 0.12f, hub, rim * 0.95f, width * 0.5f, 0.06f);
        break;
      case SpokeStyle::Mesh:
        spoke(kit, x, angle, hub, rim * 0.95f, width * 0.45f, 0.05f);
        // A second layer, half a step round and 0.03 further in, fills the gaps of the first.
        spoke(kit, x - side * 0.03f, angle + step * 0.5f, hub + 0.1f, rim * 0.95f, width * 0.45f,
              0.05f);
        break;
      case SpokeStyle::Disc:
        spoke(kit, x, angle, hub, rim * 0.95f, width * 2.2f, 0.05f);
        break;
    }
  }
  kit.ringX(x, hub * 0.9f, hub * 1.25f, kRound, side > 0, glm::vec4(1));
  // Outer lip and centre cap.
  kit.slot(kWheelPaint3);
  kit.ringX(side * 0.5f, rim * 0.9f, rim, kRound, side > 0);
  kit.ringX(x + side * 0.02f, 0, hub * 0.55f, kRound, side > 0);
  // Bolts around the cap.
  kit.slot(kWheelBolts);
  // 8 spokes give 6 bolts, 10 give 5, and odd counts give 5.
  const int bolts = d.spokes % 2 == 0 ? 4 + (d.spokes % 4 == 0 ? 2 : 1) : 5;
  for (int i = 0; i < bolts; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(bolts);
    kit.box({x + side * 0.03f, std::cos(a) * hub * 0.8f, std::sin(a) * hub * 0.8f},
            {0.03f, 0.04f, 0.04f});
  }
  // The barrel seen between the spokes.
  kit.slot(kWheelPaint2);
  kit.ringX(x - side * 0.04f, hub, rim * 0.92f, kRound, side > 0);
}

std::shared_ptr<Mesh> build(int number) {
  const WheelDesign d = design(number);
  MeshKit kit;
  // The tyre is open inside the rim, so the spokes show: tread, shoulders and sidewalls.
  kit.slot(kWheelTyre);
  // Two nested tubes make a stepped shoulder: the tread ends at x = 0.46 and the 0.95 tube at 0.5,
  // and the rings below close the step and the sidewall.
  kit.cylinderX({0, 0, 0}, 1.0f, 0.92f, kRound * 2, glm::vec4(1), false);
  kit.cylinderX({0, 0, 0}, 0.95f, 1.0f, kRound * 2, glm::vec4(1), false);
  kit.ringX(0.46f, 0.95f, 1.0f, kRound * 2, true);
  kit.ringX(-0.46f, 0.95f, 1.0f, kRound * 2, false);
  kit.ringX(0.5f, d.rimRadius, 0.95f, kRound * 2, true);
  kit.ringX(-0.5f, d.rimRadius, 0.95f, kRound * 2, false);
  kit.slot(kWheelDisc);
  kit.cylinderX({0, 0, 0}, d.rimRadius * 0.8f, 0.08f, kRound);
  face(kit, d, 1);
  face(kit, d, -1);
  const std::string name = "wheel " + std::to_string(number);
  return kit.finish(name.c_str(), kWheelSlotCount);
}

}  // namespace

// Builds on first request and under the lock, so threads asking for the same number share one
// mesh. A number outside the list becomes wheel 0 before it is used as an index.
std::shared_ptr<Mesh> wheelMesh(int number) {
  static std::mutex mutex;
  static std::array<std::shared_ptr<Mesh>, kWheelCount> cache;
  if (number < 0 || number >= kWheelCount) number = 0;
  std::lock_guard lock(mutex);
  auto& slot = cache[static_cast<size_t>(number)];
  if (!slot) slot = build(number);
  return slot;
}

}  // namespace dd
