#include "engine/render/NullRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"

namespace dd {

void NullRenderer::beginFrame(Engine& engine) {
  Screen& screen = engine.shared<Screen>();
  screen.width = std::max(engine.options().width, 1);
  screen.height = std::max(engine.options().height, 1);
}

void NullRenderer::render(Engine& engine) {
  engine.shared<DrawList2D>().clear();
  releaseRendererOnlyMeshes(engine);
}

void NullRenderer::releaseRendererOnlyMeshes(Engine& engine) {
  // Renderers come as parts of the world are switched on; once a second finds them soon
  // enough, and a frame stays free of a walk over the city's thousands.
  constexpr int kSweepEveryFrames = 60;
  if (framesToSweep_-- > 0) return;
  framesToSweep_ = kSweepEveryFrames;
  for (MeshRenderer* r : engine.shared<RenderRegistry>().renderers)
    if (MeshFilter* f = r->gameObject().get<MeshFilter>(); f && f->mesh && f->mesh->gpuOnly)
      f->mesh->releaseCpuCopy();
}

}  // namespace dd
