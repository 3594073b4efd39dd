// Battle sounds: a low sine sliding down gives each blast its weight, low-passed noise its body and
// a short bright burst its crack. Bigger weapons fall lower and ring longer.
#include <initializer_list>

#include "sounds.h"

namespace sound_gen {
namespace {

// Short clicks of noise at the given times, each a little quieter: crackle and falling debris.
void Crackle(Buffer& b, std::initializer_list<float> times, float gain, float cutoffHz) {
  for (float at : times) {
    b.Noise(at, 0.03f, gain, cutoffHz, {0.0005f, 0, 0.006f});
    gain *= 0.85f;
  }
}

}  // namespace

Buffer TroopExplosion() {
  // Smaller and drier than a building's explosion.
  Buffer b(0.8f, kRate);
  b.Noise(0, 0.75f, 1.0f, 1200, {0.002f, 0.02f, 0.15f});
  b.Noise(0, 0.15f, 0.5f, 5000, {0.001f, 0, 0.03f});
  b.Tone(0, 0.6f, 110, 40, 0.7f, Wave::Sine, {0.002f, 0.02f, 0.14f});
  Crackle(b, {0.12f, 0.2f, 0.31f}, 0.2f, 3000);
  return b;
}

Buffer CannonShot() {
  Buffer b(0.6f, kRate);
  b.Noise(0, 0.55f, 0.9f, 2200, {0.0005f, 0.005f, 0.07f});
  b.Noise(0, 0.04f, 0.5f, 8000, {0.0003f, 0, 0.008f});
  b.Tone(0, 0.5f, 200, 50, 0.9f, Wave::Sine, {0.001f, 0.01f, 0.1f});
  return b;
}

Buffer MachineGunShot() {
  // One round; the gun fires often, so it must be short and overlap cleanly.
  Buffer b(0.14f, kRate);
  b.Noise(0, 0.12f, 0.9f, 5000, {0.0003f, 0, 0.018f});
  b.Tone(0, 0.1f, 500, 140, 0.5f, Wave::Square, {0.0005f, 0, 0.012f});
  b.Tone(0, 0.12f, 180, 80, 0.5f, Wave::Sine, {0.001f, 0, 0.025f});
  return b;
}

Buffer HowitzerThrow() {
  // A hollow thump, then the shell whistling away and dropping in pitch as it goes.
  Buffer b(0.85f, kRate);
  b.Tone(0, 0.35f, 120, 55, 0.9f, Wave::Sine, {0.002f, 0.01f, 0.08f});
  b.Noise(0, 0.3f, 0.6f, 800, {0.002f, 0, 0.06f});
  b.Noise(0.04f, 0.75f, 0.25f, 2500, {0.08f, 0.05f, 0.15f});
  b.Tone(0.05f, 0.78f, 1400, 900, 0.12f, Wave::Sine, {0.12f, 0.2f, 0.18f});
  return b;
}

Buffer HowitzerExplosion() {
  Buffer b(1.1f, kRate);
  b.Noise(0, 1.05f, 1.0f, 600, {0.002f, 0.04f, 0.24f});
  b.Noise(0, 0.2f, 0.6f, 4500, {0.0005f, 0, 0.04f});
  b.Tone(0, 0.95f, 65, 28, 0.9f, Wave::Sine, {0.002f, 0.03f, 0.24f});
  Crackle(b, {0.18f, 0.27f, 0.33f, 0.46f, 0.58f}, 0.18f, 3000);
  return b;
}

Buffer ThunderShot() {
  // A bolt: an unfiltered crack, a falling zap, a mains-like buzz and crackle over a short rumble.
  Buffer b(0.7f, kRate);
  b.Noise(0, 0.08f, 0.5f, 0, {0.0003f, 0, 0.015f});
  b.Noise(0, 0.65f, 0.6f, 1800, {0.002f, 0.02f, 0.14f});
  b.Tone(0, 0.5f, 1200, 150, 0.3f, Wave::Saw, {0.001f, 0, 0.09f});
  b.Tone(0, 0.45f, 110, 0.2f, Wave::Square, {0.002f, 0.03f, 0.08f});
  b.Tone(0, 0.45f, 113, 0.15f, Wave::Saw, {0.002f, 0.03f, 0.08f});
  Crackle(b, {0.03f, 0.07f, 0.12f, 0.15f, 0.21f, 0.29f, 0.34f}, 0.45f, 0);
  return b;
}

Buffer RobotShot() {
  // A laser: a square wave diving two and a half octaves, a sine an octave under it.
  Buffer b(0.28f, kRate);
  b.Tone(0, 0.25f, 1700, 260, 0.6f, Wave::Square, {0.001f, 0, 0.06f});
  b.Tone(0, 0.25f, 850, 130, 0.4f, Wave::Sine, {0.001f, 0, 0.07f});
  b.Noise(0, 0.02f, 0.2f, 6000, {0.0005f, 0, 0.004f});
  return b;
}

Buffer SpiderBite() {
  // Two snaps of the jaws and a hiss.
  Buffer b(0.3f, kRate);
  for (float at : {0.003f, 0.09f}) {
    b.Noise(at, 0.04f, 0.7f, 3500, {0.0005f, 0, 0.008f});
    b.Tone(at, 0.08f, 320, 140, 0.5f, Wave::Triangle, {0.001f, 0, 0.02f});
  }
  b.Noise(0.02f, 0.26f, 0.25f, 7000, {0.02f, 0.03f, 0.06f});
  return b;
}

Buffer TankShot() {
  // A deep gun, and the breech clanking back.
  Buffer b(0.9f, kRate);
  b.Noise(0, 0.85f, 1.0f, 1500, {0.0005f, 0.01f, 0.12f});
  b.Noise(0, 0.05f, 0.6f, 8000, {0.0003f, 0, 0.01f});
  b.Tone(0, 0.8f, 140, 38, 1.0f, Wave::Sine, {0.001f, 0.02f, 0.17f});
  b.Tone(0.12f, 0.12f, 760, 0.15f, Wave::Triangle, {0.001f, 0, 0.03f});
  b.Tone(0.12f, 0.12f, 1130, 0.1f, Wave::Triangle, {0.001f, 0, 0.025f});
  return b;
}

Buffer HeavyShot() {
  // A roaring blast with a second, smaller thump just after it: heavier than the tank's gun.
  Buffer b(0.8f, kRate);
  b.Tone(0, 0.5f, 260, 60, 0.5f, Wave::Saw, {0.001f, 0.01f, 0.08f});
  b.Tone(0, 0.75f, 90, 30, 1.0f, Wave::Sine, {0.001f, 0.03f, 0.16f});
  b.Noise(0, 0.75f, 1.0f, 1000, {0.0005f, 0.02f, 0.13f});
  b.Tone(0.08f, 0.4f, 110, 40, 0.5f, Wave::Sine, {0.002f, 0, 0.08f});
  b.Noise(0.08f, 0.2f, 0.4f, 2500, {0.001f, 0, 0.04f});
  return b;
}

}  // namespace sound_gen
