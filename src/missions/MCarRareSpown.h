#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class MissionCarList;

// A rare mission spot: places its car only while that car is still locked in the shop, so a
// rare car once delivered perfectly is gone from the next world on.
class MCarRareSpown : public Behaviour {
 public:
  int RareNumCarSpown = 0;  // the car number
  int ParkMNum = 0;
  Ref<MissionCarList> rarecarlist;
  Ref<GameObject> mSpownCar;

  void start() override;
};

}  // namespace dd
