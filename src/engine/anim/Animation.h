#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace dd {

// Plays one of its clips on its object and the objects below it, by name or the default
// clip (the first added unless set). Playing the clip that already plays carries on; stop and
// play again to start over. Samples in lateUpdate on scaled time.
class Animation : public Behaviour {
 public:
  bool playAutomatically = true;
  float speed = 1;

  void addClip(AnimationClipPtr clip);
  const AnimationClip* clip(const std::string& name) const;
  const std::string& defaultClip() const { return defaultClip_; }
  void setDefaultClip(std::string name) { defaultClip_ = std::move(name); }

  bool play();  // the default clip; false when there is none
  bool play(const std::string& name);
  void stop();
  void rewind() { time_ = 0; }
  bool isPlaying() const { return playing_ != nullptr; }
  bool isPlaying(const std::string& name) const;
  const AnimationClip* current() const { return current_; }
  float time() const { return time_; }
  void setTime(float t) { time_ = t; }
  // Poses the objects at the current clip and time now.
  void sample();

  void start() override;
  void lateUpdate() override;

 private:
  std::vector<AnimationClipPtr> clips_;
  std::string defaultClip_;
  const AnimationClip* current_ = nullptr;  // last played; kept after it stops
  const AnimationClip* playing_ = nullptr;
  float time_ = 0;
};

}  // namespace dd
