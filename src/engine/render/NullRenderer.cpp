#include "engine/render/NullRenderer.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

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
  // A walk over the city's thousands of renderers costs a few frames' worth of work: it
  // runs when many have come at once (the world switched on) and now and then for the few
  // that come later.
  constexpr int kSweepEveryFrames = 600;
  constexpr size_t kManyNewRenderers = 1000;
  const auto& renderers = engine.shared<RenderRegistry>().renderers;
  renderersAtSweep_ = std::min(renderersAtSweep_, renderers.size());  // a scene went
  const bool many = renderers.size() > renderersAtSweep_ + kManyNewRenderers;
  if (framesToSweep_-- > 0 && !many) return;
  framesToSweep_ = kSweepEveryFrames;
  renderersAtSweep_ = renderers.size();
  bool released = false;
  for (MeshRenderer* r : renderers)
    if (MeshFilter* f = r->gameObject().get<MeshFilter>();
        f && f->mesh && f->mesh->gpuOnly && !f->mesh->released()) {
      f->mesh->releaseCpuCopy();
      released = true;
    }
#ifdef __GLIBC__
  // Most chunks are small enough to live in the allocator's heap, which keeps what is freed
  // there: hand the free pages back so that the process shrinks too.
  if (released) malloc_trim(0);
#endif
}

}  // namespace dd
