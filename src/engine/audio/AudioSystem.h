#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/System.h"

namespace dd {

class AudioMixer;
class OpenAlDevice;
struct VoiceParams;

enum class AudioOutput {
  Device,    // the default sound device (or `deviceName`); silent with one log line if none
  None,      // no device at all (headless): play state and time kept in software
  Loopback,  // mixed only on request and read back (tests)
};

// Once a frame, after lateUpdate: hands every playing source to the device (gain from the
// mixer, pitch, position, the listener) and reads back where each one is. Without a device
// the same bookkeeping runs on the real frame time, so game logic cannot tell the difference.
class AudioSystem : public System {
 public:
  static constexpr int kLoopbackRate = 48000;

  AudioSystem(Engine& engine, AudioOutput output, const std::string& deviceName = {});
  ~AudioSystem() override;

  bool hasDevice() const { return device_ != nullptr; }

  void afterUpdate(Engine& engine) override;
  void sceneChanged(Engine& engine) override;

  // Loopback only (empty otherwise): mixes the next `frames` sample frames and returns them
  // as interleaved stereo floats. Play state catches up at the next frame.
  std::vector<float> renderLoopback(int frames);
  int sampleRate() const;

 private:
  void syncListener();
  void syncSource(AudioSource& source, float dt);
  // Advances one voice; false once it has finished.
  bool syncVoice(AudioSource::Voice& voice, const VoiceParams& params, float dt);
  void releaseVoices();

  Engine& engine_;
  AudioMixer& mixer_;
  std::unique_ptr<OpenAlDevice> device_;
};

}  // namespace dd
