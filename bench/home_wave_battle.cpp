// One battle frame of the largest attack wave on the home base: the shipped "MainScene" started
// from a record whose home holds twelve defence buildings and the Teleport, its scenery loaded,
// the player's experience above the last limit so that Group10 comes (46 attackers at level 13),
// and the wave accepted as dialog 6's button would. Timed: 10 s of the wave at 60 frames per
// second from the first attacker's first attack; the reference, measured in the same iteration,
// is the same home scene idle (no wave), so the ratio shows what the wave costs over the scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/shipped_game_start.h"
#include "engine/frame/runtime.h"
#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/settings.h"
#include "engine/services/test_resets.h"
#include "game/battle/base_attacks.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/warrior.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/save_load.h"
#include "game/map/exp_points_manager.h"

namespace {

using engine::Json;
namespace fs = std::filesystem;

constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60;
const std::string kAssets = REDOUBT_SOURCE_DIR "/assets";

Json Building(int kind, const char* name, double x, double z) {
  return {{"position", {{"x", x}, {"y", 0}, {"z", z}}},
          {"Id", 0},
          {"level", 8},
          {"name", name},
          {"Upgrading", false},
          {"upgStartTime", "1/1/0001 12:00:00 AM"},
          {"UpgTotalTime", 0},
          {"UpgfirstBuild", false},
          {"towerType", kind}};
}

// The home on territory 0: the Teleport and two of each defence kind 0..5 between the paths.
Json Record() {
  const char* names[] = {"Tower 1", "Tower 2", "Tower 3", "Tower 4", "Tower 5", "Tower 6"};
  Json towers = Json::array({Building(6, "Teleport", 12, 28)});
  for (int kind = 0; kind < 6; ++kind) {
    towers.push_back(Building(kind, names[kind], 40 - 6 * kind, 12));
    towers.push_back(Building(kind, names[kind], 40 - 6 * kind, kind % 2 ? 0 : 24));
  }
  Json territories = Json::array();
  for (int n = 0; n < 60; ++n)
    territories.push_back({{"name", "Territory" + std::to_string(n)},
                           {"status", n == 0 ? 3 : 0},
                           {"enemy", "Velmara"},
                           {"towers", n == 0 ? towers : Json::array()},
                           {"owned", n == 0},
                           {"owner", "P"},
                           {"TGVersion", "None"}});
  return {{"Map", {{"territoryInfo", territories}}},
          {"Resources", {{"Coins", 5000}, {"Diamonds", 50}, {"Titanium", 600}, {"Parts", 5}}}};
}

void SetUpHome(const fs::path& data) {
  StartShippedGame(data, kAssets);
  engine::Files::WriteText((data / "UnknownSavedGame.dat").string(), game::SaveLoad::Encrypt(Record().dump()));
  Json scene = engine::ReadJsonFile(engine::SceneLoader::SceneFile("MainScene"), nullptr).value_or(Json::object());
  engine::Scene* built = engine::World::CreateScene("MainScene", 1);
  engine::World::SetActiveScene(built);
  engine::SceneLoader::BuildScene(scene, built, "home wave benchmark");
  for (int f = 0; f < 10; ++f) engine::Runtime::Frame(kFrame);  // the start and the scenery
}

// The largest group's wave accepted; returns once its first attacker fights.
void StartLargestWave() {
  if (auto* experience = engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true))
    experience->expPoints = 1000000;
  engine::GameObject::FindObjectOfType<game::BaseAttacks>(true)->WatchButtonClicked();
  const auto fighting = [] {
    for (const game::Warrior* troop : engine::GameObject::FindObjectsOfType<game::Warrior>())
      if (troop->State() == game::Warrior::STATES::ATTACK) return true;
    return false;
  };
  for (int f = 0; f < 60 * 60 && !fighting(); ++f) engine::Runtime::Frame(kFrame);
}

double TimeFrames() {
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) engine::Runtime::Frame(kFrame);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_HomeWaveBattleFrame(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / "redoubt-bench-home-wave";
  double wave = 0, idle = 0;
  int group = 0, attackers = 0, buildings = 0, standing = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SetUpHome(data);
    idle += TimeFrames();
    SetUpHome(data);
    StartLargestWave();
    group = engine::GameObject::FindObjectOfType<game::BaseAttacks>(true)->activeGroupIndex;
    buildings = int(engine::GameObject::FindObjectsOfType<game::Tower>().size());
    state.ResumeTiming();
    wave += TimeFrames();
    state.PauseTiming();
    attackers = int(engine::GameObject::FindObjectsOfType<game::Warrior>().size());
    standing = 0;
    for (const game::Tower* tower : engine::GameObject::FindObjectsOfType<game::Tower>()) standing += !tower->destroyed;
    engine::TestResets::RunAll();
    state.ResumeTiming();
  }
  fs::remove_all(data);
  const double frames = double(state.iterations()) * kFrames;
  state.counters["ms_per_frame"] = wave * 1000 / frames;
  state.counters["idle_ms_per_frame"] = idle * 1000 / frames;
  state.counters["ratio_to_idle"] = idle > 0 ? wave / idle : 0;
  state.counters["group"] = group;
  state.counters["buildings"] = buildings;
  state.counters["buildings_left"] = standing;
  state.counters["attackers_left"] = attackers;
}

BENCHMARK(BM_HomeWaveBattleFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
