// Cost of loading the largest territory scenery the way the home scene does (additively, into a
// running world), against the cost of parsing the same file's JSON alone: building the objects and
// components should cost at most a few parses. The templates are read once and kept by the loader
// in the game; the "Cold" variant also reads them again on every load.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/json.h"
#include "engine/services/log.h"

namespace {

namespace fs = std::filesystem;

// The scenery with the most bytes, found once.
const std::string& LargestScenery() {
  static const std::string name = [] {
    std::string best;
    uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(fs::path(REDOUBT_SOURCE_ASSETS) / "scenes")) {
      std::string stem = e.path().stem().string();
      if (stem.rfind("Territory", 0) == 0 && e.file_size() > bytes) bytes = e.file_size(), best = stem;
    }
    return best;
  }();
  return name;
}

const std::string& SceneryText() {
  static const std::string text = [] {
    std::ifstream in(fs::path(REDOUBT_SOURCE_ASSETS) / "scenes" / (LargestScenery() + ".json"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }();
  return text;
}

void SetUpEngine() {
  static const bool done = [] {
    engine::LogBook::SetEcho(false);
    engine::SceneLoader::SetAssetsRoot(REDOUBT_SOURCE_ASSETS);
    engine::Layers::Load(std::string(REDOUBT_SOURCE_ASSETS) + "/project.json");
    engine::SceneManager::LoadBuildList(REDOUBT_SOURCE_ASSETS);
    // The home scene the scenery loads on top of.
    engine::World::SetActiveScene(engine::World::CreateScene("MainScene", 1));
    return true;
  }();
  (void)done;
}

void Report(benchmark::State& state) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SceneryText().size()));
  state.counters["file_bytes"] = double(SceneryText().size());
  state.SetLabel(LargestScenery());
}

// (a) The file's JSON parsed from memory, nothing else.
void BM_ParseSceneryJsonOnly(benchmark::State& state) {
  for (auto _ : state) {
    auto j = engine::Json::parse(SceneryText());
    benchmark::DoNotOptimize(j);
  }
  Report(state);
}

void LoadAdditively(benchmark::State& state, bool coldTemplates) {
  SetUpEngine();
  const std::string& name = LargestScenery();
  for (auto _ : state) {
    if (coldTemplates) engine::SceneLoader::ClearCache();
    if (!engine::SceneManager::LoadSceneNow(name, engine::LoadSceneMode::Additive)) state.SkipWithError("load failed");
    state.PauseTiming();
    engine::World::UnloadScene(engine::World::FindSceneByName(name));
    engine::LogBook::Clear();
    state.ResumeTiming();
  }
  Report(state);
}

// (b) The whole additive load: read and parse the file, build every object and component,
// resolve the references, wake the components.
void BM_LoadSceneryAdditive(benchmark::State& state) { LoadAdditively(state, false); }
// (c) The same with the templates read and parsed again each time.
void BM_LoadSceneryAdditiveCold(benchmark::State& state) { LoadAdditively(state, true); }

// (d) The ratio of (b) to (a), the two taken in turn within each iteration so that a busy machine
// slows both alike; "load_over_parse" is the ratio of their medians.
void BM_LoadOverParse(benchmark::State& state) {
  SetUpEngine();
  using Clock = std::chrono::steady_clock;
  std::vector<double> parse, load;
  const std::string& name = LargestScenery();
  for (auto _ : state) {
    auto t0 = Clock::now();
    auto j = engine::Json::parse(SceneryText());
    benchmark::DoNotOptimize(j);
    auto t1 = Clock::now();
    engine::SceneManager::LoadSceneNow(name, engine::LoadSceneMode::Additive);
    auto t2 = Clock::now();
    state.PauseTiming();
    engine::World::UnloadScene(engine::World::FindSceneByName(name));
    engine::LogBook::Clear();
    parse.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    load.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    state.ResumeTiming();
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["parse_ms"] = median(parse);
  state.counters["load_ms"] = median(load);
  state.counters["load_over_parse"] = median(load) / median(parse);
  Report(state);
}

}  // namespace

BENCHMARK(BM_ParseSceneryJsonOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneryAdditive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneryAdditiveCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOverParse)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
