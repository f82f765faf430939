#include "content/missionkit/MissionStartCaption.h"

#include <string>

#include "content/missionkit/MissionArt.h"
#include "content/missionkit/MissionTexts.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/KeyKinds.h"
#include "state/GameState.h"
#include "state/MainGameState.h"

namespace dd {

namespace {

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
  int* counter = keys::counterFor(g, kind);
  int count = counter ? *counter : 0;
  if (kind == shownKind_ && count == shownCount_ && g.languageGame == shownLanguage_) return;
  shownKind_ = kind;
  shownCount_ = count;
  shownLanguage_ = g.languageGame;
  if (Text* t = caption.get()) {
    t->text = missiontext::text(e, "needs_key_" + std::to_string(kind)) + "  ·  " +
              missiontext::text(e, "keys_held") + " " + std::to_string(count);
    t->color = missionart::keyColour(kind);
  }
  if (Image* i = keyPicture.get()) i->sprite = missionart::item(pictureOf(kind));
}

}  // namespace dd
