#pragma once
#include "engine/core/Component.h"

namespace dd {

// Loads the save file when created.
class LoadScript : public Behaviour {
 public:
  void start() override;
};

}  // namespace dd
