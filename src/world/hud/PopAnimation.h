#pragma once
#include <string>

#include "engine/core/Component.h"

namespace dd {

// A short pop of a HUD text (the bonus points, "LEVEL UP"): it grows, settles and fades
// out, on scaled time, so a pause freezes it. It answers to the two ways the game starts
// such an animation: a state played by name from a normalized time, or the default clip.
class PopAnimation : public Behaviour {
 public:
  float durationS = 1.4f;   // whole pop, seconds
  float peakScale = 1.35f;  // size at the top of the pop
  float growS = 0.15f;      // seconds to reach the peak
  float holdS = 0.8f;       // seconds shown at full opacity before fading

  // Plays the one state this animation has; any name plays it.
  void Play(const std::string& stateName, int layer, float normalizedTime);
  void Play();  // the default clip
  bool isPlaying() const { return playing_; }
  float timeS() const { return timeS_; }

  void start() override;
  void update() override;

 private:
  void apply();
  bool playing_ = false;
  float timeS_ = 0;
};

}  // namespace dd
