/*
 * Additive synthesis into a Buffer of float samples. addTone sums the sine partials of a note,
 * shapes them with an Envelope and mixes them in through Buffer::add, which alone decides whether
 * an index outside the buffer wraps round or is dropped. Mixing is plain addition with no ceiling,
 * so normalize belongs after the last tone and echo.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {
constexpr double kTwoPi = 6.283185307179586476925;
constexpr float kSixtyDb = 6.9078f;  // ln(1000)
}  // namespace

Buffer::Buffer(int rate, double secs, bool loop)
    : sampleRate(rate), wrap(loop), samples(static_cast<size_t>(std::llround(secs * rate)), 0.0f) {}

void Buffer::add(int64_t index, float value) {
  const auto n = static_cast<int64_t>(samples.size());
  if (n == 0) return;
  // The second modulo handles negative indices: with n = 10, index -3 gives -3, then 7.
  if (wrap)
    index = ((index % n) + n) % n;
  else if (index < 0 || index >= n)
    return;
  samples[static_cast<size_t>(index)] += value;
}

float Envelope::at(float t, float gate) const {
  auto held = [this](float u) {
    if (u < attack) return u / attack;
    return sustain + (1.0f - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  float r = t - gate;
  if (r >= release) return 0;
  // The release starts from the level at gate close, even mid-attack, so there is no jump. At r =
  // release the factor would be about 0.001.
  return held(gate) * std::exp(-kSixtyDb * r / release);
}

void addTone(Buffer& out, float frequency, double start, float gate, const Envelope& env,
             const std::vector<Partial>& partials, float gain) {
  const double nyquist = out.sampleRate / 2.0;
  const auto first = static_cast<int64_t>(std::llround(start * out.sampleRate));
  const auto count = static_cast<int64_t>(std::ceil(env.length(gate) * out.sampleRate));
  for (int64_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / out.sampleRate;
    float level = env.at(t, gate);
    if (level <= 0) continue;
    double s = 0;
    for (const Partial& p : partials) {
      double f = frequency * p.ratio;
      if (f >= nyquist) continue;  // would fold back as a harsh alias
      s += p.amplitude * std::sin(kTwoPi * f * t);
    }
    out.add(first + i, static_cast<float>(s) * level * gain);
  }
}

// Repeats fade geometrically: feedback 0.33 gives 0.33, 0.109, 0.036. Pass different buffers, or
// the loop reads samples it has already changed.
void addEcho(Buffer& out, const Buffer& in, double delay, float feedback, int repeats) {
  float g = 1.0f;
  for (int r = 1; r <= repeats; ++r) {
    g *= feedback;
    const auto shift = static_cast<int64_t>(std::llround(delay * r * in.sampleRate));
    for (size_t i = 0; i < in.samples.size(); ++i)
      out.add(static_cast<int64_t>(i) + shift, in.samples[i] * g);
  }
}

void normalize(Buffer& b, float peak) {
  float loudest = 0;
  for (float s : b.samples) loudest = std::max(loudest, std::fabs(s));
  // Silence stays as it is; scaling it would divide by zero.
  if (loudest <= 0) return;
  for (float& s : b.samples) s *= peak / loudest;
}

float midiToHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

}  // namespace soundgen
