/*
 * Compares two counters in the shared SaveStatus each frame and opens the panel when notices has
 * moved past noticesShown. shownFor_ is negative while idle, otherwise the seconds shown so far.
 */
#include "world/flow/SaveNotice.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "state/Texts.h"

namespace dd {

const char* SaveNotice::reasonKey(SaveTrouble trouble) {
  switch (trouble) {
    case SaveTrouble::DiskFull: return "save.disk_full";
    case SaveTrouble::FolderNotWritable: return "save.folder_not_writable";
    case SaveTrouble::DiskError: return "save.disk_error";
    case SaveTrouble::FileUnreadable: return "save.file_unreadable";
    case SaveTrouble::FolderInUse: return "save.folder_in_use";
    case SaveTrouble::None: break;
  }
  return "save.disk_error";
}

void SaveNotice::update() {
  SaveStatus& status = engine().shared<SaveStatus>();
  GameObject* shown = panel.get();
  // Leaving before the counters are touched keeps the notice pending for a screen that has a
  // panel.
  if (!shown) return;
  if (status.notices > status.noticesShown) {
    // Catching up in one step merges several waiting notices into one showing.
    status.noticesShown = status.notices;
    if (Text* b = body.get()) b->text = tr(engine(), reasonKey(status.trouble));
    shown->setActive(true);
    shownFor_ = 0;
    return;
  }
  if (shownFor_ < 0) return;
  // Unscaled time, so the panel also closes while game time is stopped.
  shownFor_ += engine().time().unscaledDeltaTime();
  if (shownFor_ > kShownS) {
    shown->setActive(false);
    shownFor_ = -1;
  }
}

}  // namespace dd
