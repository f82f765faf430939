#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace dd {

// A mono sound held in memory as float samples in -1..1. Immutable once made; sources and
// the device share it through shared_ptr.
class AudioClip {
 public:
  static std::shared_ptr<const AudioClip> fromFloat(std::string name, std::vector<float> samples,
                                                    int sampleRate);
  static std::shared_ptr<const AudioClip> fromPcm16(std::string name,
                                                    std::span<const int16_t> samples,
                                                    int sampleRate);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  size_t frameCount() const { return samples_.size(); }
  double lengthSeconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }

  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
};

}  // namespace dd
