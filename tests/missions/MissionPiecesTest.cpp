// The mission pieces on a small fixture: garage doors by type and level, the reward box's
// single grant, and the unlock list whatever a save left in it.
#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "missions/CarUnlocks.h"
#include "missions/MBoxRevard.h"
#include "missions/MGarageDoor.h"
#include "missions/MOpenGarageBut.h"
#include "world/WorldFixture.h"

namespace dd::test {
namespace {

// Tests doors, reward box and unlock list without a physics world. The door's trigger methods are
// called by hand with a collider from visitor(), so a test decides who enters and when.
class MissionPiecesTest : public WorldFixture {
 protected:
  int logged(const std::string& part) {
    int n = 0;
    for (const std::string& line : e().log().lines()) n += line.find(part) != std::string::npos;
    return n;
  }
  // The visitors differ in nothing but the name of their object, so the name is what a door must
  // tell the player and the car detector apart by.
  Collider& visitor(const char* name) {
    GameObject& o = e().create(name);
    return o.add<SphereCollider>();
  }
};

TEST_F(MissionPiecesTest, GarageDoorsOpenByTypeAndLevel) {
  struct Case {
    int type;
    float level;
    bool offered;
  };
  // Levels 14 and 15 lie on either side of the limit: type 0 opens from 15, type 1 at both levels,
  // type 2 at neither.
  const Case cases[] = {{0, 14, false}, {0, 15, true}, {1, 14, true}, {1, 15, true}, {2, 14, false}, {2, 15, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " level " + std::to_string(int(c.level)));
    GameObject& button = e().create("OpenBut");
    button.add<MOpenGarageBut>();
    button.setActive(false);
    GameObject& refusal = e().create("Refusal");
    refusal.setActive(false);
    GameObject& marker = e().create("Marker");
    GameObject& doorObject = e().create("GarageDoor");
    auto& door = doorObject.add<MGarageDoor>();
    door.g_door_type = c.type;
    door.gdoor_openbut = button;
    door.gdoor_error2_t = refusal;
    door.MapcarIco1 = marker;
    frames(1);
    EXPECT_FALSE(marker.activeSelf()) << "markers start hidden";
    // Set after the door's first frame, so the door has to read the level when the player enters
    // and cannot rely on one kept from its start.
    g().pl_lvl = c.level;
    Collider& walker = visitor("PLAYER");
    door.onTriggerEnter(walker);
    EXPECT_EQ(button.activeSelf(), c.offered);
    // Button and refusal exclude each other: an entry by the player shows exactly one of them.
    EXPECT_EQ(refusal.activeSelf(), !c.offered);
    Collider& detector = visitor("CarDetector");
    door.onTriggerEnter(detector);
    EXPECT_EQ(marker.activeSelf(), c.type == 0) << "type 0 doors show their markers to the car";
    door.onTriggerExit(detector);
    EXPECT_FALSE(marker.activeSelf());
    if (c.offered) {
      // The test does not tell the button which door it serves, so the door itself must have done
      // so for Click() to open this one.
      button.get<MOpenGarageBut>()->Click();
      EXPECT_TRUE(door.g_door_opened);
      EXPECT_FALSE(button.activeSelf());
      door.onTriggerEnter(walker);
      EXPECT_FALSE(button.activeSelf()) << "an opened door no longer reacts to the player";
    }
    door.onTriggerExit(walker);
    EXPECT_FALSE(refusal.activeSelf());
    // Clears away the whole case, so that the next one works with a single door, button and pair
    // of visitors.
    for (GameObject* o : {&button, &refusal, &marker, &doorObject, &walker.gameObject(), &detector.gameObject()})
      e().destroy(*o);
    frames(1);
  }
}

TEST_F(MissionPiecesTest, TheRewardBoxGrantsOnceAndShowsWhatItGranted) {
  makeMainGame();
  frames(1);
  GameObject& panel = e().create("RewardBox");
  // Kept inactive while its pictures and sprites are filled in, because the box grants and draws
  // as soon as it is shown.
  panel.setActive(false);
  auto& box = panel.add<MBoxRevard>();
  GameObject& pictures = e().create("Pictures");
  box.imageKeyRand_1 = pictures.add<Image>();
  box.imageKeyRand_2 = pictures.add<Image>();
  // A separate sprite for each kind, so that comparing pointers tells which reward a picture
  // stands for.
  for (int i = 0; i < MBoxRevard::kRewardKinds; ++i) box.spriteRandReward[size_t(i)] = std::make_shared<Sprite>();
  MainGameState before = g();
  panel.setActive(true);
  frames(1);
  EXPECT_EQ(g().pl_money, before.pl_money + 50000);
  // The two slots may draw any of the four kinds, so the sum over all counters is checked and not
  // one of them.
  int items = (g().pl_keys_2 - before.pl_keys_2) + (g().pl_keys_3 - before.pl_keys_3) +
              (g().pl_keys_4 - before.pl_keys_4) + (g().pl_repair - before.pl_repair);
  EXPECT_EQ(items, 2);
  EXPECT_EQ(box.imageKeyRand_1->sprite, box.spriteRandReward[size_t(box.randInt1)]) << "picture 1 is what slot 1 granted";
  // Coins and both items are stored by a single save.
  EXPECT_EQ(e().log().count("Saved"), 1);
  seconds(6.1);
  EXPECT_FALSE(panel.activeSelf()) << "it closes itself";
  // The first grant must be remembered by the box itself, as it is the same object that is shown
  // again.
  panel.setActive(true);
  frames(1);
  EXPECT_EQ(g().pl_money, before.pl_money + 50000) << "shown again, it grants nothing";
}

TEST_F(MissionPiecesTest, TheUnlockListReadsPastItsEndAsLockedAndGrowsOnAnUnlock) {
  GameObject& holder = makeMainGame();
  auto& shop = *holder.get<carshopGUI>();
  // Stands for a save with a short list. Car 37 lies past its end and reads as 0, locked, without
  // the list growing.
  shop.CarsOpened.assign(10, 0);
  EXPECT_EQ(unlocks::entry(e(), 37), 0);
  EXPECT_TRUE(unlocks::open(e(), 37));
  // Unlocking 37 makes the list just long enough: index 37 needs 38 entries.
  EXPECT_EQ(shop.CarsOpened.size(), 38u);
  EXPECT_EQ(shop.CarsOpened[37], 1);
  // Numbers that belong to no car give -1, which differs from the 0 of a locked one. Three numbers
  // with two calls each make the 6 log lines counted below.
  for (int bad : {-1, 155, 100000}) {
    EXPECT_EQ(unlocks::entry(e(), bad), -1);
    EXPECT_FALSE(unlocks::open(e(), bad));
  }
  EXPECT_EQ(shop.CarsOpened.size(), 38u) << "a bad number changes nothing";
  EXPECT_EQ(logged("has no unlock entry"), 6) << "one tagged line each";
}

}  // namespace
}  // namespace dd::test
