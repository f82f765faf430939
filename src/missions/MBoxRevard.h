#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "missions/MMissionRLT.h"

namespace dd {

class Image;
struct Sprite;

// A reward box panel: the first time it shows it grants money and two random items, and
// saves; shown again in the same scene it grants nothing. It closes like a result panel.
class MBoxRevard : public MMissionRLT {
 public:
  static constexpr int kMoney = 50000;
  static constexpr int kRewardKinds = 7;  // reward indices 0..6

  Ref<Image> imageKeyRand_1, imageKeyRand_2;
  std::vector<std::shared_ptr<Sprite>> spriteRandReward =
      std::vector<std::shared_ptr<Sprite>>(kRewardKinds);
  int randInt1 = 0, randInt2 = 0;

  void awake() override;

  // What reward index r grants (the box's own table).
  static void grant(Engine& engine, int reward);

 private:
  void showReward(const Ref<Image>& image, int reward);
};

}  // namespace dd
