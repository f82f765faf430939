#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace dd {

// Plays named states, each a clip at a speed, on its object and the objects below it.
// A state loops when its clip does; otherwise it holds its last pose while its normalized
// time runs on past 1. Disabled, it samples nothing and leaves the pose as it is.
class Animator : public Behaviour {
 public:
  struct State {
    std::string name;
    AnimationClipPtr clip;
    float speed = 1;
  };
  float speed = 1;

  void addState(std::string name, AnimationClipPtr clip, float stateSpeed = 1);
  bool hasState(const std::string& name) const { return findState(name) != nullptr; }
  // Starts the state with its clip at normalizedTime (0 the start, 1 the end); an unknown
  // state logs a line and changes nothing. The first state added plays at start.
  void play(const std::string& state, float normalizedTime = 0);
  const std::string& currentState() const;
  bool isInState(const std::string& name) const { return currentState() == name; }
  float normalizedTime() const;

  void start() override;
  void lateUpdate() override;

 private:
  const State* findState(const std::string& name) const;
  void sample();
  std::vector<State> states_;
  int current_ = -1;
  float time_ = 0;  // seconds into the current state
};

}  // namespace dd
