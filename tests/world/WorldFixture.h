/*
 * Gives tests a disposable world: SetUp makes an empty data directory and a headless engine over
 * it, and TearDown removes both. Time moves only when a test calls frames or seconds, in steps of
 * 1/60 s, so timing does not depend on the machine. SetUp does not call makeMainGame, so a test
 * that needs the catalogue or the save component calls it first.
 */
#pragma once
// A fresh engine per test with the persistent "MainGame" object, a catalogue holding a small
// stand-in car with every named part, and helpers to run frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/render/MeshRenderer.h"
#include "state/GameState.h"
#include "state/MainGame.h"
#include "state/MainGameState.h"
#include "state/SaveSystem.h"
#include "state/carshopGUI.h"
#include "state/colorsGUI.h"
#include "state/wheelsGUI.h"

namespace dd::test {

inline constexpr int kTestCar = kStarterCar;
inline constexpr int kMissionTestCar = 7;
inline const glm::vec3 kCamberStartEuler{5, 10, 0};

// The named parts of a car, as small objects.
inline GameObject& buildStandInCar(Engine& e, const glm::vec3& p, const glm::quat& q, int number) {
  GameObject& root = e.create("MainCar");
  root.transform().setPositionAndRotation(p, q);
  root.setTag("car" + std::to_string(number));
  GameObject& susp = e.create("CarSuspBody", &root);
  // Paint hangs under the suspension body while the wheels hang under the root, so tilting the
  // body carries the paint and leaves the wheels alone.
  GameObject& paint = e.create("CarColor", &susp);
  paint.add<MeshFilter>();
  paint.add<MeshRenderer>().sharedMaterials = {std::make_shared<Material>()};
  for (const char* side : {"FL", "FR", "RL", "RR"}) {
    // For "FL" this gives "WH_FL_ang" holding "wh_FL_mesh", so a camber change turns the wheel
    // mesh with it.
    GameObject& camber = e.create(std::string("WH_") + side + "_ang", &root);
    camber.transform().setLocalEulerAngles(kCamberStartEuler);
    GameObject& wheel = e.create(std::string("wh_") + side + "_mesh", &camber);
    wheel.add<MeshFilter>();
    auto& r = wheel.add<MeshRenderer>();
    for (int slot = 0; slot < 6; ++slot) {
      // A new material per slot and wheel, so changing one in place cannot show up on another.
      auto m = std::make_shared<Material>();
      m->name = "template slot " + std::to_string(slot);
      r.sharedMaterials.push_back(m);
    }
  }
  for (const char* name : {"collider", "ScoreZone", "driver", "Sounds"}) e.create(name, &root);
  e.create("PlayerPos", &root).transform().setLocalPosition({-2, 0, 0.3f});
  return root;
}

class WorldFixture : public ::testing::Test {
 protected:
  // A derived fixture must call this before its own setup, since e(), g() and w() dereference
  // engine_, which is null until here.
  void SetUp() override {
    // Process id plus test name keeps test processes running side by side out of each other's
    // saves.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("dd_world_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    LaunchOptions o;
    o.headless = true;
    o.dataDir = dataDir_.string();
    engine_ = std::make_unique<Engine>(o);
    engine_->log().setEcho(false);
  }
  void TearDown() override {
    // The engine goes first, so nothing in it can still be using the directory when it is deleted.
    engine_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  Engine& e() { return *engine_; }
  MainGameState& g() { return mainGame(*engine_); }
  GameState& w() { return gameState(*engine_); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60);
  }
  // Adding one half rounds to the nearest frame, so a product just under a whole number does not
  // lose one: 0.2 s gives 12 frames.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

  // "MainGame" with its components; the catalogue knows the stand-in car as two numbers.
  GameObject& makeMainGame() {
    GameObject& o = e().create("MainGame");
    o.add<MainGame>();
    o.add<SaveSystem>();
    auto& shop = o.add<carshopGUI>();
    // Sized from kTestCar alone, so kMissionTestCar must not be larger or the loop below would
    // index past the end.
    shop.CarShopList.resize(kTestCar + 1);
    for (int n : {kTestCar, kMissionTestCar})
      shop.CarShopList[n] = [n](Engine& en, const glm::vec3& p, const glm::quat& q) -> GameObject& {
        // n is captured by value, so entry 7 keeps building a root tagged "car7" after the loop
        // ends.
        return buildStandInCar(en, p, q, n);
      };
    auto& colors = o.add<colorsGUI>();
    for (size_t i = 0; i < colors.ColorMat.size(); ++i) {
      colors.ColorMat[i] = std::make_shared<Material>();
      colors.ColorMat[i]->name = "paint " + std::to_string(i);
    }
    auto& wheels = o.add<wheelsGUI>();
    for (size_t i = 0; i < wheels.WheelMesh.size(); ++i) {
      wheels.WheelMesh[i] = std::make_shared<Mesh>();
      wheels.WheelMesh[i]->name = "wheel " + std::to_string(i);
    }
    return o;
  }

  std::filesystem::path savePath() const { return dataDir_ / SaveSystem::kFileName; }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<Engine> engine_;
};

// Compares each axis on its own with EXPECT, so one failure still reports the others; the reported
// line is here, not in the calling test.
inline void expectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace dd::test
