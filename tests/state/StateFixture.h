#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "state/SaveRecord.h"
#include "state/SaveSystem.h"
#include "state/SavedFields.h"
#include "state/carshopGUI.h"

namespace dd::test {

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("dd-state-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::vector<uint8_t> readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One running game with the persistent object "MainGame" carrying the save and the
// unlock list (no MainGame component, so no connectivity check runs).
struct SaveGame {
  explicit SaveGame(const std::filesystem::path& dataDir, std::string checkUrl = "http://127.0.0.1:9/")
      : engine(options(dataDir, std::move(checkUrl))) {
    engine.log().setEcho(getenv("DD_ECHO") != nullptr);
    holder = &engine.create("MainGame");
    holder->dontDestroyOnLoad();
    save = &holder->add<SaveSystem>();
    shop = &holder->add<carshopGUI>();
  }
  static LaunchOptions options(const std::filesystem::path& dataDir, std::string checkUrl) {
    LaunchOptions o;
    o.headless = true;
    o.dataDir = dataDir.string();
    o.checkUrl = std::move(checkUrl);
    return o;
  }
  MainGameState& state() { return mainGame(engine); }
  Save current() { return SaveSystem::buildSave(state(), shop->CarsOpened); }

  Engine engine;
  GameObject* holder = nullptr;
  SaveSystem* save = nullptr;
  carshopGUI* shop = nullptr;
};

// A save whose every member differs from the defaults, arrays of other lengths included.
// The C# program under mono/ writes the same values.
inline Save distinctiveSave() {
  Save s;
  constexpr int64_t kUtc = int64_t{1} << 62;
  s.datePlay = kUtc | 638249571121234567;  // 2023-07-14 18:45:12.1234567 UTC
  s.pl_money = 987654321;
  s.pl_score = 12345.678f;
  s.pl_lvl = 42;
  s.pl_keys_2 = 7;
  s.pl_keys_3 = 8;
  s.pl_keys_4 = 9;
  s.pl_repair = 11;
  s.CarsOpened.resize(160);
  for (size_t i = 0; i < s.CarsOpened.size(); ++i) s.CarsOpened[i] = i % 3 == 0 ? 1 : 0;
  s.CarsOpened[37] = 1;
  s.CarsOpened[159] = -5;
  s.CameraType = 2;
  s.carnum = 37;
  s.costPlayerCar = 1234567;
  s.carcolornum = 17;
  s.wheelnum = 201;
  s.wheelcolornum1 = 3;
  s.wheelcolornum2 = 4;
  s.wheelcolornum3 = 5;
  s.susp_inst = 1;
  s.susplift = 0.375f;
  s.suspwide = -0.125f;
  s.netstates_a.resize(120);
  for (size_t i = 0; i < s.netstates_a.size(); ++i) s.netstates_a[i] = static_cast<float>(i) * 0.5f;
  s.dailyRadar_a.resize(50);
  for (size_t i = 0; i < s.dailyRadar_a.size(); ++i)
    s.dailyRadar_a[i] = 700.0f - static_cast<float>(i) / 3.0f;
  s.helpfunc.clear();
  s.graph_quality = 0;
  s.ssao = true;
  s.w_distance = 812.5f;
  s.volmas = -12.5f;
  s.volmus = -80;
  s.volsfx = -3.25f;
  s.steertype = false;
  s.steersize = 1.75f;
  return s;
}

// A save as the game holds it once loaded: short cooldown arrays grown to 100 entries.
inline Save asLoaded(Save s) {
  for (auto* a : {&s.netstates_a, &s.dailyRadar_a})
    if (a->size() < 100) a->resize(100, 0.0f);
  return s;
}

}  // namespace dd::test
