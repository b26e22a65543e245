#pragma once
#include <cstdint>
#include <vector>

namespace soundgen {

/// A mono sample buffer. A looping buffer wraps whatever is written past its end back to its
/// start, so tails that ring over the loop point continue seamlessly at the beginning.
struct Buffer {
  int sampleRate = 22050;
  bool wrap = false;
  std::vector<float> samples;

  Buffer(int rate, double seconds, bool loop);
  void add(int64_t index, float value);
  double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

/// Attack, then an exponential fall towards `sustain` (time constant `decay`), held until the
/// gate closes, then an exponential release that reaches about -60 dB after `release` seconds.
struct Envelope {
  float attack = 0.01f;
  float decay = 0.3f;
  float sustain = 0.0f;
  float release = 0.3f;
  /// Level at `t` seconds after the note starts, for a note held `gate` seconds.
  float at(float t, float gate) const;
  float length(float gate) const { return gate + release; }
};

/// One sine component of a tone: frequency multiple and amplitude.
struct Partial {
  float ratio = 1;
  float amplitude = 1;
};

/// Adds a tone made of `partials` over `frequency`, starting at `start` seconds.
void addTone(Buffer& out, float frequency, double start, float gate, const Envelope& env,
             const std::vector<Partial>& partials, float gain);

/// Adds `delayed` copies of `in` into `out`, each `delay` seconds later and `feedback` quieter.
void addEcho(Buffer& out, const Buffer& in, double delay, float feedback, int repeats);

/// Scales the buffer so its loudest sample reaches `peak`.
void normalize(Buffer& b, float peak);

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float midiToHz(int note);

}  // namespace soundgen
