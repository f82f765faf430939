#pragma once
// The lit lamps of one phase of a crossing. They sit on the signal poles, so that a knocked
// pole takes its lamps down with it, and are shown and hidden with the phase group that carries
// this component, whichever way the crossing's timer switches it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {
class GameObject;
}

namespace dd::city {

class PhaseLamps : public Component {
 public:
  std::vector<Ref<GameObject>> lamps;  // a lamp whose pole is gone reads empty

  void onEnable() override { show(true); }
  void onDisable() override { show(false); }

 private:
  void show(bool shown);
};

}  // namespace dd::city
