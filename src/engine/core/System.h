#pragma once
#include <string>

namespace dd {

class Engine;

// An engine service with hooks in the frame (physics, UI dispatch, audio, presentation).
// Systems run in the order they were added, within each phase of the frame.
class System {
 public:
  virtual ~System() = default;
  virtual void beginFrame(Engine&) {}   // platform events into Input
  virtual void fixedStep(Engine&) {}    // after fixedUpdate of all: simulate, send contacts
  virtual void dispatchUi(Engine&) {}   // pointer events to UI targets
  virtual void afterUpdate(Engine&) {}  // after lateUpdate (audio listener, mixing)
  virtual void render(Engine&) {}       // cameras by depth, UI on top, present
  virtual void endFrame(Engine&) {}     // after deferred removals
  // A scene was replaced; drop anything that belonged to the old one.
  virtual void sceneChanged(Engine&) {}
  // Writes the last presented frame as a PNG; false when this system cannot.
  virtual bool screenshot(const std::string& path) { return false; }
};

}  // namespace dd
