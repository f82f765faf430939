/*
 * Polls the slider each frame and rewrites the text when the value or language differs from the
 * one last shown.
 */
#include "content/settings/SliderReadout.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/MainGameState.h"

namespace dd {

void SliderReadout::update() {
  const Slider* s = slider.get();
  Text* text = gameObject().get<Text>();
  if (!s || !text || !readout) return;
  const int language = mainGame(engine()).languageGame;
  // The empty-text test forces a first write even if both still equal their initial zeros.
  if (s->value() == shownValue_ && language == shownLanguage_ && !text->text.empty()) return;
  shownValue_ = s->value();
  shownLanguage_ = language;
  text->text = readout(engine(), shownValue_);
}

}  // namespace dd
