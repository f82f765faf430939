// The scene flow with its minimum times and saves, played through the real scenes.
#include <cmath>
#include <fstream>
#include <limits>

#include "content/scenes/ScenarioFixture.h"
#include "engine/core/Engine.h"
#include "menus/MenuRequests.h"
#include "menus/mainGUI.h"
#include "engine/ui/Text.h"
#include "state/SaveRecord.h"
#include "state/Texts.h"
#include "state/carshopGUI.h"
#include "world/hud/GameGUI.h"

namespace dd::test {
namespace {

// Scene numbers as scene() and untilScene() use them. launch() takes the same number as text to
// start there, so "0" opens the intro and "4" the help.
constexpr int kIntro = 0, kLoading = 1, kGarage = 2, kWorld = 3, kHelp = 4;

// Plays through the scenes by taps and menu requests, then checks timing, the shared state from
// g() and the save file against each other.
class FlowTest : public ScenarioFixture {
 protected:
  // The failed ASSERT leaves only this helper, not the calling test. The scene changes after the
  // menu's wait, so callers go on with untilScene().
  void pressPlay() {
    GameObject* menu = e().find("MAINMENU");
    ASSERT_NE(menu, nullptr);
    menu->get<mainGUI>()->OpenMenu(menu::kPlay);
  }
};

// The save count is followed all the way: 1 from the start screen's load, 2 at the first loading
// screen, 3 on play, 4 on the way back from the world.
TEST_F(FlowTest, FirstPlayFromTheIntroToTheWorldAndBackSavesAtTheRightMoves) {
  launch("0");
  ASSERT_EQ(scene(), kIntro);
  frames(30);
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / SaveSystem::kFileName));
  ASSERT_TRUE(tap("MovieTap")) << "the intro ends on a tap";
  EXPECT_FALSE(e().find("MovieTap"));
  EXPECT_TRUE(e().find("StartScreen"));
  // The loading screen goes by numScene: left at 1 it opens the garage, at 2 the world.
  EXPECT_EQ(g().numScene, 1);
  // No save yet: the start screen's load writes the defaults.
  EXPECT_TRUE(e().log().contains("Error load, no save file"));
  EXPECT_EQ(saves(), 1);

  double shown = untilScene(kLoading, 10);
  EXPECT_GT(shown, 3.0) << "the start screen shows at least 3 s";
  EXPECT_LT(shown, 3.2);
  EXPECT_EQ(saves(), 2) << "the loading screen saves, coming from the start screen";

  shown = untilScene(kGarage, 15);
  EXPECT_GT(shown, 6.0) << "the loading screen shows at least 6 s";
  EXPECT_LT(shown, 6.2);
  frames(2);
  EXPECT_EQ(g().numScene, 2);

  pressPlay();
  shown = untilScene(kHelp, 2);
  EXPECT_GT(shown, 0.3) << "the menu's wait";
  EXPECT_EQ(saves(), 3) << "play saves before leaving the garage";
  frames(1);
  EXPECT_EQ(g().helpfunc[0], 1);
  // Memory and file differ here on purpose. The mark reaches the file with the fourth save,
  // checked at the end.
  EXPECT_EQ(saveFile()["helpfunc"][0], 0) << "the help mark waits for the next save";

  shown = untilScene(kLoading, 60);
  EXPECT_GT(shown, 54.0) << "the help shows at least 54 s";
  EXPECT_EQ(saves(), 3);
  shown = untilScene(kWorld, 30);
  EXPECT_GT(shown, 6.0);
  EXPECT_LT(shown, 6.2) << "the city's build on its worker is waited for, headless";
  EXPECT_EQ(saves(), 3) << "garage to world does not save at the loading screen";
  frames(3);
  EXPECT_EQ(g().numScene, 3);

  // Some play: score and money land in the shared state.
  g().pl_money += 5000;
  GameObject* hud = e().find("GAMEGUI");
  ASSERT_NE(hud, nullptr);
  hud->get<GameGUI>()->drivescore = 40000;  // past level 2's 32000: two frames, two levels
  frames(3);
  EXPECT_EQ(g().pl_lvl, 3);

  // find() gives null for a hidden object, so the same call tests whether something shows.
  GameObject* garageButton = e().find("GarageBut");
  ASSERT_EQ(garageButton, nullptr) << "hidden until paused";
  ASSERT_TRUE(tap("PauseBut"));
  ASSERT_TRUE(tap("GarageBut"));
  frames(2);
  ASSERT_EQ(scene(), kLoading);
  EXPECT_EQ(saves(), 4) << "coming back from the world saves before the garage loads";
  EXPECT_EQ(g().pauseOn, 0);
  ASSERT_GT(untilScene(kGarage, 10), 5.9) << "two frames of it went by in the taps";

  nlohmann::json save = saveFile();
  ASSERT_FALSE(save.is_null());
  // The starting 100000 plus the 5000 earned in the world.
  EXPECT_EQ(save["pl_money"], 105000);
  EXPECT_EQ(save["pl_lvl"], 3);
  // Only a lower bound, so score added by the frames that follow does not fail the test.
  EXPECT_GE(save["pl_score"].get<double>(), 40000);
  EXPECT_EQ(save["helpfunc"][0], 1);
  EXPECT_EQ(save["carnum"], 155);
}

// Captions follow the language at once, without a scene load.
TEST_F(FlowTest, CaptionsSwitchLanguageOnTheFrameTheChoiceChanges) {
  launch("4");
  frames(1);
  // A missing object or one without a Text gives "(missing)", so the comparison fails readably
  // instead of reading through null.
  auto shown = [&](const char* name) {
    GameObject* o = e().find(name);
    return o && o->get<Text>() ? o->get<Text>()->text : std::string("(missing)");
  };
  EXPECT_EQ(shown("Heading"), "DRIVE");
  g().languageGame = kLanguageRussian;
  frames(1);
  EXPECT_EQ(shown("Heading"), "ЕЗДА");
  EXPECT_EQ(shown("Title"), "КАК ИГРАТЬ");
  g().languageGame = kLanguageEnglish;
  frames(1);
  EXPECT_EQ(shown("Title"), "HOW TO PLAY");
}

// The two waits bracket the end of the intro: still there after 46 s, gone by 46.1 s, with the
// same result as a tap.
TEST_F(FlowTest, WaitingOutTheIntroEqualsATap) {
  launch("0");
  seconds(46);
  EXPECT_TRUE(e().find("MovieTap"));
  seconds(0.1);
  EXPECT_FALSE(e().find("MovieTap"));
  EXPECT_TRUE(e().find("StartScreen"));
  EXPECT_EQ(g().numScene, 1);
}

TEST_F(FlowTest, SecondPlayAfterTheHelpGoesStraightToTheLoadingScreen) {
  launch("2");
  // With this mark at 0, play would lead to the help scene, as in the first test.
  g().helpfunc[0] = 1;
  frames(2);
  pressPlay();
  EXPECT_GT(untilScene(kLoading, 2), 0.3);
  EXPECT_EQ(saves(), 2) << "started on its own, the garage loaded the save first (none: defaults)";
  EXPECT_EQ(g().numScene, 2) << "so the loading screen opens the world";
}

// Writes a damaged save before launch, then checks it three times: the backup keeps the damage,
// the running game has usable values, and the next save holds the repaired ones.
TEST_F(FlowTest, ASaveWithValuesTheGameCannotUsePlaysThroughTheFlowRepaired) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Built from a valid starting save, so only the fields set below are bad.
  Save poisoned = SaveSystem::buildSave(MainGameState{}, carshopGUI::startingUnlocks());
  poisoned.pl_score = std::numeric_limits<float>::quiet_NaN();
  poisoned.pl_lvl = kInf;
  // The smallest positive float: finite, so a check for NaN and infinity alone would let it
  // through. 1500 is expected in its place.
  poisoned.w_distance = 1.4e-45f;
  poisoned.susplift = -kInf;
  poisoned.volmas = std::numeric_limits<float>::quiet_NaN();
  poisoned.steersize = kInf;
  poisoned.netstates_a[0] = -kInf;
  poisoned.pl_money = -5;
  poisoned.carnum = 999;
  // A valid value, set so that play skips the help scene.
  poisoned.helpfunc[0] = 1;
  {
    // The inner block closes the stream, so the bytes are in the file before the game starts and
    // reads it.
    auto bytes = encodeSave(poisoned);
    std::ofstream out(dataDir_ / SaveSystem::kFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  launch("0");
  frames(2);
  ASSERT_TRUE(tap("MovieTap"));
  EXPECT_EQ(e().log().count("Loaded"), 1);
  ASSERT_GT(untilScene(kLoading, 10), 0);
  // Its first save keeps the file as it was as the backup.
  std::string json, why;
  ASSERT_TRUE(showSaveFile((dataDir_ / SaveSystem::kBackupFileName).string(), json, why)) << why;
  // JSON has no NaN number, so the dump shows it as text. Finding it proves the backup was taken
  // before the repaired values were written.
  EXPECT_EQ(nlohmann::json::parse(json)["pl_score"], "NaN");
  ASSERT_GT(untilScene(kGarage, 20), 0);
  frames(2);
  pressPlay();
  ASSERT_GT(untilScene(kWorld, 20), 0);
  // Time for a bad value to spread through the running world. carSpeed is checked too, though the
  // test never damaged it.
  seconds(5);
  for (float v : {g().pl_score, g().pl_lvl, g().w_distance, g().susplift, g().volmas, g().steersize,
                  g().netstates_a[0], g().carSpeed})
    EXPECT_TRUE(std::isfinite(v)) << v;
  EXPECT_EQ(g().w_distance, 1500);
  EXPECT_EQ(g().carnum, 155);
  EXPECT_EQ(g().pl_money, 100000);
  ASSERT_TRUE(tap("PauseBut"));
  ASSERT_TRUE(tap("GarageBut"));
  ASSERT_GT(untilScene(kGarage, 10), 0);
  nlohmann::json save = saveFile();
  EXPECT_EQ(save["pl_lvl"], 1);
  EXPECT_EQ(save["w_distance"], 1500);
  EXPECT_EQ(save["susplift"], 0);
}

}  // namespace
}  // namespace dd::test
