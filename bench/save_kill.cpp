// The kill test's stand-in for the game (bench/kill_test.sh): it loads the save of the data
// folder given, says what it found, then saves again and again with one more unit of money
// each time, saying after each save that completed. Killed at any moment, the next start
// must find the last completed save or the one being written, never less.
//   save_kill DIR   prints "loaded <money>", then "saved <money>" per save
#include <cstdio>

#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "state/SaveSystem.h"
#include "state/carshopGUI.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_kill DIR\n");
    return 2;
  }
  dd::LaunchOptions options;
  options.headless = true;
  options.dataDir = argv[1];
  dd::Engine engine(options);
  engine.log().setEcho(false);
  dd::GameObject& holder = engine.create("MainGame");
  auto& save = holder.add<dd::SaveSystem>();
  holder.add<dd::carshopGUI>();
  save.LoadGame();
  dd::MainGameState& state = dd::mainGame(engine);
  std::printf("loaded %d\n", state.pl_money);
  std::fflush(stdout);
  for (;;) {
    ++state.pl_money;
    engine.log().clear();
    save.SaveGame();
    if (!engine.log().contains("Saved")) {
      std::fprintf(stderr, "save_kill: a save failed: %s\n",
                   engine.log().lines().empty() ? "?" : engine.log().lines().back().c_str());
      return 1;
    }
    std::printf("saved %d\n", state.pl_money);
    std::fflush(stdout);
  }
}
