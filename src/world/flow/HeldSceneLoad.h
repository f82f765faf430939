#pragma once
#include <memory>

namespace dd {

class AsyncLoad;
class Engine;

// A background scene load whose activation waits for a minimum time on screen: the next
// scene shows at the later of the end of loading and minSeconds of scaled time.
class HeldSceneLoad {
 public:
  void begin(Engine& engine, int buildIndex);
  // Adds the frame's time; once the timer exceeds minSeconds, lets the scene activate.
  void tick(float dt, float minSeconds);
  // 0..1 for a progress bar: loading and waiting together.
  float progress(float minSeconds) const;
  bool started() const { return static_cast<bool>(load_); }

  float sceneLoadingTimer = 0;

 private:
  std::shared_ptr<AsyncLoad> load_;
};

}  // namespace dd
