#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "state/SaveRecord.h"

namespace dd {

class carshopGUI;
struct MainGameState;

// Writes the saved part of the shared state (and the unlock list of carshopGUI on
// "MainGame") to game0.sav in the data folder, and reads it back.
//
// Error policy: a file that exists but is not a readable save is never overwritten unread.
// It is renamed to game0.sav.damaged-N with one "[save]" line saying why, and the previous
// good file game0.sav.bak is loaded instead when it reads; otherwise the state in memory
// stays as it is. Nothing here throws or stops the game.
class SaveSystem : public Component {
 public:
  static constexpr const char* kFileName = "game0.sav";
  static constexpr const char* kBackupFileName = "game0.sav.bak";

  void SaveGame();
  void LoadGame();

  static Save buildSave(const MainGameState& state, const std::vector<int>& carsOpened);
  static void applySave(const Save& save, MainGameState& state, std::vector<int>& carsOpened);

 private:
  carshopGUI* catalogue();
  std::optional<std::filesystem::path> folder();
  // Reads `file` as a save. A file that does not read is moved aside (and logged).
  bool readOrSetAside(const std::filesystem::path& file, Save& save);
  void apply(const Save& save);
};

// `save show FILE`: the save as JSON on `out`, or why it cannot be read on `err` (false).
bool showSaveFile(const std::string& file, std::string& out, std::string& err);

}  // namespace dd
