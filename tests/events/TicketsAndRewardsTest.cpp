/*
 * Checks two sources of rewards: tickets taken by touching them with the car, and the panel that
 * draws one of five rewards at random. The ticket tests put a ticket at the origin, give it a
 * frame to act on its entry in netstates_a, and then compare what the car's visit changed. The
 * panel test needs no car: it calls the draw directly many times and compares its own tally with
 * the game state.
 */
#include "EventsFixture.h"
#include "events/MEventRLT.h"
#include "events/MTickets.h"

namespace dd::test {
namespace {

class TicketTest : public EventsFixture {
 protected:
  MTickets& ticket(int index, int type) {
    GameObject& o = zoneBox("Ticket", {0, 0, 0}, {3, 3, 3});
    auto& t = o.add<MTickets>();
    t.numTicket = index;
    t.typeTicket = type;
    t.GameGUI = hud_->gameObject();
    t.ticketText = e().create("ticket caption").add<Text>();
    // A marker text: the ticket of type 7 grants nothing and must leave it as it is.
    t.ticketText->text = "before";
    auto& a = e().create("ticket caption anim").add<Animation>();
    a.playAutomatically = false;
    a.addClip(std::make_shared<AnimationClip>("pop", 1.0f));
    a.setDefaultClip("pop");
    t.ticketText_a = a;
    return t;
  }
};

TEST_F(TicketTest, EachKindGrantsOnceNamesItInTheLanguageAndIsGone) {
  // The member pointer names the counter a type should raise, so one loop can check them all.
  struct Case { int type; int lang; int MainGameState::*field; int gain; const char* caption; };
  const Case cases[] = {{0, 1, &MainGameState::pl_money, 50000, "Coins +50000"},
                        {1, 2, &MainGameState::pl_repair, 1, "Ремонт +1"},
                        {2, 2, &MainGameState::pl_keys_2, 1, "Эл.Ключ +1"},
                        {3, 2, &MainGameState::pl_keys_3, 1, "Авто Ключ +1"},
                        {4, 2, &MainGameState::pl_keys_4, 1, "Ключ-карта +1"},
                        {7, 1, &MainGameState::pl_money, 0, "before"}};
  // Each ticket gets its own index, 40 to 45, because taking one sets its entry to 1 and a ticket
  // with that entry starts hidden.
  int index = 40;
  for (const Case& c : cases) {
    g().languageGame = c.lang;
    MTickets& t = ticket(index, c.type);
    frames(1);
    int before = g().*c.field;
    int keysBefore = g().pl_keys_2 + g().pl_keys_3 + g().pl_keys_4 + g().pl_repair;
    carAt({0, 0, 0});
    frames(3);
    EXPECT_EQ(g().*c.field - before, c.gain) << c.type;
    // This row's field covers the coins only, so the keys and repairs are compared separately.
    if (c.type == 7) {
      EXPECT_EQ(g().pl_keys_2 + g().pl_keys_3 + g().pl_keys_4 + g().pl_repair, keysBefore);
    }
    EXPECT_EQ(t.ticketText->text, c.caption) << c.type;
    EXPECT_TRUE(t.ticketText_a->isPlaying("pop")) << c.type;
    EXPECT_EQ(g().netstates_a[size_t(index)], 1.0f);
    EXPECT_FALSE(t.gameObject().activeSelf());
    // Moves the car away before the next ticket appears at the same place; otherwise that one
    // could be taken before its starting values are read.
    carAt({0, 0, -500});
    frames(2);
    ++index;
  }
}

TEST_F(TicketTest, OnlyAnEntryOfExactlyOneHidesATicketAndABadIndexKeepsItOff) {
  // Net zones keep cooldown seconds in the same array, so values other than 0 and 1 do occur
  // there; just the exact 1 stands for a taken ticket.
  for (auto [entry, shown] : {std::pair{0.0f, true}, {0.5f, true}, {1.0f, false}, {1500.0f, true}}) {
    g().netstates_a[50] = entry;
    MTickets& t = ticket(50, 0);
    frames(1);
    EXPECT_EQ(t.gameObject().activeSelf(), shown) << entry;
    e().destroy(t.gameObject());
    frames(1);
  }
  // The nearest indexes on either side of the valid 0..99. Each ticket is expected to log one
  // line, hence the count of 2 below.
  for (int bad : {-1, 100}) {
    MTickets& t = ticket(bad, 0);
    frames(1);
    EXPECT_FALSE(t.gameObject().activeSelf()) << bad;
  }
  EXPECT_EQ(logLinesWith("outside 0..99"), 2);
}

TEST_F(EventsFixture, TheRewardPanelDrawsEachOfItsFiveRewardsEquallyAndClosesAfterSixSeconds) {
  // A fixed seed repeats the same draws, so the tolerance below cannot fail by chance from run to
  // run.
  e().random().seed(19);
  GameObject& panel = e().create("event_rlt");
  auto& rlt = panel.add<MEventRLT>();
  int counts[MEventRLT::kRewards] = {};
  const int draws = 5000;
  for (int i = 0; i < draws; ++i) {
    rlt.dailyRLTStart();
    ++counts[rlt.randInt];
  }
  // 5000 draws over five rewards give 1000 expected each, with a standard deviation of about 28,
  // so 100 leaves more than three deviations.
  for (int n : counts) EXPECT_NEAR(n, draws / 5, 100);
  // The order of the rewards: 0 to 2 are the three kinds of key, 3 is a repair and 4 is 50000
  // coins.
  EXPECT_EQ(g().pl_keys_2 - g0_.pl_keys_2, counts[0]);
  EXPECT_EQ(g().pl_keys_3 - g0_.pl_keys_3, counts[1]);
  EXPECT_EQ(g().pl_keys_4 - g0_.pl_keys_4, counts[2]);
  EXPECT_EQ(g().pl_repair - g0_.pl_repair, counts[3]);
  EXPECT_EQ(g().pl_money - g0_.pl_money, counts[4] * 50000);
  // No frame runs during the draws. 5.9 s stays short of the six seconds and 0.2 s more makes 6.1.
  seconds(5.9f);
  EXPECT_TRUE(panel.activeSelf());
  seconds(0.2f);
  EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
}  // namespace dd::test
