// How long one frame's resumption of many live routines takes.
#include <benchmark/benchmark.h>

#include "engine/frame/runtime.h"
#include "engine/object/game_object.h"
#include "engine/object/routine.h"

using namespace engine;

namespace {

class Owner : public Component {};

Routine Forever(long* counter) {
  for (;;) {
    ++*counter;
    co_await WaitForNextFrame();
  }
}

// One whole frame over the argument's number of components, with 10 live routines each or with
// none: the difference is what resuming ten times as many routines costs.
void RunFrames(benchmark::State& state, int routinesPerOwner) {
  Runtime::ResetForTests();
  long counter = 0;
  const int owners = int(state.range(0));
  for (int i = 0; i < owners; ++i) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    for (int k = 0; k < routinesPerOwner; ++k) owner->StartCoroutine(Forever(&counter));
  }
  Runtime::Frame(0.0f);
  for (auto _ : state) {
    counter = 0;
    Runtime::Frame(0.0f);
    benchmark::DoNotOptimize(counter);
  }
  if (counter != owners * routinesPerOwner) state.SkipWithError("not every routine resumed");
  Runtime::ResetForTests();
}

void BM_FrameWithRoutines(benchmark::State& state) { RunFrames(state, 10); }
void BM_FrameWithoutRoutines(benchmark::State& state) { RunFrames(state, 0); }
BENCHMARK(BM_FrameWithRoutines)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutRoutines)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
