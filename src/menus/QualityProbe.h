#pragma once
#include <array>

#include "engine/core/Component.h"

namespace dd {

// On the very first start (no save yet), while the intro plays: draws about two seconds at
// each preset, high first, and keeps the best preset whose frames took under a 60 fps frame
// on average (low when none did). It writes `graph_quality` once; the player's later choices
// win. Frame work comes from the app's loop, so a headless game never makes one.
class QualityProbe : public Behaviour {
 public:
  static constexpr float kStageS = 2.0f;      // time at each preset
  static constexpr float kSettleS = 0.25f;    // the first frames after a switch are not counted
  static constexpr float kBudgetS = 1.0f / 60;
  static constexpr std::array<int, 3> kOrder = {2, 1, 0};  // high, middle, low

  // The preset kept for the mean frame work measured at each preset so far (< 0: not measured).
  static int choose(const std::array<float, 3>& meanWorkS);

  bool done() const { return done_; }

  void start() override;
  void update() override;
  // An intro skipped early decides with what it measured.
  void onDestroy() override;

 private:
  void beginStage(int stage);
  void finish();

  int stage_ = 0;
  float stageTimeS_ = 0, sumS_ = 0;
  int counted_ = 0;
  std::array<float, 3> meanWorkS_{-1, -1, -1};  // by preset
  bool done_ = false;
};

}  // namespace dd
