#include "world/flow/SaveNotice.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "state/MainGameState.h"

namespace dd {

namespace {

struct Words {
  SaveTrouble trouble;
  std::string english, russian;
};

// The player's words for why a save did not happen, a few each.
const Words kReasons[] = {
    {SaveTrouble::None, "", ""},
    {SaveTrouble::DiskFull, "disk full", "диск заполнен"},
    {SaveTrouble::FolderNotWritable, "folder not writable", "папка закрыта для записи"},
    {SaveTrouble::DiskError, "disk error", "ошибка диска"},
    {SaveTrouble::FileUnreadable, "save file unreadable", "файл сохранения не читается"},
    {SaveTrouble::FolderInUse, "another game uses the save folder",
     "папку сохранений занимает другая игра"},
};
const Words kHeading{SaveTrouble::None, "PROGRESS NOT SAVED", "ПРОГРЕСС НЕ СОХРАНЁН"};

const std::string& inLanguage(const Words& w, int language) {
  return language == 2 ? w.russian : w.english;
}

}  // namespace

const std::string& SaveNotice::heading(int language) { return inLanguage(kHeading, language); }

const std::string& SaveNotice::reason(SaveTrouble trouble, int language) {
  for (const Words& w : kReasons)
    if (w.trouble == trouble) return inLanguage(w, language);
  return inLanguage(kReasons[0], language);
}

void SaveNotice::update() {
  SaveStatus& status = engine().shared<SaveStatus>();
  GameObject* shown = panel.get();
  if (!shown) return;
  if (status.notices > status.noticesShown) {
    status.noticesShown = status.notices;
    int language = mainGame(engine()).languageGame;
    if (Text* t = title.get()) t->text = heading(language);
    if (Text* b = body.get()) b->text = reason(status.trouble, language);
    shown->setActive(true);
    shownFor_ = 0;
    return;
  }
  if (shownFor_ < 0) return;
  shownFor_ += engine().time().unscaledDeltaTime();
  if (shownFor_ > kShownS) {
    shown->setActive(false);
    shownFor_ = -1;
  }
}

}  // namespace dd
