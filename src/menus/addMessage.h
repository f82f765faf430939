#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace dd {

// Puts a copy of a random message template into the inbox list. Entry 0 is never chosen.
class addMessage : public Behaviour {
 public:
  static constexpr int kTemplateSlots = 10;

  std::vector<Template> message_pref = std::vector<Template>(kTemplateSlots);
  Ref<GameObject> message_box;
  int selected_mess = 0;

  void addMessageBut();
  void takeWorkBut() {}
};

}  // namespace dd
