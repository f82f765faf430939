#include "engine/core/Time.h"

#include <algorithm>

namespace dd {

int Time::beginFrame(float realDelta) {
  realDelta = std::clamp(realDelta, 0.0f, kMaxDelta);
  unscaledDeltaTime_ = realDelta;
  deltaTime_ = realDelta * timeScale_;
  unscaledTime_ += realDelta;
  time_ += deltaTime_;
  ++frameCount_;
  accumulator_ += deltaTime_;
  // A hair of slack so that 50 steps of 0.02 fit in 1 s of float frames.
  constexpr double kSlack = 1e-6;
  int steps = 0;
  while (accumulator_ + kSlack >= kFixedStep) {
    accumulator_ -= kFixedStep;
    ++steps;
  }
  if (accumulator_ < 0) accumulator_ = 0;
  return steps;
}

void Time::beginFixedStep() { inFixedStep_ = true; }

void Time::endFixedStep() {
  inFixedStep_ = false;
  fixedTime_ += kFixedStep;
  ++fixedStepCount_;
}

}  // namespace dd
