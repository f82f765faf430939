#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace dd {

// The wheel models, on "MainGame", indexed by wheel number. The content fills the list.
class wheelsGUI : public Behaviour {
 public:
  static constexpr int kWheelCount = 250;

  std::vector<std::shared_ptr<Mesh>> WheelMesh = std::vector<std::shared_ptr<Mesh>>(kWheelCount);
};

}  // namespace dd
