#pragma once
#include <AL/alc.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace dd {

// How one voice is heard, in world terms (the device converts to OpenAL's axes).
struct VoiceParams {
  float gain = 1;  // 0..1, mixer included
  float pitch = 1;
  bool loop = false;
  bool placed = false;  // false: heard at the listener (no panning, no distance)
  glm::vec3 positionWS{0};
  float minDistance = 1;
  float maxDistance = 500;
};

struct VoiceState {
  bool playing = false;
  double timeSec = 0;
};

// An OpenAL device with one context, a pool of voices (OpenAL sources) and the clips uploaded
// as buffers. Either a real output device, mixed on OpenAL's own thread, or a loopback
// device that mixes only when asked (tests read the samples back).
class OpenAlDevice {
 public:
  static constexpr size_t kMaxVoices = 64;  // more than the game ever sounds at once

  // `name` empty: the system's default output. Null with `error` set when it cannot open.
  static std::unique_ptr<OpenAlDevice> openOutput(const std::string& name, std::string& error);
  static std::unique_ptr<OpenAlDevice> openLoopback(int sampleRate, std::string& error);
  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  // Makes this device's context the one OpenAL calls go to.
  void makeCurrent();

  // 0 when every voice is busy.
  uint32_t acquireVoice();
  // Stops the voice and returns it to the pool.
  void releaseVoice(uint32_t voice);
  void start(uint32_t voice, const std::shared_ptr<const AudioClip>& clip,
             const VoiceParams& params, double offsetSec);
  void update(uint32_t voice, const VoiceParams& params);
  VoiceState state(uint32_t voice) const;

  void setListener(const glm::vec3& positionWS, const glm::vec3& forwardWS, const glm::vec3& upWS);

  bool isLoopback() const { return renderSamples_ != nullptr; }
  int sampleRate() const { return sampleRate_; }
  // Loopback only: mixes `frames` frames of interleaved stereo floats into `out`.
  void render(float* out, int frames);

  // Frees the buffers of clips nobody holds any more.
  void purgeBuffers();

 private:
  using RenderFn = void (*)(ALCdevice*, void*, int);
  OpenAlDevice(ALCdevice* device, RenderFn render, int sampleRate);
  bool createContext(const int* attributes, std::string& error);
  uint32_t buffer(const std::shared_ptr<const AudioClip>& clip);

  struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    uint32_t buffer = 0;
  };

  ALCdevice* device_;
  ALCcontext* context_ = nullptr;
  RenderFn renderSamples_;
  int sampleRate_;
  bool floatBuffers_ = false;
  std::vector<uint32_t> voices_;  // every voice made, free or not
  std::vector<uint32_t> freeVoices_;
  std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
};

}  // namespace dd
