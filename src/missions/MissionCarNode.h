#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class MissionCarList;

// An ordinary mission spot: places its car when the world starts, at the spot's own pose.
class MissionCarNode : public Behaviour {
 public:
  int RandCarPlace = 0;
  Ref<dd::MissionCarList> MissionCarList;
  int ParkMNum = 0;
  Ref<GameObject> SponTrafCar;

  void start() override;
};

}  // namespace dd
