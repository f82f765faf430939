/*
 * A click switches the shared CameraType, activates the matching camera object and changes the
 * car's models if "MainCar" is found.
 */
#include "vehicle/CameraBut.h"

#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "vehicle/CarPhysUpd.h"

namespace dd {

namespace {
void setActive(const Ref<GameObject>& o, bool active) {
  if (o) o->setActive(active);
}
}  // namespace

void CameraBut::onPointerClick(const PointerEventData&) {
  MainGameState& g = mainGame(engine());
  GameObject* carObject = engine().find("MainCar");
  CarPhysUpd* car = carObject ? carObject->get<CarPhysUpd>() : nullptr;
  // Names the view being entered, not the current one. Only 1 leads to the interior; 0 and 2 both
  // go to 1.
  const bool interior = g.CameraType == 1;
  g.CameraType = interior ? 0 : 1;
  setActive(Camera1, !interior);
  setActive(Camera2, interior);
  if (car) dressModels(*car, g.CameraType);
}

void CameraBut::dressModels(CarPhysUpd& car, int cameraType) {
  const bool interior = cameraType == 0;
  setActive(car.CarExt, !interior);
  setActive(car.CarInt, interior);
}

}  // namespace dd
