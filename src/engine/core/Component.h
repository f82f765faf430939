#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

namespace dd {

class Engine;
class GameObject;
class Transform;
// Contact events are a behaviour's own events, like update(): any behaviour may take them
// without a second base class, so the core names the physics layer's two types it passes,
// incomplete; only the physics layer defines them and calls these hooks.
class Collider;
struct Collision;
struct PointerEventData;

// Anything attached to a scene object. Plain components (renderers, colliders) get the
// creation and enable lifecycle; behaviours (below) also get per-frame calls and events.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }
  // A Behaviour (cheaper than a dynamic_cast where events go to every component).
  virtual bool isBehaviour() const { return false; }

  // Called once, the first time the object is active (at creation for an active object).
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // onEnable has run without a matching onDisable
  bool destroyed_ = false;
  bool objectLive_ = false;  // mirror of the object's active-and-not-destroyed state, for speed
};

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0};       // screen pixels, origin bottom-left
  glm::vec2 delta{0};          // since the last event of this pointer
  glm::vec2 pressPosition{0};  // where the pointer went down
};

// A component with game logic: the engine calls it every frame, every fixed step and on
// contact and pointer events.
class Behaviour : public Component {
 public:
  // The per-frame passes a behaviour takes part in. One that leaves a step as it is here
  // drops out of that pass after its first call: a city holds thousands of zones and nodes
  // that only listen for contacts.
  enum Pass : uint8_t { kFixedPass = 1, kUpdatePass = 2, kLatePass = 4 };

  virtual void start() {}
  virtual void update() { leavePass(kUpdatePass); }
  virtual void fixedUpdate() { leavePass(kFixedPass); }
  virtual void lateUpdate() { leavePass(kLatePass); }

  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerStay(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}
  virtual void onCollisionEnter(const Collision& collision) {}

  virtual void onPointerDown(const PointerEventData& e) {}
  virtual void onPointerUp(const PointerEventData& e) {}
  virtual void onDrag(const PointerEventData& e) {}
  virtual void onPointerClick(const PointerEventData& e) {}

  // The application is about to close (window closed, quit, terminated), and the platform
  // sent it to the background (true) or back (false). Each is the last chance to keep what
  // the player did.
  virtual void onApplicationQuit() {}
  virtual void onApplicationPause(bool paused) {}

  bool started() const { return started_; }
  bool isBehaviour() const override { return true; }

 private:
  friend class Engine;
  void leavePass(Pass p) { passes_ = static_cast<uint8_t>(passes_ & ~p); }
  bool started_ = false;
  // Not started, found inactive and in none of the engine's lists until switched on.
  bool dormant_ = false;
  uint64_t serial_ = 0;  // creation order, the order in which behaviours start
  uint8_t passes_ = kFixedPass | kUpdatePass | kLatePass;
};

}  // namespace dd
