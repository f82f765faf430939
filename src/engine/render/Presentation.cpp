/*
 * Chooses what presents the frames: an opened window together with DynamicResolution, or the
 * NullRenderer. A window that fails to open falls through to the same line as a headless run, so
 * one presentation is installed on either path.
 */
#include "engine/render/Presentation.h"

#include "engine/core/Engine.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Window.h"

namespace dd {

void installPresentation(Engine& engine, bool windowed) {
  if (windowed) {
    std::string error;
    if (auto window = WindowSystem::open(engine, error)) {
      engine.addSystem(std::make_unique<DynamicResolution>());
      engine.addSystem(std::move(window));
      return;
    }
    engine.log().error("render", error + "; drawing nothing");
  }
  engine.addSystem(std::make_unique<NullRenderer>());
}

}  // namespace dd
