#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Image;
struct Sprite;

// The small reward panel: dailyRLTStart() draws one of five rewards, grants it and shows its
// picture; the panel closes itself 6 s after it was shown. It does not save: the next save of
// the game keeps the grant.
class MEventRLT : public Behaviour {
 public:
  static constexpr int kRewards = 5;     // 0 e-key, 1 car key, 2 key card, 3 repair, 4 money
  static constexpr int kMoneyReward = 50000;
  static constexpr float kShownS = 6;

  Ref<Image> imageKeyRand;
  std::vector<std::shared_ptr<Sprite>> spriteRandReward = std::vector<std::shared_ptr<Sprite>>(7);
  int randInt = 0;
  float timerOff = 0;

  void dailyRLTStart();
  void update() override;

  // Grants reward r of the panel's table to the shared state.
  static void grant(Engine& engine, int reward);
};

}  // namespace dd
