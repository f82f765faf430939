/*
 * Saves the running game to a file in the data folder and loads it back, falling back on a backup
 * when the file is missing or refused. Both directions walk the saved-field table: buildSave
 * copies state into a record, and applySave copies it back while replacing unusable values. Saving
 * runs in a fixed order: take the folder lock, read the present file, make it the backup, then
 * replace it. Failures go through troubled(), which limits both the log lines and the notices to
 * the player. The file's bytes travel beside the decoded record, so backups hold exactly what was
 * on disk.
 */
#include "state/SaveSystem.h"

#include <cerrno>
#include <cmath>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "state/DailyArrays.h"
#include "state/MainGameState.h"
#include "state/SavedFields.h"
#include "state/carshopGUI.h"

namespace dd {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "save";

// The shared state and the unlock list as the table's rows reach them (const or not).
template <class Game, class Unlocks>
struct Sources {
  Game& game;
  Unlocks& carsOpened;
};

// The two overloads resolve a table row's `state`: a member pointer selects a field of the shared
// state, the UnlockList tag selects the list kept outside it. Constness comes from Sources, so the
// same rows serve reading in buildSave and writing in applySave.
template <class S, class Member>
auto& stateOf(Member member, S& sources) {
  return sources.game.*member;
}
template <class S>
auto& stateOf(UnlockList, S& sources) {
  return sources.carsOpened;
}

template <class T>
bool usable(const T&, AnyValue) {
  return true;
}
inline bool usable(int64_t raw, CalendarDate) {
  // Only the ticks are compared; the kind bits do not affect the result.
  return nrbf::DateTime{raw}.ticks() <= nrbf::DateTime::kMaxTicks;
}
template <class T>
bool usable(T value, Range<T> range) {
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return false;
  return value >= range.lo && value <= range.hi;
}

template <class T>
std::string text(const T& value) {
  if constexpr (std::is_same_v<T, bool>) return value ? "true" : "false";
  else if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Nine significant digits are enough to tell any two different floats apart.
    char out[32];
    std::snprintf(out, sizeof out, "%.9g", static_cast<double>(value));
    return out;
  } else return std::to_string(value);
}

// Copies one member into its field, replacing what the game cannot use by the field's
// default (for an array, each unusable entry by the entry's default, 0).
template <class Field, class Value, class Limits>
void applyMember(const char* name, const Value& loaded, const Value& fallback, Limits limits,
                 Field& field, std::vector<std::string>& repairs) {
  // Anything with size() is treated as an array. Its length is taken as loaded and only the
  // entries are checked, so the length has to be dealt with after the copy.
  if constexpr (requires { loaded.size(); }) {
    field = loaded;
    if constexpr (!std::is_same_v<Limits, AnyValue>) {
      int bad = 0;
      std::string first;
      for (size_t i = 0; i < field.size(); ++i) {
        if (usable(field[i], limits)) continue;
        // Only the first bad entry is quoted, before it is overwritten. With bounds 0 to 1500, {0,
        // -3, 2000} becomes {0, 0, 0} and one line reports 2 entries and "[1] = -3".
        if (bad++ == 0) first = "[" + std::to_string(i) + "] = " + text(field[i]);
        field[i] = 0;
      }
      if (bad)
        repairs.push_back(std::string(name) + ": " + std::to_string(bad) +
                          (bad == 1 ? " entry" : " entries") + " the game cannot use (" + first +
                          ") set to 0");
    }
  } else if (usable(loaded, limits)) {
    field = loaded;
  } else {
    field = fallback;
    repairs.push_back(std::string(name) + " = " + text(loaded) +
                      " is a value the game cannot use; it starts again from " + text(fallback));
  }
}

// Sorts a system error number into what the player can be told. A failure that left the number at
// 0 falls to the default, DiskError.
SaveTrouble troubleOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return SaveTrouble::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return SaveTrouble::FolderNotWritable;
    default:
      return SaveTrouble::DiskError;
  }
}

}  // namespace

Save SaveSystem::buildSave(const MainGameState& state, const std::vector<int>& carsOpened) {
  Save save;
  Sources<const MainGameState, const std::vector<int>> from{state, carsOpened};
  forEachSavedField([&](const auto& row) { save.*row.record = stateOf(row.state, from); });
  return save;
}

std::vector<std::string> SaveSystem::applySave(const Save& save, MainGameState& state,
                                               std::vector<int>& carsOpened) {
  // Built once, on the first call, from a fresh state and the starting unlocks, so a repaired
  // field gets the value a new game would have.
  static const Save defaults = buildSave(MainGameState{}, carshopGUI::startingUnlocks());
  std::vector<std::string> repairs;
  Sources<MainGameState, std::vector<int>> to{state, carsOpened};
  forEachSavedField([&](const auto& row) {
    applyMember(row.name, save.*row.record, defaults.*row.record, row.limits,
                stateOf(row.state, to), repairs);
  });
  return repairs;
}

carshopGUI* SaveSystem::catalogue() {
  GameObject* holder = engine().find("MainGame");
  carshopGUI* shop = holder ? holder->get<carshopGUI>() : nullptr;
  if (!shop) engine().log().error(kTag, "no carshopGUI on \"MainGame\": the unlock list is missing");
  return shop;
}

std::optional<fs::path> SaveSystem::folder() { return engine().dataFolder().ensure(engine().log()); }

// The lock is tried once per SaveSystem. After a refusal each later call returns false at once, so
// this game stays without saving even if the other one closes.
bool SaveSystem::lockFolder(const fs::path& dir) {
  if (lock_.held()) return true;
  if (lockTried_) return false;
  lockTried_ = true;
  std::string why;
  if (!lock_.acquire(dir / kLockFileName, why)) {
    troubled(SaveTrouble::FolderInUse, why + ": this game plays on without saving");
    return false;
  }
  // Temporary files can only be left by a game that was killed while saving.
  std::error_code ec;
  // Runs only with the lock held; otherwise it could delete the temporary file of another game in
  // the middle of its save.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (savefile::isTemporaryOf(name, kFileName) && fs::remove(entry.path(), ec))
      engine().log().warn(kTag, "removed " + name + ", left by a save that did not finish");
  }
  return true;
}

void SaveSystem::troubled(SaveTrouble trouble, const std::string& line) {
  // A trouble that repeats is logged once, until a different one occurs or a save succeeds and
  // resets lastLogged_.
  if (trouble != lastLogged_) engine().log().error(kTag, line);
  lastLogged_ = trouble;
  SaveStatus& status = engine().shared<SaveStatus>();
  status.trouble = trouble;
  double now = engine().time().unscaledTime();
  // A negative time means no notice was given yet. Troubles at 10, 40 and 70 seconds raise the
  // count at 10 and 70; the one at 40 still updates the status but does not restart the interval.
  if (lastNoticeAt_ < 0 || now - lastNoticeAt_ >= kNoticeIntervalS) {
    lastNoticeAt_ = now;
    ++status.notices;
  }
}

void SaveSystem::apply(const Save& save) {
  carshopGUI* shop = catalogue();
  if (!shop) return;
  for (const std::string& repair : applySave(save, mainGame(engine()), shop->CarsOpened))
    engine().log().warn(kTag, repair);
  // Must follow applySave, which gives the arrays the lengths they had in the file.
  DailyArrays::fit(mainGame(engine()), engine().log());
}

bool SaveSystem::setAside(const fs::path& file, const std::string& why) {
  std::string moveWhy;
  fs::path aside = savefile::moveAside(file, moveWhy);
  std::string name = file.filename().string();
  if (aside.empty()) {
    engine().log().error(kTag, name + " cannot be read (" + why + ") and stays where it is: " +
                                   moveWhy);
    return false;
  }
  engine().log().error(kTag, name + " cannot be read (" + why + "); kept as " +
                                 aside.filename().string());
  return true;
}

std::optional<SaveSystem::Loaded> SaveSystem::readOrSetAside(const fs::path& file,
                                                             savefile::Read& status) {
  Loaded loaded;
  std::string why;
  // On an empty result `status` tells the caller why. Missing is not logged here, since it is up
  // to the caller whether that is a problem. NotASave is reported even when the file could not be
  // moved aside, so a caller about to write must check whether it is still there.
  status = savefile::readAll(file, loaded.bytes, why);
  if (status == savefile::Read::Ok) {
    if (decodeSave(loaded.bytes, loaded.save, why)) return loaded;
    status = savefile::Read::NotASave;
  }
  if (status == savefile::Read::CannotRead)
    troubled(SaveTrouble::FileUnreadable, file.filename().string() + " cannot be read (" + why +
                                              ") and stays where it is; nothing is saved over it");
  else if (status == savefile::Read::NotASave)
    setAside(file, why);
  return std::nullopt;
}

// The backup becomes the game's state; with `writeBack` it is also the save file again,
// before anything else can replace it.
bool SaveSystem::loadBackup(const fs::path& dir, bool writeBack) {
  savefile::Read status;
  std::optional<Loaded> backup = readOrSetAside(dir / kBackupFileName, status);
  if (!backup) return false;
  apply(backup->save);
  engine().log().warn(kTag, std::string("loaded the backup ") + kBackupFileName);
  engine().log().info("Loaded");
  std::string why;
  int error = 0;
  // Writes the backup's own bytes, not the repaired state, so the restored file matches the
  // backup. A failure is reported but the result stays true, because the game already has its
  // state.
  if (writeBack && lockFolder(dir) &&
      !savefile::writeReplacing(dir / kFileName, backup->bytes, why, savefile::Stop::Never, &error))
    troubled(troubleOf(error), "the backup could not be written back as the save file: " + why);
  return true;
}

// The file about to be replaced becomes the backup. A backup that is not a readable save,
// or cannot be read at all, is set aside first, so that no file is ever dropped unread.
void SaveSystem::keepBackup(const fs::path& dir, const std::vector<uint8_t>& current) {
  fs::path backup = dir / kBackupFileName;
  std::vector<uint8_t> bytes;
  std::string why;
  Save check;
  savefile::Read status = savefile::readAll(backup, bytes, why);
  if (status == savefile::Read::Ok && !decodeSave(bytes, check, why)) status = savefile::Read::NotASave;
  // When an unreadable backup cannot be moved, it is left in place and the save goes on without a
  // new backup.
  if (status != savefile::Read::Ok && status != savefile::Read::Missing && !setAside(backup, why))
    return;
  // The backup may be just a second name for the current file. That works because the save that
  // follows renames a new file over the first name; writing into the file in place would change
  // the backup too.
  if (!savefile::keepAs(dir / kFileName, backup, current, why))
    engine().log().warn(kTag, std::string("no backup of the previous save: ") + why);
}

void SaveSystem::SaveGame() {
  auto dir = folder();
  carshopGUI* shop = catalogue();
  if (!dir || !shop) return;
  if (!lockFolder(*dir)) {
    // The first refusal was already reported by lockFolder; repeating it at each save lets the
    // player's notice come back after the interval.
    troubled(SaveTrouble::FolderInUse, "not saved: another game is using this data folder");
    return;
  }
  fs::path file = *dir / kFileName;
  savefile::Read status;
  // Reading the present file first decides whether it may be replaced. A good one becomes the
  // backup, and a missing or moved one leaves the name free. One that cannot be read, or was
  // refused but could not be renamed, stops the save.
  if (std::optional<Loaded> previous = readOrSetAside(file, status)) {
    keepBackup(*dir, previous->bytes);
  } else if (status == savefile::Read::CannotRead ||
             (status == savefile::Read::NotASave && savefile::present(file))) {
    troubled(SaveTrouble::FileUnreadable, "not saved, so that the unreadable file is not lost");
    return;
  }
  std::string why;
  int error = 0;
  if (!savefile::writeReplacing(file, encodeSave(buildSave(mainGame(engine()), shop->CarsOpened)),
                                why, savefile::Stop::Never, &error)) {
    troubled(troubleOf(error), std::string("not saved: ") + why);
    return;
  }
  // Clearing this lets the same trouble be logged again if it returns after a good save.
  lastLogged_ = SaveTrouble::None;
  engine().shared<SaveStatus>().trouble = SaveTrouble::None;
  engine().log().info("Saved");
}

void SaveSystem::LoadGame() {
  auto dir = folder();
  if (!dir) return;
  // Set before the outcome is known, so a game that found no save at all still saves when it
  // closes.
  loaded_ = true;
  // Without the lock the save is still loaded; the result only decides whether a backup may be
  // written back.
  bool writable = lockFolder(*dir);
  fs::path file = *dir / kFileName;
  savefile::Read status;
  if (std::optional<Loaded> current = readOrSetAside(file, status)) {
    apply(current->save);
    engine().log().info("Loaded");
    return;
  }
  if (status == savefile::Read::Missing) {
    if (loadBackup(*dir, writable)) return;
    // With neither file nor backup, the current state becomes the first save.
    SaveGame();
    engine().log().info("Error load, no save file");
    return;
  }
  // A file that cannot be read is not saved over, but the backup can still be played.
  if (loadBackup(*dir, writable && status == savefile::Read::NotASave)) return;
  // The state is left untouched and nothing is written here; the next SaveGame checks the file
  // again for itself.
  engine().log().warn(kTag, "no readable save: the game goes on with the state it has");
}

void SaveSystem::onApplicationQuit() {
  if (loaded_) SaveGame();
}

void SaveSystem::onApplicationPause(bool paused) {
  // Only entering the pause saves; the call on resuming, with false, does nothing.
  if (paused && loaded_) SaveGame();
}

bool showSaveFile(const std::string& file, std::string& out, std::string& err) {
  std::vector<uint8_t> bytes;
  std::string why;
  Save save;
  // Reads without the folder lock and never renames a refused file, unlike loading in the game.
  savefile::Read status = savefile::readAll(file, bytes, why);
  if (status == savefile::Read::Missing) why = "there is no such file";
  if (status != savefile::Read::Ok || !decodeSave(bytes, save, why)) {
    err = file + " cannot be read as a save: " + why;
    return false;
  }
  out = saveToJson(save).dump(2) + "\n";
  return true;
}

}  // namespace dd
