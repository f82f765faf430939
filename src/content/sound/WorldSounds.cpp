// The world's and the interface's sounds. Sections: wind, footsteps, doors, alarm,
// interface clicks and beeps, mission jingles, small effects.
#include <algorithm>
#include <array>

#include "content/sound/Recipes.h"

namespace dd::synth {

// ---------------------------------------------------------------- wind

Samples wind() {
  constexpr float kSeconds = 4;
  constexpr float kLowHz = 260, kHighHz = 950;  // the howl's band sweeps between these
  // Gust cycles per loop: whole numbers, so the loop repeats exactly.
  constexpr float kSlowGusts = 1, kFastGusts = 3;
  Rng rng(61);
  const size_t n = samplesFor(kSeconds);
  const Samples noise = noiseTable(n, rng);
  BandPass howl(kLowHz, 4);
  OnePole rumble(180);
  Samples out = periodic(n, [&](size_t i) {
    const float phase = static_cast<float>(i % n) / n;  // 0..1 through the loop
    const float gust = 0.5f + 0.3f * std::sin(kTwoPi * kSlowGusts * phase) +
                       0.2f * std::sin(kTwoPi * kFastGusts * phase + 1.3f);
    howl.tune(kLowHz + (kHighHz - kLowHz) * gust, 4);
    const float x = noise[i % n];
    return (0.8f * howl(x) + 0.5f * rumble(x)) * (0.4f + 0.6f * gust);
  });
  normalize(out, 0.7f);
  return out;
}

// ---------------------------------------------------------------- footsteps

Samples footsteps() {
  constexpr float kStepSec = 0.5f;   // a walking pace: two steps per loop
  constexpr float kFirstSec = 0.1f;  // the loop starts between steps, as walking does
  Rng rng(62);
  Samples out(samplesFor(2 * kStepSec));
  for (int step = 0; step < 2; ++step) {
    const size_t heel = samplesFor(kFirstSec + step * kStepSec);
    const float strength = step ? 0.85f : 1.0f;  // left and right never land alike
    addPing(out, heel, 85, 0.03f, strength, Edge::Wrap);
    addNoiseBurst(out, heel, 0.025f, 0.6f * strength, 1800, rng, Edge::Wrap);
    addNoiseBurst(out, heel + samplesFor(0.06), 0.02f, 0.3f * strength, 3500, rng, Edge::Wrap);
  }
  normalize(out, 0.6f);
  return out;
}

// ---------------------------------------------------------------- doors

Samples doorOpen() {
  Rng rng(63);
  Samples out(samplesFor(0.4));
  addPing(out, 0, 2500, 0.005f, 0.5f, Edge::Cut);  // the latch lets go
  addNoiseBurst(out, 0, 0.004f, 0.5f, 5000, rng, Edge::Cut);
  addPing(out, samplesFor(0.09), 150, 0.04f, 0.5f, Edge::Cut);  // the door swings off its seal
  addNoiseBurst(out, samplesFor(0.09), 0.05f, 0.2f, 900, rng, Edge::Cut);
  return finishOneShot(std::move(out), 0.6f, 0.0005f, 0.05f);
}

Samples doorClose() {
  Rng rng(64);
  Samples out(samplesFor(0.5));
  addPing(out, 0, 68, 0.09f, 1.0f, Edge::Cut);  // the slam
  addPing(out, 0, 175, 0.05f, 0.6f, Edge::Cut);
  addNoiseBurst(out, 0, 0.04f, 0.7f, 1200, rng, Edge::Cut);
  addPing(out, samplesFor(0.015), 2300, 0.006f, 0.35f, Edge::Cut);  // the latch catches
  for (int r = 0; r < 4; ++r)                                       // trim rattling
    addPing(out, samplesFor(rng.range(0.03f, 0.15f)), rng.range(700, 1800), 0.01f, 0.08f,
            Edge::Cut);
  saturate(out, 1.4f);
  return finishOneShot(std::move(out), 0.8f, 0.0005f, 0.08f);
}

// ---------------------------------------------------------------- alarm

Samples alarm() {
  constexpr float kCentreHz = 1800, kSweepHz = 600;  // the siren's whoop
  constexpr float kWhoopsPerSec = 2;
  Samples out(samplesFor(1.0));
  // Whole whoops and a whole number of centre cycles per loop: the phase returns to 0.
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i] = std::tanh(2.5f * static_cast<float>(std::sin(phase)));
    phase += 2 * std::numbers::pi *
             (kCentreHz + kSweepHz * std::sin(2 * std::numbers::pi * kWhoopsPerSec * t)) / kRate;
  }
  normalize(out, 0.7f);
  return out;
}

// ---------------------------------------------------------------- interface

Samples click(std::string_view name) {
  const bool back = name == "click_back";  // the back button sounds lower and softer
  Rng rng(back ? 72 : 71);
  Samples out(samplesFor(0.06));
  addPing(out, 0, back ? 1150 : 1800, back ? 0.010f : 0.008f, back ? 0.7f : 1.0f, Edge::Cut);
  addNoiseBurst(out, 0, 0.001f, 0.5f, 6000, rng, Edge::Cut);
  return finishOneShot(std::move(out), back ? 0.45f : 0.55f, 0.0003f, 0.01f);
}

Samples cameraShot() {
  Rng rng(73);
  Samples out(samplesFor(0.35));
  const size_t close = samplesFor(0.09);  // the shutter closes again
  for (size_t at : {size_t{0}, close}) {
    addPing(out, at, 3000, 0.004f, 0.7f, Edge::Cut);
    addNoiseBurst(out, at, 0.002f, 0.8f, 6000, rng, Edge::Cut);
  }
  BandPass whirr(1500, 3);  // the film advance between the two clicks
  for (size_t i = samplesFor(0.01); i < close; ++i) out[i] += 0.25f * whirr(rng.bipolar());
  return finishOneShot(std::move(out), 0.7f, 0.0003f, 0.05f);
}

Samples detectorBeep() {
  Samples out(samplesFor(0.15));
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    out[i] = std::sin(kTwoPi * 1000 * t) + 0.2f * std::sin(kTwoPi * 2000 * t);
  }
  return finishOneShot(std::move(out), 0.5f, 0.005f, 0.03f);
}

// Two reedy tones a minor third apart, as a city car's horn sounds.
Samples carHorn() {
  constexpr float kLowHz = 415, kHighHz = 494;
  Samples out(samplesFor(0.45));
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    out[i] = std::tanh(1.8f * (std::sin(kTwoPi * kLowHz * t) + std::sin(kTwoPi * kHighHz * t)));
  }
  return finishOneShot(std::move(out), 0.6f, 0.01f, 0.06f);
}

Samples clockTick() {
  Samples out(samplesFor(1.0));  // one tick a second, looped
  addPing(out, 0, 2200, 0.006f, 1.0f, Edge::Wrap);
  addPing(out, 0, 900, 0.010f, 0.5f, Edge::Wrap);
  normalize(out, 0.5f);
  return out;
}

// ---------------------------------------------------------------- mission jingles

namespace {

// A bell-like note: a few partials ringing down.
void addBell(Samples& out, size_t at, float hz, float decaySec, float amp) {
  addPing(out, at, hz, decaySec, amp, Edge::Cut);
  addPing(out, at, hz * 2, decaySec * 0.5f, amp * 0.35f, Edge::Cut);
  addPing(out, at, hz * 3.01f, decaySec * 0.3f, amp * 0.15f, Edge::Cut);
}

struct JingleSpec {
  std::string_view name;
  std::array<float, 4> notes;  // MIDI notes; 0 ends early
  float stepSec;               // time between notes
  float decaySec;
};

constexpr JingleSpec kJingles[] = {
    {"mission_passed", {72, 76, 79, 84}, 0.09f, 0.35f},  // C major arpeggio upward
    {"mission_failed", {67, 63, 60, 0}, 0.18f, 0.45f},   // C minor, falling
    {"zone_complete", {79, 84, 88, 91}, 0.07f, 0.3f},    // bright and quick: a signal locked on
    {"ticket_pickup", {84, 91, 0, 0}, 0.06f, 0.25f},     // two high notes, a coin-like ding
};

}  // namespace

Samples jingle(std::string_view name) {
  return renderNamed(kJingles, name, [](const JingleSpec& params) {
    Samples out(samplesFor(params.stepSec * 4 + params.decaySec * 3));
    for (size_t k = 0; k < params.notes.size() && params.notes[k] > 0; ++k)
      addBell(out, samplesFor(k * params.stepSec), midiHz(params.notes[k]), params.decaySec, 1);
    return finishOneShot(std::move(out), 0.6f, 0.001f, 0.1f);
  });
}

// ---------------------------------------------------------------- small effects

Samples repair() {
  constexpr int kRatchets = 6;
  Rng rng(81);
  Samples out(samplesFor(0.8));
  for (int r = 0; r < kRatchets; ++r) {  // a wrench turning...
    const size_t at = samplesFor(r * 0.05f);
    addPing(out, at, 2600, 0.004f, 0.5f, Edge::Cut);
    addNoiseBurst(out, at, 0.002f, 0.4f, 6000, rng, Edge::Cut);
  }
  addBell(out, samplesFor(0.36), midiHz(88), 0.15f, 0.8f);  // ...and the job done
  return finishOneShot(std::move(out), 0.6f, 0.0003f, 0.1f);
}

Samples garageDoor() {
  constexpr float kSeconds = 2.6f;    // as long as the door takes to roll up
  constexpr float kSlatEveryS = 0.09f;  // each slat knocking over the drum
  Rng rng(83);
  const size_t n = samplesFor(kSeconds);
  const Samples noise = noiseTable(n, rng);
  OnePole rumble(140);
  Samples out(n);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float swell = std::min(1.0f, t * 4) * std::min(1.0f, (kSeconds - t) * 3);
    out[i] = 0.9f * rumble(noise[i]) * swell;
  }
  for (float t = 0.05f; t < kSeconds - 0.2f; t += kSlatEveryS * rng.range(0.85f, 1.15f))
    addPing(out, samplesFor(t), 420 * rng.range(0.9f, 1.1f), 0.02f, 0.35f, Edge::Cut);
  return finishOneShot(std::move(out), 0.6f, 0.01f, 0.15f);
}

Samples propHit() {
  Rng rng(82);
  Samples out(samplesFor(0.5));
  addPing(out, 0, 95, 0.05f, 0.9f, Edge::Cut);
  for (float hz : {310.0f, 720.0f, 1530.0f})  // a hollow plastic or thin metal body
    addPing(out, 0, hz * rng.range(0.97f, 1.03f), rng.range(0.05f, 0.1f), 0.4f, Edge::Cut);
  addNoiseBurst(out, 0, 0.02f, 0.6f, 2500, rng, Edge::Cut);
  saturate(out, 1.3f);
  return finishOneShot(std::move(out), 0.7f, 0.0005f, 0.05f);
}

}  // namespace dd::synth
