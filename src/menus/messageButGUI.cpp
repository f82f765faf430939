/*
 * Keeps one inbox line's subject in the current language and, on a click, copies the message into
 * the shared box on "MAINMENU". theme and body choose the string for a language and return
 * pointers into this object, so they are valid only while it lives. shownLanguage_ remembers the
 * language last handled, which lets update compare numbers and rewrite the subject only after a
 * change.
 */
#include "menus/messageButGUI.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/addMessage.h"
#include "menus/messageboxGUI.h"
#include "state/MainGameState.h"
#include "state/Texts.h"

namespace dd {

const std::string* messageButGUI::theme(int languageGame) const {
  return languageGame == kLanguageEnglish   ? &themeMessage_eng
         : languageGame == kLanguageRussian ? &themeMessage_rus
                                            : nullptr;
}

const std::string* messageButGUI::body(int languageGame) const {
  return languageGame == kLanguageEnglish   ? &textMessage_eng
         : languageGame == kLanguageRussian ? &textMessage_rus
                                            : nullptr;
}

void messageButGUI::showSubject() {
  // Recorded even when the language has no subject, so update does not try again each frame; the
  // old line then stays.
  shownLanguage_ = mainGame(engine()).languageGame;
  if (const std::string* subject = theme(shownLanguage_))
    if (Text* line = themeMessage_t.get()) line->text = *subject;
}

void messageButGUI::update() {
  if (mainGame(engine()).languageGame != shownLanguage_) showSubject();
}

void messageButGUI::onPointerClick(const PointerEventData&) {
  GameObject* menu = engine().find("MAINMENU");
  if (!menu) return;
  const int language = mainGame(engine()).languageGame;
  if (auto* box = menu->get<messageboxGUI>()) {
    const std::string *subject = theme(language), *text = body(language);
    if (Text* t = box->themeMessage.get(); t && subject) t->text = *subject;
    if (Text* t = box->textMessage.get(); t && text) t->text = *text;
    if (Image* picture = box->iamgeMessage.get()) {
      picture->sprite = iamgeMessage_s;
      // The box may have held no picture yet; a message without one leaves it clear.
      picture->color = glm::vec4(1, 1, 1, iamgeMessage_s ? 1 : 0);
    }
  }
  // Done even when there is no messageboxGUI, so the selection still follows the click.
  if (auto* inbox = menu->get<addMessage>()) inbox->selected_mess = messNum;
}

}  // namespace dd
