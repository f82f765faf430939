// The car's feel report: scripted drives on the test track's flat ground, with the keys and
// the steering pad's field as a player would use them, and the figures that say whether the
// car is fun: 0-100, top speed, braking, reverse, gears, and a held drift against a spin.
// Run: build/release/bench/bench_car_feel
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "content/cars/CarBuilder.h"
#include "content/cars/CarCatalogue.h"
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
  std::printf("brake from 100 km/h shown: stopped in %.1f m, %.2f s; backward up to %.1f units/s"
              " (reverse %d)\n",
              stopDistance, stopTime, -fastestBack, mainGame(d.engine).reverse);
}

// Handbrake flick into a right-hander at 120 km/h shown, then the pad held by `steer`.
void drift(const char* label, const std::function<float(Drive&)>& steer) {
  Drive d(kStarterCar);
  MainGameState& g = mainGame(d.engine);
  d.key("w", true);
  while (d.shownKmh() < 120 && d.seconds < 60) d.frame();
  const float startYaw = d.yaw();
  g.steerside = 1;
  d.key("space", true);
  for (int i = 0; i < 15; ++i) d.frame();
  d.key("space", false);
  float held = 0, longest = 0, worstOff = 0, peakScore = 0;
  for (int i = 0; i < 360; ++i) {
    g.steerside = steer(d);
    d.frame();
    held = g.driftScore > 2.5f ? held + kFrame : 0;
    longest = std::max(longest, held);
    peakScore = std::max(peakScore, g.driftScore);
    worstOff = std::max(worstOff, std::abs(deltaAngle(startYaw, d.yaw())));
  }
  g.steerside = 0;
  for (int i = 0; i < 120; ++i) d.frame();
  const float endOff = deltaAngle(startYaw, d.yaw());
  const float travel = glm::degrees(std::atan2(d.car->carrb->velocity().x, d.car->carrb->velocity().z));
  std::printf("%s: drift score above 2.5 for %.2f s (peak %.1f), heading swung up to %.0f deg,"
              " ends %.0f deg off the start line travelling at %.0f deg, %.0f km/h shown; %s\n",
              label, longest, peakScore, worstOff, endOff, deltaAngle(startYaw, travel), d.shownKmh(),
              worstOff > 120 ? "SPUN" : "no spin");
}

}  // namespace
}  // namespace dd

int main() {
  using namespace dd;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  acceleration(kStarterCar, "starter");
  acceleration(fastestCarNumber(), "fastest");
  braking();
  // Counter-steer: steer against the rear's slide, more the further it is out.
  drift("counter-steer", [](Drive& d) {
    return glm::clamp(-d.car->driftSide * 3.0f, -1.5f, 1.5f);
  });
  drift("no counter-steer", [](Drive&) { return 1.0f; });
  return 0;
}
