#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class carshopGUI;
class GameObject;

// One line of a mission car list: lit once its car is unlocked.
class MCarList : public Behaviour {
 public:
  Ref<GameObject> listLine;
  Ref<carshopGUI> CarListCS;
  int listCarNum = 0;

  void start() override;
};

}  // namespace dd
