#pragma once
// Plays the real scenes headless, as the game binary does, with scripted input.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/ui/UiSystem.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "state/SaveSystem.h"

namespace dd::test {

class ScenarioFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("dd_scenes_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
  }
  void TearDown() override {
    app_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  // Starts the game in a scene (build index as text), headless.
  void launch(const std::string& scene, bool autopilot = false, glm::ivec2 windowSize = {1280, 720}) {
    LaunchOptions o;
    o.width = windowSize.x;
    o.height = windowSize.y;
    o.headless = true;
    o.dataDir = dataDir_.string();
    o.scene = scene;
    o.autopilot = autopilot;
    o.checkUrl = "https://127.0.0.1:9/";  // no network in tests: fails fast
    app_ = std::make_unique<App>(o);
    std::string error;
    ASSERT_TRUE(app_->init(error)) << error;
    e().log().setEcho(false);
  }

  Engine& e() { return app_->engine(); }
  MainGameState& g() { return mainGame(e()); }
  GameState& w() { return gameState(e()); }
  int scene() { return e().scenes().activeIndex(); }
  double now() { return e().time().time(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) app_->step(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  // Runs until the scene changes to `index`; returns the game time it took, or -1.
  // (Headless, a background load that is allowed is waited for within its frame.)
  double untilScene(int index, double maxSeconds) {
    double start = now();
    while (scene() != index && now() - start <= maxSeconds) app_->step(kFrame);
    return scene() == index ? now() - start : -1;
  }
  // A tap with the mouse on the object's middle.
  bool tap(const char* objectName);
  void tapAt(glm::vec2 p) {
    e().input().pushPointer(0, PointerAction::Down, p);
    frames(1);
    e().input().pushPointer(0, PointerAction::Up, p);
    frames(1);
  }

  int saves() { return e().log().count("Saved"); }
  // The save file as JSON (save show), or null when it does not read.
  nlohmann::json saveFile() {
    std::string json, why;
    if (!showSaveFile((dataDir_ / SaveSystem::kFileName).string(), json, why)) return nullptr;
    return nlohmann::json::parse(json);
  }

  std::filesystem::path dataDir_;
  std::unique_ptr<App> app_;
};

}  // namespace dd::test
