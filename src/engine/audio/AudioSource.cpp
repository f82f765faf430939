/*
 * Records what a source should be doing, without calling the device. Starting or seeking marks a
 * voice as startPending, which the audio system acts on when it next visits the busy list;
 * stopping puts the voice's id on the registry's released list for the system to free.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioRegistry.h"
#include "engine/core/Engine.h"

namespace dd {

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  if (playing_) {
    // One-shots hold their own clips and play on.
    playing_ = false;
    releaseVoice(main_);
  }
  clip_ = std::move(clip);
  main_.timeSec = 0;
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
  minDistance_ = std::max(0.01f, minDistance);
  maxDistance_ = std::max(minDistance_, maxDistance);
}

void AudioSource::setMixerGroup(std::string group) {
  mixerGroup_ = std::move(group);
  // Makes the system look the name up again.
  groupIndex_ = -2;
}

void AudioSource::play() {
  autoPlayPending_ = false;
  if (!clip_ || clip_->frameCount() == 0 || !isActiveAndEnabled()) return;
  if (playing_) main_.timeSec = 0;  // stopped, it starts where setTime put it
  main_.clip = clip_;
  main_.startPending = true;
  playing_ = true;
  listBusy();
}

void AudioSource::stop() {
  // Also cancels an automatic start still waiting from onEnable.
  autoPlayPending_ = false;
  playing_ = false;
  releaseVoice(main_);
  main_.timeSec = 0;
  for (Voice& v : oneShots_) releaseVoice(v);
  oneShots_.clear();
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || clip->frameCount() == 0 || !isActiveAndEnabled()) return;
  Voice v;
  v.clip = std::move(clip);
  v.volumeScale = volumeScale;
  v.startPending = true;
  oneShots_.push_back(std::move(v));
  listBusy();
}

void AudioSource::setTime(float seconds) {
  double length = clip_ ? clip_->lengthSeconds() : 0;
  main_.timeSec = std::clamp(static_cast<double>(seconds), 0.0, length);
  if (playing_) main_.startPending = true;  // the device restarts it at the new place
}

void AudioSource::releaseVoice(Voice& voice) {
  if (voice.deviceVoice)
    engine().shared<AudioRegistry>().releasedVoices.push_back(voice.deviceVoice);
  // Cleared so that a second release cannot queue the same id twice.
  voice.deviceVoice = 0;
  voice.startPending = false;
}

void AudioSource::listBusy() {
  if (listedBusy_) return;
  listedBusy_ = true;
  auto& registry = engine().shared<AudioRegistry>();
  // Comparing with the last entry is enough: appending keeps a sorted list sorted unless that
  // entry is newer. The flag is not raised again here; that follows the system's sort.
  if (!registry.busy.empty() && registry.busy.back()->serial_ > serial_) registry.busySorted = false;
  registry.busy.push_back(this);
}

void AudioSource::awake() {
  auto& registry = engine().shared<AudioRegistry>();
  serial_ = registry.nextSerial++;
  registry.sources.push_back(this);
}

void AudioSource::onEnable() {
  // Set even when playOnAwake is off, as the system reads that setting on its next visit; setting
  // it just after enabling still counts.
  autoPlayPending_ = true;
  listBusy();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
  stop();
  auto& registry = engine().shared<AudioRegistry>();
  std::erase(registry.sources, this);
  if (listedBusy_) std::erase(registry.busy, this);
}

}  // namespace dd
