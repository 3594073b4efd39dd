// The frame of a multiplayer garrison's place-all: the shipped "MultiplayerEnemyScene" on the
// scenery of territory 7 (loaded as a take-back loads it, so no server is needed), its grid and
// paths collected, and a home of defence towers of every kind and a few levels to copy (the
// benchmark's argument: how many). Timed: the frame in which "Place all" builds the whole garrison
// (each tower a free-cell search through the grid, the ground probe and the pool) against a plain
// frame of the same scene measured in the same iteration; the ratio is the figure to read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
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
#include "game/combat/towers/tower.h"
#include "game/core/stores/player_data.h"
#include "game/multiplayer/find_multiplayer_enemy.h"

namespace {

using engine::Json;
namespace fs = std::filesystem;

constexpr int kTerritory = 7;
constexpr float kFrame = 1.0f / 60;
const std::string kAssets = REDOUBT_SOURCE_DIR "/assets";
// The defence kinds a garrison takes (the Mine, 8, goes to a path point).
constexpr int kKinds[] = {0, 1, 2, 3, 4, 5, 7, 8, 12, 13};

Json HomeTowers(int count) {
  Json towers = Json::array();
  for (int n = 0; n < count; ++n)
    towers.push_back({{"towerType", kKinds[n % 10]}, {"level", n / 10 % 3}, {"position", {{"x", n}, {"z", 0}}}});
  return towers;
}

game::FindMultiplayerEnemy* SetUpGarrison(const fs::path& data, int towers) {
  StartShippedGame(data, kAssets);
  game::PlayerData::SetInt("TakeBack", 1);
  game::PlayerData::SetInt("TerritoryNum", kTerritory);

  Json scene =
      engine::ReadJsonFile(engine::SceneLoader::SceneFile("MultiplayerEnemyScene"), nullptr).value_or(Json::object());
  Json objects = Json::array({Json{{"template", "balance/TowerModelManager"}, {"name", "TowerModelManager"}}});
  for (const Json& object : scene.value("objects", Json::array())) objects.push_back(object);
  engine::Scene* built = engine::World::CreateScene("MultiplayerEnemyScene", 3);
  engine::World::SetActiveScene(built);
  engine::SceneLoader::BuildScene(Json{{"objects", objects}}, built, "garrison place-all benchmark");
  auto* manager = engine::GameObject::FindObjectOfType<game::FindMultiplayerEnemy>();
  for (int f = 0; f < 30 && manager && manager->grids.empty(); ++f) engine::Runtime::Frame(kFrame);
  if (!manager) return nullptr;
  // As after a won attack: no tower stands, the home's towers wait to be copied.
  manager->helperTowers.clear();
  manager->towersInHome = HomeTowers(towers);
  for (int f = 0; f < 5; ++f) engine::Runtime::Frame(kFrame);
  return manager;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_GarrisonPlaceAllFrame(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / "redoubt-bench-garrison";
  double placeAll = 0, plain = 0;
  size_t placed = 0, cells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game::FindMultiplayerEnemy* manager = SetUpGarrison(data, int(state.range(0)));
    if (!manager) {
      state.SkipWithError("no FindMultiplayerEnemy in the scene");
      break;
    }
    cells = manager->grids.size();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    engine::Runtime::Frame(kFrame);
    plain += Seconds(start);
    start = std::chrono::steady_clock::now();
    manager->RandomTowerSet();
    engine::Runtime::Frame(kFrame);
    placeAll += Seconds(start);
    state.PauseTiming();
    placed = manager->helperTowers.size();
    engine::TestResets::RunAll();
    state.ResumeTiming();
  }
  fs::remove_all(data);
  const double n = double(state.iterations());
  state.counters["place_all_ms"] = placeAll * 1000 / n;
  state.counters["plain_frame_ms"] = plain * 1000 / n;
  state.counters["ratio_to_plain"] = plain > 0 ? placeAll / plain : 0;
  state.counters["towers_placed"] = double(placed);
  state.counters["grid_cells"] = double(cells);
}

}  // namespace

BENCHMARK(BM_GarrisonPlaceAllFrame)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
