#pragma once
#include "engine/core/Component.h"

namespace dd {

// Clips what lies below it (and itself) to its rectangle's screen bounds, and pointer hits
// with it: a scroll list's viewport.
class RectMask : public Component {};

}  // namespace dd
