/*
 * Draws a template slot at random and puts a copy at this object's pose, under message_box when
 * that is set.
 */
#include "menus/addMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace dd {

void addMessage::addMessageBut() {
  const int r = engine().random().range(1, kTemplateSlots);  // 1..9, both included
  // The list can be resized, so a drawn slot may lie past its end; null then stands for a missing
  // template.
  const Template* pick = r < static_cast<int>(message_pref.size()) ? &message_pref[size_t(r)] : nullptr;
  if (!pick || !*pick) {
    engine().log().warn("inbox", "message template " + std::to_string(r) + " is empty; no message added");
    return;
  }
  Transform& here = transform();
  GameObject& copy = engine().instantiate(*pick, here.position(), here.rotation());
  if (GameObject* box = message_box.get()) copy.setParent(box, true);
}

}  // namespace dd
