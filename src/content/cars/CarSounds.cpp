/*
 * Computes the car's sounds as raw samples from sine waves and seeded noise. The generators each
 * fill a float buffer at the one shared rate, clip() hands it over to an AudioClip, and
 * carSoundClips() runs them all on its first call and then returns the same set. Each buffer that
 * uses noise starts its own Noise from a fixed seed, so changing one sound leaves the others as
 * they were.
 */
#include "content/cars/CarSounds.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace dd {

namespace {

constexpr int kRate = 22050;

// A small repeatable noise source, so the sounds are the same on every run.
struct Noise {
  // Must not start at zero: shifting and xoring zero gives zero again, and next() would return -1
  // for good.
  uint32_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly and land in -1 up to just below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
};

float tau() { return glm::two_pi<float>(); }

// An engine note: harmonics of f0 (whole hertz, so a one-second loop closes seamlessly),
// with the firing pulse as an amplitude ripple and a little roughness.
std::vector<float> engineLoop(float f0, int harmonics, float brightness, float rough, uint32_t seed) {
  std::vector<float> out(kRate);
  Noise noise{seed};
  float lowNoise = 0;
  for (int i = 0; i < kRate; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0;
    for (int k = 1; k <= harmonics; ++k)
      v += std::sin(tau() * f0 * static_cast<float>(k) * t) * std::pow(brightness, static_cast<float>(k - 1));
    // The ripple runs at half of f0, so f0 must also be even for a clean loop: 74 gives 37 whole
    // cycles in the second, 75 would end half a cycle out.
    const float pulse = 0.75f + 0.25f * std::sin(tau() * f0 * 0.5f * t);
    lowNoise += (noise.next() - lowNoise) * 0.1f;
    // With brightness up to 1 the harmonic sum never exceeds their count, so the tonal part stays
    // within 0.35 * 2.5 = 0.875.
    out[static_cast<size_t>(i)] = 0.35f * (v * pulse / static_cast<float>(harmonics) * 2.5f + rough * lowNoise);
  }
  return out;
}

// Short decaying bursts of noise and a thump, placed at the given times.
std::vector<float> bursts(float seconds, const std::vector<float>& times, float decayPerS,
                          float thumpHz, float level, uint32_t seed) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate), 0.0f);
  Noise noise{seed};
  for (float start : times) {
    const auto first = static_cast<size_t>(start * kRate);
    for (size_t i = first; i < out.size(); ++i) {
      const float t = static_cast<float>(i - first) / kRate;
      const float env = std::exp(-decayPerS * t);
      // At a decay of 30 a burst falls below this after about 0.21 s.
      if (env < 0.002f) break;
      out[i] += level * env * (0.6f * noise.next() + 0.6f * std::sin(tau() * thumpHz * t));
    }
  }
  // Overlapping bursts add up, so the sum is bent back into -1..1: a peak of 1.56 comes out near
  // 0.92.
  for (float& s : out) s = std::tanh(s);
  return out;
}

std::vector<float> turboWhine() {
  std::vector<float> out(kRate);
  Noise noise{7};
  for (int i = 0; i < kRate; ++i) {
    const float t = static_cast<float>(i) / kRate;
    out[static_cast<size_t>(i)] =
        0.25f * std::sin(tau() * 1900 * t) + 0.08f * std::sin(tau() * 3800 * t) + 0.05f * noise.next();
  }
  return out;
}

std::vector<float> blowOff() {
  std::vector<float> out(kRate / 2);
  Noise noise{11};
  float band = 0, low = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float n = noise.next();
    low += (n - low) * 0.35f;
    // Taking the low part away leaves the hiss, and the second smoothing dulls its top.
    band += ((n - low) - band) * 0.5f;
    // The ramp lasts 1/60 s and avoids a click at the start.
    out[i] = 0.7f * band * std::exp(-5.0f * t) * std::min(1.0f, t * 60);
  }
  return out;
}

std::vector<float> tyreSkid() {
  std::vector<float> out(kRate);
  Noise noise{13};
  float low = 0;
  for (int i = 0; i < kRate; ++i) {
    const float t = static_cast<float>(i) / kRate;
    low += (noise.next() - low) * 0.2f;
    // The 6 Hz wobble shifts the phase by up to 2 radians, so the pitch sways between 828 and 852
    // Hz.
    const float squeal = std::sin(tau() * 840 * t + 2.0f * std::sin(tau() * 6 * t));
    out[static_cast<size_t>(i)] = 0.35f * squeal * (0.7f + 0.3f * low) + 0.2f * low;
  }
  return out;
}

std::shared_ptr<const AudioClip> clip(const char* name, std::vector<float> samples) {
  return AudioClip::fromFloat(name, std::move(samples), kRate);
}

}  // namespace

const CarSoundClips& carSoundClips() {
  static const CarSoundClips clips = [] {
    CarSoundClips c;
    c.idle = clip("engine idle", engineLoop(36, 8, 0.7f, 0.15f, 1));
    c.load1 = clip("engine load low", engineLoop(52, 10, 0.8f, 0.3f, 2));
    c.load2 = clip("engine load high", engineLoop(74, 12, 0.85f, 0.35f, 3));
    c.overrun = clip("engine overrun", engineLoop(44, 6, 0.6f, 0.5f, 4));
    c.turbo = clip("turbo", turboWhine());
    c.blowOff = clip("blow-off", blowOff());
    c.shift = clip("gear shift", bursts(0.25f, {0}, 30, 70, 0.8f, 5));
    c.exhaustShots = clip("exhaust shots", bursts(1, {0.05f, 0.21f, 0.33f, 0.58f, 0.71f, 0.9f}, 40, 55, 0.9f, 6));
    c.skid = clip("tyre skid", tyreSkid());
    c.crash[0] = clip("crash mid a", bursts(0.7f, {0, 0.06f}, 9, 48, 1.0f, 21));
    c.crash[1] = clip("crash mid b", bursts(0.7f, {0, 0.12f}, 10, 60, 1.0f, 22));
    c.crash[2] = clip("crash max a", bursts(1.1f, {0, 0.05f, 0.18f}, 6, 40, 1.3f, 23));
    c.crash[3] = clip("crash max b", bursts(1.1f, {0, 0.09f, 0.3f}, 6, 36, 1.3f, 24));
    return c;
  }();
  return clips;
}

}  // namespace dd
