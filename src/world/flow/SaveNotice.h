#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "state/SaveSystem.h"

namespace dd {

class GameObject;
class Text;

// Tells the player, for a few seconds, that progress could not be saved and why. Each
// notice of SaveStatus is shown once, by whichever screen is up when it comes (the loading
// screen or the world's HUD).
class SaveNotice : public Behaviour {
 public:
  static constexpr float kShownS = 6;  // real seconds

  Ref<GameObject> panel;  // hidden until a notice comes; its title is the heading
  Ref<Text> body;         // the reason

  void update() override;

  // The key of the reason's text in the table of texts.
  static const char* reasonKey(SaveTrouble trouble);

 private:
  float shownFor_ = -1;
};

}  // namespace dd
