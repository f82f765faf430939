#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

namespace dd {

// One pointer (the mouse acting as finger 0, or a touch finger) as the frame sees it.
struct Pointer {
  int id = 0;
  glm::vec2 position{0};  // screen pixels, origin bottom-left, y up
  glm::vec2 pressPosition{0};
  glm::vec2 delta{0};
  bool down = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

enum class PointerAction { Down, Move, Up };

// A raw pointer event of this frame, in arrival order, for the UI dispatcher.
struct PointerInput {
  int id = 0;
  PointerAction action = PointerAction::Move;
  glm::vec2 position{0};
};

// Keyboard state, the "Horizontal" axis and the pointers. Platform events (or a replayed
// input script) are queued with the push calls and applied at the start of the next frame.
class Input {
 public:
  // Key names are lower case: "w", "a", "space", "left", "right", "up", "down", "escape",
  // "return", "f1", ... as the platform back end and input scripts spell them.
  void pushKey(std::string_view key, bool down);
  // Whether a key of that name exists: a single printable character other than a capital
  // letter, f1..f12, or one of the named keys above.
  static bool isKeyName(std::string_view key);
  void pushPointer(int id, PointerAction action, glm::vec2 position);

  bool key(std::string_view k) const;      // held
  bool keyDown(std::string_view k) const;  // went down this frame
  bool keyUp(std::string_view k) const;    // went up this frame
  bool anyKeyDown() const { return !pressed_.empty(); }

  // a/d and left/right, eased toward the target at 3 per second; input against the current
  // sign snaps through 0 first.
  float axis(std::string_view name) const;

  const std::vector<Pointer>& pointers() const { return pointers_; }
  const Pointer* pointer(int id) const;
  const std::vector<PointerInput>& pointerEvents() const { return frameEvents_; }

  // Applies queued events and advances the axes by the frame's unscaled time.
  void beginFrame(float unscaledDelta);
  void clear();

 private:
  std::vector<std::pair<std::string, bool>> queuedKeys_;
  std::vector<PointerInput> queuedPointers_;
  std::vector<PointerInput> frameEvents_;
  std::unordered_set<std::string> held_;
  std::unordered_set<std::string> pressed_;
  std::unordered_set<std::string> released_;
  std::vector<Pointer> pointers_;
  float horizontal_ = 0;
  float vertical_ = 0;
};

}  // namespace dd
