#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace dd {

// Plays clips from its object. Volume and pitch are kept as the game sets them; the audio
// system limits the volume to 0..1 and the pitch to 0..kMaxPitch when it hands them on. The
// heard gain is volume x the linear gains of the mixer group and the groups above it.
// Sounds run on real time: a paused game (time scale 0) keeps playing what it plays.
// Deactivating the object or disabling the source stops it.
class AudioSource : public Component {
 public:
  static constexpr float kMaxPitch = 3;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // A different clip stops what was playing.
  void setClip(std::shared_ptr<const AudioClip> clip);

  float volume() const { return volume_; }
  void setVolume(float volume) { volume_ = volume; }
  float pitch() const { return pitch_; }
  void setPitch(float pitch) { pitch_ = pitch; }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  // Starts the clip whenever the source becomes active (as a scene's looping sounds do).
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }
  // 0: heard the same everywhere (music, UI); 1: placed at the object and fading with
  // distance from the listener.
  float spatialBlend() const { return spatialBlend_; }
  void setSpatialBlend(float blend) { spatialBlend_ = blend; }
  // Full volume up to minDistance metres, fading beyond; no quieter than at maxDistance.
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }
  void setDistances(float minDistance, float maxDistance);
  // A mixer group by name ("Music", "Engine", ...); unknown names and "" go to the master.
  const std::string& mixerGroup() const { return mixerGroup_; }
  void setMixerGroup(std::string group);

  // From the start of the clip (again, if it was playing; from setTime's place if it was
  // stopped). Nothing happens without a clip or while the source is inactive.
  void play();
  // Stops the clip and every one-shot.
  void stop();
  // Fires the clip once on top of whatever plays, at volume x volumeScale; isPlaying() does
  // not count one-shots.
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(main_.timeSec); }
  void setTime(float seconds);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;

  // One sounding copy of a clip.
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double timeSec = 0;
    float volumeScale = 1;
    uint32_t deviceVoice = 0;   // 0: none on the device (no device, or all busy)
    bool startPending = false;  // the device has not been told to start yet
  };
  void releaseVoice(Voice& voice);
  // Into the registry's busy list (once), for the system to visit from this frame on.
  void listBusy();
  bool idle() const { return !playing_ && !autoPlayPending_ && oneShots_.empty(); }

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  std::string mixerGroup_;
  int groupIndex_ = -2;  // resolved by the system; -2: not yet

  bool playing_ = false;
  bool autoPlayPending_ = false;  // became active; the system starts it if playOnAwake
  Voice main_;
  std::vector<Voice> oneShots_;
  uint64_t serial_ = 0;  // creation order
  bool listedBusy_ = false;
};

}  // namespace dd
