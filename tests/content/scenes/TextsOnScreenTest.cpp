// Every caption on the game's screens in each language: in Russian no English is left, and
// no one-line caption runs past its box.
#include <cctype>
#include <string>

#include "content/scenes/ScenarioFixture.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/Texts.h"

namespace dd::test {
namespace {

// Latin words that stay in Russian: the game's name, key names and units shown as symbols.
bool allowedInRussian(const std::string& s) {
  for (const char* kept : {"DRIFT DISTRICT", "W A S D", "ENGLISH"})
    if (s.find(kept) != std::string::npos) return true;
  return s == "II";  // the pause button's bars
}

// Two Latin letters in a row: a word, not a key name or a unit letter.
bool hasLatinWord(const std::string& s) {
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (std::isalpha(static_cast<unsigned char>(s[i])) && std::isalpha(static_cast<unsigned char>(s[i + 1]))) return true;
  return false;
}

class TextsOnScreen : public ScenarioFixture {
 protected:
  // Checks the captions shown now; returns how many were looked at.
  int checkShown(int language, const std::string& where) {
    int looked = 0;
    for (const auto& o : e().objects()) {
      if (!o->activeInHierarchy()) continue;
      Text* t = o->get<Text>();
      auto* rect = o->get<RectTransform>();
      if (!t || !rect || t->text.empty()) continue;
      ++looked;
      if (language == kLanguageRussian && hasLatinWord(t->text) && !allowedInRussian(t->text))
        ADD_FAILURE() << where << ": \"" << o->name() << "\" reads \"" << t->text << "\" in Russian";
      const float width = t->preferredWidth(), room = rect->rect().size.x;
      if (!t->wrap && width > room + 4)
        ADD_FAILURE() << where << ": \"" << o->name() << "\" (\"" << t->text << "\") is " << width << " wide in a box of " << room;
    }
    return looked;
  }
};

TEST_F(TextsOnScreen, EveryShownCaptionIsInTheLanguageAndFitsItsBox) {
  for (int language : {kLanguageEnglish, kLanguageRussian})
    for (const char* scene : {"2", "3", "4", "settings", "inbox"}) {
      launch(scene);
      g().languageGame = language;
      frames(3);
      const std::string where = std::string("scene ") + scene + " language " + std::to_string(language);
      EXPECT_GT(checkShown(language, where), 0) << where;
    }
}

}  // namespace
}  // namespace dd::test
