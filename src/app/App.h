#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/InputScript.h"
#include "engine/core/Engine.h"

namespace dd {

// One run of the game: the engine with its platform systems and content, the first scene,
// an optional input script, and the outer loop.
class App {
 public:
  explicit App(LaunchOptions options);
  ~App();

  // Installs systems and scenes and queues the first scene. False with a message when the
  // launch options cannot be honoured (a bad --input file, an unknown --scene).
  bool init(std::string& error);
  // Runs until quit, the frame or time limit, or the window closes; returns the exit code.
  int run();
  // One frame of the given real duration (input script fed first).
  void step(float realDelta);
  // Writes the screenshot and the state dump the options ask for.
  bool finish(std::string& error);

  Engine& engine() { return *engine_; }
  bool windowed() const { return windowed_; }

 private:
  bool limitReached() const;

  LaunchOptions options_;
  std::unique_ptr<Engine> engine_;
  std::optional<InputScript> script_;
  bool windowed_ = false;
};

// main(): parses the command line and runs the chosen command.
int runMain(int argc, char** argv);

}  // namespace dd
