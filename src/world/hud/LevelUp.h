#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Animation;
class Text;

// Raises the level once the score passes 8000 x level squared: at most one level a frame,
// with a "LEVEL UP" pop.
class LevelUp : public Behaviour {
 public:
  static constexpr double kScorePerLevelSquared = 8000;

  Ref<Text> levelup_t;
  Ref<Animation> AnimTextScore;

  void update() override;
};

}  // namespace dd
