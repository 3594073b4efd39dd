// One battle frame of a real attack: the shipped "EnemyScene" set up from a game-state record and
// the player's copy of the largest shipped enemy base (22 buildings of every defence kind, built by
// the set-up through the tower pool), the territory's scenery loaded on top, the attack button
// pressed, and 100 troops of the four kinds sent from the scenery's send widgets, one a frame.
// Timed: 10 s of the battle at 60 frames per second from the first troop's first attack; the reference,
// measured in the same iteration, is the same battle with every unit's behaviour switched off
// (troops, movers, shots and all tower weapons), so the ratio shows what the fighting costs over
// the scene itself. The troops sent are the benchmark's argument (100, and 200 to show the growth).
// A second benchmark times the same battle against itself with the battle recorder removed after
// the sends, so its ratio shows what recording the events costs.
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
#include "engine/ui/button.h"
#include "game/battle/attack_script.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/send_warr_obj.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/warrior.h"
#include "game/combat/weapons/howitzer.h"
#include "game/combat/weapons/laser_shooting.h"
#include "game/combat/weapons/shot_script.h"
#include "game/combat/weapons/thunder_shooting.h"
#include "game/combat/weapons/tower_shooting.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/save_load.h"
#include "game/multiplayer/replay_log.h"

namespace {

using engine::Json;
namespace fs = std::filesystem;

constexpr int kTerritory = 59;
constexpr const char* kEnemy = "Kaldurazh";
constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60;
const std::string kAssets = REDOUBT_SOURCE_DIR "/assets";

// A record of the home on territory 0 and the attacked territory held by the enemy, with the
// troops loaded at level 3.
Json Record(int troops) {
  Json territories = Json::array();
  for (int n = 0; n < 60; ++n)
    territories.push_back({{"name", "Territory" + std::to_string(n)},
                           {"status", n == 0            ? 3
                                      : n == kTerritory ? 1
                                                        : 0},
                           {"enemy", n == kTerritory ? kEnemy : "Velmara"},
                           {"towers", Json::array()},
                           {"owned", n == 0},
                           {"owner", "P"},
                           {"TGVersion", "None"}});
  Json outTroops = Json::array();
  for (int t = 0; t < troops; ++t) outTroops.push_back(t % 4);
  Json hero = {{"Level", 0}, {"Ability1Level", 1}, {"Ability2Level", 1}, {"Ability3Level", 1}};
  return {
      {"Map", {{"territoryInfo", territories}}},
      {"warriorManager",
       {{"levelOfTroop1", 3}, {"levelOfTroop2", 3}, {"levelOfTroop3", 3}, {"levelOfTroop4", 3}, {"levelOfDron", 0}}},
      {"TroopFactory", {{"outTroops", outTroops}}},
      {"PubManager", {{"SelectedHero", -1}, {"Hero0", hero}, {"Hero1", hero}, {"Hero2", hero}}},
      {"ArtilleryBombLevel", {{"ArtilleryBombLevel", 0}}},
      {"HealingLevel", {{"HealingLevel", 0}}}};
}

// A clean engine on a fresh data folder holding the record and the base's working copy, then the
// scene as the game loads it after the home scene (whose tower pool is kept across loads), its
// scenery, the attack begun and every troop sent.
void SetUpBattle(const fs::path& data, int troops) {
  StartShippedGame(data, kAssets);
  fs::create_directories(data / "UnknownStreamingAssets");
  game::PlayerData::SetInt("Tutorial2Done", 1);  // a battle after the first attack's tutorial
  game::PlayerData::SetInt("TerritoryNum", kTerritory);
  engine::Files::WriteText((data / "UnknownSavedGame.dat").string(), game::SaveLoad::Encrypt(Record(troops).dump()));
  fs::copy_file(kAssets + "/streaming/" + kEnemy + ".dat",
                data / "UnknownStreamingAssets" / (std::string(kEnemy) + ".dat"));

  Json scene = engine::ReadJsonFile(engine::SceneLoader::SceneFile("EnemyScene"), nullptr).value_or(Json::object());
  Json objects = Json::array({Json{{"template", "balance/TowerModelManager"}, {"name", "TowerModelManager"}}});
  for (const Json& object : scene.value("objects", Json::array())) objects.push_back(object);
  engine::Scene* built = engine::World::CreateScene("EnemyScene", 2);
  engine::World::SetActiveScene(built);
  engine::SceneLoader::BuildScene(Json{{"objects", objects}}, built, "enemy scene battle benchmark");
  for (int f = 0; f < 10; ++f) engine::Runtime::Frame(kFrame);  // the set-up and the scenery

  engine::GameObject::FindObjectOfType<game::AttackScript>()->Attack();
  engine::Runtime::Frame(kFrame);
  auto* controller = engine::GameObject::FindObjectOfType<game::InstantiateWarrior>();
  for (int t = 0; t < troops; ++t) {
    game::SendWarrObj* widget = controller->sendWarrObj[size_t(t) % controller->sendWarrObj.size()].get();
    engine::Button* buttons[] = {widget->sendTroopBtn1.get(), widget->sendTroopBtn2.get(), widget->sendTroopBtn3.get(),
                                 widget->sendTroopBtn4.get()};
    buttons[t % 4]->onClick.Invoke();
    engine::Runtime::Frame(kFrame);
  }
  // The troops walk in from the paths' starts: the timing starts once the first one fights.
  const auto fighting = [] {
    for (const game::Warrior* troop : engine::GameObject::FindObjectsOfType<game::Warrior>())
      if (troop->State() == game::Warrior::STATES::ATTACK) return true;
    return false;
  };
  for (int f = 0; f < 60 * 60 && !fighting(); ++f) engine::Runtime::Frame(kFrame);
}

template <class T>
void SwitchOff() {
  for (auto* c : engine::GameObject::FindObjectsOfType<T>()) {
    c->SetEnabled(false);
    c->StopAllCoroutines();
  }
}

void SwitchBehaviourOff() {
  SwitchOff<game::Warrior>();
  SwitchOff<game::WaypointsMover>();
  SwitchOff<game::ShotScript>();
  SwitchOff<game::TowerShooting>();
  SwitchOff<game::Howitzer>();
  SwitchOff<game::ThunderShooting>();
  SwitchOff<game::LaserShooting>();
}

double TimeFrames() {
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) engine::Runtime::Frame(kFrame);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_EnemySceneBattleFrame(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / "redoubt-bench-enemy-scene";
  double battle = 0, inert = 0;
  int buildings = 0, standing = 0, troopsAtFirstAttack = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SetUpBattle(data, int(state.range(0)));
    buildings = int(engine::GameObject::FindObjectsOfType<game::Tower>().size());
    troopsAtFirstAttack = int(engine::GameObject::FindObjectsOfType<game::Warrior>().size());
    state.ResumeTiming();
    battle += TimeFrames();
    state.PauseTiming();
    standing = 0;
    for (const game::Tower* tower : engine::GameObject::FindObjectsOfType<game::Tower>()) standing += !tower->destroyed;
    SetUpBattle(data, int(state.range(0)));
    SwitchBehaviourOff();
    inert += TimeFrames();
    engine::TestResets::RunAll();
    state.ResumeTiming();
  }
  fs::remove_all(data);
  const double frames = double(state.iterations()) * kFrames;
  state.counters["ms_per_frame"] = battle * 1000 / frames;
  state.counters["inert_ms_per_frame"] = inert * 1000 / frames;
  state.counters["ratio_to_inert"] = inert > 0 ? battle / inert : 0;
  state.counters["buildings"] = buildings;
  state.counters["buildings_left"] = standing;
  state.counters["troops_at_first_attack"] = troopsAtFirstAttack;
}

void BM_EnemySceneBattleRecorder(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / "redoubt-bench-enemy-scene";
  double recorded = 0, unrecorded = 0;
  size_t events = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SetUpBattle(data, int(state.range(0)));
    game::ReplayLog* recorder = engine::GameObject::FindObjectOfType<game::ReplayLog>();
    const size_t before = recorder ? recorder->logInfos.size() : 0;
    state.ResumeTiming();
    recorded += TimeFrames();
    state.PauseTiming();
    events += recorder ? recorder->logInfos.size() - before : 0;
    SetUpBattle(data, int(state.range(0)));
    // Every sender holds the recorder by handle: once it is gone nothing records.
    if (game::ReplayLog* gone = engine::GameObject::FindObjectOfType<game::ReplayLog>()) engine::Destroy(gone);
    engine::Runtime::Frame(kFrame);
    unrecorded += TimeFrames();
    engine::TestResets::RunAll();
    state.ResumeTiming();
  }
  fs::remove_all(data);
  const double frames = double(state.iterations()) * kFrames;
  state.counters["ms_per_frame"] = recorded * 1000 / frames;
  state.counters["unrecorded_ms_per_frame"] = unrecorded * 1000 / frames;
  state.counters["ratio_to_unrecorded"] = unrecorded > 0 ? recorded / unrecorded : 0;
  state.counters["events_per_frame"] = double(events) / frames;
}

BENCHMARK(BM_EnemySceneBattleFrame)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EnemySceneBattleRecorder)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
