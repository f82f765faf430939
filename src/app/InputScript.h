#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Input.h"

namespace dd {

class Engine;

// Timed key and pointer events replayed into the engine's input (--input FILE).
// One event a line, times in seconds of real (unscaled) time since start:
//   <t> key <name> down|up
//   <t> pointer <id> down|move|up <x> <y>     (window pixels, origin bottom-left)
// Blank lines and lines starting with # are ignored. A script is a plain file of at most
// kMaxBytes with lines of at most kMaxLineBytes; key names are the engine's (Input::isKeyName).
class InputScript {
 public:
  static constexpr size_t kMaxBytes = 16u << 20;
  static constexpr size_t kMaxLineBytes = 4096;

  struct Event {
    double time = 0;
    bool isKey = true;
    std::string key;
    bool down = false;
    int pointerId = 0;
    PointerAction action = PointerAction::Move;
    glm::vec2 position{0};
  };

  // Parses a script; on a bad line returns nothing and says which line and why.
  static std::optional<InputScript> parse(const std::string& text, std::string& error);
  static std::optional<InputScript> load(const std::string& path, std::string& error);

  // Queues every event due at `now` that has not been sent yet.
  void feed(Engine& engine, double now);
  bool finished() const { return next_ >= events_.size(); }
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
  size_t next_ = 0;
};

}  // namespace dd
