/*
 * Turns queued key and pointer events into one steady picture per frame. The push calls only
 * append to queues, and beginFrame drains them, so queries give the same answer until the next
 * beginFrame or clear. Keys are applied before the axes move, because the axis targets are read
 * from the held keys.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>

namespace dd {

namespace {
constexpr float kAxisRate = 3.0f;  // units per second toward the target and back to 0

// Moves value toward target without overshooting. From 0.5 toward -1 with dt 0.1, the value snaps
// to 0 and then steps by 0.3 to -0.3.
float stepAxis(float value, float target, float dt) {
  if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;  // snap
  float step = kAxisRate * dt;
  if (value < target) return std::min(value + step, target);
  if (value > target) return std::max(value - step, target);
  return value;
}
}  // namespace

void Input::pushKey(std::string_view key, bool down) { queuedKeys_.emplace_back(key, down); }

void Input::pushPointer(int id, PointerAction action, glm::vec2 position) {
  queuedPointers_.push_back({id, action, position});
}

bool Input::key(std::string_view k) const { return held_.count(std::string(k)) > 0; }
bool Input::keyDown(std::string_view k) const { return pressed_.count(std::string(k)) > 0; }
bool Input::keyUp(std::string_view k) const { return released_.count(std::string(k)) > 0; }

// An unknown name reads as 0, just like an axis at rest.
float Input::axis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  return 0;
}

const Pointer* Input::pointer(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

void Input::beginFrame(float unscaledDelta) {
  pressed_.clear();
  released_.clear();
  for (auto& [k, down] : queuedKeys_) {
    if (down) {
      // Only a real change counts, so a repeated down for a held key is ignored. A press and
      // release queued together set both keyDown and keyUp for the frame, while key reads false.
      if (held_.insert(k).second) pressed_.insert(k);
    } else if (held_.erase(k)) {
      released_.insert(k);
    }
  }
  queuedKeys_.clear();

  // Pointers that ended last frame are gone now.
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                 [](const Pointer& p) { return !p.down; }),
                  pointers_.end());
  for (Pointer& p : pointers_) {
    p.delta = {0, 0};
    p.pressedThisFrame = p.releasedThisFrame = false;
  }
  frameEvents_ = std::move(queuedPointers_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  queuedPointers_.clear();
  for (const PointerInput& e : frameEvents_) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.id == e.id; });
    if (e.action == PointerAction::Down) {
      // A known id reuses its entry, so a finger lifted and pressed again within one frame shows
      // both flags.
      if (it == pointers_.end()) it = pointers_.insert(pointers_.end(), Pointer{e.id});
      it->position = it->pressPosition = e.position;
      it->down = it->pressedThisFrame = true;
    } else if (it != pointers_.end()) {
      // Sums all moves of the frame: x going 10, 14, 11 adds 4 and then -3, giving 1. Moves and
      // releases for an unknown id are dropped.
      it->delta += e.position - it->position;
      it->position = e.position;
      if (e.action == PointerAction::Up) {
        it->down = false;
        it->releasedThisFrame = true;
      }
    }
  }

  // Opposite keys cancel to 0, while two keys for the same side still count as 1.
  auto target = [&](const char* neg1, const char* neg2, const char* pos1, const char* pos2) {
    float t = 0;
    if (key(neg1) || key(neg2)) t -= 1;
    if (key(pos1) || key(pos2)) t += 1;
    return t;
  };
  horizontal_ = stepAxis(horizontal_, target("a", "left", "d", "right"), unscaledDelta);
  vertical_ = stepAxis(vertical_, target("s", "down", "w", "up"), unscaledDelta);
}

// Forgets held keys without reporting keyUp; a key still held down reads as up until its next down
// event.
void Input::clear() {
  queuedKeys_.clear();
  queuedPointers_.clear();
  frameEvents_.clear();
  held_.clear();
  pressed_.clear();
  released_.clear();
  pointers_.clear();
  horizontal_ = vertical_ = 0;
}

bool Input::isKeyName(std::string_view key) {
  static const std::unordered_set<std::string_view> kNamed = {
      "space",  "left",   "right", "up",     "down",     "escape", "return", "enter",
      "lshift", "rshift", "lctrl", "rctrl",  "lalt",     "ralt",   "tab",    "backspace",
      "delete", "insert", "home",  "end",    "pageup",   "pagedown", "capslock"};
  // Space is left out here because it goes by its name, "space".
  if (key.size() == 1) return key[0] > ' ' && key[0] < 127 && !(key[0] >= 'A' && key[0] <= 'Z');
  if (kNamed.contains(key)) return true;
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'f') {
    int n = 0;
    for (char c : key.substr(1)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    // "f12" gives 1 * 10 + 2 = 12 and passes, "f13" is out of range, and "f01" is refused for its
    // leading zero.
    return n >= 1 && n <= 12 && key[1] != '0';
  }
  return false;
}

}  // namespace dd
