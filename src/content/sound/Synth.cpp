/*
 * Adds decaying sines and noise into a caller's sample buffer, then scales, saturates or fades the
 * whole. The generators mix onto what is already there, so calls can be layered in one buffer, and
 * levels are settled afterwards by the shaping functions.
 */
#include "content/sound/Synth.h"

#include <algorithm>

namespace dd::synth {

namespace {
// A ringing sound is cut once it has fallen below 1/1000 (-60 dB).
constexpr float kTailDecays = 6.9f;

// Since e^-6.9 is about 0.001, a 0.1 s decay gives some 15,215 samples. Wrapped tails stop after
// two buffer lengths, which bounds the work for a long decay in a short loop.
size_t tailLength(float decaySec, size_t bufferSize, Edge edge) {
  size_t tail = static_cast<size_t>(decaySec * kTailDecays * kRate) + 1;
  return edge == Edge::Wrap ? std::min(tail, 2 * bufferSize) : tail;
}
}  // namespace

void addPing(Samples& out, size_t start, float hz, float decaySec, float amp, Edge edge) {
  if (out.empty() || hz <= 0 || decaySec <= 0) return;
  const size_t n = out.size();
  const size_t tail = tailLength(decaySec, n, edge);
  // A rotating phasor shrinking every sample: no sin() per sample.
  const double w = 2 * std::numbers::pi * hz / kRate;
  const double r = std::exp(-1.0 / (decaySec * kRate));
  const double cr = std::cos(w) * r, sr = std::sin(w) * r;
  // Starting with im = 0 makes the sine begin at zero, without a jump.
  double re = amp, im = 0;
  for (size_t j = 0; j < tail; ++j) {
    size_t i = start + j;
    if (i >= n) {
      if (edge == Edge::Cut) break;
      i %= n;
    }
    out[i] += static_cast<float>(im);
    const double nre = re * cr - im * sr;
    im = re * sr + im * cr;
    re = nre;
  }
}

void addNoiseBurst(Samples& out, size_t start, float decaySec, float amp, float cutoffHz, Rng& rng,
                   Edge edge) {
  if (out.empty() || decaySec <= 0) return;
  const size_t n = out.size();
  const size_t tail = tailLength(decaySec, n, edge);
  const float r = std::exp(-1.0f / (decaySec * kRate));
  OnePole lowPass(cutoffHz);
  float env = amp;
  for (size_t j = 0; j < tail; ++j) {
    size_t i = start + j;
    if (i >= n) {
      if (edge == Edge::Cut) break;
      i %= n;
    }
    // The envelope follows the filter, so the filter's memory cannot smear the decay. One random
    // number is drawn per sample written, so a length change shifts all later draws from the same
    // rng.
    out[i] += lowPass(rng.bipolar()) * env;
    env *= r;
  }
}

Samples noiseTable(size_t n, Rng& rng) {
  Samples s(n);
  for (float& v : s) v = rng.bipolar();
  return s;
}

void normalize(Samples& s, float peak) {
  float loudest = 0;
  for (float v : s) loudest = std::max(loudest, std::abs(v));
  // Silence stays as it is; scaling it would divide by zero.
  if (loudest <= 0) return;
  const float k = peak / loudest;
  for (float& v : s) v *= k;
}

// The peak ends at tanh(drive), about 0.83 for a drive of 1.2, so callers wanting an exact level
// normalize again.
void saturate(Samples& s, float drive) {
  normalize(s, 1);
  for (float& v : s) v = std::tanh(v * drive);
}

// Both end samples become exactly 0. Fades longer than the sound are clamped to it, and where they
// overlap their gains multiply.
void fadeEdges(Samples& s, float inSec, float outSec) {
  const size_t in = std::min(s.size(), samplesFor(inSec));
  const size_t out = std::min(s.size(), samplesFor(outSec));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

Samples finishOneShot(Samples s, float peak, float fadeInSec, float fadeOutSec) {
  normalize(s, peak);
  fadeEdges(s, fadeInSec, fadeOutSec);
  return s;
}

}  // namespace dd::synth
