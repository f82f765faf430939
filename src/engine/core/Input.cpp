#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>

namespace dd {

namespace {
constexpr float kAxisRate = 3.0f;  // units per second toward the target and back to 0

float stepAxis(float value, float target, float dt) {
  if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;  // snap
  float step = kAxisRate * dt;
  if (value < target) return std::min(value + step, target);
  if (value > target) return std::max(value - step, target);
  return value;
}
float withoutDeadZone(float v, float dead) {
  const float a = std::abs(v);
  if (!std::isfinite(v) || a <= dead) return 0;
  return std::copysign(std::min((a - dead) / (1 - dead), 1.0f), v);
}

bool isTrigger(std::string_view axis) { return axis == "pad_lt" || axis == "pad_rt"; }

}  // namespace

// The driving defaults of a game pad: the keys the game already reads, held from the pad.
const std::vector<PadBinding>& Input::padBindings() {
  static const std::vector<PadBinding> bindings = {
      {"pad_rt", 0.3f, "w"},         // right trigger: throttle
      {"pad_lt", 0.3f, "s"},         // left trigger: brake, and reverse once stopped
      {"pad_a", 0, "space"},         // A: handbrake
      {"pad_y", 0, "c"},             // Y: the next camera view
      {"pad_start", 0, "escape"},    // Start: pause and resume
      // On foot the left stick walks; it steers through "Horizontal" in the car, where only
      // a push mostly up or down (past its sideways travel) drives.
      {"pad_ly", 0.5f, "w"},
      {"pad_ly", -0.5f, "s"},
      {"pad_lx", -0.5f, "a"},
      {"pad_lx", 0.5f, "d"},
  };
  return bindings;
}

void Input::pushPadAxis(std::string_view axis, float value) { queuedAxes_.emplace_back(axis, value); }

float Input::padAxis(std::string_view name) const {
  auto it = padAxes_.find(std::string(name));
  if (it == padAxes_.end()) return 0;
  return withoutDeadZone(it->second, isTrigger(name) ? kTriggerDeadZone : kStickDeadZone);
}

void Input::releasePad() {
  for (const std::string& k : held_)
    if (k.rfind("pad_", 0) == 0) queuedKeys_.emplace_back(k, false);
  for (auto& [axis, value] : padAxes_) queuedAxes_.emplace_back(axis, 0.0f);
}

void Input::applyPadBindings() {
  std::unordered_set<std::string> now;
  const float lx = padAxis("pad_lx"), ly = padAxis("pad_ly");
  for (const PadBinding& b : padBindings()) {
    bool on;
    if (b.threshold == 0) {
      on = held_.count(b.pad) > 0;
    } else {
      const float v = padAxis(b.pad);
      on = b.threshold > 0 ? v > b.threshold : v < b.threshold;
      // The stick's walking keys: only along its main direction.
      const std::string_view pad = b.pad;
      if (pad == "pad_ly") on = on && std::abs(ly) > std::abs(lx);
      if (pad == "pad_lx") on = on && std::abs(lx) >= std::abs(ly);
    }
    if (on) now.insert(b.key);
  }
  for (const std::string& k : now)
    if (!padHeld_.count(k) && !held_.count(k)) pressed_.insert(k);
  for (const std::string& k : padHeld_)
    if (!now.count(k) && !held_.count(k)) released_.insert(k);
  padHeld_ = std::move(now);
}

void Input::pushKey(std::string_view key, bool down) { queuedKeys_.emplace_back(key, down); }

void Input::pushPointer(int id, PointerAction action, glm::vec2 position) {
  queuedPointers_.push_back({id, action, position});
}

bool Input::key(std::string_view k) const {
  const std::string name(k);
  return held_.count(name) > 0 || padHeld_.count(name) > 0;
}
bool Input::keyDown(std::string_view k) const { return pressed_.count(std::string(k)) > 0; }
bool Input::keyUp(std::string_view k) const { return released_.count(std::string(k)) > 0; }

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
    const bool viaPad = padHeld_.count(k) > 0;  // a key a pad holds too neither goes down nor up
    if (down) {
      if (held_.insert(k).second && !viaPad) pressed_.insert(k);
    } else if (held_.erase(k) && !viaPad) {
      released_.insert(k);
    }
  }
  queuedKeys_.clear();
  for (auto& [axis, value] : queuedAxes_) padAxes_[axis] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  queuedAxes_.clear();
  applyPadBindings();

  // Pointers that ended last frame are gone now.
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                 [](const Pointer& p) { return !p.down; }),
                  pointers_.end());
  for (Pointer& p : pointers_) {
    p.delta = {0, 0};
    p.pressedThisFrame = p.releasedThisFrame = false;
  }
  frameEvents_ = std::move(queuedPointers_);
  queuedPointers_.clear();
  for (const PointerInput& e : frameEvents_) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.id == e.id; });
    if (e.action == PointerAction::Down) {
      if (it == pointers_.end()) it = pointers_.insert(pointers_.end(), Pointer{e.id});
      it->position = it->pressPosition = e.position;
      it->down = it->pressedThisFrame = true;
    } else if (it != pointers_.end()) {
      it->delta += e.position - it->position;
      it->position = e.position;
      if (e.action == PointerAction::Up) {
        it->down = false;
        it->releasedThisFrame = true;
      }
    }
  }

  auto target = [&](const char* neg1, const char* neg2, const char* pos1, const char* pos2) {
    float t = 0;
    if (key(neg1) || key(neg2)) t -= 1;
    if (key(pos1) || key(pos2)) t += 1;
    return t;
  };
  horizontal_ = stepAxis(horizontal_, target("a", "left", "d", "right"), unscaledDelta);
  vertical_ = stepAxis(vertical_, target("s", "down", "w", "up"), unscaledDelta);
  if (const float x = padAxis("pad_lx"); x != 0) horizontal_ = x;
  if (const float y = padAxis("pad_ly"); y != 0) vertical_ = y;
}

void Input::clear() {
  queuedKeys_.clear();
  queuedAxes_.clear();
  padAxes_.clear();
  padHeld_.clear();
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
  if (key.size() == 1) return key[0] > ' ' && key[0] < 127 && !(key[0] >= 'A' && key[0] <= 'Z');
  if (kNamed.contains(key)) return true;
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'f') {
    int n = 0;
    for (char c : key.substr(1)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12 && key[1] != '0';
  }
  return false;
}

}  // namespace dd
