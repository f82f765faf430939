#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class carshopGUI;

// The developer panel's buttons (shown only with --dev): score for many levels, keys and
// kits, money, and a set of unlocked cars.
class DebugScGameBut : public Behaviour {
 public:
  Ref<carshopGUI> CarShop;

  void start() override;
  void GetLevelScore();
  void BuyKeys();
  void BuyMnoey();
  void OpenCars();
};

}  // namespace dd
