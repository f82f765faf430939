/*
 * Plays a timed delivery from a start spot to a destination zone and checks its state when it
 * starts, arrives, is refused or runs out of time. The fixture ties spot, destination, reward
 * panel and start button to one HUD and one Game; the tests then place the car by hand and let
 * frames pass. Results are read from w() (missionPreStart, eventType), from which objects are
 * active, and from the reward count. The car has to stand in the spot for a few frames before
 * startEvent() can begin a run.
 */
#include "EventsFixture.h"
#include "events/MEvent.h"
#include "events/MEventDestination.h"
#include "events/MEventRLT.h"
#include "events/MEventStart.h"

namespace dd::test {
namespace {

constexpr glm::vec3 kSpot{0, 0, 0};
constexpr glm::vec3 kDestination{0, 0, 300};

class DeliveryTest : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    GameObject& fold = e().create("EventsFold");
    game_->EventsFold = fold;
    GameObject& spotObject = zoneBox("EventStart 0", kSpot, {10, 4, 10}, &fold);
    spot_ = &spotObject.add<MEvent>();
    spot_->numTimerEvent = 90;
    spot_->eventGuiIco = hud_->but_eventin1;
    spot_->eventSpownPos = e().create("EventRespawn 0");
    GameObject& dest = zoneBox("EventDestination 0", kDestination, {14, 5, 14});
    destination_ = &dest.add<MEventDestination>();
    destination_->GameGUIRef = hud_;
    GameObject& reward = e().create("event_rlt");
    reward.add<MEventRLT>();
    // Hidden from the start, so that finding it active later proves the finished run opened it.
    reward.setActive(false);
    destination_->event_rlt = reward;
    dest.setActive(false);
    spot_->DestZone = dest;
    GameObject& button = e().create("StartEventBut");
    start_ = &button.add<MEventStart>();
    start_->GameSC = game_->gameObject();
    start_->GameGUI = hud_->gameObject();
    // The car is still parked at z -500 during this frame, so a test begins outside both zones.
    frames(1);
  }
  // Speed 0 matters: the same place at speed 30 brings no offer.
  void standInSpot() {
    carAt(kSpot, 0);
    frames(3);
  }
  MEvent* spot_ = nullptr;
  MEventDestination* destination_ = nullptr;
  MEventStart* start_ = nullptr;
};

TEST_F(DeliveryTest, ARunFromTheSpotToTheDestinationEndsTwoSecondsAfterArrivalWithOneReward) {
  carAt(kSpot, 30);
  frames(3);
  EXPECT_FALSE(hud_->but_eventin1->activeSelf()) << "driving through offers nothing";
  standInSpot();
  EXPECT_TRUE(hud_->but_eventin1->activeSelf());
  EXPECT_EQ(w().eventType, 1);
  EXPECT_EQ(game_->DestZoneEvent.get(), &destination_->gameObject());
  hud_->mainTimer = 50;  // left over from an earlier run
  start_->startEvent();
  EXPECT_EQ(w().missionPreStart, 3);
  EXPECT_EQ(hud_->missionTime, 90);
  EXPECT_EQ(hud_->mainTimer, 0) << "a run starts from its full time";
  EXPECT_TRUE(destination_->gameObject().activeSelf());
  frames(2);
  // Asks for activeInHierarchy because the spot is a child of the fold and may be hidden through
  // its parent.
  EXPECT_FALSE(spot_->gameObject().activeInHierarchy()) << "spots hide during a run";
  EXPECT_FALSE(hud_->but_eventin1->activeSelf());
  EXPECT_EQ(w().eventType, 0) << "the hidden spot withdrew its offer";

  // 30 of the 90 seconds, so it is the arrival that ends this run and not the clock.
  seconds(30);
  carAt(kDestination, 0);
  frames(2);
  EXPECT_TRUE(hud_->mesEventPassed->activeSelf());
  w().carhealth = 1;  // a crash in the closing
  seconds(1);
  EXPECT_EQ(w().missionPreStart, 3) << "an arrived run does not fail";
  EXPECT_FALSE(hud_->missionTimer->activeSelf());
  // Together with the second above this makes 2.1 s after arrival, just past the two-second
  // closing.
  seconds(1.1f);
  EXPECT_EQ(w().missionPreStart, 0);
  EXPECT_EQ(rewardsGranted(), 1);
  EXPECT_TRUE(destination_->event_rlt->activeSelf());
  EXPECT_FALSE(destination_->gameObject().activeSelf());
  EXPECT_FALSE(hud_->missionTimer->activeSelf()) << "the countdown goes with the run";
  EXPECT_FALSE(hud_->mesEventFailed->activeSelf());
}

TEST_F(DeliveryTest, TheButtonStartsNothingOutsideFreeRideOrOutsideASpot) {
  start_->startEvent();
  EXPECT_EQ(w().missionPreStart, 0) << "no spot, no run";
  standInSpot();
  w().missionPreStart = 2;  // a mission began meanwhile
  start_->startEvent();
  EXPECT_EQ(w().missionPreStart, 2);
  frames(1);
  EXPECT_FALSE(start_->gameObject().activeSelf()) << "the button hides outside free ride";
  EXPECT_EQ(w().eventType, 0);
}

TEST_F(DeliveryTest, AFailedRunsDestinationIsHiddenAndPaysNothingLater) {
  standInSpot();
  start_->startEvent();
  // One second more than the 90 that numTimerEvent allows.
  seconds(91);
  EXPECT_EQ(w().missionPreStart, 0) << "timed out";
  EXPECT_TRUE(hud_->mesEventFailed->activeSelf());
  EXPECT_FALSE(destination_->gameObject().activeSelf());
  // Shown by something else during a mission, it still does nothing.
  w().missionPreStart = 2;
  destination_->gameObject().setActive(true);
  carAt(kDestination, 0);
  // Longer than the two-second closing of an arrived run, so a wrong payout would have happened by
  // now.
  seconds(3);
  EXPECT_EQ(w().missionPreStart, 2);
  EXPECT_EQ(rewardsGranted(), 0);
}

}  // namespace
}  // namespace dd::test
