#include "state/SaveSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "state/DailyArrays.h"
#include "state/MainGameState.h"
#include "state/SaveFile.h"
#include "state/carshopGUI.h"

namespace dd {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "save";

// Pairs every saved shared field with its member of the record; f(field, member).
template <class State, class Record, class F>
void pairSavedFields(State& st, Record& sv, F&& f) {
  f(st.datePlay, sv.datePlay);
  f(st.pl_money, sv.pl_money);
  f(st.pl_score, sv.pl_score);
  f(st.pl_lvl, sv.pl_lvl);
  f(st.pl_keys_2, sv.pl_keys_2);
  f(st.pl_keys_3, sv.pl_keys_3);
  f(st.pl_keys_4, sv.pl_keys_4);
  f(st.pl_repair, sv.pl_repair);
  f(st.CameraType, sv.CameraType);
  f(st.carnum, sv.carnum);
  f(st.costPlayerCar, sv.costPlayerCar);
  f(st.carcolornum, sv.carcolornum);
  f(st.wheelnum, sv.wheelnum);
  f(st.wheelcolornum1, sv.wheelcolornum1);
  f(st.wheelcolornum2, sv.wheelcolornum2);
  f(st.wheelcolornum3, sv.wheelcolornum3);
  f(st.susp_inst, sv.susp_inst);
  f(st.susplift, sv.susplift);
  f(st.suspwide, sv.suspwide);
  f(st.netstates_a, sv.netstates_a);
  f(st.dailyRadar_a, sv.dailyRadar_a);
  f(st.helpfunc, sv.helpfunc);
  f(st.graph_quality, sv.graph_quality);
  f(st.ssao, sv.ssao);
  f(st.w_distance, sv.w_distance);
  f(st.volmas, sv.volmas);
  f(st.volmus, sv.volmus);
  f(st.volsfx, sv.volsfx);
  f(st.steertype, sv.steertype);
  f(st.steersize, sv.steersize);
}

bool readSave(const fs::path& file, Save& save, std::string& why) {
  std::vector<uint8_t> bytes;
  return savefile::readAll(file, bytes, why) && decodeSave(bytes, save, why);
}

}  // namespace

Save SaveSystem::buildSave(const MainGameState& state, const std::vector<int>& carsOpened) {
  Save save;
  pairSavedFields(state, save, [](const auto& field, auto& member) { member = field; });
  save.CarsOpened = carsOpened;
  return save;
}

void SaveSystem::applySave(const Save& save, MainGameState& state, std::vector<int>& carsOpened) {
  pairSavedFields(state, save, [](auto& field, const auto& member) { field = member; });
  carsOpened = save.CarsOpened;
}

carshopGUI* SaveSystem::catalogue() {
  GameObject* holder = engine().find("MainGame");
  carshopGUI* shop = holder ? holder->get<carshopGUI>() : nullptr;
  if (!shop) engine().log().error(kTag, "no carshopGUI on \"MainGame\": the unlock list is missing");
  return shop;
}

std::optional<fs::path> SaveSystem::folder() { return engine().dataFolder().ensure(engine().log()); }

void SaveSystem::apply(const Save& save) {
  if (carshopGUI* shop = catalogue()) applySave(save, mainGame(engine()), shop->CarsOpened);
  DailyArrays::fit(mainGame(engine()), engine().log());
}

bool SaveSystem::readOrSetAside(const fs::path& file, Save& save) {
  std::string why;
  if (readSave(file, save, why)) return true;
  std::string moveWhy;
  fs::path aside = savefile::moveAside(file, moveWhy);
  std::string name = file.filename().string();
  if (aside.empty())
    engine().log().error(kTag, name + " cannot be read (" + why + ") and stays where it is: " +
                                   moveWhy);
  else
    engine().log().error(kTag, name + " cannot be read (" + why + "); kept as " +
                                   aside.filename().string());
  return false;
}

void SaveSystem::SaveGame() {
  auto dir = folder();
  carshopGUI* shop = catalogue();
  if (!dir || !shop) return;
  fs::path file = *dir / kFileName;
  std::error_code ec;
  if (fs::exists(file, ec)) {
    // The file being replaced becomes the backup, but only if it is a good save.
    std::vector<uint8_t> previous;
    std::string why;
    Save check;
    if (savefile::readAll(file, previous, why) && decodeSave(previous, check, why)) {
      if (!savefile::keepAs(file, *dir / kBackupFileName, previous, why))
        engine().log().warn(kTag, std::string("no backup of the previous save: ") + why);
    } else if (!readOrSetAside(file, check) && fs::exists(file, ec)) {
      engine().log().error(kTag, "not saved, so that the unreadable file is not lost");
      return;
    }
  }
  std::string why;
  if (!savefile::writeReplacing(file, encodeSave(buildSave(mainGame(engine()), shop->CarsOpened)),
                                why)) {
    engine().log().error(kTag, std::string("not saved: ") + why);
    return;
  }
  engine().log().info("Saved");
}

void SaveSystem::LoadGame() {
  auto dir = folder();
  if (!dir) return;
  fs::path file = *dir / kFileName;
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    SaveGame();
    engine().log().info("Error load, no save file");
    return;
  }
  Save save;
  if (readOrSetAside(file, save)) {
    apply(save);
    engine().log().info("Loaded");
    return;
  }
  fs::path backup = *dir / kBackupFileName;
  if (fs::exists(backup, ec) && readOrSetAside(backup, save)) {
    apply(save);
    engine().log().warn(kTag, std::string("loaded the backup ") + kBackupFileName);
    engine().log().info("Loaded");
    SaveGame();  // the backup becomes the save file again
    return;
  }
  engine().log().warn(kTag, "no readable save: the game goes on with the state it has");
}

bool showSaveFile(const std::string& file, std::string& out, std::string& err) {
  Save save;
  std::string why;
  if (!readSave(file, save, why)) {
    err = file + " cannot be read as a save: " + why;
    return false;
  }
  out = saveToJson(save).dump(2) + "\n";
  return true;
}

}  // namespace dd
