// Cost of reading the JSON a start reads (the home scene and every template) with nlohmann's
// parser and with the engine's quick reader. "QuickOverFull" takes the two in turn within each
// iteration, so that a busy machine slows both alike; "quick_over_full" is the ratio of their
// medians. (Before the quick reader, ParseJson also scanned each text once for its nesting depth.)
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/json_reader.h"

namespace {

namespace fs = std::filesystem;

struct Texts {
  std::vector<std::string> texts;
  int64_t bytes = 0;
};

// Set 0: the home scene; set 1: every template.
const Texts& TextsOf(int64_t set) {
  static const std::vector<Texts> sets = [] {
    const fs::path assets = REDOUBT_SOURCE_ASSETS;
    std::vector<Texts> result(2);
    const auto add = [&](Texts& to, const fs::path& file) {
      to.texts.push_back(engine::Files::ReadText(file).value_or(""));
      to.bytes += int64_t(to.texts.back().size());
    };
    add(result[0], assets / "scenes" / "MainScene.json");
    std::vector<fs::path> templates;
    for (const auto& e : fs::recursive_directory_iterator(assets / "templates"))
      if (e.is_regular_file() && e.path().extension() == ".json") templates.push_back(e.path());
    std::sort(templates.begin(), templates.end());
    for (const fs::path& file : templates) add(result[1], file);
    return result;
  }();
  return sets[size_t(set)];
}

void ParseFull(const Texts& set) {
  for (const std::string& text : set.texts) {
    engine::Json value = engine::Json::parse(text);
    benchmark::DoNotOptimize(value);
  }
}

void ParseQuick(const Texts& set) {
  for (const std::string& text : set.texts) {
    std::optional<engine::Json> value = engine::QuickParseJson(text, 64);
    benchmark::DoNotOptimize(value);
  }
}

void Report(benchmark::State& state, const Texts& set) {
  state.SetBytesProcessed(state.iterations() * set.bytes);
  state.SetLabel(state.range(0) == 0 ? "MainScene" : std::to_string(set.texts.size()) + " templates");
}

void BM_FullParser(benchmark::State& state) {
  const Texts& set = TextsOf(state.range(0));
  for (auto _ : state) ParseFull(set);
  Report(state, set);
}

void BM_QuickReader(benchmark::State& state) {
  const Texts& set = TextsOf(state.range(0));
  for (auto _ : state) ParseQuick(set);
  Report(state, set);
}

void BM_QuickOverFull(benchmark::State& state) {
  const Texts& set = TextsOf(state.range(0));
  using Clock = std::chrono::steady_clock;
  std::vector<double> full, quick;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ParseFull(set);
    const auto t1 = Clock::now();
    ParseQuick(set);
    const auto t2 = Clock::now();
    full.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    quick.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["full_ms"] = median(full);
  state.counters["quick_ms"] = median(quick);
  state.counters["quick_over_full"] = median(quick) / median(full);
  Report(state, set);
}

}  // namespace

BENCHMARK(BM_FullParser)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickReader)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickOverFull)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
