/*
 * Carries the state of the audio sources over to the output device once per update and keeps their
 * clocks. Each pass frees the voices that sources let go of, places the listener, then visits the
 * busy sources in creation order, starting or updating their voices, and finally drops the idle
 * ones from the list. Where there is no device, or no voice could be had, clip time is counted
 * here, so sounds still advance and end.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRegistry.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Engine.h"

namespace dd {

AudioSystem::AudioSystem(Engine& engine, AudioOutput output, const std::string& deviceName)
    : engine_(engine), mixer_(engine.shared<AudioMixer>()) {
  std::string error;
  if (output == AudioOutput::Device) device_ = OpenAlDevice::openOutput(deviceName, error);
  if (output == AudioOutput::Loopback) device_ = OpenAlDevice::openLoopback(kLoopbackRate, error);
  // A failed open is only logged. device_ stays null, and the other methods check for that.
  if (output != AudioOutput::None && !device_)
    engine.log().warn("audio", error + "; the game plays on without sound");
}

AudioSystem::~AudioSystem() {
  if (!device_) return;
  device_->makeCurrent();
  // Sources outlive the system only in odd teardown orders; they just lose their voices.
  for (AudioSource* s : engine_.shared<AudioRegistry>().sources) {
    // The ids belong to this device. Cleared, they cannot be queued for release by a later stop.
    s->main_.deviceVoice = 0;
    for (auto& v : s->oneShots_) v.deviceVoice = 0;
  }
  engine_.shared<AudioRegistry>().releasedVoices.clear();
}

int AudioSystem::sampleRate() const { return device_ ? device_->sampleRate() : 0; }

void AudioSystem::afterUpdate(Engine& engine) {
  if (device_) device_->makeCurrent();
  // Comes before the sources are visited, so voices freed now can be taken by sounds starting in
  // the same pass.
  releaseVoices();
  syncListener();
  const float dt = engine.time().unscaledDeltaTime();
  // Creation order, as voices go to the first come when the device runs short.
  auto& registry = engine.shared<AudioRegistry>();
  if (!registry.busySorted) {
    std::sort(registry.busy.begin(), registry.busy.end(),
              [](const AudioSource* a, const AudioSource* b) { return a->serial_ < b->serial_; });
    registry.busySorted = true;
  }
  // By index: a finished voice never adds or removes sources.
  for (size_t i = 0; i < registry.busy.size(); ++i)
    if (registry.busy[i]->isActiveAndEnabled()) syncSource(*registry.busy[i], dt);
  // The flag changes together with the list, so that a source dropped here is listed again by its
  // next play or one-shot.
  std::erase_if(registry.busy, [](AudioSource* s) {
    s->listedBusy_ = !s->idle();
    return !s->listedBusy_;
  });
}

void AudioSystem::sceneChanged(Engine&) {
  if (!device_) return;
  device_->makeCurrent();
  releaseVoices();
  device_->purgeBuffers();
}

void AudioSystem::releaseVoices() {
  auto& released = engine_.shared<AudioRegistry>().releasedVoices;
  // Without a device the list is still emptied, or it could carry old ids along.
  if (device_)
    for (uint32_t v : released) device_->releaseVoice(v);
  released.clear();
}

void AudioSystem::syncListener() {
  if (!device_) return;
  for (AudioListener* l : engine_.shared<AudioRegistry>().listeners) {
    if (!l->isActiveAndEnabled()) continue;
    const Transform& t = l->transform();
    device_->setListener(t.position(), t.forward(), t.up());
    return;
  }
  device_->setListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
}

void AudioSystem::syncSource(AudioSource& s, float dt) {
  if (s.autoPlayPending_) {
    s.autoPlayPending_ = false;
    if (s.playOnAwake_ && !s.playing_) s.play();
  }
  if (!s.playing_ && s.oneShots_.empty()) return;
  // Looked up once per name. An unknown name gives -1, which chainGain treats as the master and
  // which is not looked up again.
  if (s.groupIndex_ == -2) s.groupIndex_ = mixer_.group(s.mixerGroup_);

  VoiceParams params;
  // clamp lets NaN through, so it is caught first and counts as silence; for the pitch below it
  // counts as 1.
  params.gain = std::clamp(std::isnan(s.volume_) ? 0.0f : s.volume_, 0.0f, 1.0f) *
                mixer_.chainGain(s.groupIndex_);
  params.pitch = std::clamp(std::isnan(s.pitch_) ? 1.0f : s.pitch_, 0.0f, AudioSource::kMaxPitch);
  params.placed = s.spatialBlend_ > 0;
  params.positionWS = s.transform().position();
  params.minDistance = s.minDistance_;
  params.maxDistance = s.maxDistance_;

  if (s.playing_) {
    params.loop = s.loop_;
    s.playing_ = syncVoice(s.main_, params, dt);
    if (!s.playing_) {
      s.releaseVoice(s.main_);
      // A stopped source starts from its stored time, so without this reset the next play would
      // begin at the end of the clip.
      s.main_.timeSec = 0;
    }
  }
  params.loop = false;
  // Saved because params.gain is rewritten for each one-shot: a gain of 0.5 with a volumeScale of
  // 1.5 gives 0.75.
  const float gain = params.gain;
  for (size_t i = 0; i < s.oneShots_.size();) {
    AudioSource::Voice& v = s.oneShots_[i];
    params.gain = std::clamp(gain * v.volumeScale, 0.0f, 1.0f);
    if (syncVoice(v, params, dt)) {
      ++i;
      continue;
    }
    s.releaseVoice(v);
    // The next one-shot slides into this index, so i stays.
    s.oneShots_.erase(s.oneShots_.begin() + static_cast<long>(i));
  }
}

bool AudioSystem::syncVoice(AudioSource::Voice& v, const VoiceParams& params, float dt) {
  if (v.startPending) {
    v.startPending = false;
    // A voice already held, as after setTime on a playing source, is reused and restarted. If none
    // is free the id stays 0 and the sound runs silently on the clock below.
    if (device_ && !v.deviceVoice) v.deviceVoice = device_->acquireVoice();
    if (v.deviceVoice) device_->start(v.deviceVoice, v.clip, params, v.timeSec);
    return true;  // the first frame of a sound starts it; time runs from the next
  }
  if (v.deviceVoice) {
    device_->update(v.deviceVoice, params);
    VoiceState state = device_->state(v.deviceVoice);
    v.timeSec = state.timeSec;
    return state.playing;
  }
  // No device voice: keep time the way the device would.
  const double length = v.clip->lengthSeconds();
  v.timeSec += static_cast<double>(dt) * params.pitch;
  if (v.timeSec < length) return true;
  if (!params.loop) return false;
  // With a 2 s loop at 1.9 s, a step of 0.05 s at pitch 3 reaches 2.05 and wraps to 0.05. The
  // length is above zero, as play and playOneShot refuse empty clips.
  v.timeSec = std::fmod(v.timeSec, length);
  return true;
}

std::vector<float> AudioSystem::renderLoopback(int frames) {
  if (!device_ || !device_->isLoopback() || frames <= 0) return {};
  // Two floats for each frame.
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  device_->makeCurrent();
  device_->render(out.data(), frames);
  return out;
}

}  // namespace dd
