#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Text;
struct Sprite;

// One message in the inbox list: its subject line, and when clicked it shows itself in the
// box (through "MAINMENU"'s `messageboxGUI` and `addMessage`).
class messageButGUI : public Behaviour {
 public:
  int messNum = 0;
  Ref<Text> themeMessage_t;
  std::string textMessage_eng, textMessage_rus;
  std::string themeMessage_eng, themeMessage_rus;
  std::shared_ptr<Sprite> iamgeMessage_s;

  void awake() override { showSubject(); }
  // The subject follows a change of language made while the list is shown.
  void update() override;
  void onPointerClick(const PointerEventData& e) override;

  // The subject and text in a language (1 English, 2 Russian), or null for another value.
  const std::string* theme(int languageGame) const;
  const std::string* body(int languageGame) const;

 private:
  void showSubject();
  int shownLanguage_ = 0;
};

}  // namespace dd
