#pragma once
#include <cstddef>

#include "engine/core/System.h"

namespace dd {

// The presentation of headless runs: nothing is drawn, but the 2D layer is emptied every
// frame as the real renderer does, and the screen keeps the --size of the command line.
// Particles and trails simulate anyway (they are behaviours). Meshes that only a renderer
// reads (Mesh::gpuOnly: the city's chunks) are let go of here, as the real renderer does
// once they are on the GPU: nothing will ever upload them.
class NullRenderer final : public System {
 public:
  void beginFrame(Engine& engine) override;
  void render(Engine& engine) override;

 private:
  void releaseRendererOnlyMeshes(Engine& engine);
  int framesToSweep_ = 0;
  size_t renderersAtSweep_ = 0;
};

}  // namespace dd
