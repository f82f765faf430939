/*
 * Pays out a reward box when its panel wakes: money, then two draws, then a save. Each drawn index
 * goes to both showReward and grant, so spriteRandReward must follow the order of grant's table.
 */
#include "missions/MBoxRevard.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "state/MainGameState.h"
#include "state/SaveSystem.h"

namespace dd {

void MBoxRevard::grant(Engine& e, int reward) {
  MainGameState& g = mainGame(e);
  switch (reward) {
    // Shared counters weight the draw: three of the seven indices add to pl_keys_2, two to
    // pl_repair.
    case 0: case 1: case 4: ++g.pl_keys_2; break;
    case 2: ++g.pl_keys_3; break;
    case 3: ++g.pl_keys_4; break;
    case 5: case 6: ++g.pl_repair; break;
    default: break;
  }
}

void MBoxRevard::showReward(const Ref<Image>& image, int reward) {
  if (Image* i = image.get(); i && reward >= 0 && reward < static_cast<int>(spriteRandReward.size()))
    i->sprite = spriteRandReward[static_cast<size_t>(reward)];
}

void MBoxRevard::awake() {
  Engine& e = engine();
  mainGame(e).pl_money += kMoney;
  randInt1 = e.random().range(0, kRewardKinds);
  randInt2 = e.random().range(0, kRewardKinds);
  // Each picture shows what its draw granted.
  showReward(imageKeyRand_1, randInt1);
  showReward(imageKeyRand_2, randInt2);
  grant(e, randInt1);
  grant(e, randInt2);
  // Saving comes last so that it includes both items.
  if (GameObject* holder = e.find("MainGame"))
    if (auto* save = holder->get<SaveSystem>()) save->SaveGame();
}

}  // namespace dd
