/*
 * Compares the game's language with the last one applied each frame and looks the caption up again
 * only when they differ.
 */
#include "state/LocalizedText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "state/MainGameState.h"
#include "state/Texts.h"

namespace dd {

void LocalizedText::update() {
  if (mainGame(engine()).languageGame != shownLanguage_) apply();
}

void LocalizedText::apply() {
  // Recorded even when no Text is found, so update does not retry each frame.
  shownLanguage_ = mainGame(engine()).languageGame;
  if (Text* t = gameObject().get<Text>()) {
    const std::string& shown = tr(engine(), key);
    if (t->text != shown) t->text = shown;
  }
}

}  // namespace dd
