#pragma once
#include <string>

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

  Ref<GameObject> panel;  // hidden until a notice comes
  Ref<Text> title, body;

  void update() override;

  // The message's heading and reason in the game's language (1 English, 2 Russian).
  static const std::string& heading(int language);
  static const std::string& reason(SaveTrouble trouble, int language);

 private:
  float shownFor_ = -1;
};

}  // namespace dd
