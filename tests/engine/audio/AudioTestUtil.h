#pragma once
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace dd::test {

inline std::shared_ptr<const AudioClip> sineClip(float hz, double seconds, int rate,
                                                 float amplitude = 0.5f) {
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
  return AudioClip::fromFloat("sine", std::move(s), rate);
}

// One channel of interleaved stereo.
inline std::vector<float> channel(const std::vector<float>& stereo, int which) {
  std::vector<float> out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i + which];
  return out;
}

inline double rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}

inline float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

// Frequency from rising zero crossings, interpolated between samples.
inline double frequency(const std::vector<float>& s, int rate) {
  double first = -1, last = -1;
  int cycles = -1;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      double at = (i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (first < 0) first = at;
      last = at;
      ++cycles;
    }
  }
  return cycles > 0 ? cycles * rate / (last - first) : 0;
}

// The largest step between neighbouring samples: a click shows as a step far above what the
// waveform itself ever takes.
inline float largestStep(const std::vector<float>& s) {
  float step = 0;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

}  // namespace dd::test
