// The scene flow with its minimum times and saves, played through the real scenes.
#include "content/scenes/ScenarioFixture.h"
#include "engine/core/Engine.h"
#include "menus/MenuRequests.h"
#include "menus/mainGUI.h"
#include "engine/ui/Text.h"
#include "state/Texts.h"
#include "world/hud/GameGUI.h"

namespace dd::test {
namespace {

constexpr int kIntro = 0, kLoading = 1, kGarage = 2, kWorld = 3, kHelp = 4;

class FlowTest : public ScenarioFixture {
 protected:
  void pressPlay() {
    GameObject* menu = e().find("MAINMENU");
    ASSERT_NE(menu, nullptr);
    menu->get<mainGUI>()->OpenMenu(menu::kPlay);
  }
};

TEST_F(FlowTest, FirstPlayFromTheIntroToTheWorldAndBackSavesAtTheRightMoves) {
  launch("0");
  ASSERT_EQ(scene(), kIntro);
  frames(30);
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / SaveSystem::kFileName));
  ASSERT_TRUE(tap("MovieTap")) << "the intro ends on a tap";
  EXPECT_FALSE(e().find("MovieTap"));
  EXPECT_TRUE(e().find("StartScreen"));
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
  EXPECT_EQ(save["pl_money"], 105000);
  EXPECT_EQ(save["pl_lvl"], 3);
  EXPECT_GE(save["pl_score"].get<double>(), 40000);
  EXPECT_EQ(save["helpfunc"][0], 1);
  EXPECT_EQ(save["carnum"], 155);
}

// Captions follow the language at once, without a scene load.
TEST_F(FlowTest, CaptionsSwitchLanguageOnTheFrameTheChoiceChanges) {
  launch("4");
  frames(1);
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
  g().helpfunc[0] = 1;
  frames(2);
  pressPlay();
  EXPECT_GT(untilScene(kLoading, 2), 0.3);
  EXPECT_EQ(saves(), 1);
  EXPECT_EQ(g().numScene, 2) << "so the loading screen opens the world";
}

}  // namespace
}  // namespace dd::test
