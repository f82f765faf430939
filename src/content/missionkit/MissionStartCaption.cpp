/*
 * Keeps the start offer's caption and key picture in step with the car at hand. Each update reads
 * the needed key kind, the player's count of that key and the language from the shared game state.
 * The widgets are rewritten only when one of these three differs from what was last shown.
 */
#include "content/missionkit/MissionStartCaption.h"

#include <string>

#include "content/missionkit/MissionArt.h"
#include "state/Texts.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/KeyKinds.h"
#include "state/GameState.h"
#include "state/MainGameState.h"

namespace dd {

namespace {

const char* neededKey(int kind) {
  switch (kind) {
    case keys::kElectronic: return "missions.needs_key_2";
    case keys::kCarKey: return "missions.needs_key_3";
    case keys::kKeyCard: return "missions.needs_key_4";
    default: return "missions.needs_key_other";
  }
}

missionart::Item pictureOf(int kind) {
  switch (kind) {
    case keys::kCarKey: return missionart::Item::CarKey;
    case keys::kKeyCard: return missionart::Item::KeyCard;
    default: return missionart::Item::ElectronicKey;
  }
}

}  // namespace

void MissionStartCaption::update() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  int kind = gameState(e).missionCarType;
  // A kind that has no counter is shown as zero held.
  int* counter = keys::counterFor(g, kind);
  int count = counter ? *counter : 0;
  // The new values are stored before the references are tested, so caption and keyPicture must be
  // set before the first update.
  if (kind == shownKind_ && count == shownCount_ && g.languageGame == shownLanguage_) return;
  shownKind_ = kind;
  shownCount_ = count;
  shownLanguage_ = g.languageGame;
  if (Text* t = caption.get()) {
    t->text = tr(e, neededKey(kind)) + "  ·  " +
              fillText(tr(e, "missions.keys_held"), {std::to_string(count)});
    t->color = missionart::keyColour(kind);
  }
  if (Image* i = keyPicture.get()) i->sprite = missionart::item(pictureOf(kind));
}

}  // namespace dd
