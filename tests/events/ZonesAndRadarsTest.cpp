/*
 * Moves the car into net zones and past speed radars and checks what they measure, pay and store.
 * A net zone pays for a ten-second standstill, a radar for entering its photo zone above the
 * target speed. Both then store a cooldown in the game state, in netstates_a or dailyRadar_a under
 * their own number, and pay nothing until it has run down. The tests place the car, let time pass,
 * and read those arrays, the score and the visible markers.
 */
#include <functional>

#include "EventsFixture.h"
#include "events/MEventRLT.h"
#include "events/MNetState.h"
#include "events/MRadar.h"
#include "events/MRadarZone.h"

namespace dd::test {
namespace {

class NetZoneTest : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    GameObject& zone = zoneBox("NetZone 3", {0, 0, 0}, {8, 4, 8});
    net_ = &zone.add<MNetState>();
    // Also the index of this zone's cooldown in netstates_a, which the tests read and set as entry
    // 3.
    net_->netNum = 3;
    net_->GameGUIRef = hud_;
    net_->netIcon = e().create("sign");
    net_->loadingNet = e().create("bar");
    net_->netIcon_map = e().create("map marker");
    net_->netIcon_minimap = e().create("minimap marker");
    GameObject& reward = e().create("reward");
    reward.add<MEventRLT>();
    reward.setActive(false);
    net_->event_rlt = reward;
    net_->netComplete_t = caption("netComplete caption", "netComplete");
  }
  // The bar's width is the finished share of the hold: 5 of 10 seconds give 0.5.
  float bar() { return net_->loadingNet->transform().localScale().x; }
  MNetState* net_ = nullptr;
};

TEST_F(NetZoneTest, HoldingStillWithBothBoxesInPaysOneRewardJustAfterTenSeconds) {
  frames(1);
  carAt({0, 0, 0});
  // Both boxes of the car touch the zone. If time were added for each of them, the bar would
  // already be full here.
  seconds(5);
  EXPECT_NEAR(bar(), 0.5f, 0.03f) << "one step of time per step, not one per box";
  EXPECT_TRUE(net_->netIcon->activeSelf());
  // 9.8 s in all, still short of ten; the 0.3 s below brings it to 10.1.
  seconds(4.8f);
  EXPECT_EQ(rewardsGranted(), 0);
  seconds(0.3f);
  EXPECT_EQ(rewardsGranted(), 1);
  EXPECT_TRUE(net_->event_rlt->activeSelf());
  EXPECT_TRUE(net_->netDestroyed);
  // The cooldown is already running when it is read, hence the tolerance of one second.
  EXPECT_NEAR(g().netstates_a[3], MNetState::kCooldownS, 1);
  for (const Ref<GameObject>* o : {&net_->netIcon, &net_->netIcon_map, &net_->netIcon_minimap})
    EXPECT_FALSE((*o)->activeSelf());
  // Longer than a whole hold with the car still standing inside, so a second payment would show.
  seconds(12);
  EXPECT_EQ(rewardsGranted(), 1) << "a cooling zone pays nothing";
  EXPECT_NEAR(g().netstates_a[3], MNetState::kCooldownS - 12.3f, 0.2f) << "counted down while active";
}

TEST_F(NetZoneTest, RollingLeavingOrAMissionStartsTheHoldAgain) {
  struct Case {
    const char* what;
    std::function<void()> interrupt;
  };
  // Each row breaks one condition of the hold and leaves the others met: standing still, being
  // inside, and free ride.
  const Case cases[] = {
      {"rolled", [this] { g().carSpeed = 3; }},
      {"left", [this] { body_->setPose({0, 0, 30}, glm::quat(1, 0, 0, 0)); }},
      {"mission", [this] { w().missionPreStart = 2; }},
  };
  for (const Case& c : cases) {
    carAt({0, 0, 0});
    seconds(9.8f);
    ASSERT_GT(bar(), 0.95f) << c.what;
    c.interrupt();
    frames(2);
    EXPECT_EQ(bar(), 0) << c.what;
    EXPECT_EQ(net_->timerNet, 0) << c.what;
    w().missionPreStart = 0;
    carAt({0, 0, 0});
    // The two holds add up to 19.6 s, so time kept from the first would complete the second and
    // pay.
    seconds(9.8f);
    EXPECT_EQ(rewardsGranted(), 0) << c.what << ": 9.8 s again is still not a completion";
    // Takes the car out, so that the next row begins with a new entry and an empty bar.
    carAt({0, 0, 50});
    frames(2);
  }
}

TEST_F(NetZoneTest, AStoredCooldownLocksTheZoneAndItsMarkersUntilItRunsOut) {
  // One second of cooldown, stored before the zone's first frame so that it starts locked.
  g().netstates_a[3] = 1.0f;
  frames(1);
  EXPECT_TRUE(net_->netDestroyed);
  EXPECT_FALSE(net_->netIcon_map->activeSelf());
  carAt({0, 0, 0});
  seconds(0.5f);
  EXPECT_EQ(bar(), 0) << "no hold while cooling";
  // 1.1 s in all, just past the stored second.
  seconds(0.6f);
  EXPECT_FALSE(net_->netDestroyed);
  EXPECT_TRUE(net_->netIcon_map->activeSelf());
  // Compared with itself a second later and not with 0, since a countdown in frame steps need not
  // end on exactly 0.
  float left = g().netstates_a[3];
  EXPECT_LT(left, 0.1f);
  seconds(1);
  EXPECT_EQ(g().netstates_a[3], left) << "a ready entry is no longer counted";
}

class RadarTest : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    // The approach reaches from z -100 to 100 and the photo zone below from -4 to 4. At -60 the
    // car is in the approach alone, at 0 in both.
    GameObject& approach = zoneBox("Radar 20", {0, 0, 0}, {30, 6, 200});
    radar_ = &approach.add<MRadar>();
    radar_->radarNum = 20;
    radar_->GameGUIRef = hud_;
    radar_->mainspeedZone = approach;
    radar_->radarMain = e().create("radar panel");
    for (Ref<GameObject>* bar : {&radar_->lsp_i, &radar_->msp1_i, &radar_->msp2_i, &radar_->hsp_i})
      *bar = e().create("signal bar");
    radar_->radarIcon = e().create("map marker");
    radar_->radarIconM = e().create("minimap marker");
    radar_->spdRadaComp = caption("pass caption", "netComplete");
    radar_->spdRadaComp_t = e().create("pass speed").add<Text>();
    radar_->targetSpeed_t = e().create("speed to beat").add<Text>();
    radar_->spdRadaFail = caption("fail caption", "netComplete");
    radar_->targetCarSpeed = 120;
    GameObject& photo = zoneBox("photo", {0, 0, 0}, {30, 6, 8});
    photo_ = &photo.add<MRadarZone>();
    photo_->photoAnim = caption("flash", "radarphoto");
    frames(1);
  }
  void at(float z, float carSpeed) {
    carAt({0, 0, z}, carSpeed);
    frames(2);
  }
  // Drives through at a speed: into the approach, the photo zone, out again.
  void pass(float carSpeed) {
    // Begins and ends 200 units beyond the approach, so each call makes a new entry, which a radar
    // needs before it measures again.
    for (float z : {-300.0f, -60.0f, 0.0f, 60.0f, 300.0f}) at(z, carSpeed);
  }
  int bars() {
    int n = 0;
    for (Ref<GameObject>* bar : {&radar_->lsp_i, &radar_->msp1_i, &radar_->msp2_i, &radar_->hsp_i})
      n += (*bar)->activeSelf();
    return n;
  }
  MRadar* radar_ = nullptr;
  MRadarZone* photo_ = nullptr;
};

TEST_F(RadarTest, OnlyStrictlyFasterThanTheTargetPasses) {
  // The radar divides carSpeed by 1.2 to get km/h: 144 gives exactly the target of 120, which must
  // still fail, and 151 gives 125.8, shown cut to 125.
  const float atTarget = 120 * 1.2f;
  struct Case { float carSpeed; bool passes; const char* caption; };
  // The passing row comes last because a pass starts the cooldown, after which the radar would
  // measure no further row.
  for (Case c : {Case{atTarget, false, ""}, {atTarget - 30, false, ""}, {151, true, "125 kph"}}) {
    hud_->drivescore = 0;
    // Ends the caption of the row before, which could otherwise still be playing and hide a wrong
    // result.
    radar_->spdRadaFail->stop();
    radar_->targetCarSpeed = atTarget / 1.2f;  // the same division the radar makes
    pass(c.carSpeed);
    EXPECT_EQ(hud_->drivescore, c.passes ? MRadar::kPassScore : 0) << c.carSpeed;
    EXPECT_EQ(radar_->radarPassed, c.passes);
    EXPECT_EQ(radar_->spdRadaComp_t->text, c.caption);
    EXPECT_EQ(radar_->spdRadaFail->isPlaying("netComplete"), !c.passes) << c.carSpeed;
    EXPECT_FALSE(radar_->radarMain->activeSelf()) << "the panel goes with the car";
  }
  EXPECT_NEAR(g().dailyRadar_a[20], MRadar::kCooldownS, 1);
  EXPECT_FALSE(radar_->radarIcon->activeSelf());
  pass(200);
  EXPECT_EQ(hud_->drivescore, MRadar::kPassScore) << "a cooling radar measures nothing";
}

TEST_F(RadarTest, AFailedPassMeasuresAgainOnlyAfterANewEntryAndTheFlashFiresEveryTime) {
  // 110 / 1.2 is 91.7 km/h: above the 80 that fires the flash, below the 120 to beat.
  at(-60, 110);
  at(0, 110);  // measured: fail
  EXPECT_TRUE(photo_->photoAnim->isPlaying("radarphoto")) << "above 80 km/h the flash fires";
  // Leaves the photo zone but stays inside the approach, so the failed measurement still stands.
  at(-30, 200);
  photo_->photoAnim->stop();
  at(0, 200);  // back into the photo zone without leaving the approach
  EXPECT_EQ(hud_->drivescore, 0);
  EXPECT_TRUE(photo_->photoAnim->isPlaying("radarphoto")) << "flash without a measurement";
  // Leaving the approach is what allows a new measurement; the same speed of 200 now passes.
  at(-300, 200);
  pass(200);
  EXPECT_EQ(hud_->drivescore, MRadar::kPassScore);
  photo_->photoAnim->stop();
  pass(200);
  EXPECT_TRUE(photo_->photoAnim->isPlaying("radarphoto")) << "flash at a cooling radar";
  pass(90);
  photo_->photoAnim->stop();
  // 95 / 1.2 is 79.2, just under the flash's limit.
  pass(95);  // 79 km/h
  EXPECT_FALSE(photo_->photoAnim->isPlaying("radarphoto"));
}

TEST_F(RadarTest, SignalBarsFollowTheDistanceAlsoWhileCoolingUnderTheSpeedToBeat) {
  for (bool cooling : {false, true}) {
    // Any time left on the cooldown will do here; the point is that the bars work with and without
    // one.
    g().dailyRadar_a[20] = cooling ? 700 : 0;
    // A different target for each round, so the text checked below cannot be left over from the
    // first.
    radar_->targetCarSpeed = cooling ? 95 : 120;
    frames(1);
    // At 96 the car is already inside the approach, so the dark bars come from the distance and
    // not from being outside. The first bar lights between 96 and 94; the other rows check one
    // distance for each further bar.
    for (auto [distance, lit] : {std::pair{96.0f, 0}, {94.0f, 1}, {74.0f, 2}, {54.0f, 3}, {24.0f, 4}}) {
      at(-distance, 10);
      EXPECT_EQ(bars(), lit) << distance << (cooling ? " cooling" : "");
    }
    EXPECT_EQ(radar_->targetSpeed_t->text, cooling ? "95 kph" : "120 kph") << "the panel names this radar's target";
    at(-300, 0);
  }
}

}  // namespace
}  // namespace dd::test
