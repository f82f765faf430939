#pragma once
#include <functional>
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
  // Makes the model of a wheel set the list does not hold yet. The content fills the list
  // through it, a model at its first use: few of the sets are ever seen in one run, and all
  // of them built at the start would take more memory than the whole city.
  std::function<std::shared_ptr<Mesh>(int)> makeWheel;

  // Whether wheel set `number` has a model.
  bool hasWheel(int number) const;
  // The model of wheel set `number`, made now if it had not been; null when it has none.
  std::shared_ptr<Mesh> meshOf(int number);
  // Previews set wheelnum on the car on show; the owned set changes only when bought.
  void ChangeWheelMesh(int wheelnum);
  // Puts the owned set back on, dropping any preview.
  void CheckWheelMesh();

 private:
  void fit(int number);
};

}  // namespace dd
