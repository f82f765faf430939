#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace dd {

class GameObject;

// A panel whose controls the arrow keys, the d-pad and the stick move between. The topmost
// active group (the last drawn) holds the focus, so a dialog keeps it until it closes;
// canvases without a group take no keys at all. Escape or the pad's B calls onBack.
class NavigationGroup : public Behaviour {
 public:
  Ref<GameObject> firstSelected;  // focused when the group comes up; else its top-left control
  UiEvent<> onBack;
};

}  // namespace dd
