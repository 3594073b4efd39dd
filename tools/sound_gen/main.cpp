// sound_gen: makes the game's sound effects and its music loops from tones and noise, so no sound
// is downloaded or recorded. Usage: sound_gen OUT_DIR (the repository keeps them in assets/sounds).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sounds.h"
#include "synth.h"
#include "wav.h"

using namespace sound_gen;

namespace {

Buffer ButtonClick() {
  Buffer b(0.08f, kRate);
  b.Tone(0, 0.06f, 2200, 1400, 0.6f, Wave::Sine, {0.001f, 0, 0.012f});
  b.Noise(0, 0.02f, 0.3f, 6000, {0.0005f, 0, 0.004f});
  return b;
}

Buffer CoinCollect() {
  Buffer b(0.5f, kRate);
  // Two bright notes a fourth apart, with a quiet octave above each.
  for (auto [start, note] : {std::pair{0.0f, 83}, std::pair{0.07f, 88}}) {
    b.Tone(start, 0.42f, Midi(note), 0.5f, Wave::Square, {0.002f, 0.02f, 0.09f});
    b.Tone(start, 0.42f, Midi(note + 12), 0.2f, Wave::Sine, {0.002f, 0, 0.06f});
  }
  return b;
}

Buffer BuildingPlaced() {
  Buffer b(0.55f, kRate);
  b.Tone(0, 0.5f, 140, 55, 0.9f, Wave::Sine, {0.002f, 0.02f, 0.12f});
  b.Noise(0, 0.3f, 0.5f, 900, {0.001f, 0, 0.05f});
  // A short wooden knock on top.
  b.Tone(0.01f, 0.06f, 420, 300, 0.3f, Wave::Triangle, {0.001f, 0, 0.015f});
  return b;
}

Buffer UpgradeDone() {
  Buffer b(0.9f, kRate);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    float start = 0.09f * float(i);
    b.Tone(start, 0.5f, Midi(notes[i]), 0.4f, Wave::Triangle, {0.004f, 0.03f, 0.12f});
    b.Tone(start, 0.5f, Midi(notes[i] + 12), 0.12f, Wave::Sine, {0.004f, 0, 0.08f});
  }
  b.Tone(0.36f, 0.5f, Midi(84), 0.3f, Wave::Sine, {0.01f, 0.08f, 0.15f});
  return b;
}

Buffer Shot() {
  Buffer b(0.3f, kRate);
  b.Noise(0, 0.25f, 0.9f, 3500, {0.0005f, 0, 0.035f});
  b.Tone(0, 0.2f, 320, 70, 0.7f, Wave::Sine, {0.001f, 0, 0.05f});
  return b;
}

Buffer Explosion() {
  Buffer b(1.4f, kRate);
  b.Noise(0, 1.35f, 1.0f, 700, {0.003f, 0.05f, 0.32f});
  b.Noise(0, 0.25f, 0.4f, 4000, {0.001f, 0, 0.06f});
  b.Tone(0, 1.2f, 70, 32, 0.8f, Wave::Sine, {0.004f, 0.05f, 0.35f});
  return b;
}

Buffer Warning() {
  Buffer b(0.95f, kRate);
  for (int i = 0; i < 3; ++i) {
    float start = 0.3f * float(i);
    b.Tone(start, 0.13f, 880, 0.4f, Wave::Square, {0.004f, 0.1f, 0.05f});
    b.Tone(start + 0.14f, 0.13f, 660, 0.4f, Wave::Square, {0.004f, 0.1f, 0.05f});
  }
  return b;
}

Buffer Victory() {
  Buffer b(2.2f, kRate);
  // A rising fanfare landing on a held major chord.
  const int melody[] = {67, 72, 76, 79};
  for (int i = 0; i < 4; ++i) b.Tone(0.14f * float(i), 0.3f, Midi(melody[i]), 0.4f, Wave::Saw, {0.005f, 0.06f, 0.08f});
  for (int note : {72, 76, 79, 84}) {
    b.Tone(0.56f, 1.6f, Midi(note), 0.22f, Wave::Triangle, {0.01f, 0.5f, 0.45f});
    b.Tone(0.56f, 1.6f, Midi(note) * 1.003f, 0.12f, Wave::Saw, {0.02f, 0.4f, 0.4f});
  }
  b.Tone(0.56f, 1.6f, Midi(48), 0.35f, Wave::Sine, {0.01f, 0.5f, 0.5f});
  return b;
}

Buffer Defeat() {
  Buffer b(2.4f, kRate);
  // Falling by half steps, slower each time, ending low and minor.
  const int melody[] = {67, 66, 65, 64};
  const float starts[] = {0, 0.32f, 0.68f, 1.1f};
  for (int i = 0; i < 4; ++i)
    b.Tone(starts[i], i == 3 ? 1.25f : 0.4f, Midi(melody[i]), 0.4f, Wave::Triangle,
           {0.01f, i == 3 ? 0.4f : 0.12f, i == 3 ? 0.4f : 0.1f});
  for (int note : {52, 55, 59}) b.Tone(1.1f, 1.25f, Midi(note), 0.18f, Wave::Sine, {0.05f, 0.4f, 0.4f});
  return b;
}

// 8 bars at 96 beats a minute (20 s): A minor, F, C, G, twice, with pads, bass, an arpeggio and
// soft hi-hats. Notes that ring past the end come in again at the start, so the loop is seamless.
Buffer MusicLoop() {
  const float beat = 60.0f / 96.0f;
  Buffer b(32 * beat, kRate, /*wrapAround=*/true);
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
  const int roots[4] = {45, 41, 48, 43};
  for (int bar = 0; bar < 8; ++bar) {
    const int* chord = chords[bar % 4];
    float barStart = float(bar) * 4 * beat;
    for (int k = 0; k < 3; ++k) {
      b.Tone(barStart, 4 * beat + 0.6f, Midi(chord[k]), 0.10f, Wave::Triangle, {0.4f, 1.8f, 0.8f});
      b.Tone(barStart, 4 * beat + 0.6f, Midi(chord[k]) * 1.004f, 0.05f, Wave::Saw, {0.6f, 1.6f, 0.8f});
    }
    for (int q = 0; q < 4; ++q) {
      float at = barStart + float(q) * beat;
      b.Tone(at, beat * 0.9f, Midi(roots[bar % 4] - (q == 2 ? 0 : 12) + 12), 0.22f, Wave::Sine, {0.01f, 0.1f, 0.2f});
      b.Noise(at + beat / 2, 0.06f, 0.05f, 9000, {0.001f, 0, 0.015f});
    }
    // The arpeggio: chord tones an octave up, eighth notes, rising then falling.
    const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    if (bar >= 2 && bar < 8)
      for (int e = 0; e < 8; ++e)
        b.Tone(barStart + float(e) * beat / 2, beat * 0.45f, Midi(chord[order[e]] + 12), 0.07f, Wave::Square,
               {0.005f, 0.02f, 0.1f});
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_gen OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  struct Sound {
    const char* name;
    std::function<Buffer()> make;
    float peak;
    bool loop = false;
  };
  const std::vector<Sound> sounds = {
      {"button_click", ButtonClick, 0.7f},
      {"coin_collect", CoinCollect, 0.7f},
      {"building_placed", BuildingPlaced, 0.8f},
      {"upgrade_done", UpgradeDone, 0.7f},
      {"shot", Shot, 0.8f},
      {"explosion", Explosion, 0.9f},
      {"warning", Warning, 0.45f},
      {"victory", Victory, 0.7f},
      {"defeat", Defeat, 0.7f},
      {"music_loop", MusicLoop, 0.5f, true},
      {"battle_music", BattleMusic, 0.6f, true},
      {"troop_explosion", TroopExplosion, 0.85f},
      {"cannon_shot", CannonShot, 0.85f},
      {"machine_gun_shot", MachineGunShot, 0.75f},
      {"howitzer_throw", HowitzerThrow, 0.8f},
      {"howitzer_explosion", HowitzerExplosion, 0.9f},
      {"thunder_shot", ThunderShot, 0.8f},
      {"robot_shot", RobotShot, 0.6f},
      {"spider_bite", SpiderBite, 0.7f},
      {"tank_shot", TankShot, 0.85f},
      {"heavy_shot", HeavyShot, 0.9f},
      {"panel_opened", PanelOpened, 0.5f},
      {"titanium_collect", TitaniumCollect, 0.7f},
      {"coin_reached", CoinReached, 0.5f},
      {"titanium_reached", TitaniumReached, 0.55f},
      {"power_cell_collect", PowerCellCollect, 0.65f},
      {"power_cell_reached", PowerCellReached, 0.5f},
  };
  for (const Sound& s : sounds) {
    Buffer b = s.make();
    b.Normalize(s.peak);
    // The loops wrap around, so their edges already join; every other sound starts and ends at silence.
    if (!s.loop) b.FadeEdges(0.002f);
    std::string path = (out / (std::string(s.name) + ".wav")).string();
    if (!WriteWav(path, b.samples(), b.sampleRate())) {
      std::fprintf(stderr, "sound_gen: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s  %.2f s\n", path.c_str(), double(b.samples().size()) / double(b.sampleRate()));
  }
  return 0;
}
