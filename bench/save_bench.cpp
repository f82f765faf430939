// Save file costs: one SaveGame plus one LoadGame through the real folder (temporary file,
// flush to disk, rename, backup), and the encoding alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "state/SaveSystem.h"
#include "state/carshopGUI.h"

namespace {

// The random number in the name keeps separate runs from sharing a folder.
struct Folder {
  Folder() : path(std::filesystem::temp_directory_path() /
                  ("dd-save-bench-" + std::to_string(std::random_device{}()))) {}
  ~Folder() {
    // With an error code, remove_all reports a filesystem failure instead of throwing, which in a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

void BM_SaveThenLoad(benchmark::State& state) {
  // Declared before the engine, so it is destroyed after it and the folder outlives its user.
  Folder folder;
  dd::LaunchOptions options;
  options.headless = true;
  options.dataDir = folder.path.string();
  dd::Engine e(options);
  e.log().setEcho(false);
  auto& holder = e.create("MainGame");
  auto& save = holder.add<dd::SaveSystem>();
  holder.add<dd::carshopGUI>();
  // One untimed save first, so the timed ones don't include the very first write.
  save.SaveGame();
  for (auto _ : state) {
    save.SaveGame();
    save.LoadGame();
    // Keeps lines logged during a long run from piling up.
    if (e.log().lines().size() > 1000) e.log().clear();
  }
  state.SetLabel("game0.sav in " + folder.path.parent_path().string());
}
BENCHMARK(BM_SaveThenLoad)->Unit(benchmark::kMicrosecond);

void BM_EncodeDecode(benchmark::State& state) {
  dd::Engine e;
  // Built once outside the loop, so only encoding and decoding are timed.
  dd::Save s = dd::SaveSystem::buildSave(dd::mainGame(e), dd::carshopGUI::startingUnlocks());
  std::string why;
  for (auto _ : state) {
    auto bytes = dd::encodeSave(s);
    benchmark::DoNotOptimize(dd::decodeSave(bytes, s, why));
  }
}
BENCHMARK(BM_EncodeDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
