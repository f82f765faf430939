#pragma once
#include <string>

#include "engine/core/Component.h"

namespace dd {

// Keeps the Text on its object showing the text of `key` in the game's language, so a
// change of `languageGame` switches every caption on screen at once. For captions that code
// does not rewrite; texts that code fills (a count, a name) look their pattern up themselves.
class LocalizedText : public Behaviour {
 public:
  std::string key;

  void start() override { apply(); }
  void update() override;

 private:
  void apply();
  int shownLanguage_ = 0;
};

}  // namespace dd
