#pragma once
// The synthesizer's building blocks: a seeded random source, ringing partials, noise bursts,
// filters and the loop helpers. Loops are made periodic: whatever is added past the end of a
// loop buffer wraps to its start, and filtered noise is run over two periods of a repeating
// excitation with the second kept, so the last sample always runs on into the first.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

namespace dd::synth {

using Samples = std::vector<float>;

inline constexpr int kRate = 22050;  // Hz: every clip; the highest partial we make is ~5 kHz
inline constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

inline size_t samplesFor(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }

// xorshift32: small, fast and the same on every machine.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }  // [0,1)
  float bipolar() { return uniform() * 2 - 1; }                                       // [-1,1)
  float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint32_t state_;
};

// Where added sound that runs past the end of the buffer goes.
enum class Edge { Cut, Wrap };

// A partial that rings from `start`: amp * e^(-t/decay) * sin(2 pi hz t).
void addPing(Samples& out, size_t start, float hz, float decaySec, float amp, Edge edge);
// A burst of white noise decaying like a ping, through a one-pole low-pass of `cutoffHz`.
void addNoiseBurst(Samples& out, size_t start, float decaySec, float amp, float cutoffHz, Rng& rng,
                   Edge edge);

// One-pole low-pass.
class OnePole {
 public:
  explicit OnePole(float cutoffHz) { setCutoff(cutoffHz); }
  void setCutoff(float hz) { a_ = 1 - std::exp(-kTwoPi * hz / kRate); }
  float operator()(float x) { return z_ += a_ * (x - z_); }

 private:
  float a_ = 1;
  float z_ = 0;
};

// State-variable filter (cheap to retune every sample): band-pass around `hz`, `q` sharp.
class BandPass {
 public:
  BandPass(float hz, float q) { tune(hz, q); }
  void tune(float hz, float q) {
    f_ = 2 * std::sin(std::numbers::pi_v<float> * std::min(hz, kRate / 6.0f) / kRate);
    damp_ = 1 / q;
  }
  float operator()(float x) {
    low_ += f_ * band_;
    float high = x - low_ - damp_ * band_;
    band_ += f_ * high;
    return band_;
  }

 private:
  float f_ = 0, damp_ = 1, low_ = 0, band_ = 0;
};

// White noise that repeats every `n` samples (the excitation of a noise loop).
Samples noiseTable(size_t n, Rng& rng);

// One period of a periodic signal: `next(i)` is called for i = 0 .. 2n-1 and must take its
// excitation from i % n; the second period is kept, so filter state has wrapped round.
template <class Next>
Samples periodic(size_t n, Next&& next) {
  Samples out(n);
  for (size_t i = 0; i < n; ++i) next(i);
  for (size_t i = 0; i < n; ++i) out[i] = next(n + i);
  return out;
}

// Scales so that the loudest sample reads `peak`.
void normalize(Samples& s, float peak);
// Soft saturation of the sound scaled to a peak of 1: tanh(drive x). For growl, and to
// tame transients.
void saturate(Samples& s, float drive);
// Short fades at both ends of a one-shot so it neither starts nor ends with a click.
void fadeEdges(Samples& s, float inSec, float outSec);

// The last touch of a one-shot: scaled to `peak`, then faded in and out.
Samples finishOneShot(Samples s, float peak, float fadeInSec, float fadeOutSec);

// Renders the entry of a recipe table whose `name` matches; empty when none does.
template <class Entry, size_t N, class Render>
Samples renderNamed(const Entry (&table)[N], std::string_view name, Render&& render) {
  for (const Entry& entry : table)
    if (entry.name == name) return render(entry);
  return {};
}

// Frequency of a MIDI note number.
inline float midiHz(float note) { return 440.0f * std::exp2((note - 69) / 12.0f); }

}  // namespace dd::synth
