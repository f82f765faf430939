#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace dd {

class Engine;
class GameObject;
class Transform;
class Collider;         // engine/physics
struct Collision;       // engine/physics
class RenderTarget;     // engine/render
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

 protected:
  virtual bool isBehaviour() const { return false; }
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
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}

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

  // Image effect on a camera's object: read source, write destination.
  virtual void onRenderImage(RenderTarget& source, RenderTarget& destination) {}
  virtual bool hasImageEffect() const { return false; }

  bool started() const { return started_; }

 protected:
  bool isBehaviour() const override { return true; }

 private:
  friend class Engine;
  bool started_ = false;
};

}  // namespace dd
