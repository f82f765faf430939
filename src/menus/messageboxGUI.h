#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Image;
class Text;

// The inbox's counter and the box that shows the message last clicked.
class messageboxGUI : public Behaviour {
 public:
  Ref<Text> textMessage, themeMessage, countMessage;
  Ref<Image> iamgeMessage;
  Ref<GameObject> childMessages;  // the list container
  int messageCount = 0;

  void update() override;
};

}  // namespace dd
