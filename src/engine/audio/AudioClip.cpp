/*
 * Makes clips from float or 16-bit samples, the latter converted first and then passed through the
 * same factory.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace dd {

// A rate below 1 Hz would make the length infinite; such a clip is simply very long.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(std::max(1, sampleRate)) {}

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name, std::vector<float> samples,
                                                      int sampleRate) {
  // make_shared constructs the object from outside the class, so it needs the public constructor.
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::fromPcm16(std::string name,
                                                      std::span<const int16_t> samples,
                                                      int sampleRate) {
  std::vector<float> out(samples.size());
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just below 1.
  std::transform(samples.begin(), samples.end(), out.begin(),
                 [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return fromFloat(std::move(name), std::move(out), sampleRate);
}

}  // namespace dd
