// Three music loops of a minute or more, each a step sequencer over four bars of chords:
// drums, bass, a pad on the chords and an arpeggio over them. A track is a form of sections
// (intro, verse, chorus, breakdown), each one pass through the four bars with its own set of
// instruments. Every note is written into the loop buffer with wrap-round, so the tails of
// the last bar ring on into the first and the loop never clicks.
#include <array>

#include "content/sound/Recipes.h"

namespace dd::synth {

namespace {

constexpr int kStepsPerBar = 16;  // sixteenth notes

struct Chord {
  int rootNote;  // MIDI note of the bass root
  bool minor;
};

enum class Arp { Up, UpDown, Scattered };

// Which instruments play in a section, by its letter in a track's form.
struct Section {
  char letter;
  bool kick, snare, hat, bass, pad, arp;
  float padGain;  // the pad swells from the intro into the chorus
};
constexpr Section kSections[] = {
    // letter  kick   snare  hat    bass   pad    arp    pad gain
    {'I',      false, false, true,  false, true,  false, 0.45f},  // intro: hats over a soft pad
    {'A',      true,  true,  true,  true,  true,  false, 0.8f},   // verse: the groove
    {'B',      true,  true,  true,  true,  true,  true,  1.0f},   // chorus: everything
    {'D',      false, false, false, true,  true,  true,  1.0f},   // breakdown: no drums
};

const Section& sectionFor(char letter) {
  for (const Section& s : kSections)
    if (s.letter == letter) return s;
  return kSections[2];
}

struct TrackSpec {
  std::string_view name;
  float bpm;
  std::array<Chord, 4> chords;  // one bar each
  // 16-step patterns, 'x' hits (upper case: accented)
  const char* kick;
  const char* snare;
  const char* hat;
  const char* bass;
  const char* arp;
  Arp arpStyle;
  int arpOctaves;  // arpeggio height above the bass root, in octaves
  float drumLevel;
  float bassLevel;
  float padLevel;
  float arpLevel;
  float bassDecaySec;  // short: plucked; long: droning
  float arpDecaySec;
  uint32_t seed;
  const char* form;  // one letter of kSections per pass through the four bars
};

// clang-format off
constexpr TrackSpec kTracks[] = {
    // Night cruise: relaxed, A minor, steady sixteenth arpeggio.
    {"music_1", 96, {{{45, true}, {41, false}, {48, false}, {43, false}}},
     "X.........x.....", "....X.......X...", "x.x.x.x.x.x.x.x.", "X..x..x...X..x..",
     "xxxxxxxxxxxxxxxx", Arp::UpDown, 2, 0.9f, 0.8f, 0.35f, 0.30f, 0.18f, 0.10f, 91, "IAABDBB"},
    // Drive: four on the floor, E minor, off-beat hats and a pumping bass.
    {"music_2", 124, {{{40, true}, {36, false}, {43, false}, {38, false}}},
     "X...x...X...x...", "....X.......X...", "..x...x...x...xx", "x.xXx.xXx.xXx.xX",
     "x..x..x...x.x..x", Arp::Up, 2, 1.0f, 0.9f, 0.25f, 0.35f, 0.09f, 0.12f, 92, "IAABBDAB"},
    // Dark garage: slow half-time, D minor, long bass notes and a sparse bell.
    {"music_3", 84, {{{38, true}, {34, false}, {43, true}, {33, false}}},
     "X.......x.x.....", "........X.......", "x...x...x...x...", "X.......x.......",
     "x.....x.....x...", Arp::Scattered, 3, 0.8f, 1.0f, 0.45f, 0.30f, 0.45f, 0.30f, 93, "IADABB"},
};
// clang-format on

// Root, third, fifth, octave.
int chordTone(const Chord& c, int index) {
  constexpr std::array<int, 4> kMajor = {0, 4, 7, 12};
  constexpr std::array<int, 4> kMinor = {0, 3, 7, 12};
  return c.rootNote + (c.minor ? kMinor : kMajor)[index % 4];
}

float hit(const char* pattern, int step) {
  const char c = pattern[step];
  return c == 'X' ? 1.0f : c == 'x' ? 0.7f : 0.0f;
}

// A sine held for `seconds` with a linear attack and release (pads).
void addTone(Samples& out, size_t at, float hz, float seconds, float amp) {
  constexpr float kAttackSec = 0.25f, kReleaseSec = 0.4f;
  const size_t hold = samplesFor(seconds), attack = samplesFor(kAttackSec);
  const size_t total = hold + samplesFor(kReleaseSec);
  const double w = 2 * std::numbers::pi * hz / kRate;
  const double cw = std::cos(w), sw = std::sin(w);
  double re = 1, im = 0;
  for (size_t j = 0; j < total; ++j) {
    const float env = j < attack ? static_cast<float>(j) / attack
                      : j < hold ? 1.0f
                                 : 1.0f - static_cast<float>(j - hold) / (total - hold);
    out[(at + j) % out.size()] += amp * env * static_cast<float>(im);
    const double nre = re * cw - im * sw;
    im = re * sw + im * cw;
    re = nre;
  }
}

void addKick(Samples& out, size_t at, float amp) {
  const size_t length = samplesFor(0.35);
  double phase = 0;
  for (size_t j = 0; j < length; ++j) {
    const float t = static_cast<float>(j) / kRate;
    out[(at + j) % out.size()] += amp * std::exp(-t / 0.12f) * static_cast<float>(std::sin(phase));
    phase += 2 * std::numbers::pi * (45 + 95 * std::exp(-t / 0.03f)) / kRate;  // the drop in pitch
  }
}

void addSnare(Samples& out, size_t at, float amp, Rng& rng) {
  addNoiseBurst(out, at, 0.07f, amp, 5000, rng, Edge::Wrap);
  addPing(out, at, 190, 0.05f, amp * 0.6f, Edge::Wrap);
}

void addHat(Samples& out, size_t at, float amp, Rng& rng) {
  // The difference of white noise: a crude high-pass, enough for a tick of metal.
  const size_t length = samplesFor(0.05);
  float previous = 0;
  for (size_t j = 0; j < length; ++j) {
    const float x = rng.bipolar();
    const float t = static_cast<float>(j) / kRate;
    out[(at + j) % out.size()] += amp * (x - previous) * std::exp(-t / 0.015f);
    previous = x;
  }
}

// A saw-like bass: a few harmonics ringing down together.
void addBass(Samples& out, size_t at, float hz, float decaySec, float amp) {
  constexpr int kHarmonics = 5;
  for (int k = 1; k <= kHarmonics; ++k)
    addPing(out, at, hz * k, decaySec / (0.6f + 0.4f * k), amp / k, Edge::Wrap);
}

void addPluck(Samples& out, size_t at, float hz, float decaySec, float amp) {
  addPing(out, at, hz, decaySec, amp, Edge::Wrap);
  addPing(out, at, hz * 2, decaySec * 0.5f, amp * 0.4f, Edge::Wrap);
}

int arpIndex(Arp style, int step, Rng& rng) {
  constexpr std::array<int, 6> kUpDown = {0, 1, 2, 3, 2, 1};
  switch (style) {
    case Arp::Up:
      return step % 4;
    case Arp::UpDown:
      return kUpDown[step % kUpDown.size()];
    case Arp::Scattered:
      return static_cast<int>(rng.next() % 4);
  }
  return 0;
}

// One bar of a section at barStart.
void renderBar(Samples& out, const TrackSpec& params, const Section& section, const Chord& chord,
               size_t barStart, size_t stepLength, Rng& rng) {
  const float stepSec = static_cast<float>(stepLength) / kRate;
  if (section.pad)
    for (int tone = 0; tone < 3; ++tone)
      for (float detune : {0.997f, 1.003f})  // two voices a hair apart: a chorus
        addTone(out, barStart, midiHz(chordTone(chord, tone) + 24) * detune, stepSec * kStepsPerBar,
                params.padLevel * 0.5f * section.padGain);
  for (int step = 0; step < kStepsPerBar; ++step) {
    const size_t at = barStart + step * stepLength;
    if (float v = hit(params.kick, step); v && section.kick) addKick(out, at, params.drumLevel * v);
    if (float v = hit(params.snare, step); v && section.snare) addSnare(out, at, params.drumLevel * 0.6f * v, rng);
    if (float v = hit(params.hat, step); v && section.hat) addHat(out, at, params.drumLevel * 0.25f * v, rng);
    if (float v = hit(params.bass, step); v && section.bass)
      addBass(out, at, midiHz(chord.rootNote), params.bassDecaySec, params.bassLevel * v);
    if (float v = hit(params.arp, step); v && section.arp) {
      const int note = chordTone(chord, arpIndex(params.arpStyle, step, rng)) + 12 * params.arpOctaves;
      addPluck(out, at, midiHz(note), params.arpDecaySec, params.arpLevel * v);
    }
  }
}

Samples renderTrack(const TrackSpec& params) {
  const size_t stepLength = samplesFor(60.0 / params.bpm / 4);
  const size_t barLength = stepLength * kStepsPerBar;
  const std::string_view form = params.form;
  Samples out(barLength * params.chords.size() * form.size());
  Rng rng(params.seed);
  size_t barStart = 0;
  for (char letter : form)
    for (const Chord& chord : params.chords) {
      renderBar(out, params, sectionFor(letter), chord, barStart, stepLength, rng);
      barStart += barLength;
    }
  saturate(out, 1.2f);
  normalize(out, 0.8f);
  return out;
}

}  // namespace

Samples music(std::string_view name) { return renderNamed(kTracks, name, renderTrack); }

}  // namespace dd::synth
