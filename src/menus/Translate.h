#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Text;

// Three parallel lists of texts on screen and their English and Russian strings. As it is
// created it writes the chosen language's string into each listed text (an empty string
// leaves its text as it is). Captions built from the table of texts follow the language by
// themselves; this serves texts a scene lists by hand.
class Translate : public Behaviour {
 public:
  static constexpr size_t kSlots = 100;

  std::vector<Ref<Text>> textlist = std::vector<Ref<Text>>(kSlots);
  std::vector<std::string> textEng = std::vector<std::string>(kSlots);
  std::vector<std::string> textRus = std::vector<std::string>(kSlots);

  void awake() override;
};

}  // namespace dd
