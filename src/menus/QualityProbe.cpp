/*
 * Times frame work at one preset after another until one fits the budget or the order runs out.
 * beginStage() applies a preset and clears the sums, update() gathers samples and moves on, and
 * finish() hands the means to choose(), then stores and applies the pick. onDestroy() takes the
 * same path early with the means it has.
 */
#include "menus/QualityProbe.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "menus/Settings.h"
#include "state/MainGameState.h"

namespace dd {

int QualityProbe::choose(const std::array<float, 3>& meanWorkS) {
  int lowestTooSlow = -1;
  for (int preset : kOrder) {
    const float mean = meanWorkS[size_t(preset)];
    if (mean < 0) continue;
    if (mean < kBudgetS) return preset;
    // kOrder runs from high to low, so the last one written is the lowest. If only high (2) was
    // measured and was too slow, the result is 1, untested.
    lowestTooSlow = preset;
  }
  // Nothing measured fits: the next preset down from the lowest that was too slow.
  return lowestTooSlow > settings::kLow ? lowestTooSlow - 1 : settings::kLow;
}

void QualityProbe::start() { beginStage(0); }

void QualityProbe::beginStage(int stage) {
  stage_ = stage;
  stageTimeS_ = sumS_ = 0;
  counted_ = 0;
  settings::applyPreset(engine(), kOrder[size_t(stage)]);
}

void QualityProbe::update() {
  if (done_) return;
  const Time& t = engine().time();
  stageTimeS_ += t.unscaledDeltaTime();
  if (stageTimeS_ > kSettleS && t.lastFrameWorkS() > 0) {
    sumS_ += t.lastFrameWorkS();
    ++counted_;
  }
  if (stageTimeS_ < kStageS) return;
  const int preset = kOrder[size_t(stage_)];
  // A stage without samples keeps its mean at -1, which choose() skips; this also avoids dividing
  // by zero.
  if (counted_ > 0) meanWorkS_[size_t(preset)] = sumS_ / float(counted_);
  // Once a preset fits, the lower ones cannot do better.
  if ((counted_ > 0 && meanWorkS_[size_t(preset)] < kBudgetS) || stage_ + 1 == int(kOrder.size())) {
    finish();
    return;
  }
  beginStage(stage_ + 1);
}

void QualityProbe::onDestroy() {
  // stage_ above 0 means the first stage ran to its end. Samples of the stage cut short are
  // dropped, as its mean is not yet stored.
  if (!done_ && stage_ > 0) finish();  // nothing measured at all: the stored preset stays
}

void QualityProbe::finish() {
  done_ = true;
  const int pick = choose(meanWorkS_);
  mainGame(engine()).graph_quality = pick;
  settings::applyPreset(engine(), pick);
  std::string line = "[settings] first start, mean frame work:";
  const char* names[3] = {"low", "middle", "high"};
  for (int preset : kOrder) {
    const float mean = meanWorkS_[size_t(preset)];
    char part[48];
    std::snprintf(part, sizeof part, " %s %.1f ms", names[preset], mean * 1000);
    line += mean < 0 ? std::string(" ") + names[preset] + " not tried" : std::string(part);
  }
  engine().log().info(line + "; playing at " + names[pick]);
}

}  // namespace dd
