/*
 * Advances the current state's time in each late update and poses the objects from that state's
 * clip. play chooses the state and the time, and sample wraps the time for the clip while the
 * stored value runs on unwrapped.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"

namespace dd {

void Animator::addState(std::string name, AnimationClipPtr clip, float stateSpeed) {
  if (!clip) return;
  states_.push_back({std::move(name), std::move(clip), stateSpeed});
}

const Animator::State* Animator::findState(const std::string& name) const {
  for (const State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::play(const std::string& state, float normalizedTime) {
  const State* s = findState(state);
  if (!s) {
    engine().log().warn("anim", gameObject().name() + " has no animator state '" + state + "'");
    return;
  }
  // Kept as an index, since addState may reallocate the vector and leave a pointer dangling.
  current_ = static_cast<int>(s - states_.data());
  time_ = normalizedTime * s->clip->length();
  if (isActiveAndEnabled()) sample();
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return current_ >= 0 ? states_[current_].name : kNone;
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  float length = states_[current_].clip->length();
  return length > 0 ? time_ / length : 0;
}

void Animator::start() {
  // A state chosen by play before start is kept.
  if (current_ < 0 && !states_.empty()) play(states_.front().name);
}

void Animator::sample() {
  if (current_ < 0) return;
  const AnimationClip& clip = *states_[current_].clip;
  clip.sample(gameObject(), clip.wrapTime(time_));
}

void Animator::lateUpdate() {
  if (current_ < 0) return;
  // The two speeds multiply: 2 on the animator and 0.5 on the state give normal speed.
  time_ += engine().time().deltaTime() * speed * states_[current_].speed;
  sample();
}

}  // namespace dd
