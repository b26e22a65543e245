#include "Sounds.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace soundgen {
namespace {

constexpr double kTwoPi = 6.283185307179586476925;

// --- the tune ---
constexpr double kBeatsPerMinute = 80;
constexpr double kBeat = 60.0 / kBeatsPerMinute;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 12;

// MIDI note numbers.
enum : int { G2 = 43, A2 = 45, C3 = 48, F2 = 41, E3 = 52 };
enum : int { A3 = 57, B3 = 59, C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67 };
enum : int { A4 = 69, C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, C6 = 84 };

struct Chord {
  int bass;
  std::array<int, 3> pad;  // voiced close together so the pads glide from chord to chord
};

// C Am F G, twice, then Am F C G back into the top.
const Chord kC{C3, {C4, E4, G4}};
const Chord kAm{A2, {A3, C4, E4}};
const Chord kF{F2, {A3, C4, F4}};
const Chord kG{G2, {B3, D4, G4}};
const std::array<Chord, kBars> kProgression{kC, kAm, kF, kG, kC, kAm, kF, kG, kAm, kF, kC, kG};

struct Note {
  int bar;
  double beat;
  int midi;
  double beats;
};

// The melody keeps to C major pentatonic (C D E G A), so nothing clashes with the pads.
// One bar per line reads like a score.
// clang-format off
const Note kMelody[] = {
    {0, 0, E5, 1},    {0, 1, G5, 1},    {0, 2, A5, 0.5},  {0, 2.5, G5, 0.5}, {0, 3, E5, 1},
    {1, 0, C5, 1.5},  {1, 1.5, E5, 0.5}, {1, 2, A4, 2},
    {2, 0, A4, 1},    {2, 1, C5, 1},    {2, 2, D5, 1},    {2, 3, C5, 1},
    {3, 0, D5, 2},    {3, 2, G4, 1},    {3, 3, D5, 1},
    {4, 0, G5, 1},    {4, 1, E5, 0.5},  {4, 1.5, D5, 0.5}, {4, 2, C5, 1},   {4, 3, E5, 1},
    {5, 0, A5, 1},    {5, 1, G5, 1},    {5, 2, E5, 2},
    {6, 0, C6, 1},    {6, 1, A5, 1},    {6, 2, G5, 0.5},  {6, 2.5, A5, 0.5}, {6, 3, C6, 1},
    {7, 0, G5, 2},    {7, 2, D5, 2},
    {8, 0, E5, 1.5},  {8, 1.5, D5, 0.5}, {8, 2, C5, 1},   {8, 3, A4, 1},
    {9, 0, C5, 1},    {9, 1, D5, 1},    {9, 2, A4, 2},
    {10, 0, G4, 1},   {10, 1, C5, 1},   {10, 2, E5, 1},   {10, 3, G5, 1},
    {11, 0, D5, 3},   {11, 3, G4, 1},
};
// clang-format on

double at(int bar, double beat) { return (bar * kBeatsPerBar + beat) * kBeat; }

// Warm, hollow pad: few, quickly falling harmonics.
const std::vector<Partial> kPadPartials{{1, 1.0f}, {2, 0.4f}, {3, 0.18f}, {4, 0.08f}, {5, 0.04f}};
// Soft bell: a slightly stretched fourth partial gives the shimmer of a struck bar.
const std::vector<Partial> kBellPartials{{1, 1.0f}, {2, 0.3f}, {3, 0.1f}, {4.16f, 0.05f}};
const std::vector<Partial> kBassPartials{{1, 1.0f}, {2, 0.3f}, {3, 0.08f}};

void addPads(Buffer& out) {
  const Envelope env{0.9f, 1.8f, 0.7f, 1.6f};
  const float detune = std::pow(2.0f, 7.0f / 1200.0f);  // two voices 7 cents apart: slow beating
  for (int bar = 0; bar < kBars; ++bar) {
    for (int note : kProgression[static_cast<size_t>(bar)].pad) {
      float f = midiToHz(note);
      double gate = kBeatsPerBar * kBeat;
      addTone(out, f, at(bar, 0), static_cast<float>(gate), env, kPadPartials, 0.05f);
      addTone(out, f * detune, at(bar, 0), static_cast<float>(gate), env, kPadPartials, 0.05f);
    }
  }
}

void addBass(Buffer& out) {
  const Envelope env{0.02f, 0.9f, 0.25f, 0.5f};
  for (int bar = 0; bar < kBars; ++bar) {
    float f = midiToHz(kProgression[static_cast<size_t>(bar)].bass);
    for (double beat : {0.0, 2.0})
      addTone(out, f, at(bar, beat), static_cast<float>(1.7 * kBeat), env, kBassPartials, 0.16f);
  }
}

void addMelody(Buffer& out) {
  Buffer dry(out.sampleRate, out.seconds(), true);
  const Envelope env{0.006f, 0.55f, 0.0f, 0.3f};
  for (const Note& n : kMelody)
    addTone(dry, midiToHz(n.midi), at(n.bar, n.beat), static_cast<float>(n.beats * kBeat), env,
            kBellPartials, 0.2f);
  for (size_t i = 0; i < dry.samples.size(); ++i) out.samples[i] += dry.samples[i];
  addEcho(out, dry, 0.75 * kBeat, 0.33f, 3);  // a dotted-eighth echo softens the bell's edges
}

// Deterministic white noise in -1..1 (xorshift32): the same click on every machine.
float noise(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

}  // namespace

Buffer click() {
  Buffer b(kSampleRate, 0.040, false);
  uint32_t seed = 0x9e3779b9u;
  float previous = 0;
  for (size_t i = 0; i < b.samples.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // A differenced noise burst (a simple high-pass) gives the crisp edge ...
    float n = noise(seed);
    float transient = (n - previous) * 0.5f * static_cast<float>(std::exp(-t / 0.0012));
    previous = n;
    // ... two damped tones give it a small, woody body.
    double body = std::sin(kTwoPi * 1850 * t) * std::exp(-t / 0.005) +
                  0.45 * std::sin(kTwoPi * 3300 * t) * std::exp(-t / 0.0025) +
                  0.25 * std::sin(kTwoPi * 920 * t) * std::exp(-t / 0.010);
    float attack = static_cast<float>(std::min(1.0, t / 0.0002));  // no step at sample 0
    b.samples[i] = (transient + static_cast<float>(body) * 0.8f) * attack;
  }
  // The last 5 ms fade to silence so the end is clean even if the tail was still audible.
  const size_t fade = static_cast<size_t>(0.005 * kSampleRate);
  for (size_t k = 0; k < fade; ++k)
    b.samples[b.samples.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(fade);
  normalize(b, 0.7f);
  return b;
}

Buffer passJingle() {
  constexpr double step = 0.09;  // quick, like a run up the keys
  Buffer b(kSampleRate, 1.25, false);
  const Envelope env{0.004f, 0.35f, 0.25f, 0.45f};
  const int run[] = {C5, E5, G5};
  for (size_t i = 0; i < std::size(run); ++i)
    addTone(b, midiToHz(run[i]), step * static_cast<double>(i), 0.12f, env, kBellPartials, 0.3f);
  // The landing: the top note with the chord under it, held a little longer.
  for (int note : {C6, G5, E5})
    addTone(b, midiToHz(note), step * 3, 0.45f, env, kBellPartials, note == C6 ? 0.35f : 0.18f);
  const size_t fade = static_cast<size_t>(0.08 * kSampleRate);
  for (size_t k = 0; k < fade; ++k)
    b.samples[b.samples.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(fade);
  normalize(b, 0.6f);
  return b;
}

Buffer backgroundLoop() {
  Buffer b(kSampleRate, kBars * kBeatsPerBar * kBeat, true);
  addPads(b);
  addBass(b);
  addMelody(b);
  normalize(b, 0.5f);  // about -6 dBFS: background, under the clicks
  return b;
}

}  // namespace soundgen
