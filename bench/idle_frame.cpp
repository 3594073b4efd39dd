// A frame over 10,000 idle objects (their components override nothing per frame), against the same
// frame over none; and the home scene with the largest generated scenery loaded into it, idle.
//
//   bench_idle_frame --benchmark_enable_random_interleaving=true
//   valgrind --tool=callgrind --toggle-collect='*RunFrames*' bench_idle_frame --count 10000
//     (instructions of 100 frames; subtract the count for 0 objects, divide by 100 and by 10,000)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/frame/runtime.h"
#include "engine/object/layers.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/ui/canvas.h"

namespace {

namespace fs = std::filesystem;

// Scenery-like: fields set by the scene, nothing to do per frame.
class Prop : public engine::Component {
 public:
  int kind = 0;
  void Awake() override { ++kind; }
};
REDOUBT_COMPONENT(Prop)

void MakeIdleObjects(int n) {
  engine::Runtime::ResetForTests();
  engine::LogBook::SetEcho(false);
  for (int i = 0; i < n; ++i) {
    auto* go = engine::GameObject::Create("Prop" + std::to_string(i));
    go->AddComponent("Prop");
    // A few children too, as sceneries have.
    if (i % 10 == 0) engine::GameObject::Create("Part", go->transform())->AddComponent("Prop");
  }
  engine::Runtime::Frame(1.0f / 60);  // starts them
}

[[gnu::noinline]] void RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine::Runtime::Frame(1.0f / 60);
}

void BM_IdleFrame(benchmark::State& state) {
  MakeIdleObjects(int(state.range(0)));
  for (auto _ : state) RunFrames(1);
  state.counters["objects"] = double(engine::Object::LiveCount());
  engine::Runtime::ResetForTests();
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The largest generated scenery by bytes.
std::string LargestScenery() {
  std::string best;
  uintmax_t bytes = 0;
  for (const auto& e : fs::directory_iterator(fs::path(REDOUBT_SOURCE_ASSETS) / "scenes")) {
    std::string stem = e.path().stem().string();
    if (stem.rfind("Territory", 0) == 0 && e.file_size() > bytes) bytes = e.file_size(), best = stem;
  }
  return best;
}

// The real home scene as it stands, with the largest scenery loaded additively, left idle.
void BM_HomeSceneIdle(benchmark::State& state) {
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
  RunFrames(120);  // two seconds: starts, first routines and waits settle
  for (auto _ : state) RunFrames(1);
  state.counters["objects"] = double(engine::GameObject::AllObjects(true).size());
  state.counters["live_engine_objects"] = double(engine::Object::LiveCount());
  state.counters["root_canvases"] = double(engine::Canvas::RootCanvases().size());
  state.counters["routines"] = double(engine::Routines::Count());
  state.SetLabel("MainScene + " + scenery);
  engine::Runtime::ResetForTests();
  engine::LogBook::Clear();
}
BENCHMARK(BM_HomeSceneIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // --count N: 100 idle frames over N objects, for an instruction count under callgrind.
  if (argc == 3 && std::strcmp(argv[1], "--count") == 0) {
    MakeIdleObjects(std::atoi(argv[2]));
    RunFrames(3);
    RunFrames(100);
    std::printf("100 frames over %zu engine objects\n", engine::Object::LiveCount());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
