#pragma once
#include "engine/core/Component.h"

namespace dd {

// Marks the exit button; the menu does the work.
class exitGame : public Behaviour {};

}  // namespace dd
