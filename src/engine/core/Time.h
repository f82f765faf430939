#pragma once
#include <cstdint>

namespace dd {

// Scaled and unscaled time. Frame delta time is scaled and capped at 1/3 s; physics runs in
// fixed steps of 0.02 s of scaled time (none while the scale is 0), and inside a fixed step
// deltaTime() reads the step.
class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxDelta = 1.0f / 3.0f;

  float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedStep; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  double time() const { return time_; }                  // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; }  // real seconds since start
  double fixedTime() const { return fixedTime_; }
  int64_t frameCount() const { return frameCount_; }
  int64_t fixedStepCount() const { return fixedStepCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  // Frame rate target and vertical sync, as the game asks for them; the app's loop obeys.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  bool vsync() const { return vsync_; }
  void setVsync(bool on) { vsync_ = on; }

  // Real seconds the last frame's work took, before the frame cap's wait; the app's loop
  // reports it when it runs in a window (0 otherwise).
  float lastFrameWorkS() const { return lastFrameWorkS_; }
  void setLastFrameWork(float seconds) { lastFrameWorkS_ = seconds; }

  // Starts a frame of the given real duration; returns how many fixed steps it holds.
  int beginFrame(float realDelta);
  void beginFixedStep();
  void endFixedStep();

 private:
  float timeScale_ = 1;
  float lastFrameWorkS_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  int64_t frameCount_ = 0;
  int64_t fixedStepCount_ = 0;
  bool inFixedStep_ = false;
  int targetFrameRate_ = 60;
  bool vsync_ = false;
};

}  // namespace dd
