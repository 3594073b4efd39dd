// Scene loads of 1,000, 10,000 and 50,000 objects, flat (every object a root) and nested (a tree
// four wide), against nlohmann's parse of the same text in the same run. A load reads the file,
// parses it, builds every object and component and wakes them; the unload destroys them again.
// Times are the thread's own processor time, so a shared machine that takes the processor away
// in the middle of one of them does not count against it.
//
//   bench_scene_growth --benchmark_enable_random_interleaving=true
//   valgrind --tool=callgrind --toggle-collect='*LoadAndUnloadOnce*' bench_scene_growth --count 50000 flat
//     (instructions of one load and unload; divide by the object count)
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/json.h"
#include "engine/services/log.h"

namespace {

namespace fs = std::filesystem;

// A component with a few scene-set fields and no per-frame calls, like most scenery.
class Marker : public engine::Component {
 public:
  int kind = 0;
  float weight = 1;
  std::string label;
  static void Fields(engine::FieldList<Marker>& f) {
    REDOUBT_FIELD(f, kind);
    REDOUBT_FIELD(f, weight);
    REDOUBT_FIELD(f, label);
  }
};
REDOUBT_COMPONENT(Marker)

// Every object's text has the same length, so the per-object figures compare across sizes.
engine::Json Object(int i) {
  char name[24];
  std::snprintf(name, sizeof name, "Object%05d", i);
  return {{"name", name},
          {"transform", {{"position", {i % 100 + 100, 0, i % 89 + 100}}, {"euler", {0, i % 90 + 100, 0}}}},
          {"components", {{{"type", "Marker"}, {"kind", i % 7}, {"weight", 1.5}, {"label", "marker"}}}}};
}

// Object i's children are 4i+1 .. 4i+4: a tree about log4(n) deep.
engine::Json Tree(int i, int n) {
  engine::Json j = Object(i);
  engine::Json children = engine::Json::array();
  for (int c = 4 * i + 1; c <= 4 * i + 4 && c < n; ++c) children.push_back(Tree(c, n));
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

std::string SceneText(int n, bool nested) {
  engine::Json objects = engine::Json::array();
  if (nested) {
    objects.push_back(Tree(0, n));
  } else {
    for (int i = 0; i < n; ++i) objects.push_back(Object(i));
  }
  return engine::Json{{"objects", std::move(objects)}}.dump();
}

std::string SceneName(int n, bool nested) { return (nested ? "Nested" : "Flat") + std::to_string(n); }

// The generated scenes, written once into a folder of the program's own.
struct Folder {
  fs::path root = fs::temp_directory_path() / ("redoubt-scene-growth-" + std::to_string(::getpid()));
  Folder() { fs::create_directories(root / "scenes"); }
  ~Folder() { fs::remove_all(root); }
};
Folder& TheFolder() {
  static Folder folder;
  return folder;
}

const std::string& Text(int n, bool nested) {
  static std::map<std::string, std::string> texts;
  std::string& text = texts[SceneName(n, nested)];
  if (text.empty()) {
    text = SceneText(n, nested);
    std::ofstream(TheFolder().root / "scenes" / (SceneName(n, nested) + ".json")) << text;
  }
  return text;
}

void SetUp() {
  static const bool done = [] {
    engine::LogBook::SetEcho(false);
    engine::SceneLoader::SetAssetsRoot(TheFolder().root.string());
    engine::World::SetActiveScene(engine::World::CreateScene("Home", 0));
    return true;
  }();
  (void)done;
}

bool Load(int n, bool nested) {
  return engine::SceneManager::LoadSceneNow(SceneName(n, nested), engine::LoadSceneMode::Additive);
}
void Unload(int n, bool nested) { engine::World::UnloadScene(engine::World::FindSceneByName(SceneName(n, nested))); }

[[gnu::noinline]] void LoadAndUnloadOnce(int n, bool nested) {
  Load(n, nested);
  Unload(n, nested);
}

// Milliseconds of processor time this thread has used.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// The load and the parse of the same text taken in turn within each iteration, so a busy machine
// slows both alike; "load_over_parse" is the ratio of their medians, "unload_over_parse" likewise.
void BM_SceneLoad(benchmark::State& state) {
  const int n = int(state.range(0));
  const bool nested = state.range(1) != 0;
  SetUp();
  const std::string& text = Text(n, nested);
  std::vector<double> parse, load, unload;
  for (auto _ : state) {
    const double t0 = ThreadMs();
    auto j = engine::Json::parse(text);
    benchmark::DoNotOptimize(j);
    const double t1 = ThreadMs();
    if (!Load(n, nested)) state.SkipWithError("load failed");
    const double t2 = ThreadMs();
    Unload(n, nested);
    const double t3 = ThreadMs();
    parse.push_back(t1 - t0);
    load.push_back(t2 - t1);
    unload.push_back(t3 - t2);
  }
  state.counters["parse_ms"] = Median(parse);
  state.counters["load_ms"] = Median(load);
  state.counters["unload_ms"] = Median(unload);
  state.counters["load_over_parse"] = Median(load) / Median(parse);
  state.counters["unload_over_parse"] = Median(unload) / Median(parse);
  state.counters["load_us_per_object"] = Median(load) * 1000 / n;
  state.SetLabel(nested ? "nested" : "flat");
  engine::LogBook::Clear();
}

// Enough turns at every size for the medians to hold still.
BENCHMARK(BM_SceneLoad)
    ->ArgsProduct({{1000}, {0, 1}})
    ->ArgNames({"objects", "nested"})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoad)
    ->ArgsProduct({{10000}, {0, 1}})
    ->ArgNames({"objects", "nested"})
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoad)
    ->ArgsProduct({{50000}, {0, 1}})
    ->ArgNames({"objects", "nested"})
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // --count N flat|nested: one load and unload, for an instruction count under callgrind.
  if (argc == 4 && std::strcmp(argv[1], "--count") == 0) {
    const int n = std::atoi(argv[2]);
    const bool nested = std::strcmp(argv[3], "nested") == 0;
    SetUp();
    Text(n, nested);
    Load(n, nested);  // warms the caches of the loader and the allocator
    Unload(n, nested);
    LoadAndUnloadOnce(n, nested);
    std::printf("loaded and unloaded %d objects (%s)\n", n, nested ? "nested" : "flat");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
