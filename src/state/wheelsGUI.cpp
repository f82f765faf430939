/*
 * Fits wheel models to the garage car, building each model on demand and keeping it in WheelMesh.
 * A preview is noted in the garage state, while the owned number is read from the shared state and
 * not written here.
 */
#include "state/wheelsGUI.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "state/GarageState.h"
#include "state/MainGameState.h"

namespace dd {

// With makeWheel set, an empty slot within the list counts too, since its model can still be made.
bool wheelsGUI::hasWheel(int number) const {
  return number >= 0 && number < static_cast<int>(WheelMesh.size()) &&
         (WheelMesh[static_cast<size_t>(number)] != nullptr || makeWheel);
}

std::shared_ptr<Mesh> wheelsGUI::meshOf(int number) {
  if (!hasWheel(number)) return nullptr;
  // A reference to the slot, so a model made here is stored: the second request for set 7 returns
  // the same mesh.
  std::shared_ptr<Mesh>& slot = WheelMesh[static_cast<size_t>(number)];
  if (!slot) slot = makeWheel(number);
  return slot;
}

// All the wheels share one mesh. Callers check the number with hasWheel first, as a null mesh
// would be assigned like any other.
void wheelsGUI::fit(int number) {
  const std::shared_ptr<Mesh> mesh = meshOf(number);
  for (const char* name : kWheelMeshNames)
    if (GameObject* wheel = garagePart(engine(), name))
      if (auto* f = wheel->get<MeshFilter>()) f->mesh = mesh;
}

void wheelsGUI::ChangeWheelMesh(int wheelnum) {
  if (!hasWheel(wheelnum)) {
    engine().log().warn("wheels", "no wheel set number " + std::to_string(wheelnum));
    return;
  }
  fit(wheelnum);
  garageState(engine()).wheelnum_temp = wheelnum;
}

void wheelsGUI::CheckWheelMesh() {
  const int owned = mainGame(engine()).wheelnum;
  if (!hasWheel(owned)) {
    engine().log().warn("wheels", "the owned wheel set " + std::to_string(owned) + " has no model");
    return;
  }
  fit(owned);
}

}  // namespace dd
