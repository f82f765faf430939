#pragma once
#include "engine/core/Component.h"

namespace dd {

// Shows the application's version in the text on its own object.
class VersionText : public Behaviour {
 public:
  void start() override;
};

}  // namespace dd
