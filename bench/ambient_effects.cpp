// The idle home scene with the largest generated scenery loaded into it, as it stands (the water's
// waves, the flowing textures, the fish, the idle turrets and the spinning and glowing parts
// running) against the same scene with those ambient components switched off and the fish gone.
//
//   bench_ambient_effects --benchmark_enable_random_interleaving=true --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/frame/runtime.h"
#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "game/combat/effects/rotate_around_worlds_y.h"
#include "game/combat/scenery/fish_follow_path_script.h"
#include "game/combat/scenery/fish_river_path_manager.h"
#include "game/combat/scenery/flowing_texture.h"
#include "game/combat/scenery/freeze_rotation.h"
#include "game/combat/scenery/mesh_waves.h"
#include "game/combat/special/en_booster_liquid_anim.h"
#include "game/combat/special/en_booster_piston_anim.h"
#include "game/combat/special/pc_shininess.h"
#include "game/combat/weapons/random_rotator.h"

namespace {

namespace fs = std::filesystem;

std::string LargestScenery() {
  std::string best;
  uintmax_t bytes = 0;
  for (const auto& e : fs::directory_iterator(fs::path(REDOUBT_SOURCE_ASSETS) / "scenes")) {
    std::string stem = e.path().stem().string();
    if (stem.rfind("Territory", 0) == 0 && e.file_size() > bytes) bytes = e.file_size(), best = stem;
  }
  return best;
}

[[gnu::noinline]] void RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine::Runtime::Frame(1.0f / 60);
}

template <class T>
int SwitchOff() {
  int n = 0;
  for (T* c : engine::GameObject::FindObjectsOfType<T>(true)) c->SetEnabled(false), ++n;
  return n;
}

// range 1: with the ambient effects; 0: without them.
void BM_HomeSceneIdleAmbient(benchmark::State& state) {
  engine::Runtime::ResetForTests();
  engine::LogBook::SetEcho(false);
  engine::SceneLoader::SetAssetsRoot(REDOUBT_SOURCE_ASSETS);
  engine::Layers::Load(std::string(REDOUBT_SOURCE_ASSETS) + "/project.json");
  engine::SceneManager::LoadBuildList(REDOUBT_SOURCE_ASSETS);
  const std::string scenery = LargestScenery();
  if (!engine::SceneManager::LoadSceneNow("MainScene", engine::LoadSceneMode::Single) ||
      !engine::SceneManager::LoadSceneNow(scenery, engine::LoadSceneMode::Additive)) {
    state.SkipWithError("the home scene or the scenery did not load");
    return;
  }
  RunFrames(120);  // starts, the fish at start and the first routines settle
  int switchedOff = 0;
  if (state.range(0) == 0) {
    for (auto* fish : engine::GameObject::FindObjectsOfType<game::FishFollowPathScript>(true))
      engine::Destroy(fish->gameObject());
    switchedOff = SwitchOff<game::MeshWaves>() + SwitchOff<game::FlowingTexture>() +
                  SwitchOff<game::FishRiverPathManager>() + SwitchOff<game::RandomRotator>() +
                  SwitchOff<game::RotateAroundWorldsY>() + SwitchOff<game::FreezeRotation>() +
                  SwitchOff<game::EnBoosterLiquidAnim>() + SwitchOff<game::EnBoosterPistonAnim>() +
                  SwitchOff<game::PCShininess>();
    RunFrames(1);
  }
  for (auto _ : state) RunFrames(1);
  state.counters["ambient_components_off"] = double(switchedOff);
  state.counters["objects"] = double(engine::GameObject::AllObjects(true).size());
  state.SetLabel(std::string(state.range(0) ? "with" : "without") + " ambient effects, MainScene + " + scenery);
  engine::Runtime::ResetForTests();
  engine::LogBook::Clear();
}
BENCHMARK(BM_HomeSceneIdleAmbient)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
