/*
 * Plays clips through OpenAL: a factory opens a device with its context, then voices are taken
 * from a pool, started on a clip, updated and polled by id, and given back. Voice, listener and
 * buffer calls act on whichever context is current, and after creation only the destructor selects
 * it again, so with several devices the caller must use makeCurrent first. Clips are uploaded at
 * their first start and cached by address, with a weak pointer to tell a living clip from a dead
 * one.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace dd {

namespace {

// Our world has z forward; OpenAL looks down -z. Flipping z keeps x right and y up.
ALfloat* toAl(const glm::vec3& v, ALfloat* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
  return out;
}

// Fallback for an OpenAL without float buffers. The clamp keeps the cast in range: 0.5 gives
// 16384, while 1.0 and 2.0 both give 32767.
std::vector<int16_t> toPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return out;
}

}  // namespace

OpenAlDevice::OpenAlDevice(ALCdevice* device, RenderFn render, int sampleRate)
    : device_(device), renderSamples_(render), sampleRate_(sampleRate) {}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openOutput(const std::string& name,
                                                       std::string& error) {
  ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!device) {
    error = name.empty() ? "no sound device could be opened"
                         : "the sound device \"" + name + "\" could not be opened";
    return nullptr;
  }
  // Asks the device for the rate it really runs at; a loopback device gets its rate from the
  // caller instead.
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  std::unique_ptr<OpenAlDevice> d(new OpenAlDevice(device, nullptr, rate));
  // The object already owns the device, so on failure its destructor closes it.
  if (!d->createContext(nullptr, error)) return nullptr;
  return d;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(int sampleRate, std::string& error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "this OpenAL has no loopback device";
    return nullptr;
  }
  // Extension functions are looked up at run time, since the library need not export them for
  // linking.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<RenderFn>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = open ? open(nullptr) : nullptr;
  if (!device || !render) {
    error = "the loopback device could not be opened";
    return nullptr;
  }
  std::unique_ptr<OpenAlDevice> d(new OpenAlDevice(device, render, sampleRate));
  // Plain stereo floats with no limiter or head model, so that tests measure the mix itself.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               0};
  if (!d->createContext(attributes, error)) return nullptr;
  return d;
}

bool OpenAlDevice::createContext(const int* attributes, std::string& error) {
  context_ = alcCreateContext(device_, attributes);
  if (!context_) {
    error = "the sound device refused a context";
    return false;
  }
  // The distance model and the extension query below apply to the current context, so this has to
  // come first.
  makeCurrent();
  // Gain is minDistance / distance between the two limits: with a minimum of 2, a source 8 away
  // plays at a quarter. Past maxDistance it stops falling but does not go silent.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32");
  return true;
}

OpenAlDevice::~OpenAlDevice() {
  // Null when createContext failed; then only the device is left to close.
  if (context_) {
    makeCurrent();
    // Voices go before buffers, because OpenAL refuses to delete a buffer that a source still
    // uses.
    for (uint32_t voice : voices_) {
      ALuint id = voice;
      alDeleteSources(1, &id);
    }
    for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  alcCloseDevice(device_);
}

void OpenAlDevice::makeCurrent() {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

uint32_t OpenAlDevice::acquireVoice() {
  // Sources are made only when no released one is waiting, so the pool grows to the peak number in
  // use. OpenAL may run out before kMaxVoices, which also yields 0.
  if (freeVoices_.empty()) {
    if (voices_.size() >= kMaxVoices) return 0;
    ALuint voice = 0;
    // Clears any earlier error, so that the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR || voice == 0) return 0;
    voices_.push_back(voice);
    return voice;
  }
  uint32_t voice = freeVoices_.back();
  freeVoices_.pop_back();
  return voice;
}

// Call once per acquired voice: a second release would list the id twice and hand it to two users.
// Detaching the buffer lets purgeBuffers delete it later.
void OpenAlDevice::releaseVoice(uint32_t voice) {
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  freeVoices_.push_back(voice);
}

void OpenAlDevice::start(uint32_t voice, const std::shared_ptr<const AudioClip>& clip,
                         const VoiceParams& params, double offsetSec) {
  // OpenAL rejects a buffer change on a playing or paused source, hence the stop. Parameters and
  // offset are set before play so that the first mixed samples already use them.
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer(clip)));
  update(voice, params);
  alSourcef(voice, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSec));
  alSourcePlay(voice);
}

void OpenAlDevice::update(uint32_t voice, const VoiceParams& params) {
  // An unplaced voice stays at zero relative to the listener, so it follows the listener without
  // panning.
  ALfloat position[3] = {0, 0, 0};
  if (params.placed) toAl(params.positionWS, position);
  alSourcef(voice, AL_GAIN, params.gain);
  alSourcef(voice, AL_PITCH, params.pitch);
  alSourcei(voice, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  alSourcei(voice, AL_SOURCE_RELATIVE, params.placed ? AL_FALSE : AL_TRUE);
  alSourcefv(voice, AL_POSITION, position);
  alSourcef(voice, AL_REFERENCE_DISTANCE, params.minDistance);
  alSourcef(voice, AL_MAX_DISTANCE, params.maxDistance);
}

// Paused counts as not playing, and a stopped source reports offset 0.
VoiceState OpenAlDevice::state(uint32_t voice) const {
  ALint state = AL_STOPPED;
  ALfloat offset = 0;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  alGetSourcef(voice, AL_SEC_OFFSET, &offset);
  return {state == AL_PLAYING, offset};
}

void OpenAlDevice::setListener(const glm::vec3& positionWS, const glm::vec3& forwardWS,
                               const glm::vec3& upWS) {
  ALfloat position[3];
  // OpenAL takes forward in the first three floats and up in the last three.
  ALfloat orientation[6];
  alListenerfv(AL_POSITION, toAl(positionWS, position));
  toAl(forwardWS, orientation);
  toAl(upWS, orientation + 3);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlDevice::render(float* out, int frames) {
  // On an output device `out` is left untouched. Otherwise it must hold 2 * frames floats.
  if (!renderSamples_) return;
  renderSamples_(device_, out, frames);
}

uint32_t OpenAlDevice::buffer(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    // An expired pointer locks to null, which never equals the clip passed in.
    if (it->second.clip.lock() == clip) return it->second.buffer;
    // A new clip at the address of a dead one: drop the old buffer, upload the new clip.
    alDeleteBuffers(1, &it->second.buffer);
    buffers_.erase(it);
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto& samples = clip->samples();
  if (floatBuffers_) {
    alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(float)), clip->sampleRate());
  } else {
    std::vector<int16_t> pcm = toPcm16(samples);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate());
  }
  // The cache holds the clip weakly, so it does not keep its samples alive.
  buffers_[clip.get()] = {clip, buffer};
  return buffer;
}

void OpenAlDevice::purgeBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      // A stale error would look like a failed delete and keep the entry for no reason.
      alGetError();
      alDeleteBuffers(1, &it->second.buffer);
      // A buffer still attached to a voice cannot go yet; try again next time.
      if (alGetError() == AL_NO_ERROR) {
        it = buffers_.erase(it);
        continue;
      }
    }
    ++it;
  }
}

}  // namespace dd
