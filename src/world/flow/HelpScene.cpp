#include "world/flow/HelpScene.h"

#include "engine/core/Engine.h"
#include "state/GameConstants.h"
#include "state/MainGameState.h"

namespace dd {

void HelpScene::start() {
  MainGameState& g = mainGame(engine());
  // A save may carry the help array at any length, even empty.
  if (g.helpfunc.empty()) g.helpfunc.resize(1, 0.0f);
  g.helpfunc[0] = 1;
  load_.begin(engine(), BuildIndex::Loading);
}

void HelpScene::update() { load_.tick(engine().time().deltaTime(), kMinShownS); }

}  // namespace dd
