#include "app/Platform.h"

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Presentation.h"
#include "engine/ui/UiSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace dd {

// Systems run in the order they are added here, within each phase of the frame.
void installPlatform(Engine& engine, bool windowed) {
  // physics
  engine.addSystem(std::make_unique<PhysicsWorld>(engine));
  // presentation (window or null renderer)
  installPresentation(engine, windowed);
  // ui dispatch
  engine.addSystem(std::make_unique<UiSystem>());
  // audio
  engine.addSystem(
      std::make_unique<AudioSystem>(engine, windowed ? AudioOutput::Device : AudioOutput::None));
  (void)engine;
  (void)windowed;
}

bool displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace dd
