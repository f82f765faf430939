#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Image;
class Text;

// On the start offer: names the key the car at hand needs and how many of them the player
// holds, in the key's colour.
class MissionStartCaption : public Behaviour {
 public:
  Ref<Text> caption;
  Ref<Image> keyPicture;
  void update() override;

 private:
  int shownKind_ = -1, shownCount_ = -1, shownLanguage_ = -1;
};

}  // namespace dd
