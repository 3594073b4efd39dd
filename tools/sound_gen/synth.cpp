/*
 * Mixes tones and noise into one sample buffer by adding, so layers overlap freely. Tone and Noise
 * shape each sample with an envelope and a short closing fade, then pass it to Add, which wraps or
 * drops what falls outside. Noise calls share one random state, so reordering them changes the
 * output. Normalize scales what has been mixed so far, so it belongs after the last layer.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sound_gen {
namespace {

constexpr float kTwoPi = 6.28318530718f;

float Oscillator(Wave wave, float phase) {
  float p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    case Wave::Triangle: return 4 * std::fabs(p - 0.5f) - 1;
    case Wave::Square: return p < 0.5f ? 0.7f : -0.7f;
    case Wave::Saw: return 2 * p - 1;
  }
  return 0;
}

}  // namespace

float Envelope::At(float t) const {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  t -= attack;
  if (t < hold) return 1;
  // An attack of 0 skips the division above, and the floor on decay does the same here.
  return std::exp(-(t - hold) / std::max(decay, 1e-4f));
}

float Midi(int note) { return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f); }

Buffer::Buffer(float seconds, int sampleRate, bool wrapAround)
    : samples_(size_t(std::lround(seconds * float(sampleRate))), 0.0f), rate_(sampleRate), wrap_(wrapAround) {}

void Buffer::Add(long index, float value) {
  long n = long(samples_.size());
  // The remainder of a negative index is negative, so n is added: with n = 100, -1 gives 99.
  if (wrap_) index = ((index % n) + n) % n;
  if (index >= 0 && index < n) samples_[size_t(index)] += value;
}

float Buffer::Random() {
  // xorshift32: the same sequence everywhere.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return float(seed_) / 2147483648.0f - 1.0f;
}

void Buffer::Tone(float start, float length, float fromHz, float toHz, float gain, Wave wave, Envelope env) {
  const long first = std::lround(start * float(rate_)), count = std::lround(length * float(rate_));
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    float t = float(i) / float(rate_);
    // Equal times give equal pitch ratios: 220 to 880 Hz passes 440 halfway. Both frequencies must
    // be above zero.
    float hz = fromHz * std::pow(toHz / fromHz, t / length);
    // Summing cycles step by step keeps the wave continuous while the pitch slides.
    phase += double(hz) / double(rate_);
    // The last 5 ms fade out so a cut note does not click.
    float tail = std::min(1.0f, float(count - i) / (0.005f * float(rate_)));
    Add(first + i, gain * env.At(t) * tail * Oscillator(wave, float(phase)));
  }
}

void Buffer::Noise(float start, float length, float gain, float cutoffHz, Envelope env) {
  const long first = std::lround(start * float(rate_)), count = std::lround(length * float(rate_));
  float alpha = cutoffHz > 0 ? 1 - std::exp(-kTwoPi * cutoffHz / float(rate_)) : 1.0f;
  float filtered = 0;
  for (long i = 0; i < count; ++i) {
    float t = float(i) / float(rate_);
    // An alpha of 1 passes the noise unchanged; smaller values follow it more slowly and dull it.
    filtered += alpha * (Random() - filtered);
    float tail = std::min(1.0f, float(count - i) / (0.005f * float(rate_)));
    Add(first + i, gain * env.At(t) * tail * filtered);
  }
}

void Buffer::Normalize(float peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  // A silent buffer is left alone, avoiding a division by zero.
  if (loudest > 0)
    for (float& s : samples_) s *= peak / loudest;
}

void Buffer::FadeEdges(float seconds) {
  // At most half the buffer, so the two fades never overlap.
  size_t n = std::min(samples_.size() / 2, size_t(seconds * float(rate_)));
  for (size_t i = 0; i < n; ++i) {
    float g = float(i) / float(n);
    samples_[i] *= g;
    samples_[samples_.size() - 1 - i] *= g;
  }
}

}  // namespace sound_gen
