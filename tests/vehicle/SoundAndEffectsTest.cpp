/*
 * Runs the car's sounds, crash handling, flashing lamps and wind particles through engine frames
 * and checks the values they arrive at. The tests write the shared state (gear, revs, drift,
 * speed), run a frame and then read volumes, pitches, flags or emission rates back. Crashes are
 * handed straight to the collision handler, so no bodies have to meet. Frames last a sixtieth of a
 * second, so each expected duration turns directly into a frame count.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Effects.h"
#include "engine/render/MeshRenderer.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "vehicle/CarAudioUpd.h"
#include "vehicle/CarCollision.h"
#include "vehicle/CarEffects.h"
#include "vehicle/FlashingLights.h"

namespace dd {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& car = engine.create("MainCar");
    audio = &car.add<CarAudioUpd>();
    // 2205 samples at 22050 Hz last a tenth of a second, about six frames, so a one-shot still
    // counts as playing at the end of the frame that starts it.
    auto clip = AudioClip::fromFloat("tone", std::vector<float>(2205, 0.1f), 22050);
    auto source = [&](bool loop) {
      auto& s = car.add<AudioSource>();
      s.setClip(clip);
      s.setLoop(loop);
      return Ref<AudioSource>(s);
    };
    audio->asSkid = source(true);
    audio->asEngine_fidle = source(true);
    audio->asEngine_f1 = source(true);
    audio->asEngine_f2 = source(true);
    audio->asEngine_off = source(true);
    audio->asTurbo = source(true);
    audio->asExhShoot = source(true);
    audio->GearShift = source(false);
    audio->asTurboOff = source(false);
    audio->cur_idle = Curve::linear(0, 0.8f, 1, 0.1f);
    audio->cur_f1 = Curve::linear(0, 0.3f, 1, 0.6f);
    audio->cur_f2 = Curve::linear(0, 0.0f, 1, 1.0f);
    audio->cur_off = Curve::linear(0, 0.3f, 1, 0.5f);
    audio->turbo_w = Curve::linear(0, 0.0f, 1, 0.4f);
    // The gear is set before the first frame so that every test starts from gear 1 as the known
    // previous gear.
    g.gearNum = 1;
    frame();
  }
  void frame() { engine.frame(kFrame); }
  bool shiftHeard() const { return audio->GearShift->isPlaying() && audio->asTurboOff->isPlaying(); }
  void silence() {
    audio->GearShift->stop();
    audio->asTurboOff->stop();
  }
  // Members are built in the order of declaration, so the engine has to stand before g, which
  // refers into it.
  Engine engine;
  MainGameState& g = mainGame(engine);
  CarAudioUpd* audio = nullptr;
};

TEST_F(SoundTest, ShiftAndBlowOffOncePerUpshiftOnly) {
  silence();
  g.gearNum = 2;
  frame();
  // Stopping both one-shots here means that whatever plays at the next check was started by the
  // frame in gear 3, not left over from gear 2.
  silence();
  g.gearNum = 3;
  frame();
  EXPECT_TRUE(shiftHeard());
  silence();
  frame();
  EXPECT_FALSE(shiftHeard()) << "the same gear again";
  g.gearNum = 2;
  frame();
  EXPECT_FALSE(audio->GearShift->isPlaying()) << "downshifts are silent";
  g.gearNum = 3;
  frame();
  EXPECT_TRUE(shiftHeard());
}

TEST_F(SoundTest, SkidFollowsTheDriftScore) {
  g.driftScore = 0;
  frame();
  // Both points lie on driftScore / 3 - 0.2: 0 gives -0.2 and 9 gives 2.8. The source reports the
  // volume as it was set, not limited to 0..1.
  EXPECT_FLOAT_EQ(audio->asSkid->volume(), -0.2f);
  g.driftScore = 9;
  frame();
  EXPECT_FLOAT_EQ(audio->asSkid->pitch(), 1.5f);
  EXPECT_FLOAT_EQ(audio->asSkid->volume(), 2.8f);
}

TEST_F(SoundTest, ExhaustShotsOnlyHighInTheLowerGears) {
  g.rpmTorque = 0.9f;
  g.gearNum = 4;
  frame();
  // In gear 4 the volume equals the revs. The two steps below break one condition each: first the
  // gear is too high, then the revs are too low.
  EXPECT_FLOAT_EQ(audio->asExhShoot->volume(), 0.9f);
  g.gearNum = 5;
  frame();
  EXPECT_EQ(audio->asExhShoot->volume(), 0);
  g.gearNum = 3;
  g.rpmTorque = 0.7f;
  frame();
  EXPECT_EQ(audio->asExhShoot->volume(), 0);
}

TEST_F(SoundTest, FallingRevsOnTheThrottleSwitchToOverrun) {
  g.accel = true;
  g.rpmTorque = 0.5f;
  frame();
  EXPECT_FLOAT_EQ(audio->asEngine_f2->volume(), 0.5f);
  EXPECT_EQ(audio->asEngine_off->volume(), 0);
  // The idle curve stands at 0.45 for revs of 0.5 and at 0.59 for 0.3, so a layer that was updated
  // after the drop would no longer match this value.
  const float idle = audio->asEngine_fidle->volume();
  g.rpmTorque = 0.3f;  // a shift drops the revs
  frame();
  EXPECT_EQ(audio->asEngine_f1->volume(), 0);
  EXPECT_EQ(audio->asTurbo->volume(), 0);
  // cur_off read at revs of 0.3: 0.3 + 0.3 * (0.5 - 0.3) = 0.36.
  EXPECT_FLOAT_EQ(audio->asEngine_off->volume(), 0.36f);
  EXPECT_FLOAT_EQ(audio->asEngine_fidle->volume(), idle) << "idle keeps its last value";
  g.rpmTorque = 0.35f;
  frame();
  EXPECT_GT(audio->asEngine_f1->volume(), 0);
  // A drift keeps the load layers on whatever the revs do.
  g.drift = true;
  g.rpmTorque = 0.2f;
  frame();
  EXPECT_GT(audio->asEngine_f1->volume(), 0);
  // Pitches follow the revs, the load layers lower by gear.
  EXPECT_FLOAT_EQ(audio->asEngine_f1->pitch(), 0.2f + 0.7f - 1.0f / 17);
  EXPECT_FLOAT_EQ(audio->asEngine_fidle->pitch(), 1.2f);
}

class CollisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    car = &engine.create("MainCar").add<CarCollision>();
    wall.setTag("Untagged");
    cone.setTag("props");
    engine.frame(kFrame);
  }
  // Only the struck object is filled in; its tag is what separates a wall from a prop in these
  // tests.
  Collision hit(GameObject& o) {
    Collision c;
    c.gameObject = &o;
    return c;
  }
  Engine engine;
  GameObject& wall = engine.create("Wall");
  GameObject& cone = engine.create("Cone");
  CarCollision* car = nullptr;
};

TEST_F(CollisionTest, TwoCrashesHalfASecondApartCostTwentyAndHoldTheFlag) {
  car->onCollisionEnter(hit(wall));
  for (int i = 0; i < 30; ++i) engine.frame(kFrame);
  car->onCollisionEnter(hit(wall));
  EXPECT_EQ(gameState(engine).carhealth, 80);
  // 58 frames after the second crash is 0.97 s, but 88 frames or 1.47 s after the first. The flag
  // still being up shows that the second crash extended it; four more frames make 1.03 s and it
  // must have dropped.
  for (int i = 0; i < 58; ++i) engine.frame(kFrame);
  EXPECT_TRUE(mainGame(engine).carCollided) << "within a second of the second crash";
  for (int i = 0; i < 4; ++i) engine.frame(kFrame);
  EXPECT_FALSE(mainGame(engine).carCollided);
}

TEST_F(CollisionTest, PropsCostNothing) {
  car->onCollisionEnter(hit(cone));
  EXPECT_EQ(gameState(engine).carhealth, 100);
  EXPECT_FALSE(mainGame(engine).carCollided);
}

TEST(EffectsTest, FlashingTwoIsHalfASecondDarkHalfASecondLit) {
  Engine engine;
  GameObject& lamp = engine.create("Beacon");
  auto& renderer = lamp.add<MeshRenderer>();
  lamp.add<FlashingLights>().flashing = 2;
  std::vector<bool> lit;
  for (int i = 0; i < 120; ++i) {
    engine.frame(kFrame);
    lit.push_back(renderer.enabled());
  }
  // Entry i is the state after i + 1 frames, so lit[28] is at 0.48 s and lit[32] at 0.55 s. The
  // samples keep clear of the switches at 0.5 and 1 s, where rounding in the summed time could tip
  // a frame either way.
  EXPECT_FALSE(lit[10]);
  EXPECT_FALSE(lit[28]);
  EXPECT_TRUE(lit[32]);
  EXPECT_TRUE(lit[58]);
  EXPECT_FALSE(lit[63]);
  EXPECT_TRUE(lit[95]);
}

TEST(EffectsTest, WindGrowsWithSpeed) {
  Engine engine;
  GameObject& car = engine.create("MainCar");
  auto& a = car.add<ParticleSystem>();
  auto& b = engine.create("Wind2").add<ParticleSystem>();
  auto& fx = car.add<CarEffects>();
  fx.carwind_1 = &a;
  fx.carwind_2 = &b;
  fx.cur_wind = Curve::linear(0, 0, 100, 5);
  mainGame(engine).carSpeed = 150;  // the curve reads half of it
  engine.frame(kFrame);
  // Half of 150 is 75, which the curve maps to 3.75; this emitter runs at ten times that.
  EXPECT_FLOAT_EQ(a.rateOverTime, 37.5f);
  EXPECT_FLOAT_EQ(b.rateOverTime, 3);
}

}  // namespace
}  // namespace dd
