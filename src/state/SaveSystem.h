#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "state/SaveFile.h"
#include "state/SaveRecord.h"

namespace dd {

class carshopGUI;
struct MainGameState;

// Why progress could not be saved, in the few words the player is shown.
enum class SaveTrouble { None, DiskFull, FolderNotWritable, DiskError, FileUnreadable, FolderInUse };

// What the player should be told about saving (engine.shared<SaveStatus>()): the screens
// show a message each time `notices` grows, which is at most once a minute.
struct SaveStatus {
  SaveTrouble trouble = SaveTrouble::None;  // why the last save did not happen
  int notices = 0;
  int noticesShown = 0;  // the screens' count of the notices they have shown
};

// Writes the saved part of the shared state (and the unlock list of carshopGUI on
// "MainGame") to game0.sav in the data folder, and reads it back.
//
// Error policy, so that no progress is ever lost:
// - A file that was read and refused is never overwritten: it is renamed to
//   "<name>.damaged-N" with one "[save]" line saying why, and the backup game0.sav.bak is
//   loaded instead when it reads. A file that cannot be read at all (permission, a disk
//   error) stays where it is and nothing is saved over it.
// - With no game0.sav but a good backup, the backup is loaded and written back first.
// - The backup is replaced only by a save file that was just read whole; an unreadable
//   backup is set aside first.
// - Loaded values the game cannot use (not finite, out of range) take their defaults, each
//   with one log line; the file as it was becomes the backup at the next save.
// - One game at a time per data folder (a lock); a second one plays without saving.
// - A save that fails keeps the old file, logs why and tells the player (SaveStatus).
// Nothing here throws or stops the game.
class SaveSystem : public Behaviour {
 public:
  static constexpr const char* kFileName = "game0.sav";
  static constexpr const char* kBackupFileName = "game0.sav.bak";
  static constexpr const char* kLockFileName = "game0.lock";
  static constexpr double kNoticeIntervalS = 60;  // the player is told at most this often

  void SaveGame();
  void LoadGame();
  // Whether LoadGame has run in this game: only then does closing the game save it.
  bool loaded() const { return loaded_; }

  // Closing, terminating or sending the game to the background saves it, once it has
  // loaded the save (a game that never did would overwrite real progress with defaults).
  void onApplicationQuit() override;
  void onApplicationPause(bool paused) override;

  static Save buildSave(const MainGameState& state, const std::vector<int>& carsOpened);
  // Copies the record into the game; a value the game cannot use takes its default, and
  // each such repair is one line in the result.
  static std::vector<std::string> applySave(const Save& save, MainGameState& state,
                                            std::vector<int>& carsOpened);

 private:
  struct Loaded {
    Save save;
    std::vector<uint8_t> bytes;
  };
  carshopGUI* catalogue();
  std::optional<std::filesystem::path> folder();
  bool lockFolder(const std::filesystem::path& dir);
  // Reads `file` as a save. A file that was read and refused is moved aside (and logged);
  // one that cannot be read is logged and left alone.
  // Renames a file that cannot serve as a save to "<name>.damaged-N"; false if it stays.
  bool setAside(const std::filesystem::path& file, const std::string& why);
  std::optional<Loaded> readOrSetAside(const std::filesystem::path& file, savefile::Read& status);
  bool loadBackup(const std::filesystem::path& dir, bool writeBack);
  void keepBackup(const std::filesystem::path& dir, const std::vector<uint8_t>& current);
  void apply(const Save& save);
  void troubled(SaveTrouble trouble, const std::string& line);

  savefile::FolderLock lock_;
  bool lockTried_ = false;
  bool loaded_ = false;
  SaveTrouble lastLogged_ = SaveTrouble::None;
  double lastNoticeAt_ = -1;
};

// `save show FILE`: the save as JSON on `out`, or why it cannot be read on `err` (false).
bool showSaveFile(const std::string& file, std::string& out, std::string& err);

}  // namespace dd
