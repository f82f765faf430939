/*
 * Chooses a string list by the stored language and copies it into the texts index by index; for
 * any other language the texts stay untouched.
 */
#include "menus/Translate.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "state/MainGameState.h"
#include "state/Texts.h"

namespace dd {

void Translate::awake() {
  const int language = mainGame(engine()).languageGame;
  const std::vector<std::string>* strings = language == kLanguageEnglish   ? &textEng
                                            : language == kLanguageRussian ? &textRus
                                                                           : nullptr;
  if (!strings) return;
  // The lists can differ in length, so the shorter one ends the loop.
  for (size_t i = 0; i < textlist.size() && i < strings->size(); ++i)
    if (Text* t = textlist[i].get(); t && !(*strings)[i].empty()) t->text = (*strings)[i];
}

}  // namespace dd
