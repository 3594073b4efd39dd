// Playing a recording in the shipped "ReplayScene": a replay of territory 3 with 20 buildings and a
// list of events spread evenly over 100 s of battle (damage to the buildings, their idle and aiming
// poses, the stop order switching), the scene and its scenery loaded and the countdown over.
// Timed: 10 s of playback at 60 frames per second. The reference, measured in the same iteration,
// is the same replay with no events, so the ratio shows what playing the events costs over the
// scene; the argument is the number of events (5,000 and 50,000: ten times as many per frame, the
// list ten times as long), so the cost per frame follows the events played, not the list's length.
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
#include "engine/services/date_time.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/settings.h"
#include "engine/services/test_resets.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_files.h"
#include "game/multiplayer/replay_play.h"
#include "game/multiplayer/replay_records.h"
#include "game/online/battle_history.h"

namespace {

using engine::Json;
namespace fs = std::filesystem;

constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60;
constexpr int kBuildings = 20;
constexpr float kBattleSeconds = 100;
const std::string kAssets = REDOUBT_SOURCE_DIR "/assets";

Json Replay(int events) {
  Json towers = Json::array();
  for (int b = 0; b < kBuildings; ++b)
    towers.push_back({{"position", {{"x", 20 + 3 * (b % 5)}, {"y", 0}, {"z", -10 + 3 * (b / 5)}}},
                      {"level", 0},
                      {"name", "Tower" + std::to_string(b)},
                      {"towerType", b % 3}});
  Json log = Json::array();
  for (int e = 0; e < events; ++e) {
    const std::string time = game::ReplayNumberText(kBattleSeconds * float(e) / float(events));
    const std::string building = "Tower" + std::to_string(e % kBuildings);
    switch (e % 4) {
      case 0: log.push_back(Json::array({time, building, 11, "1"})); break;
      case 1: log.push_back(Json::array({time, building, 9, ""})); break;
      case 2: log.push_back(Json::array({time, building, 8, ""})); break;
      default: log.push_back(Json::array({time, "", 15, e % 8 == 3 ? "True" : "False"})); break;
    }
  }
  return {{"Date", "12/20/2026 2:05:09 PM"},
          {"Terrain", 3},
          {"Win", true},
          {"LogInfos", log},
          {"HeroInfos", Json::array()},
          {"HeroStats", {-1, 0, 0, 0, 0}},
          {"TroopInfos", Json::array()},
          {"ArtilleryInfo", Json::array()},
          {"TowersInfos", towers},
          {"CoinReward", 0},
          {"DiamondReward", 0},
          {"PartsReward", 0},
          {"TitaniumReward", 0},
          {"TwNameRotationDic", Json::object()}};
}

// A clean engine on a fresh data folder holding the replay and the history naming it, then the
// scene as the game loads it from the home scene (whose tower pool is kept), until the countdown ends.
game::ReplayPlay* SetUpReplay(const fs::path& data, int events) {
  StartShippedGame(data, kAssets);
  const engine::DateTime start = *engine::DateTime::Parse("12/20/2026 2:05:09 PM");
  engine::Files::WriteText(game::battle_history::ReplayFilePath("Attack", start), Replay(events).dump());
  const Json history = {{"Attack", Json::array()},
                        {"Defense", Json::array()},
                        {"ToReplay", {{"Date", start.ToString()}, {"Type", "Attack"}}}};
  engine::Files::WriteText(game::PlayerFiles::PathForCurrentPlayer(game::PlayerFiles::kBattleHistoryLog),
                           history.dump());

  Json scene = engine::ReadJsonFile(engine::SceneLoader::SceneFile("ReplayScene"), nullptr).value_or(Json::object());
  Json objects = Json::array({Json{{"template", "balance/TowerModelManager"}, {"name", "TowerModelManager"}}});
  for (const Json& object : scene.value("objects", Json::array())) objects.push_back(object);
  engine::Scene* built = engine::World::CreateScene("ReplayScene", 4);
  engine::World::SetActiveScene(built);
  engine::SceneLoader::BuildScene(Json{{"objects", objects}}, built, "replay playback benchmark");
  auto* player = engine::GameObject::FindObjectOfType<game::ReplayPlay>();
  for (int f = 0; f < 600 && player->countingToStart; ++f) engine::Runtime::Frame(kFrame);
  return player;
}

double TimeFrames() {
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) engine::Runtime::Frame(kFrame);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReplayPlaybackFrame(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / "redoubt-bench-replay-playback";
  double playing = 0, empty = 0;
  size_t played = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game::ReplayPlay* player = SetUpReplay(data, int(state.range(0)));
    const size_t before = player->logInfos.size();
    state.ResumeTiming();
    playing += TimeFrames();
    state.PauseTiming();
    played += before - player->logInfos.size();
    SetUpReplay(data, 0);
    empty += TimeFrames();
    engine::TestResets::RunAll();
    state.ResumeTiming();
  }
  fs::remove_all(data);
  const double frames = double(state.iterations()) * kFrames;
  state.counters["ms_per_frame"] = playing * 1000 / frames;
  state.counters["empty_ms_per_frame"] = empty * 1000 / frames;
  state.counters["ratio_to_empty"] = empty > 0 ? playing / empty : 0;
  state.counters["events_per_frame"] = double(played) / frames;
}

BENCHMARK(BM_ReplayPlaybackFrame)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
