// The car's feel report: scripted drives on the test track's flat ground, with the keys and
// the steering pad's field as a player would use them, and the figures that say whether the
// car is fun: 0-100, top speed, braking, a brake tap, rolling out of reverse, gears, full steer
// at town speeds, a held drift against a spin, and a long corner taken on full steer alone.
// Run: build/release/bench/bench_car_feel
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/cars/CarBuilder.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTuning.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "state/MainGameState.h"
#include "vehicle/CarPhysUpd.h"

namespace dd {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A flat world with one car facing +z, driven frame by frame.
struct Drive {
  explicit Drive(int carNumber) {
    engine.addSystem(std::make_unique<PhysicsWorld>(engine));
    GameObject& ground = engine.create("Ground");
    auto& floor = ground.add<BoxCollider>();
    floor.size = {40000, 2, 40000};
    floor.center = {0, -1, 0};
    mainGame(engine).numScene = 3;
    car = buildCar(engine, carNumber, {0, 0.05f, 0}).get<CarPhysUpd>();
    for (int i = 0; i < 60; ++i) frame();  // settle on the springs
  }
  void frame() {
    engine.frame(kFrame);
    seconds += kFrame;
  }
  void key(const char* name, bool down) { engine.input().pushKey(name, down); }
  float shownKmh() { return mainGame(engine).carSpeed / 1.2f; }
  glm::vec3 position() { return car->transform().position(); }
  float yaw() { return car->transform().eulerAngles().y; }
  float forwardSpeed() { return car->carrb->localVelocity().z; }

  Engine engine;
  CarPhysUpd* car = nullptr;
  float seconds = 0;
};

void acceleration(int number, const char* label) {
  Drive d(number);
  d.key("w", true);
  d.seconds = 0;
  float to100 = -1;
  int gear = d.car->gearNum;
  float lastRatio = 0;
  std::string shifts;
  while (d.seconds < 60) {
    d.frame();
    const MainGameState& g = mainGame(d.engine);
    if (to100 < 0 && d.shownKmh() >= 100) to100 = d.seconds;
    if (g.gearNum != gear) {
      char s[96];
      std::snprintf(s, sizeof s, " %d->%d at %.0f km/h (revs %.0f%% -> %.0f%%)", gear, g.gearNum,
                    d.shownKmh(), lastRatio, g.gearRatio);
      shifts += s;
      gear = g.gearNum;
    }
    lastRatio = g.gearRatio;
    if (std::getenv("FEEL_TRACE") && static_cast<int>(d.seconds * 60) % 60 == 0)
      std::printf("  t %.0f  %.0f km/h  yaw %.1f  slip %.2f  y %.2f\n", d.seconds, d.shownKmh(),
                  d.yaw(), d.car->driftSide, d.position().y);
  }
  std::printf("%s (car %d): 0-100 km/h shown in %.2f s, after 60 s %.0f km/h shown\n", label,
              number, to100, d.shownKmh());
  std::printf("  shifts:%s\n", shifts.c_str());
}

// Braking from 100 km/h shown to a standstill; the brake then drives the car backward.
// Pass: stopped in 2 to 3 s.
void braking() {
  Drive d(kStarterCar);
  d.key("w", true);
  while (d.shownKmh() < 100 && d.seconds < 60) d.frame();
  d.key("w", false);
  d.key("s", true);
  const glm::vec3 from = d.position();
  d.seconds = 0;
  while (d.forwardSpeed() > 0.2f && d.seconds < 20) d.frame();
  const float stopDistance = glm::distance(from, d.position());
  const float stopTime = d.seconds;
  float fastestBack = 0;
  for (int i = 0; i < 600; ++i) {
    d.frame();
    fastestBack = std::min(fastestBack, d.forwardSpeed());
  }
  std::printf("brake from 100 km/h shown: stopped in %.1f m, %.2f s (pass: 2 to 3 s) %s; backward"
              " up to %.1f units/s (reverse %d)\n",
              stopDistance, stopTime, stopTime >= 2 && stopTime <= 3 ? "ok" : "FAILS", -fastestBack,
              mainGame(d.engine).reverse);
}

// A one-second brake tap from 40 km/h shown, then nothing held. Pass: never backward.
void brakeTap() {
  Drive d(kStarterCar);
  d.key("w", true);
  while (d.shownKmh() < 40 && d.seconds < 60) d.frame();
  d.key("w", false);
  d.key("s", true);
  for (int i = 0; i < static_cast<int>(1 / kFrame); ++i) d.frame();
  const float afterTapKmh = d.shownKmh() * (d.forwardSpeed() < 0 ? -1 : 1);
  d.key("s", false);
  float mostBackward = std::min(0.0f, d.forwardSpeed());
  d.seconds = 0;
  float stoppedAt = -1;
  while (d.seconds < 5) {
    d.frame();
    mostBackward = std::min(mostBackward, d.forwardSpeed());
    if (stoppedAt < 0 && std::abs(d.forwardSpeed()) < 0.2f) stoppedAt = d.seconds;
  }
  std::printf("1 s brake tap from 40 km/h shown: %.0f km/h shown when let go, standing %.2f s"
              " later, backward at most %.1f units/s (pass: never backward) %s\n",
              afterTapKmh, stoppedAt, -mostBackward, mostBackward > -0.2f ? "ok" : "FAILS");
}

// Reversing at 30 km/h shown, then nothing held. Pass: standing within 3 s.
void reverseRollOut() {
  Drive d(kStarterCar);
  d.key("s", true);
  while (d.shownKmh() < 30 && d.seconds < 60) d.frame();
  d.key("s", false);
  d.seconds = 0;
  while (std::abs(d.forwardSpeed()) > 0.2f && d.seconds < 30) d.frame();
  std::printf("let go while reversing at 30 km/h shown: standing after %.2f s (pass: within 3 s)"
              " %s\n",
              d.seconds, d.seconds <= 3 ? "ok" : "FAILS");
}

// Full steer without the handbrake below 60 km/h shown, on and off the throttle. Pass: the tyres
// keep their grip (no smoke: drift score at most 2.5) while the speed shown stays below 60.
void fullLockGrip() {
  std::printf("full steer without the handbrake below 60 km/h shown (pass: drift score at most"
              " 2.5, no smoke):\n");
  for (bool throttle : {true, false})
    for (bool keyboard : {false, true})
      for (float kmh : {25.0f, 40.0f, 55.0f}) {
        Drive d(kStarterCar);
        MainGameState& g = mainGame(d.engine);
        d.key("w", true);
        while (d.shownKmh() < kmh && d.seconds < 60) d.frame();
        d.key("w", throttle);
        if (keyboard)
          d.key("d", true);
        else
          g.steerside = 1;
        float peak = 0, turned = 0, lastYaw = d.yaw();
        for (int i = 0; i < static_cast<int>(4 / kFrame) && d.shownKmh() < 60; ++i) {
          d.frame();
          turned += deltaAngle(lastYaw, d.yaw());
          lastYaw = d.yaw();
          peak = std::max(peak, g.driftScore);
          if (std::getenv("FEEL_TRACE") && i % 6 == 0)
            std::printf("    t %.1f  %.0f km/h  turned %.0f  slip %.2f  steer %.1f\n", i * kFrame,
                        d.shownKmh(), turned, d.car->driftSide, d.car->wheelColliderFL->steerAngle);
        }
        std::printf("  %s, %s, from %.0f km/h: drift score up to %.1f, turned %.0f deg, %.0f km/h"
                    " at the end; %s\n",
                    keyboard ? "keyboard" : "pad", throttle ? "throttle" : "coasting", kmh, peak,
                    turned, d.shownKmh(), peak <= 2.5f ? "ok" : "FAILS");
      }
}

// A 90-degree corner taken in a drift from 120 km/h shown, driven with the pad as a
// player would: flick the handbrake with the pad turned in and keep it turned in until the
// rear is out by the wanted slide; then hold that slide by steering against whatever slide
// goes beyond it; when the nose nears the exit road, unwind: steer against the whole slide
// and toward the road. A slip of the rear right tyre below zero is the rear stepping out to
// the left, so steering against the slide is steering left, the same sign as the slip. A
// left-hander is the mirror image (side -1).
struct DriftDriver {
  float side = 1;              // +1 a right-hander, -1 a left-hander
  bool counterSteers = true;
  int handbrakeFrames = 15;    // the flick: a quarter of a second
  float wantedSlip = 0.5f;     // the slide to hold, radians (drift score 5)
  float slipGain = 4;          // pad turn per radian of slide beyond the wanted one
  float slipRateGain = 0.3f;   // pad turn per radian per second the slide grows
  float exitLeadDeg = 15;      // start unwinding this far before the exit road's heading
  float roadGain = 1.0f / 10;  // pad turn per degree off the road while unwinding
};

constexpr float kCornerDeg = 90;  // the exit road, clockwise from the approach
constexpr float kDriveSeconds = 8;

struct DriftReport {
  float heldSeconds = 0, peakScore = 0, worstSlideDeg = 0, furthestTurnDeg = 0;
  float endOffRoadDeg = 0, endSlideDeg = 0, endKmh = 0;
  bool spun() const { return furthestTurnDeg > kCornerDeg + 45; }
  bool endsAlongRoad() const { return std::abs(endOffRoadDeg) <= 10 && std::abs(endSlideDeg) <= 5; }
};

float slideDeg(Drive& d) {  // heading against the direction of travel
  const glm::vec3 v = d.car->carrb->velocity();
  return deltaAngle(glm::degrees(std::atan2(v.x, v.z)), d.yaw());
}

DriftReport drift(const DriftDriver& p) {
  Drive d(kStarterCar);
  MainGameState& g = mainGame(d.engine);
  d.key("w", true);
  while (d.shownKmh() < 120 && d.seconds < 60) d.frame();
  const float startYaw = d.yaw();
  g.steerside = p.side;
  d.key("space", true);
  for (int i = 0; i < p.handbrakeFrames; ++i) d.frame();
  d.key("space", false);

  // The driver thinks in a right-hander; a left-hander mirrors slip, turn and pad.
  enum class Phase { TurnIn, Hold, Unwind } phase = Phase::TurnIn;
  DriftReport r;
  float held = 0, lastSlip = p.side * d.car->driftSide;
  for (int i = 0; i < static_cast<int>(kDriveSeconds / kFrame); ++i) {
    const float slip = p.side * d.car->driftSide;
    const float slipRate = (slip - lastSlip) / kFrame;
    lastSlip = slip;
    const float turned = p.side * deltaAngle(startYaw, d.yaw());
    if (phase == Phase::TurnIn && -slip >= p.wantedSlip && p.counterSteers) phase = Phase::Hold;
    if (phase == Phase::Hold && turned >= kCornerDeg - p.exitLeadDeg) phase = Phase::Unwind;
    float pad = 1;
    if (phase == Phase::Hold)
      pad = p.slipGain * (slip + p.wantedSlip) + p.slipRateGain * slipRate;
    if (phase == Phase::Unwind)
      pad = p.slipGain * slip + p.slipRateGain * slipRate + p.roadGain * (kCornerDeg - turned);
    g.steerside = p.side * glm::clamp(pad, -1.5f, 1.5f);
    d.frame();
    held = g.driftScore > 2.5f ? held + kFrame : 0;
    r.heldSeconds = std::max(r.heldSeconds, held);
    r.peakScore = std::max(r.peakScore, g.driftScore);
    r.worstSlideDeg = std::max(r.worstSlideDeg, std::abs(slideDeg(d)));
    r.furthestTurnDeg = std::max(r.furthestTurnDeg, std::abs(deltaAngle(startYaw, d.yaw())));
    if (std::getenv("FEEL_TRACE") && i % 6 == 0)
      std::printf("  t %.1f  %.0f km/h  turned %.0f  slide %.0f  slip %.2f  pad %.2f\n",
                  i * kFrame, d.shownKmh(), turned, slideDeg(d), slip, g.steerside);
  }
  r.endOffRoadDeg = p.side * deltaAngle(startYaw, d.yaw()) - kCornerDeg;
  r.endSlideDeg = p.side * slideDeg(d);
  r.endKmh = d.shownKmh();
  return r;
}

void printDrift(const char* label, const DriftReport& r) {
  std::printf("%s: drift score above 2.5 for %.2f s (peak %.1f), slide up to %.0f deg, turned up to"
              " %.0f deg; ends %.0f deg off the exit road sliding %.0f deg at %.0f km/h shown; %s\n",
              label, r.heldSeconds, r.peakScore, r.worstSlideDeg, r.furthestTurnDeg,
              r.endOffRoadDeg, r.endSlideDeg, r.endKmh,
              r.spun() ? "SPUN" : (r.endsAlongRoad() ? "along the road" : "off the road"));
}

// A long corner taken by a player who only holds full steer and the throttle: no handbrake, no
// counter-steer. The car should stay fast and controllable: the slide stays mild, the heading
// follows the path instead of running away, and most of the speed is kept. Then the steer is
// let go and the car must straighten up by itself.
enum class SteerBy { Buttons, Keyboard };

struct HeldSteerReport {
  float worstSlideDeg = 0, endSlideDeg = 0, lastSecondGrowthDeg = 0, worstYawRateDeg = 0;
  float turnedDeg = 0;
  float startKmh = 0, slowestKmh = 0, endKmh = 0, settledSlideDeg = 0;
  // The pass line: a slide a player can read and catch, no runaway (the slide grows by at
  // most 3 degrees in the last second), speed kept sensibly, and straight again within two
  // seconds of letting go.
  bool passes() const {
    return worstSlideDeg <= 25 && lastSecondGrowthDeg <= 3 && slowestKmh >= 0.55f * startKmh &&
           settledSlideDeg <= 5;
  }
};

constexpr float kHeldSteerSeconds = 4;
constexpr float kLetGoSeconds = 2;

HeldSteerReport heldSteer(int number, float kmh, float side, SteerBy by) {
  Drive d(number);
  MainGameState& g = mainGame(d.engine);
  d.key("w", true);
  while (d.shownKmh() < kmh && d.seconds < 60) d.frame();
  HeldSteerReport r;
  r.startKmh = r.slowestKmh = d.shownKmh();
  const char* key = side > 0 ? "d" : "a";
  if (by == SteerBy::Buttons) g.steerside = side;
  if (by == SteerBy::Keyboard) d.key(key, true);
  float lastYaw = d.yaw(), turned = 0, slideSecondBefore = 0;
  const int frames = static_cast<int>(kHeldSteerSeconds / kFrame);
  for (int i = 0; i < frames; ++i) {
    d.frame();
    if (i == frames - 1 - static_cast<int>(1 / kFrame)) slideSecondBefore = std::abs(slideDeg(d));
    const float step = deltaAngle(lastYaw, d.yaw());
    lastYaw = d.yaw();
    turned += step;
    r.worstYawRateDeg = std::max(r.worstYawRateDeg, std::abs(step) / kFrame);
    r.worstSlideDeg = std::max(r.worstSlideDeg, std::abs(slideDeg(d)));
    r.slowestKmh = std::min(r.slowestKmh, d.shownKmh());
    if (std::getenv("FEEL_TRACE") && i % 12 == 0)
      std::printf("  t %.1f  %.0f km/h  turned %.0f  slide %.1f  slip %.2f  steer %.1f\n",
                  i * kFrame, d.shownKmh(), turned, slideDeg(d), d.car->driftSide,
                  d.car->wheelColliderFL->steerAngle);
  }
  r.turnedDeg = std::abs(turned);
  r.endSlideDeg = std::abs(slideDeg(d));
  r.lastSecondGrowthDeg = r.endSlideDeg - slideSecondBefore;
  r.endKmh = d.shownKmh();
  if (by == SteerBy::Buttons) g.steerside = side * 0.01f;  // what a released steer button leaves
  d.key(key, false);
  for (int i = 0; i < static_cast<int>(kLetGoSeconds / kFrame); ++i) d.frame();
  r.settledSlideDeg = std::abs(slideDeg(d));
  return r;
}

void printHeldSteer(int number, SteerBy by, bool bothSides) {
  for (float kmh : {60.0f, 90.0f, 120.0f, 150.0f})
    for (float side : {1.0f, -1.0f}) {
      if (side < 0 && !bothSides) continue;
      const HeldSteerReport r = heldSteer(number, kmh, side, by);
      std::printf("  car %d %s %s from %.0f km/h: slide up to %.0f deg (%.0f at the end, %+.1f in"
                  " the last second), yaw rate up to %.0f deg/s, turned %.0f deg, speed down to"
                  " %.0f, %.0f at the end; %.0f deg slide 2 s after letting go; %s\n",
                  number, by == SteerBy::Buttons ? "buttons" : "keyboard",
                  side > 0 ? "right" : "left", r.startKmh, r.worstSlideDeg, r.endSlideDeg,
                  r.lastSecondGrowthDeg, r.worstYawRateDeg, r.turnedDeg, r.slowestKmh, r.endKmh,
                  r.settledSlideDeg,
                  r.passes() ? "ok" : "FAILS");
    }
}

}  // namespace
}  // namespace dd

int main() {
  using namespace dd;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  acceleration(kStarterCar, "starter");
  acceleration(fastestCarNumber(), "fastest");
  braking();
  brakeTap();
  reverseRollOut();
  fullLockGrip();
  for (float side : {1.0f, -1.0f}) {
    DriftDriver counter;
    counter.side = side;
    DriftDriver turnsIn = counter;
    turnsIn.counterSteers = false;  // keeps the pad turned into the corner
    printDrift(side > 0 ? "right-hand drift, counter-steering" : "left-hand drift, counter-steering",
               drift(counter));
    printDrift(side > 0 ? "right-hand drift, no counter-steer" : "left-hand drift, no counter-steer",
               drift(turnsIn));
  }
  // The same drift held by drivers a little quicker or slower with the pad, and wider or
  // tighter in the slide: skill matters, but it need not be perfect.
  for (float wanted : {0.35f, 0.6f})
    for (float gain : {2.0f, 8.0f}) {
      DriftDriver other;
      other.wantedSlip = wanted;
      other.slipGain = gain;
      char label[64];
      std::snprintf(label, sizeof label, "  slide %.2f, pad gain %.0f", wanted, gain);
      printDrift(label, drift(other));
    }
  std::printf("full steer held with the throttle for %.0f s, no handbrake (pass: slide at most"
              " 25 deg and growing by at most 3 deg in the last second, speed kept above 55%%,"
              " straight within %.0f s of letting go):\n",
              kHeldSteerSeconds, kLetGoSeconds);
  for (SteerBy by : {SteerBy::Buttons, SteerBy::Keyboard}) printHeldSteer(kStarterCar, by, true);
  // One car of every other class, turning right (the car is symmetric).
  const int starterClass = carSpec(kStarterCar).carClass;
  for (int carClass = 0; carClass < static_cast<int>(carClasses().size()); ++carClass) {
    if (carClass == starterClass) continue;
    for (int n = 1; n <= kCarCount; ++n)
      if (carSpec(n).carClass == carClass) {
        std::printf(" %s class:\n", carClasses()[static_cast<size_t>(carClass)].name);
        printHeldSteer(n, SteerBy::Buttons, false);
        break;
      }
  }
  return 0;
}
