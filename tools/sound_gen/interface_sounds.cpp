// Interface and resource sounds. Coins ring with plain square waves, titanium with the uneven
// partials of struck metal, power cells with an electric rise. A "reached" sound is played each
// time a picked-up item lands on its counter, so it is a short, quiet tick of the same colour.
#include <utility>

#include "sounds.h"

namespace sound_gen {
namespace {

// A struck metal bar: partials at 1, 2.76 and 5.40 times the base, the high ones dying first.
void Metal(Buffer& b, float start, float length, float hz, float gain, float decay) {
  b.Tone(start, length, hz, gain, Wave::Sine, {0.001f, 0.005f, decay});
  b.Tone(start, length, hz * 2.76f, gain * 0.45f, Wave::Sine, {0.001f, 0, decay * 0.5f});
  b.Tone(start, length, hz * 5.40f, gain * 0.2f, Wave::Sine, {0.001f, 0, decay * 0.25f});
}

}  // namespace

Buffer PanelOpened() {
  // A soft swish with a small tick at the end.
  Buffer b(0.2f, kRate);
  b.Noise(0, 0.17f, 0.35f, 3000, {0.04f, 0, 0.04f});
  b.Tone(0, 0.13f, 500, 900, 0.35f, Wave::Sine, {0.005f, 0.01f, 0.04f});
  b.Tone(0.06f, 0.1f, Midi(84), 0.15f, Wave::Triangle, {0.001f, 0, 0.03f});
  return b;
}

Buffer TitaniumCollect() {
  Buffer b(0.55f, kRate);
  for (auto [start, note] : {std::pair{0.0f, 81}, std::pair{0.08f, 88}}) {
    Metal(b, start, 0.46f, Midi(note), 0.4f, 0.12f);
    b.Tone(start, 0.2f, Midi(note - 12), 0.15f, Wave::Triangle, {0.001f, 0, 0.04f});
  }
  return b;
}

Buffer CoinReached() {
  Buffer b(0.18f, kRate);
  b.Tone(0, 0.16f, Midi(91), 0.4f, Wave::Square, {0.001f, 0.005f, 0.035f});
  b.Tone(0, 0.16f, Midi(103), 0.12f, Wave::Sine, {0.001f, 0, 0.025f});
  return b;
}

Buffer TitaniumReached() {
  Buffer b(0.25f, kRate);
  Metal(b, 0, 0.23f, Midi(93), 0.45f, 0.05f);
  b.Noise(0, 0.01f, 0.2f, 8000, {0.0003f, 0, 0.002f});
  return b;
}

Buffer PowerCellCollect() {
  // A charge rising two octaves, landing on a bright fifth.
  Buffer b(0.6f, kRate);
  b.Tone(0, 0.3f, 220, 880, 0.3f, Wave::Saw, {0.01f, 0.25f, 0.05f});
  b.Tone(0, 0.3f, 110, 440, 0.2f, Wave::Square, {0.01f, 0.25f, 0.05f});
  b.Tone(0.26f, 0.34f, Midi(81), 0.35f, Wave::Triangle, {0.003f, 0.02f, 0.1f});
  b.Tone(0.26f, 0.34f, Midi(88), 0.2f, Wave::Sine, {0.003f, 0.02f, 0.08f});
  return b;
}

Buffer PowerCellReached() {
  Buffer b(0.22f, kRate);
  b.Tone(0, 0.18f, 600, 1200, 0.3f, Wave::Square, {0.001f, 0.02f, 0.04f});
  b.Tone(0.02f, 0.18f, Midi(88), 0.25f, Wave::Sine, {0.001f, 0.01f, 0.05f});
  return b;
}

}  // namespace sound_gen
