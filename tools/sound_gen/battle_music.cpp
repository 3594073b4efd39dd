// 12 bars at 144 beats a minute (20 s) in D minor: Dm, B flat, C, A, three times. Drums and a
// pumping eighth-note bass throughout under a pad; sixteenth-note arpeggios join in the second
// round and a lead melody in the third. Faster and harder than the home music, and seamless:
// notes that ring past the end come in again at the start.
#include "sounds.h"

namespace sound_gen {
namespace {

void Kick(Buffer& b, float at) {
  b.Tone(at, 0.25f, 150, 45, 0.6f, Wave::Sine, {0.001f, 0, 0.08f});
  b.Noise(at, 0.01f, 0.2f, 5000, {0.0005f, 0, 0.003f});
}

void Snare(Buffer& b, float at) {
  b.Noise(at, 0.18f, 0.3f, 5000, {0.001f, 0, 0.05f});
  b.Tone(at, 0.1f, 220, 160, 0.2f, Wave::Triangle, {0.001f, 0, 0.03f});
}

void HiHat(Buffer& b, float at, float gain) { b.Noise(at, 0.04f, gain, 9000, {0.0005f, 0, 0.01f}); }

struct Note {
  float beat;    // from the start of the four-bar round
  float length;  // in beats
  int note;
};

}  // namespace

Buffer BattleMusic() {
  const float beat = 60.0f / 144.0f;
  Buffer b(48 * beat, kRate, /*wrapAround=*/true);
  const int chords[4][3] = {{62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {57, 61, 64}};
  const int roots[4] = {38, 34, 36, 33};
  // The bass: the root in eighths, jumping an octave on the off-beats of beats 2 and 4.
  const int bassOctave[8] = {0, 0, 0, 12, 0, 0, 0, 12};
  const int arpeggio[16] = {0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 2, 1, 2};
  const Note melody[] = {{0, 2, 74}, {2, 1, 76},  {3, 1, 77},  {4, 2, 77},  {6, 2, 74},
                         {8, 2, 76}, {10, 1, 72}, {11, 1, 76}, {12, 3, 73}, {15, 1, 76}};

  for (int bar = 0; bar < 12; ++bar) {
    const int* chord = chords[bar % 4];
    const int root = roots[bar % 4];
    const float barStart = float(bar) * 4 * beat;
    // A crash opens every round.
    if (bar % 4 == 0) b.Noise(barStart, 1.2f, 0.12f, 7000, {0.001f, 0, 0.4f});
    for (int k = 0; k < 3; ++k) {
      b.Tone(barStart, 4 * beat + 0.3f, Midi(chord[k]), 0.06f, Wave::Saw, {0.15f, 1.0f, 0.5f});
      b.Tone(barStart, 4 * beat + 0.3f, Midi(chord[k]) * 1.005f, 0.05f, Wave::Triangle, {0.2f, 1.0f, 0.5f});
    }
    for (int q = 0; q < 4; ++q) {
      const float at = barStart + float(q) * beat;
      Kick(b, at);
      if (q % 2 == 1) Snare(b, at);
      HiHat(b, at, 0.04f);
      HiHat(b, at + beat / 2, 0.07f);
    }
    for (int e = 0; e < 8; ++e) {
      const float at = barStart + float(e) * beat / 2;
      const float hz = Midi(root + bassOctave[e]);
      b.Tone(at, beat * 0.45f, hz, 0.12f, Wave::Square, {0.003f, 0.05f, 0.1f});
      b.Tone(at, beat * 0.45f, hz, 0.2f, Wave::Sine, {0.003f, 0.05f, 0.12f});
    }
    if (bar >= 4)
      for (int s = 0; s < 16; ++s)
        b.Tone(barStart + float(s) * beat / 4, beat * 0.22f, Midi(chord[arpeggio[s]] + 12), 0.06f, Wave::Square,
               {0.002f, 0.01f, 0.05f});
  }
  // The lead over the last round, doubled a hair sharp for width.
  const float roundStart = 32 * beat;
  for (const Note& n : melody) {
    const float at = roundStart + n.beat * beat, length = n.length * beat;
    b.Tone(at, length, Midi(n.note), 0.14f, Wave::Triangle, {0.01f, length * 0.6f, 0.25f});
    b.Tone(at, length, Midi(n.note) * 1.004f, 0.05f, Wave::Saw, {0.01f, length * 0.6f, 0.25f});
  }
  return b;
}

}  // namespace sound_gen
