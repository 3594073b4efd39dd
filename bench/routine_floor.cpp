// Resuming 10,000 live routines against the floor of the language: 10,000 resumes of a minimal
// C++20 coroutine that only counts and suspends. Both are taken in turn within each iteration, so a
// busy machine slows both alike; "routines_over_minimal" is the ratio of their medians. The number
// of routines (ten an owner) is the benchmark's argument.
//
//   bench_routine_floor --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <coroutine>
#include <vector>

#include "engine/frame/runtime.h"
#include "engine/object/game_object.h"
#include "engine/object/routine.h"

using namespace engine;

namespace {

constexpr int kRoutinesPerOwner = 10;

class Owner : public Component {};

Routine Forever(long* counter) {
  for (;;) {
    ++*counter;
    co_await WaitForNextFrame();
  }
}

// The minimal coroutine: no scheduler, no state but its frame.
struct Minimal {
  struct promise_type {
    Minimal get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

Minimal Count(long* counter) {
  for (;;) {
    ++*counter;
    co_await std::suspend_always{};
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// A frame with the routines, a frame without (the same owners), and as many minimal resumes.
void BM_RoutinesOverMinimal(benchmark::State& state) {
  const int kRoutines = int(state.range(0));
  const int kOwners = kRoutines / kRoutinesPerOwner;
  using Clock = std::chrono::steady_clock;
  auto us = [](auto d) { return std::chrono::duration<double, std::micro>(d).count(); };
  long counter = 0;
  std::vector<Minimal> minimal;
  for (int i = 0; i < kRoutines; ++i) minimal.push_back(Count(&counter));
  Runtime::ResetForTests();
  std::vector<Owner*> busy, idle;
  for (int i = 0; i < kOwners; ++i) busy.push_back(GameObject::Create("Busy")->AddComponent<Owner>());
  for (Owner* o : busy)
    for (int k = 0; k < kRoutinesPerOwner; ++k) o->StartCoroutine(Forever(&counter));
  Runtime::Frame(0.0f);
  std::vector<double> withRoutines, minimalLoop;
  for (auto _ : state) {
    auto t0 = Clock::now();
    Runtime::Frame(0.0f);
    auto t1 = Clock::now();
    for (Minimal& m : minimal) m.handle.resume();
    auto t2 = Clock::now();
    withRoutines.push_back(us(t1 - t0));
    minimalLoop.push_back(us(t2 - t1));
  }
  benchmark::DoNotOptimize(counter);
  // The same frame with the owners but no routines: what is not resuming.
  Runtime::ResetForTests();
  for (int i = 0; i < kOwners; ++i) idle.push_back(GameObject::Create("Idle")->AddComponent<Owner>());
  std::vector<double> without;
  for (int i = 0; i < 200; ++i) {
    auto t0 = Clock::now();
    Runtime::Frame(0.0f);
    without.push_back(us(Clock::now() - t0));
  }
  Runtime::ResetForTests();
  for (Minimal& m : minimal) m.handle.destroy();
  const double resume = Median(withRoutines) - Median(without);
  state.counters["frame_with_routines_us"] = Median(withRoutines);
  state.counters["frame_without_us"] = Median(without);
  state.counters["minimal_us"] = Median(minimalLoop);
  state.counters["routines_over_minimal"] = resume / Median(minimalLoop);
}
BENCHMARK(BM_RoutinesOverMinimal)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
