#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace dd {

// The wheel models, on "MainGame", indexed by wheel number (the content fills the list),
// and the fitting of wheels to the car on show in the garage.
class wheelsGUI : public Behaviour {
 public:
  static constexpr int kWheelCount = 250;

  std::vector<std::shared_ptr<Mesh>> WheelMesh = std::vector<std::shared_ptr<Mesh>>(kWheelCount);

  // Whether wheel set `number` has a model.
  bool hasWheel(int number) const;
  // Previews set wheelnum on the car on show; the owned set changes only when bought.
  void ChangeWheelMesh(int wheelnum);
  // Puts the owned set back on, dropping any preview.
  void CheckWheelMesh();

 private:
  void fit(int number);
};

}  // namespace dd
