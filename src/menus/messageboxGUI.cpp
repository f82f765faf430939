/*
 * Counts the list container's direct children each frame and rewrites the counter text only when
 * the number differs; without a list, the last count stands.
 */
#include "menus/messageboxGUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace dd {

void messageboxGUI::update() {
  GameObject* list = childMessages.get();
  if (!list) return;
  messageCount = static_cast<int>(list->transform().children().size());
  if (Text* counter = countMessage.get()) {
    std::string shown = std::to_string(messageCount);
    if (counter->text != shown) counter->text = std::move(shown);
  }
}

}  // namespace dd
