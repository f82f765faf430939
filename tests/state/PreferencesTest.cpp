/*
 * Tests that player preferences survive a save and reload, that damaged files lead to the
 * defaults, and that a stored choice reaches the render settings of the next engine. Each test
 * works in a temporary folder of its own, which is emptied before it runs and removed afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "state/PlayerChoices.h"
#include "state/Preferences.h"

namespace dd::test {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel test processes out of each other's folder.
    dir_ = fs::temp_directory_path() / ("dd_prefs_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path file() const { return dir_ / Preferences::kFileName; }
  void write(const std::string& text) { std::ofstream(file()) << text; }
  fs::path dir_;
};

TEST_F(PreferencesTest, AChoiceIsKeptAndOthersWrittenBeforeStay) {
  std::string why;
  Preferences fresh(file());
  EXPECT_TRUE(fresh.load(why)) << "no file yet is normal";
  EXPECT_FALSE(fresh.offlineMissions());
  write(R"({"language": 2, "offlineMissions": false})");
  Preferences prefs(file());
  ASSERT_TRUE(prefs.load(why));
  prefs.setOfflineMissions(true);
  ASSERT_TRUE(prefs.save(why)) << why;
  // A finished save must not leave its temporary file behind.
  EXPECT_FALSE(fs::exists(dir_ / "preferences.json.tmp"));
  Preferences again(file());
  ASSERT_TRUE(again.load(why));
  EXPECT_TRUE(again.offlineMissions());
  auto json = nlohmann::json::parse(std::ifstream(file()));
  EXPECT_EQ(json["language"], 2) << "a choice this build does not know is kept";
}

TEST_F(PreferencesTest, ADamagedFileIsMovedAsideAndTheDefaultsStand) {
  for (const char* text : {"{not json", "[true]", R"({"offlineMissions": "yes"})"}) {
    SCOPED_TRACE(text);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    write(text);
    Preferences prefs(file());
    std::string why;
    // The load may reject the text or accept it and ignore the bad value. Both must give the
    // default, but only a rejection has to explain itself and move the file away.
    bool read = prefs.load(why);
    EXPECT_FALSE(prefs.offlineMissions());
    if (!read) {
      EXPECT_FALSE(why.empty());
      EXPECT_FALSE(fs::exists(file())) << "moved aside, not overwritten unread";
    }
  }
}

TEST_F(PreferencesTest, DynamicResolutionIsOnUntilTurnedOffAndStaysOffAtTheNextStart) {
  LaunchOptions o;
  o.dataDir = dir_.string();
  {
    // This engine is destroyed at the end of the block, so the next one has to get the choice from
    // the data folder.
    Engine first(o);
    applyPreferences(first);
    EXPECT_TRUE(first.shared<RenderSettings>().dynamicResolution) << "on by default";
    chooseDynamicResolution(first, false);
    EXPECT_FALSE(first.shared<RenderSettings>().dynamicResolution) << "at once";
  }
  Engine next(o);
  applyPreferences(next);
  EXPECT_FALSE(next.shared<PlayerChoices>().dynamicResolution);
  EXPECT_FALSE(next.shared<RenderSettings>().dynamicResolution);
}

}  // namespace
}  // namespace dd::test
