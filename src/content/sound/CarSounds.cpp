// The car's sounds. Sections: engine layers, turbo, gear shift and exhaust, tyre skid, crashes.
//
// The engine layers are looped at a pitch that the car sound component sets from the revs
// (about 1 at idle revs, up to about 2 at the limiter), so each layer is one engine speed's
// worth of firing pulses; the several layers cross-fade as the revs and the load change.
#include <algorithm>
#include <array>

#include "content/sound/Recipes.h"

namespace dd::synth {

// ---------------------------------------------------------------- engine layers

namespace {

struct EngineLayerSpec {
  std::string_view name;
  float firingHz;               // combustion pulses per second at pitch 1
  float seconds;                // loop length (rounded to whole crank turns)
  std::array<float, 3> bodyHz;  // resonances of block and exhaust rung by every pulse
  float bodyDecaySec;           // how long each ring lasts
  float roughness;              // pulse-to-pulse spread of strength (0 even .. 0.5 lumpy)
  float lope;                   // strength difference of alternate pulses (cam lope)
  float breath;                 // share of exhaust hiss in each pulse
  float hum;                    // level of the steady firing tone under the pulses
  float drive;                  // saturation: more is harsher
  float peak;                   // loudest sample
  uint32_t seed;
};

// clang-format off
constexpr EngineLayerSpec kEngineLayers[] = {
    // idle: slow, lumpy burble with a deep body
    {"engine_idle", 36, 1.2f, {105, 240, 510}, 0.024f, 0.14f, 0.18f, 0.08f, 0.35f, 1.4f, 0.80f, 11},
    // low load: firm, throaty
    {"engine_low", 60, 1.0f, {140, 330, 720}, 0.018f, 0.10f, 0.10f, 0.14f, 0.30f, 1.7f, 0.85f, 12},
    // mid load: the main cruising roar
    {"engine_mid", 84, 1.0f, {175, 430, 960}, 0.014f, 0.08f, 0.06f, 0.20f, 0.25f, 1.9f, 0.85f, 13},
    // high load: thin, hard-edged howl near the limiter
    {"engine_high", 108, 1.0f, {215, 540, 1350}, 0.011f, 0.06f, 0.04f, 0.26f, 0.22f, 2.1f, 0.85f, 14},
    // throttle on: the intake and exhaust at full bore, more hiss
    {"engine_on", 72, 1.0f, {150, 390, 900}, 0.016f, 0.12f, 0.08f, 0.34f, 0.25f, 2.3f, 0.85f, 15},
    // throttle off (overrun): smooth and hollow with uneven, popping pulses
    {"engine_off", 66, 1.0f, {120, 300, 610}, 0.020f, 0.30f, 0.05f, 0.06f, 0.40f, 1.3f, 0.70f, 16},
};
// clang-format on

constexpr std::array<float, 3> kBodyWeights = {1.0f, 0.55f, 0.3f};  // low ring loudest

Samples renderEngineLayer(const EngineLayerSpec& params) {
  // Whole pulses of whole samples, and an even count (two pulses per crank turn), so the
  // loop is exactly periodic.
  const size_t period = static_cast<size_t>(std::lround(kRate / params.firingHz));
  size_t pulses = static_cast<size_t>(std::lround(params.seconds * kRate / period));
  pulses += pulses % 2;
  Samples out(period * pulses);
  Rng rng(params.seed);
  for (size_t k = 0; k < pulses; ++k) {
    float strength = (1 + params.roughness * rng.bipolar()) * (k % 2 ? 1 - params.lope : 1);
    const size_t at = k * period;
    for (size_t b = 0; b < params.bodyHz.size(); ++b)
      addPing(out, at, params.bodyHz[b] * (1 + 0.02f * rng.bipolar()), params.bodyDecaySec,
              strength * kBodyWeights[b], Edge::Wrap);
    addNoiseBurst(out, at, params.bodyDecaySec * 0.6f, strength * params.breath, 3000, rng, Edge::Wrap);
  }
  // The steady tone: firing rate and half of it (the crank), whole cycles per loop.
  const float firing = static_cast<float>(kRate) / period;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    out[i] +=
        params.hum * (std::sin(kTwoPi * firing * t) + 0.5f * std::sin(kTwoPi * firing * 0.5f * t));
  }
  saturate(out, params.drive);
  normalize(out, params.peak);
  return out;
}

}  // namespace

Samples engineLayer(std::string_view name) {
  return renderNamed(kEngineLayers, name, renderEngineLayer);
}

// ---------------------------------------------------------------- turbo

Samples turboWhine() {
  constexpr float kWhineHz = 1760;  // the compressor at pitch 1; whole cycles per second
  constexpr float kFlutterHz = 6;   // slight wobble of the whine's strength
  Rng rng(21);
  const size_t n = samplesFor(1.0);
  const Samples noise = noiseTable(n, rng);
  BandPass whoosh(2600, 1.5f);
  Samples out = periodic(n, [&](size_t i) {
    const float t = static_cast<float>(i % n) / kRate;
    const float tone =
        std::sin(kTwoPi * kWhineHz * t) + 0.25f * std::sin(kTwoPi * 2 * kWhineHz * t);
    const float flutter = 1 + 0.15f * std::sin(kTwoPi * kFlutterHz * t);
    return 0.5f * tone * flutter + 0.6f * whoosh(noise[i % n]);
  });
  normalize(out, 0.6f);
  return out;
}

Samples turboBlowOff() {
  constexpr float kSeconds = 0.6f;
  constexpr float kFromHz = 3600, kToHz = 900;  // the hiss falls as the pressure goes
  constexpr float kDecaySec = 0.16f;
  constexpr float kFlutterHz = 28;  // the valve chattering shut
  Rng rng(22);
  Samples out(samplesFor(kSeconds));
  BandPass hiss(kFromHz, 2);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    hiss.tune(kToHz + (kFromHz - kToHz) * std::exp(-t / 0.12f), 2);
    const float env = std::min(1.0f, t / 0.004f) * std::exp(-t / kDecaySec);
    const float flutter =
        1 - 0.5f * std::exp(-t / 0.2f) * (0.5f + 0.5f * std::sin(kTwoPi * kFlutterHz * t));
    out[i] = hiss(rng.bipolar()) * env * flutter;
  }
  return finishOneShot(std::move(out), 0.8f, 0.002f, 0.05f);
}

// ---------------------------------------------------------------- gear shift and exhaust

Samples gearShift() {
  Rng rng(31);
  Samples out(samplesFor(0.25));
  const size_t second = samplesFor(0.07);  // the lever seats a moment after it leaves the gate
  addPing(out, 0, 1400, 0.015f, 0.8f, Edge::Cut);
  addPing(out, 0, 2300, 0.010f, 0.5f, Edge::Cut);
  addPing(out, 0, 110, 0.050f, 0.9f, Edge::Cut);
  addNoiseBurst(out, 0, 0.004f, 0.6f, 5000, rng, Edge::Cut);
  addPing(out, second, 1750, 0.012f, 0.5f, Edge::Cut);
  addPing(out, second, 130, 0.040f, 0.6f, Edge::Cut);
  addNoiseBurst(out, second, 0.003f, 0.4f, 5000, rng, Edge::Cut);
  return finishOneShot(std::move(out), 0.7f, 0.0005f, 0.02f);
}

namespace {
// One exhaust pop: a low thump and a crack of hiss, scaled.
void addPop(Samples& out, size_t at, float strength, Rng& rng, Edge edge) {
  addPing(out, at, rng.range(70, 110), 0.03f, strength, edge);
  addNoiseBurst(out, at, rng.range(0.008f, 0.025f), strength * 0.9f, 2500, rng, edge);
}
}  // namespace

Samples exhaustShots() {
  constexpr int kPops = 12;      // strong pops per loop
  constexpr int kCrackles = 36;  // small crackles between them
  Rng rng(32);
  Samples out(samplesFor(2.0));
  for (int p = 0; p < kPops; ++p)
    addPop(out, static_cast<size_t>(rng.uniform() * out.size()), rng.range(0.5f, 1), rng,
           Edge::Wrap);
  for (int c = 0; c < kCrackles; ++c)
    addNoiseBurst(out, static_cast<size_t>(rng.uniform() * out.size()), 0.003f,
                  rng.range(0.15f, 0.4f), 4500, rng, Edge::Wrap);
  saturate(out, 1.5f);
  normalize(out, 0.85f);
  return out;
}

Samples backfire() {
  Rng rng(33);
  Samples out(samplesFor(0.5));
  addPing(out, 0, 65, 0.06f, 1.2f, Edge::Cut);
  addNoiseBurst(out, 0, 0.05f, 1.0f, 3000, rng, Edge::Cut);
  for (float at : {0.09f, 0.16f, 0.21f}) addPop(out, samplesFor(at), 0.35f, rng, Edge::Cut);
  saturate(out, 1.8f);
  return finishOneShot(std::move(out), 0.9f, 0.0005f, 0.05f);
}

// ---------------------------------------------------------------- tyre skid

Samples tyreSkid() {
  constexpr float kSeconds = 2;
  constexpr float kSquealHz = 1020;  // rubber squeal at pitch 1; whole cycles per loop
  constexpr float kVibratoHz = 7, kVibratoDepthHz = 30;
  Rng rng(41);
  const size_t n = samplesFor(kSeconds);
  const Samples noise = noiseTable(n, rng);
  OnePole wobble(3);           // slow changes in how hard the tyre squeals
  BandPass scrub(3000, 0.8f);  // the broadband scrub of rubber on asphalt
  Samples out = periodic(n, [&](size_t i) {
    const float t = static_cast<float>(i % n) / kRate;
    const float phase =
        kTwoPi * kSquealHz * t + kVibratoDepthHz / kVibratoHz * std::sin(kTwoPi * kVibratoHz * t);
    const float tone = std::sin(phase) + 0.3f * std::sin(2 * phase) + 0.12f * std::sin(3 * phase);
    const float strength = 0.7f + 25 * wobble(noise[(i * 7) % n]);
    return tone * strength + 0.35f * scrub(noise[i % n]);
  });
  normalize(out, 0.7f);
  return out;
}

// ---------------------------------------------------------------- crashes

namespace {

struct CrashSpec {
  std::string_view name;
  float seconds;
  float thumpHz;        // the body panel's deep thud
  int metalPartials;    // ringing sheet metal
  float metalDecaySec;  // longest ring
  int debris;           // bits of glass and plastic falling after the hit
  float drive;
  uint32_t seed;
};

constexpr CrashSpec kCrashes[] = {
    {"crash_mid_a", 0.9f, 72, 8, 0.25f, 0, 1.4f, 51},
    {"crash_mid_b", 1.0f, 60, 10, 0.30f, 4, 1.5f, 52},
    {"crash_max_a", 1.6f, 52, 14, 0.45f, 18, 1.8f, 53},
    {"crash_max_b", 1.8f, 46, 16, 0.50f, 24, 2.0f, 54},
};

Samples renderCrash(const CrashSpec& params) {
  Rng rng(params.seed);
  Samples out(samplesFor(params.seconds));
  addPing(out, 0, params.thumpHz, 0.12f, 0.9f, Edge::Cut);
  addPing(out, 0, params.thumpHz * 2.3f, 0.06f, 0.7f, Edge::Cut);
  // The crunch: loud broadband noise that darkens quickly.
  OnePole crunch(1);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    crunch.setCutoff(600 + 4000 * std::exp(-t / 0.05f));
    out[i] += crunch(rng.bipolar()) * 1.2f * std::exp(-t / 0.14f);
  }
  for (int m = 0; m < params.metalPartials; ++m)
    addPing(out, samplesFor(rng.range(0, 0.06f)), rng.range(250, 3200),
            rng.range(0.06f, params.metalDecaySec), rng.range(0.08f, 0.3f), Edge::Cut);
  for (int d = 0; d < params.debris; ++d) {
    const size_t at = samplesFor(rng.range(0.12f, params.seconds * 0.7f));
    addPing(out, at, rng.range(2200, 5000), rng.range(0.01f, 0.04f), rng.range(0.04f, 0.14f),
            Edge::Cut);
  }
  saturate(out, params.drive);
  return finishOneShot(std::move(out), 0.95f, 0.0005f, 0.1f);
}

}  // namespace

Samples crash(std::string_view name) { return renderNamed(kCrashes, name, renderCrash); }

}  // namespace dd::synth
