// Cost of the Inventor's route search (PolygonBlock::FindHelpPath) on the largest block graph of
// the generated sceneries: from the first block to the last, reachable, and from the first block
// to itself, which no route reaches, so the search runs all its levels before it gives up. The
// search keeps each route's own visited blocks only; these figures say whether that needs a bound.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/base/inventor/polygon_block.h"

namespace {

namespace fs = std::filesystem;

// The number of blocks of a scenery file's PolygonBlock, 0 without one.
size_t BlocksIn(const engine::Json& objects) {
  for (const engine::Json& o : objects) {
    for (const engine::Json& c : o.value("components", engine::Json::array()))
      if (c.is_object() && c.value("type", std::string()) == "PolygonBlock")
        return c.value("polygonBlocks", engine::Json::array()).size();
    if (size_t n = BlocksIn(o.value("children", engine::Json::array()))) return n;
  }
  return 0;
}

// The scenery with the most blocks (the first of those in name order), loaded once.
const game::PolygonBlock& LargestGraph() {
  static const game::PolygonBlock* blocks = [] {
    engine::LogBook::SetEcho(false);
    engine::SceneLoader::SetAssetsRoot(REDOUBT_SOURCE_ASSETS);
    engine::Layers::Load(std::string(REDOUBT_SOURCE_ASSETS) + "/project.json");
    engine::SceneManager::LoadBuildList(REDOUBT_SOURCE_ASSETS);
    engine::World::SetActiveScene(engine::World::CreateScene("MainScene", 1));
    std::string best;
    size_t most = 0;
    for (const auto& e : fs::directory_iterator(fs::path(REDOUBT_SOURCE_ASSETS) / "scenes")) {
      const std::string stem = e.path().stem().string();
      if (stem.rfind("Territory", 0) != 0) continue;
      const std::optional<engine::Json> scene = engine::ReadJsonFile(e.path().string(), nullptr);
      const size_t n = scene ? BlocksIn((*scene)["objects"]) : 0;
      if (n > most || (n == most && stem < best)) most = n, best = stem;
    }
    engine::SceneManager::LoadSceneNow(best, engine::LoadSceneMode::Additive);
    return engine::GameObject::FindObjectOfType<game::PolygonBlock>(true);
  }();
  return *blocks;
}

void Search(benchmark::State& state, bool reachable) {
  const game::PolygonBlock& blocks = LargestGraph();
  const int last = int(blocks.polygonBlocks.size());
  const int to = reachable ? last : 1;
  int n = 0;
  for (auto _ : state) {
    auto route = blocks.FindHelpPath(1, to);
    benchmark::DoNotOptimize(route);
    if (++n % 1024 == 0) engine::LogBook::Clear();  // the unreachable search logs every time
  }
  state.counters["blocks"] = double(last);
  state.counters["help_paths"] = double(blocks.helpPaths.size());
}

void BM_FindHelpPathReachable(benchmark::State& state) { Search(state, true); }
void BM_FindHelpPathUnreachable(benchmark::State& state) { Search(state, false); }

}  // namespace

BENCHMARK(BM_FindHelpPathReachable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindHelpPathUnreachable)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
