#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// Shows one help page after another while the help scene waits, each for an equal share
// of its time.
class HelpPages : public Behaviour {
 public:
  std::vector<Ref<GameObject>> pages;
  float pageSeconds = 9;
  void update() override;

 private:
  float timeS_ = 0;
};

}  // namespace dd
