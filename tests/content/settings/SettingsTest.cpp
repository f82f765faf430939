// The settings panel and the inbox as the garage builds them, in a headless game.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "content/settings/InboxPanel.h"
#include "content/settings/SettingsPanel.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiSystem.h"
#include "menus/ButtonLink.h"
#include "menus/QualityProbe.h"
#include "menus/addMessage.h"
#include "menus/messageButGUI.h"
#include "menus/messageboxGUI.h"
#include "menus/settingsGUI.h"
#include "menus/settingsaplGUI.h"
#include "state/MainGameState.h"
#include "state/PlayerChoices.h"
#include "state/Preferences.h"
#include "state/SaveSystem.h"
#include "state/Texts.h"
#include "state/carshopGUI.h"

namespace dd::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own engine and its own data directory, so a save written by one test is not
// seen by the next. No frame runs by itself: a test steps time with frames() and checks the state
// in between.
class MenuPanels : public ::testing::Test {
 protected:
  // The random suffix keeps test processes running side by side out of each other's saves. The
  // "MainGame" object carries the save system and the game state and is marked to outlive scene
  // loads, which is what lets a test reload the scene and still find its stored values. The
  // "empty" scene builds nothing, so loading it only clears.
  MenuPanels() : dir_(fs::temp_directory_path() / ("dd-menus-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(dir_);
    LaunchOptions o;
    o.headless = true;
    o.dataDir = dir_.string();
    engine_ = std::make_unique<Engine>(o);
    e().log().setEcho(false);
    GameObject& holder = e().create("MainGame");
    holder.dontDestroyOnLoad();
    holder.add<SaveSystem>();
    holder.add<carshopGUI>();
    e().scenes().addNamed({"empty", nullptr, [](Engine&, std::any&) {}});
  }
  // The engine goes first, so nothing in it still uses the directory when that is deleted. The
  // error_code overload reports a failed delete through ec, where the other one would throw out of
  // a destructor.
  ~MenuPanels() override {
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Engine& e() { return *engine_; }
  MainGameState& g() { return mainGame(e()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e().frame(1.0f / 60);
  }

  // The menu scene as it loads: the stored settings applied, then the panel opened.
  settingsaplGUI& openSettings() {
    e().create("Settings").add<settingsGUI>();
    GameObject& canvas = makeCanvas(e(), "Menu");
    panel_ = &makeUiObject(canvas, "SettingsMenu", uiFill());
    settingsaplGUI& gui = fillSettingsMenu(*panel_, [] {});
    frames(2);
    return gui;
  }
  // A new visit of the menu scene: everything but "MainGame" goes.
  void reloadScene() {
    e().scenes().loadNamed("empty");
    frames(2);
  }
  // The start value of 1e9 is far from any level a test expects, so a parameter the mixer does not
  // write shows up as a failed comparison instead of passing as 0.
  float mixer(const char* param) {
    float dB = 1e9f;
    e().shared<AudioMixer>().getFloat(param, dB);
    return dB;
  }
  // Counts the log lines that report a save. Tests compare it with an earlier count, since setup
  // may already have saved.
  int saves() { return e().log().count("Saved"); }

  fs::path dir_;
  std::unique_ptr<Engine> engine_;
  GameObject* panel_ = nullptr;
};

TEST_F(MenuPanels, DefaultsPlayAtNormalVolumeFullResolutionAndNoOcclusion) {
  // Switched on beforehand so that the false expected below can only come from applying the
  // settings, not from a value that was off all along.
  e().shared<RenderSettings>().ambientOcclusion = true;
  settingsaplGUI& gui = openSettings();
  // The levels are in decibels, so 0 means unchanged volume, not silence.
  for (const char* p : {"MasterVol", "MusicVol", "SFXVol"}) EXPECT_FLOAT_EQ(mixer(p), 0) << p;
  EXPECT_FLOAT_EQ(e().shared<RenderSettings>().resolutionScale, 1.0f);
  EXPECT_FALSE(e().shared<RenderSettings>().ambientOcclusion);
  EXPECT_TRUE(gui.qset_hig->isOn());
  EXPECT_FALSE(gui.qset_low->isOn());
  EXPECT_TRUE(gui.steerType_B->isOn());
  EXPECT_FLOAT_EQ(gui.distance->value(), 1500);
  EXPECT_FALSE(gui.changed()) << "opening the panel changes nothing";
}

TEST_F(MenuPanels, AChangeAppliesAtOnceAndEveryStoredValueShowsOnTheNextVisit) {
  settingsaplGUI& gui = openSettings();
  // No frame runs between the setter and the checks: the slider's change has to reach both the
  // mixer and the stored state within the call.
  gui.volmas->setValue(-20);
  EXPECT_FLOAT_EQ(mixer("MasterVol"), -20);
  EXPECT_FLOAT_EQ(g().volmas, -20);
  // The presets are stored as 0 for low, 1 for middle and 2 for high. Low draws at 0.4 of the
  // resolution, middle at 0.7 and high at 1.0.
  gui.qset_low->setIsOn(true);
  EXPECT_EQ(g().graph_quality, 0);
  EXPECT_FLOAT_EQ(e().shared<RenderSettings>().resolutionScale, 0.4f);
  gui.steersize->setValue(1.5f);
  gui.steerType_A->setIsOn(true);
  // The steering type is a bool: true goes with toggle B, the default, and false with toggle A.
  EXPECT_FALSE(g().steertype);

  // The reload destroys the panel behind gui, so the checks from here on go through the new panel.
  // Only values kept in "MainGame" can reach it.
  reloadScene();
  settingsaplGUI& again = openSettings();
  EXPECT_FALSE(again.qset_hig->isOn());
  EXPECT_TRUE(again.qset_low->isOn());
  EXPECT_FLOAT_EQ(again.steersize->value(), 1.5f) << "the stored size shows, not the content's";
  EXPECT_FLOAT_EQ(again.volmas->value(), -20);
  EXPECT_TRUE(again.steerType_A->isOn());
  EXPECT_FLOAT_EQ(g().steersize, 1.5f) << "showing it did not write it";
}

TEST_F(MenuPanels, StoredValuesTheGameCannotUsePlaySafelyAndStayUntilChanged) {
  // One number outside the presets 0 to 2 and two values that are not numbers. They are set before
  // the panel opens, so both applying the settings and filling the controls have to cope with
  // them.
  g().graph_quality = 7;
  g().w_distance = std::nanf("");
  g().volmus = std::nanf("");
  settingsaplGUI& gui = openSettings();
  EXPECT_FLOAT_EQ(e().shared<RenderSettings>().resolutionScale, 1.0f) << "an unknown preset plays at high";
  EXPECT_FLOAT_EQ(mixer("MusicVol"), 0);
  EXPECT_TRUE(gui.qset_hig->isOn());
  EXPECT_TRUE(std::isfinite(gui.distance->value()));
  EXPECT_TRUE(e().log().contains("[settings] warning: graph_quality 7 is no preset; playing at high"));
  EXPECT_EQ(g().graph_quality, 7) << "the stored number stays until the player picks";
  // NaN compares unequal to itself, so isnan is the way to check that the stored value was left
  // alone while the mixer plays at 0.
  EXPECT_TRUE(std::isnan(g().volmus));
  // The panel shows high while 7 is stored; picking another toggle is what finally replaces the 7.
  gui.qset_mid->setIsOn(true);
  EXPECT_EQ(g().graph_quality, 1);
}

TEST_F(MenuPanels, ClosingThePanelAfterAChangeSavesAndOnlyThen) {
  openSettings();
  const int before = saves();
  // Deactivating the panel object is how it closes, and that is the moment a save may be written.
  // This first close follows no change, so the count must stay put.
  panel_->setActive(false);
  EXPECT_EQ(saves(), before) << "nothing changed";
  panel_->setActive(true);
  frames(1);
  // The level moves from its default of 0 to -6, a real change, so the next close adds exactly one
  // save.
  panel_->get<settingsaplGUI>()->volsfx->setValue(-6);
  panel_->setActive(false);
  EXPECT_EQ(saves(), before + 1);
}

// Down from the first control, keys and the pad visit every row of the left column in turn,
// the language row among them (the view distance slider sits off the column's centre).
TEST_F(MenuPanels, KeysAndThePadWalkDownEveryRowOfTheFirstColumn) {
  e().shared<Screen>() = {1920, 1080};
  // This test works through input rather than calling the controls, so it needs the system that
  // turns key presses into focus moves. The screen size is set first because the layout decides
  // which control lies below which.
  e().addSystem(std::make_unique<UiSystem>());
  openSettings();
  panel_->add<NavigationGroup>();
  UiNavigator& nav = e().system<UiSystem>()->navigator();
  for (const std::string pad : {"", "pad_"}) {
    // Dropping the focus makes the pad's walk start from the top again instead of from where the
    // keyboard's ended.
    nav.clear();
    std::vector<std::string> walked;
    for (int i = 0; i < 7; ++i) {
      // One frame down and one frame up make each round a separate press. Seven presses must give
      // the seven rows below, in order.
      e().input().pushKey(pad + "down", true);
      frames(1);
      e().input().pushKey(pad + "down", false);
      frames(1);
      walked.push_back(nav.focused() ? nav.focused()->name() : "none");
    }
    const std::vector<std::string> rows = {"Toggle settings.low",     "Toggle settings.occlusion", "Distance",
                                           "Toggle settings.russian", "Toggle settings.offline",   "Toggle settings.dynamic_res",
                                           "SettingsBack"};
    EXPECT_EQ(walked, rows) << pad;
  }
}

// Adds the inbox to the same fixture. menu_ carries the message box and the adder, and like panel_
// it is valid only until the next reloadScene().
class Inbox : public MenuPanels {
 protected:
  void openInbox(bool dev = false) {
    GameObject& canvas = makeCanvas(e(), "Menu");
    menu_ = &e().create("MAINMENU");
    fillMessageMenu(makeUiObject(canvas, "MessageMenu", uiFill()), *menu_, dev, [] {});
    frames(1);
  }
  GameObject* list() { return menu_->get<messageboxGUI>()->childMessages.get(); }
  GameObject* menu_ = nullptr;
};

TEST_F(Inbox, AddingThreeMessagesToAnEmptyListCountsThree) {
  openInbox();
  // The loop can walk the children while destroying them because they leave the list only when the
  // frame ends.
  for (Transform* t : list()->transform().children()) e().destroy(t->gameObject());
  frames(2);  // removals happen at the end of a frame
  EXPECT_EQ(menu_->get<messageboxGUI>()->messageCount, 0);
  for (int i = 0; i < 3; ++i) menu_->get<addMessage>()->addMessageBut();
  frames(1);
  EXPECT_EQ(menu_->get<messageboxGUI>()->messageCount, 3);
  EXPECT_EQ(menu_->get<messageboxGUI>()->countMessage->text, "3");
}

TEST_F(Inbox, AClickedMessageShowsInTheBoxInTheGamesLanguage) {
  for (int language : {kLanguageEnglish, kLanguageRussian}) {
    // The language is set before the inbox is built, so the row's subject is filled in that
    // language as well as the box the click opens.
    g().languageGame = language;
    openInbox();
    auto* item = list()->transform().children().front()->gameObject().get<messageButGUI>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->themeMessage_t->text, text("message.1.subject", language));
    item->onPointerClick({});
    const messageboxGUI& box = *menu_->get<messageboxGUI>();
    EXPECT_EQ(box.themeMessage->text, text("message.1.subject", language));
    EXPECT_EQ(box.textMessage->text, text("message.1.body", language));
    EXPECT_EQ(box.iamgeMessage->sprite, item->iamgeMessage_s);
    // Messages are numbered from 1, matching the text keys: the first row is message.1, so the
    // selected number is 1 and not 0.
    EXPECT_EQ(menu_->get<addMessage>()->selected_mess, 1);
    reloadScene();
  }
}

TEST_F(Inbox, AnEmptyTemplateLogsAndAddsNothingAndTheTestButtonIsForDevelopersOnly) {
  openInbox();
  EXPECT_EQ(e().find("testbut"), nullptr);
  auto& adder = *menu_->get<addMessage>();
  // All templates are cleared, so whichever one the adder picks is null.
  for (auto& t : adder.message_pref) t = nullptr;
  const size_t before = list()->transform().children().size();
  adder.addMessageBut();
  frames(1);
  EXPECT_EQ(list()->transform().children().size(), before);
  bool logged = false;
  // rfind with position 0 matches only at the start of the line, so this is a prefix test and the
  // rest of the warning is free to vary.
  for (const std::string& line : e().log().lines()) logged = logged || line.rfind("[inbox] warning: message template", 0) == 0;
  EXPECT_TRUE(logged);
  reloadScene();
  openInbox(true);
  EXPECT_NE(e().find("testbut"), nullptr);
}

TEST(Links, EachTypeOpensItsPageOverHttpsAndOthersNothing) {
  const std::string host = "www.example.org";
  // Types 1 to 3 have pages; 0 and 4 check the values just outside that range, which give an empty
  // address.
  EXPECT_EQ(ButtonLink::pageAddress(0, host), "");
  EXPECT_EQ(ButtonLink::pageAddress(1, host), "https://www.example.org/p/privacy-policy.html");
  EXPECT_EQ(ButtonLink::pageAddress(2, host), "https://www.example.org/p/terms-conditions.html");
  EXPECT_EQ(ButtonLink::pageAddress(3, host), "https://www.example.org/p/main-page.html");
  EXPECT_EQ(ButtonLink::pageAddress(4, host), "");
  EXPECT_EQ(ButtonLink::pageAddress(1, "x.org;reboot"), "") << "a bad host opens nothing";
}

TEST_F(Inbox, WithoutABrowserTheLinkShowsItsAddress) {
  openInbox();
  const char* path = std::getenv("PATH");
  // Copied into a string because the pointer from getenv may stop being valid once setenv changes
  // the variable.
  const std::string old = path ? path : "";
  setenv("PATH", "", 1);
  GameObject* link = e().find("Link links.privacy");
  ASSERT_NE(link, nullptr);
  link->get<ButtonLink>()->onPointerDown({});
  setenv("PATH", old.c_str(), 1);
  GameObject* note = e().find("LinkNote");
  ASSERT_NE(note, nullptr);
  EXPECT_NE(note->get<Text>()->text.find("https://" + std::string(LaunchOptions::kDefaultSiteHost) + "/p/privacy-policy.html"),
            std::string::npos);
}

// Language, softer steering, offline missions and dynamic resolution live beside the save and
// come back with the next start; a language the game lacks plays in English and stays in the file until changed.
TEST_F(MenuPanels, ChoicesBesideTheSaveComeBackAtTheNextStart) {
  settingsaplGUI& gui = openSettings();
  // Checked with ASSERT because the next line indexes the list, where 1 is Russian.
  ASSERT_EQ(gui.languages.size(), size_t(kLanguageCount));
  gui.languages[1]->setIsOn(true);
  EXPECT_EQ(g().languageGame, kLanguageRussian);
  gui.softerSteering->setIsOn(true);
  gui.offlineMissions->setIsOn(true);
  ASSERT_TRUE(gui.dynamicResolution->isOn());  // on unless the player turns it off
  gui.dynamicResolution->setIsOn(false);
  EXPECT_FALSE(e().shared<RenderSettings>().dynamicResolution);

  // The values in memory are put back by hand, so applyPreferences() can only restore the player's
  // choices from the file.
  g().languageGame = kLanguageEnglish;  // as a new run starts
  e().shared<PlayerChoices>().softerSteeringAtSpeed = false;
  e().shared<PlayerChoices>().dynamicResolution = true;
  applyPreferences(e());
  EXPECT_FALSE(e().shared<PlayerChoices>().dynamicResolution);
  EXPECT_EQ(g().languageGame, kLanguageRussian);
  EXPECT_TRUE(e().shared<PlayerChoices>().softerSteeringAtSpeed);
  EXPECT_TRUE(offlineMissionsChosen(e()));
  reloadScene();
  settingsaplGUI& again = openSettings();
  EXPECT_TRUE(again.languages[1]->isOn());
  EXPECT_TRUE(again.softerSteering->isOn());
  EXPECT_TRUE(again.offlineMissions->isOn());
  EXPECT_FALSE(again.dynamicResolution->isOn());

  const fs::path file = dir_ / Preferences::kFileName;
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // applyPreferences() reads it.
  std::ofstream(file) << R"({"language": 5})";
  g().languageGame = kLanguageEnglish;
  applyPreferences(e());
  EXPECT_EQ(g().languageGame, kLanguageEnglish);
  EXPECT_TRUE(e().log().contains("[prefs] warning: language 5 is not one of the game's; English stays"));
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"language": 5})") << "the file is kept as it was";
}

// The first start's probe: each preset drawn for a while, the best that fits 60 fps kept.
TEST(QualityProbeChoice, KeepsTheBestPresetThatFitsOrTheOneBelowTheSlowest) {
  // At 60 fps a frame has about 16.7 ms: 10 ms fits and 30 ms does not. An untried preset can
  // still be chosen: with only high measured, and slow, the answer is middle, index 1. When all
  // three are slow nothing lies below low, so 0 stays.
  constexpr float kFast = 0.010f, kSlow = 0.030f, kUntried = -1;
  struct Case {
    std::array<float, 3> meanByPreset;  // low, middle, high
    int kept;
  } cases[] = {{{kUntried, kUntried, kFast}, 2},  {{kUntried, kFast, kSlow}, 1}, {{kFast, kSlow, kSlow}, 0},
               {{kSlow, kSlow, kSlow}, 0},        {{kUntried, kUntried, kSlow}, 1}, {{kUntried, kSlow, kSlow}, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(QualityProbe::choose(c.meanByPreset), c.kept) << c.meanByPreset[0] << " " << c.meanByPreset[1] << " " << c.meanByPreset[2];
}

TEST_F(MenuPanels, TheProbeTriesPresetsInTurnAndWritesItsChoiceOnce) {
  auto& probe = e().create("Probe").add<QualityProbe>();
  // High takes 30 ms a frame, middle 12 ms: the probe stops at middle.
  std::vector<float> scales;
  // The limit of 360 frames, six seconds, turns a probe that never finishes into a failed
  // assertion rather than an endless loop.
  for (int i = 0; i < 6 * 60 && !probe.done(); ++i) {
    const float scale = e().shared<RenderSettings>().resolutionScale;
    // Recorded only when it changes, so the list holds the presets in the order they were tried.
    if (scales.empty() || scales.back() != scale) scales.push_back(scale);
    // Every frame advances the clock by the same 1/60 s, so the cost of a preset has to be fed in
    // as work time. High reports 30 ms and is rejected; the next one reports 12 ms and fits.
    e().time().setLastFrameWork(scale == 1.0f ? 0.030f : 0.012f);
    frames(1);
  }
  ASSERT_TRUE(probe.done());
  EXPECT_EQ(g().graph_quality, 1);
  EXPECT_FLOAT_EQ(e().shared<RenderSettings>().resolutionScale, 0.7f);
  EXPECT_EQ(scales, (std::vector<float>{1.0f, 0.7f})) << "low was never needed";
  g().graph_quality = 0;  // the player's later choice
  // Two more seconds of frames give a finished probe the chance to overwrite the player's 0 with
  // its own 1.
  frames(120);
  EXPECT_EQ(g().graph_quality, 0);
}

}  // namespace
}  // namespace dd::test
