#pragma once
// A tiny deterministic synthesiser: tones and noise mixed into a buffer of samples, with
// envelopes, pitch slides and a one-pole low-pass filter. The same code gives the same bytes on
// every run and machine (no time, no system random numbers).
#include <cstdint>
#include <vector>

namespace sound_gen {

enum class Wave { Sine, Triangle, Square, Saw };

// Attack, then an exponential fall with `decay` seconds to fall to 1/e; `hold` seconds at the
// top before the fall starts.
struct Envelope {
  float attack = 0.005f;
  float hold = 0;
  float decay = 0.2f;
  float At(float t) const;
};

class Buffer {
 public:
  Buffer(float seconds, int sampleRate, bool wrapAround = false);

  // A tone from `start` for `length` seconds, sliding from `fromHz` to `toHz` (exponentially).
  void Tone(float start, float length, float fromHz, float toHz, float gain, Wave wave, Envelope env);
  void Tone(float start, float length, float hz, float gain, Wave wave, Envelope env) {
    Tone(start, length, hz, hz, gain, wave, env);
  }
  // White noise, low-passed at `cutoffHz` (0: unfiltered).
  void Noise(float start, float length, float gain, float cutoffHz, Envelope env);
  // Scales the whole buffer so its loudest sample is `peak`.
  void Normalize(float peak);
  // A short fade in and out so the file starts and ends at silence.
  void FadeEdges(float seconds);

  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return rate_; }

 private:
  void Add(long index, float value);
  float Random();  // -1..1

  std::vector<float> samples_;
  int rate_;
  bool wrap_;  // a loop: what runs past the end comes in again at the start
  uint32_t seed_ = 0x2545F491u;
};

// The frequency of a note: 69 is A4 (440 Hz), 60 middle C.
float Midi(int note);

}  // namespace sound_gen
