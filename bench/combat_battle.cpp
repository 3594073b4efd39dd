// One battle frame: 100 troops of the four kinds on four attack paths among 60 gun towers (Snipers,
// Cannons and Machine Guns in turn, handed out with their models by the shipped tower pool, so they
// aim and fire), built from the shipped templates, against the same frame with the units inert
// (every object present, the troops', movers', weapons' and shots' behaviour switched off), and
// against the same battle with 16 special weapons added (Howitzers, Thunder Guns and Laser Guns in
// turn, four beside each lane), in the same run. The goal is at most 0.5 ms
// per frame for the whole battle on a desktop (a phone is about three times slower and has
// 16.7 ms). Each iteration sets the battle up afresh and then times 10 s of it at 60 frames per
// second, so the troops walk, choose, turn, shoot and bite as in a real attack. The troops and the
// gun towers are the benchmark's arguments, so a second size shows how the frame grows:
//
//   bench_combat_battle --benchmark_filter=BattleFrame/ --benchmark_enable_random_interleaving=true
//
// BattleFrame puts twice the units on the same four lanes, so they stand twice as close and touch
// about four times as often. BattleFrameWideField takes the lanes as a third argument: twice the
// units on twice the lanes (the field grows with them) keep each lane's crowd as it was, so its
// growth is the engine's own.
//
// BattleFrameWithHero adds one hero (its index the third argument: 0 Vodo Zod, 1 Zad Ara, 2 Zuzo
// Dadiva) walking in along the second lane, picking its tower targets and shooting, and using one of
// its two abilities every second at the nearest tower (its energy and cooldowns topped up for it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/frame/runtime.h"
#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/services/test_resets.h"
#include "game/battle/hero/hero_movement.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/units/hero_attack.h"
#include "game/combat/units/warrior.h"
#include "game/combat/weapons/shot_script.h"
#include "game/combat/weapons/tower_shooting.h"
#include "game/core/stores/player_data.h"

namespace {

using engine::Json;

constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60;
const char* const kTroopKinds[] = {"troops/Robot", "troops/Scorpspider", "troops/Tank", "troops/Heavy"};

// `paths` lanes (four unless told) from east to west, 12 units apart, on flat ground, with an even
// share of the `buildings` beside each over the same stretch (15 a lane stand 10 units apart), and
// with `specials` 4 more beside each lane.
void BuildBattle(bool specials, int troops, int buildings, int paths = 4) {
  engine::TestResets::RunAll();
  engine::SceneLoader::SetAssetsRoot(REDOUBT_SOURCE_DIR "/assets");
  engine::Layers::Load(REDOUBT_SOURCE_DIR "/assets/project.json");
  engine::Random::InitState(1);
  game::PlayerData::intList["Tutorial2Done"] = 1;  // a battle after the first attack's tutorial
  Json objects = Json::array();
  objects.push_back(
      {{"name", "Terrain"},
       {"transform", {{"position", {-100, -5, -50}}}},
       {"components",
        {{{"type", "Terrain"}, {"size", {200, 10, 25 * paths}}, {"resolution", 101}, {"flatHeight", 0.5}}}}});
  objects.push_back({{"name", "Castle"}, {"tag", "Castle"}, {"transform", {{"position", {-90, 0, 0}}}}});
  objects.push_back({{"name", "Container"}, {"tag", "Container"}});
  objects.push_back({{"name", "InstantiateWarriorManager"}, {"components", {{{"type", "InstantiateWarrior"}}}}});
  objects.push_back({{"template", "core/MusicPlayer"}});
  objects.push_back({{"template", "balance/TowerModelManager"}});
  for (int p = 0; p < paths; ++p) {
    const float z = -18 + 12.0f * float(p);
    Json children = Json::array(), refs = Json::array();
    for (int w = 0; w < 17; ++w) {
      const std::string name = "W" + std::to_string(w);
      children.push_back({{"name", name}, {"transform", {{"position", {80 - 10.0f * float(w), 0, z}}}}});
      refs.push_back({{"ref", "Path" + std::to_string(p) + "/" + name}});
    }
    objects.push_back({{"name", "Path" + std::to_string(p)},
                       {"components", {{{"type", "Path"}, {"Waypoints", refs}}}},
                       {"children", children}});
  }
  engine::Scene* scene = engine::World::CreateScene("EnemyScene", -1);
  engine::World::SetActiveScene(scene);
  engine::SceneLoader::BuildScene(Json{{"objects", objects}}, scene, "combat battle benchmark");
  // Outside the home scene the pool hands out fresh buildings with the model of their level.
  game::TowerModelManager* pool = game::TowerModelManager::i.get();
  const game::TOWER_TYPES guns[] = {game::TOWER_TYPES::TOWER1, game::TOWER_TYPES::TOWER2, game::TOWER_TYPES::TOWER3};
  const int perLane = buildings / paths;
  const float spacing = 150.0f / float(std::max(perLane, 1));
  for (int p = 0; p < paths; ++p)
    for (int b = 0; b < perLane; ++b) {
      engine::GameObject* go = pool->InstantiateTowerWithProperModel(guns[(p + b) % 3], 0, -1);
      const float z = -18 + 12.0f * float(p) + (b % 2 ? 5.0f : -5.0f);
      go->transform()->SetPosition({60 - spacing * float(b), 0, z});
      go->GetComponent<game::Tower>()->SetLevel(0);
    }
  const game::TOWER_TYPES special[] = {game::TOWER_TYPES::TOWER4, game::TOWER_TYPES::TOWER5, game::TOWER_TYPES::TOWER6};
  for (int p = 0; specials && p < paths; ++p)
    for (int b = 0; b < 4; ++b) {
      engine::GameObject* go = pool->InstantiateTowerWithProperModel(special[(p * 4 + b) % 3], 0, -1);
      const float z = -18 + 12.0f * float(p) + (b % 2 ? -5.0f : 5.0f);
      go->transform()->SetPosition({55 - 30.0f * float(b), 0, z});
      go->GetComponent<game::Tower>()->SetLevel(0);
    }

  auto* controller = engine::GameObject::FindObjectOfType<game::InstantiateWarrior>();
  for (int t = 0; t < troops; ++t) {
    auto* path = engine::GameObject::Find("Path" + std::to_string(t % paths))->GetComponent<game::Path>();
    game::Warrior* troop = controller->SpawnTroop(kTroopKinds[(t / paths) % 4], path, 0);
    troop->waypointMover->SetSpeed(3);
    // Spread along the lanes, so that the fights start at once and keep going.
    troop->transform()->SetPosition(path->Waypoints[size_t((t / paths) % 8)]->transform()->position());
  }
  engine::Runtime::Frame(kFrame);  // every unit starts
}

// The hero sent as the attack controller sends it, at the second lane's start, with the battle's
// buildings as its towers.
game::HeroAttack* SendHero(int hero) {
  auto* controller = engine::GameObject::FindObjectOfType<game::InstantiateWarrior>();
  auto* path = engine::GameObject::Find("Path1")->GetComponent<game::Path>();
  engine::GameObject* go = engine::SceneLoader::Instantiate("heroes/Hero", path->Waypoints[0]->transform()->position(),
                                                            engine::Quaternion::identity());
  auto* attack = go->GetComponent<game::HeroAttack>();
  auto* movement = go->GetComponent<game::HeroMovement>();
  for (game::Tower* tower : engine::GameObject::FindObjectsOfType<game::Tower>())
    controller->towersInScene.push_back(tower);
  controller->selectedHero = hero;
  controller->heroInst = go;
  controller->heroAttack = attack;
  controller->heroMovement = movement;
  attack->selectedHero = hero;
  attack->heroLevel = 1;
  attack->instantiateWarrior = controller;
  attack->SetVariables();
  movement->waypointMover->Path = path;
  movement->selected = true;
  controller->troopsInPlay[game::TROOP_TYPES::HERO].push_back(attack);
  return attack;
}

// Every second one of the two abilities at the nearest standing tower.
void UseAnAbility(game::HeroAttack& hero, int second) {
  game::Tower* nearest = nullptr;
  float best = 1e9f;
  const engine::Vector3 at = hero.transform()->position();
  for (game::Tower* tower : engine::GameObject::FindObjectsOfType<game::Tower>()) {
    const float d = engine::Vector3::Distance(tower->transform()->position(), at);
    if (!tower->destroyed && d < best) best = d, nearest = tower;
  }
  if (!nearest) return;
  hero.manaPoints = 1000;
  hero.abill1CooldownTimer = hero.abill2CooldownTimer = 0;
  if (second % 2)
    hero.UseAbillity1(nearest);
  else
    hero.UseAbillity2(nearest->transform()->position());
}

void SwitchBehaviourOff() {
  for (auto* c : engine::GameObject::FindObjectsOfType<game::Warrior>()) c->SetEnabled(false);
  for (auto* c : engine::GameObject::FindObjectsOfType<game::WaypointsMover>()) c->SetEnabled(false);
  for (auto* c : engine::GameObject::FindObjectsOfType<game::ShotScript>()) c->SetEnabled(false);
  for (auto* c : engine::GameObject::FindObjectsOfType<game::TowerShooting>()) {
    c->SetEnabled(false);
    c->StopAllCoroutines();
  }
}

// The state's arguments are the troops and the gun towers.
// A third argument, when given, is the number of lanes.
void RunBattle(benchmark::State& state, bool inert, bool specials = false, bool lanes = false, bool hero = false) {
  int64_t frames = 0;
  double seconds = 0;
  int standing = 0, troopsLeft = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BuildBattle(specials, int(state.range(0)), int(state.range(1)), lanes ? int(state.range(2)) : 4);
    if (inert) SwitchBehaviourOff();
    engine::Ref<game::HeroAttack> sent = hero ? SendHero(int(state.range(2))) : nullptr;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
      if (sent && f % 60 == 30) UseAnAbility(*sent, f / 60);
      engine::Runtime::Frame(kFrame);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    frames += kFrames;
    standing = 0;
    for (const game::Tower* tower : engine::GameObject::FindObjectsOfType<game::Tower>()) standing += !tower->destroyed;
    troopsLeft = int(engine::GameObject::FindObjectsOfType<game::Warrior>().size());
    engine::TestResets::RunAll();
    state.ResumeTiming();
  }
  state.counters["ms_per_frame"] = seconds * 1000 / double(frames);
  state.counters["buildings_left"] = standing;
  state.counters["troops_left"] = troopsLeft;
}

void BM_BattleFrame(benchmark::State& state) { RunBattle(state, false); }
void BM_BattleFrameUnitsInert(benchmark::State& state) { RunBattle(state, true); }
void BM_BattleFrameWithSpecialWeapons(benchmark::State& state) { RunBattle(state, false, true); }
void BM_BattleFrameWideField(benchmark::State& state) { RunBattle(state, false, false, true); }
void BM_BattleFrameWithHero(benchmark::State& state) { RunBattle(state, false, false, false, true); }

BENCHMARK(BM_BattleFrame)->Args({100, 60})->Args({200, 120})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BattleFrameUnitsInert)->Args({100, 60})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BattleFrameWideField)
    ->Args({100, 60, 4})
    ->Args({200, 120, 8})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_BattleFrameWithHero)
    ->Args({100, 60, 0})
    ->Args({100, 60, 1})
    ->Args({100, 60, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_BattleFrameWithSpecialWeapons)->Args({100, 60})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
