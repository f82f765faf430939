#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace dd {

class Engine;

// What the bank can make: a name, and whether it is meant to loop (and so is seamless).
struct SoundInfo {
  std::string_view name;
  bool loops;
};

// Every sound of the game by name, synthesized the first time it is asked for and kept.
// One per engine (engine.shared<SoundBank>()); buildAll() at start-up keeps synthesis out of
// play.
class SoundBank {
 public:
  static std::vector<SoundInfo> catalogue();

  // Null for a name the bank does not know.
  std::shared_ptr<const AudioClip> clip(std::string_view name);
  void buildAll();

 private:
  std::unordered_map<std::string_view, std::shared_ptr<const AudioClip>> clips_;
};

// The engine's bank; an unknown name logs one line and gives null.
std::shared_ptr<const AudioClip> soundClip(Engine& engine, std::string_view name);

}  // namespace dd
