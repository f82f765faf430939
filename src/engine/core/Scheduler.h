#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace dd {

class GameObject;

// Routines that wait: continuations run on the main thread after the frame's updates,
// on scaled time, and dropped when their owner object is removed or destroyed.
class Scheduler {
 public:
  // A step is called once per frame with the frame's scaled delta time until it returns true.
  using Step = std::function<bool(float dt)>;

  void start(GameObject& owner, Step step);
  // Runs `then` once `seconds` of scaled time have passed (strictly more than).
  void after(GameObject& owner, float seconds, std::function<void()> then);
  // Runs `then` on the first frame on which `ready` returns true.
  void when(GameObject& owner, std::function<bool()> ready, std::function<void()> then);

  void run(float scaledDelta);
  size_t size() const { return routines_.size() + incoming_.size(); }
  void clear();

 private:
  struct Routine {
    std::weak_ptr<GameObject> owner;
    Step step;
  };
  std::vector<Routine> routines_;
  std::vector<Routine> incoming_;  // started while running, join next frame
  bool running_ = false;
};

}  // namespace dd
