#include "engine/render/NullRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Screen.h"

namespace dd {

void NullRenderer::beginFrame(Engine& engine) {
  Screen& screen = engine.shared<Screen>();
  screen.width = std::max(engine.options().width, 1);
  screen.height = std::max(engine.options().height, 1);
}

void NullRenderer::render(Engine& engine) { engine.shared<DrawList2D>().clear(); }

}  // namespace dd
