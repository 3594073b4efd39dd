#include "engine/object/routine.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"
#include "engine/time/time.h"

namespace engine {

// What the scheduler keeps of a started routine beside its wait: read when it starts, stops or
// ends and for the rarer waits, never by the pass over plain waits.
struct RoutineState {
  int id = 0;
  const Component* ownerKey = nullptr;               // where the owner index files it
  Routine routine;                                   // owns the coroutine frames
  int waitRoutine = 0;                               // the started routine awaited (WaitKind::Routine)
  std::unique_ptr<std::function<bool()>> condition;  // WaitKind::Until
};

namespace {

struct InvokeEntry {
  Ref<Component> owner;
  const Component* ownerKey = nullptr;
  std::string name;
  double due = 0;
  float rate = -1;  // below zero: once
  std::function<void()> call;
  bool cancelled = false;
};

// What each owner has running, so stopping one component's routines or timed calls costs what it
// owns. Keyed by address: entries leave when the scheduler drops them, so a later component at the
// same address finds only entries that are already stopped or cancelled.
template <class Entry>
class OwnerIndex {
 public:
  void Add(const Component* owner, Entry e) {
    if (owner) byOwner_[owner].push_back(e);
  }
  void Remove(const Component* owner, Entry e) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    auto& list = it->second;
    if (auto at = std::find(list.begin(), list.end(), e); at != list.end()) list.erase(at);
    if (list.empty()) byOwner_.erase(it);
  }
  template <class F>
  void ForEach(const Component* owner, F&& f) const {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    for (Entry e : it->second) f(e);
  }
  void Clear() { byOwner_.clear(); }

 private:
  std::unordered_map<const Component*, std::vector<Entry>> byOwner_;
};

// The started routines in start order, which is also the order of their ids: their waits side by
// side (detail::routineWaits points at them), and the rest of each record at the same place in
// `states`. Starting one allocates nothing beyond its coroutine frame (the lists grow geometrically),
// so the frames of routines started together lie together.
struct Scheduler {
  std::vector<RoutineWait> waits;
  std::vector<RoutineState> states;
  OwnerIndex<int> routinesByOwner;  // ids
  int stepsRunning = 0;             // routine steps under way (nested when one starts another)
  bool anyEnded = false;            // some routine finished or was stopped since the last compaction
  bool anyEndOfFrame = false;       // some routine waits for the end of the frame
  std::vector<std::unique_ptr<InvokeEntry>> invokes;
  OwnerIndex<InvokeEntry*> invokesByOwner;
  bool anyCancelled = false;  // some timed call was cancelled since the last compaction
  int nextId = 1;
};

Scheduler& S() {
  static Scheduler* s = new Scheduler();
  return *s;
}

constexpr size_t kNone = size_t(-1);

// The place of the routine with this id, or kNone once it is gone.
size_t FindState(int id) {
  const auto& states = S().states;
  auto it = std::lower_bound(states.begin(), states.end(), id,
                             [](const RoutineState& r, int wanted) { return r.id < wanted; });
  return it != states.end() && it->id == id ? size_t(it - states.begin()) : kNone;
}

RoutineWait& WaitAt(size_t index) { return S().waits[index]; }

// Resumes the routine at `index` where it waits. Its kind reads None until its next wait, which is
// all that marks it as running: no pass resumes a routine whose kind is None. Nothing here holds on
// to its wait across the resume: the step may start routines, which moves the waits.
inline void RunStep(Scheduler& s, size_t index) {
  RoutineWait& w = s.waits[index];
  w.kind = WaitKind::None;
  ++s.stepsRunning;
  w.innermost.resume();
  --s.stepsRunning;
}

// The commonest case, a routine waiting for the next frame with no flag set, told by one read of
// the four bytes from its kind to its last flag.
uint32_t StateWord(const RoutineWait& w) {
  uint32_t word;
  std::memcpy(&word, &w.kind, sizeof word);
  return word;
}
static_assert(offsetof(RoutineWait, zero) == offsetof(RoutineWait, kind) + 3, "kind and the flags lie together");
static_assert(std::endian::native == std::endian::little, "the kind is the state word's low byte");
constexpr uint32_t kWaitingForNextFrame = uint32_t(WaitKind::NextFrame);

// The clock as a pass reads it: nothing a routine's step does moves it.
struct PassClock {
  int frame = Time::frameCount();
  double time = Time::timeAsDouble();
  double realtime = Time::realtimeAsDouble();
};

// Whether a wait other than the frame's end is over in the pass of the frame.
bool WaitOver(Scheduler& s, size_t index, const PassClock& now) {
  const RoutineWait& w = s.waits[index];
  if (now.frame <= w.waitFrame) return false;  // never resume in the frame the wait began
  switch (w.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameSeconds: return now.time >= w.until;
    case WaitKind::RealSeconds: return now.realtime >= w.until;
    case WaitKind::Until: return (*s.states[index].condition)();
    case WaitKind::Routine: {
      const size_t other = FindState(s.states[index].waitRoutine);
      return other == kNone || s.waits[other].finished || s.waits[other].stopped;
    }
    default: return false;
  }
}

// A routine whose wait moved to `index`: every frame of its nesting learns the new place.
void MoveTo(RoutineWait& w, size_t index) {
  for (Routine::Handle h = w.innermost; h; h = Routine::Handle::from_address(h.promise().continuation.address()))
    h.promise().root = int(index);
}

// Drops the routines that finished or were stopped. Not while a step runs, since the kept ones
// move; their frames are destroyed only once the lists are whole again, as a frame's locals may
// start or stop routines when they go.
void Compact() {
  auto& s = S();
  if (!s.anyEnded || s.stepsRunning > 0) return;
  s.anyEnded = false;
  std::vector<RoutineState> ended;
  size_t kept = 0;
  for (size_t i = 0; i < s.waits.size(); ++i) {
    RoutineWait& w = s.waits[i];
    if (w.finished || w.stopped) {
      s.routinesByOwner.Remove(s.states[i].ownerKey, s.states[i].id);
      ended.push_back(std::move(s.states[i]));
      continue;
    }
    if (kept != i) {
      s.waits[kept] = w;
      s.states[kept] = std::move(s.states[i]);
      MoveTo(s.waits[kept], kept);
    }
    ++kept;
  }
  s.waits.resize(kept);
  s.states.resize(kept);
  detail::routineWaits = s.waits.data();
}

void CompactInvokes() {
  auto& s = S();
  if (!std::exchange(s.anyCancelled, false)) return;
  auto& v = s.invokes;
  v.erase(std::remove_if(v.begin(), v.end(),
                         [&s](const std::unique_ptr<InvokeEntry>& e) {
                           if (!e->cancelled) return false;
                           s.invokesByOwner.Remove(e->ownerKey, e.get());
                           return true;
                         }),
          v.end());
}

void Cancel(InvokeEntry& e) {
  e.cancelled = true;
  S().anyCancelled = true;
}

}  // namespace

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  const int root = parent.promise().root;
  handle_.promise().root = root;
  handle_.promise().continuation = parent;
  if (root >= 0) WaitAt(root).innermost = handle_;
  return handle_;  // start the nested routine at once
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  RoutineWait* root = p.root >= 0 ? &WaitAt(p.root) : nullptr;
  if (p.continuation && !(root && root->stopped)) {
    if (root) root->innermost = Handle::from_address(p.continuation.address());
    return p.continuation;
  }
  if (root) root->finished = true;
  S().anyEnded = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    LogError("Routine stopped by an unknown exception");
  }
  // The whole routine ends, including the routines that awaited this one.
  if (root >= 0) WaitAt(root).stopped = true;
  S().anyEnded = true;
}

// ---- Coroutine ----

bool Coroutine::IsRunning() const {
  const size_t r = FindState(id_);
  return r != kNone && !WaitAt(r).finished && !WaitAt(r).stopped;
}

void Coroutine::await_suspend(Routine::Handle h) const noexcept {
  WaitAwaiter w;
  w.kind = WaitKind::Routine;
  w.routineId = id_;
  w.await_suspend(h);
}

// ---- Waits ----

namespace {

// Records what the routine waits for; nullptr when it was never started.
RoutineState* RecordWait(Routine::Handle h, WaitKind kind, double until) {
  const int root = h.promise().root;
  if (root < 0) {
    LogError("A routine waited without being started through StartCoroutine");
    return nullptr;
  }
  RoutineWait& w = WaitAt(root);
  w.kind = kind;
  w.until = until;
  if (kind == WaitKind::EndOfFrame) S().anyEndOfFrame = true;
  w.waitFrame = Time::frameCount();
  return &S().states[root];
}

}  // namespace

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  if (RoutineState* root = RecordWait(h, kind, until)) {
    root->waitRoutine = routineId;
    if (kind != WaitKind::Until) return;
    if (root->condition)
      *root->condition = std::move(condition);
    else
      root->condition = std::make_unique<std::function<bool()>>(std::move(condition));
  }
}

void PlainWait::SuspendRarely(Routine::Handle h, WaitKind kind, double until) noexcept { RecordWait(h, kind, until); }

WaitAwaiter WaitUntil(std::function<bool()> c) { return {WaitKind::Until, 0, 0, std::move(c)}; }
WaitAwaiter WaitWhile(std::function<bool()> c) {
  return {WaitKind::Until, 0, 0, [c = std::move(c)] { return !c(); }};
}

namespace {

// Resumes the routine at `index` if its wait is over: the waits other than the commonest, kept out
// of the pass's loop so that the loop holds nothing for them.
[[gnu::noinline]] void ResumeIfOver(Scheduler& s, const RoutineWait& w, const PassClock& now) {
  const size_t index = size_t(&w - s.waits.data());
  if (w.kind == WaitKind::None || w.finished || w.stopped || !WaitOver(s, index, now)) return;
  RunStep(s, index);
}

// The pass of the frame. A routine waiting for the next frame since an earlier one is resumed
// here on two compares and no call of the scheduler's own. The waits are read afresh after every
// step, which may have moved them.
void Pass(Scheduler& s, const PassClock& now) {
  const size_t count = s.waits.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineWait& w = s.waits[i];
    if (StateWord(w) == kWaitingForNextFrame && now.frame > w.waitFrame) {
      w.kind = WaitKind::None;
      w.innermost.resume();
    } else {
      ResumeIfOver(s, w, now);
    }
  }
}

// The end-of-frame pass: only the routines waiting for the frame's end.
void PassAtEndOfFrame(Scheduler& s) {
  const size_t count = s.waits.size();
  for (size_t i = 0; i < count; ++i) {
    const RoutineWait& w = s.waits[i];
    if (w.kind == WaitKind::EndOfFrame && !w.finished && !w.stopped) RunStep(s, i);
  }
}

}  // namespace

// ---- Scheduler ----

Coroutine Routines::Start(Component* owner, Routine routine) {
  if (!routine.handle()) return Coroutine();
  if (owner && !(owner->gameObject() && owner->gameObject()->activeInHierarchy())) {
    LogWarning("Coroutine couldn't be started because the game object is inactive");
    return Coroutine();
  }
  auto& s = S();
  const int id = s.nextId++;
  const size_t index = s.waits.size();
  const Routine::Handle handle = routine.handle();
  handle.promise().root = int(index);
  RoutineWait& w = s.waits.emplace_back();
  w.innermost = handle;
  detail::routineWaits = s.waits.data();
  RoutineState& r = s.states.emplace_back();
  r.id = id;
  r.ownerKey = owner;
  r.routine = std::move(routine);
  if (owner) owner->startedRoutines_ = true;
  s.routinesByOwner.Add(owner, id);
  RunStep(s, index);  // run up to the first wait before the starter goes on
  return Coroutine(id);
}

void Routines::Stop(Coroutine c) {
  if (const size_t r = FindState(c.id()); r != kNone) WaitAt(r).stopped = true;
  S().anyEnded = true;
}

// Every routine still filed under this address is the live owner's: a component stops its own
// when it goes (~Component), so those of an earlier one at the same address are stopped already.
void Routines::StopAll(Component* owner) {
  S().routinesByOwner.ForEach(owner, [](int id) {
    const size_t r = FindState(id);
    if (r == kNone) return;
    RoutineWait& w = WaitAt(r);
    if (!w.stopped) {
      w.stopped = true;
      S().anyEnded = true;
    }
  });
}

size_t Routines::Count() {
  size_t n = 0;
  for (const RoutineWait& w : S().waits) n += !w.finished && !w.stopped;
  return n;
}

void Routines::Resume(bool endOfFrame) {
  auto& s = S();
  if (endOfFrame) {
    if (!s.anyEndOfFrame) return;
    s.anyEndOfFrame = false;
  }
  const PassClock now;
  // Routines started during this pass ran their first step already; they wait for a later pass.
  // No owner is checked here: an owner that is destroyed or deactivated stops its routines itself.
  // The pass counts as one step under way, so nothing compacts the lists while it walks them.
  ++s.stepsRunning;
  if (endOfFrame)
    PassAtEndOfFrame(s);
  else
    Pass(s, now);
  --s.stepsRunning;
  Compact();
}

void Routines::Invoke(Component* owner, const std::string& name, float delay, float repeatRate,
                      std::function<void()> call) {
  auto entry = std::make_unique<InvokeEntry>();
  entry->owner = owner;
  entry->ownerKey = owner;
  entry->name = name;
  entry->due = Time::timeAsDouble() + std::max(0.0f, delay);
  entry->rate = repeatRate;
  entry->call = std::move(call);
  if (owner) owner->invoked_ = true;
  S().invokesByOwner.Add(owner, entry.get());
  S().invokes.push_back(std::move(entry));
}

void Routines::CancelInvoke(Component* owner, const std::string* name) {
  S().invokesByOwner.ForEach(owner, [&](InvokeEntry* e) {
    if (e->owner == owner && (!name || e->name == *name)) Cancel(*e);
  });
}

bool Routines::IsInvoking(Component* owner, const std::string* name) {
  bool found = false;
  S().invokesByOwner.ForEach(owner, [&](const InvokeEntry* e) {
    found = found || (!e->cancelled && e->owner == owner && (!name || e->name == *name));
  });
  return found;
}

void Routines::RunInvokes() {
  auto& v = S().invokes;
  size_t count = v.size();
  double now = Time::timeAsDouble();
  for (size_t i = 0; i < count && i < v.size(); ++i) {
    InvokeEntry& e = *v[i];  // stays put when a call adds invokes
    if (e.cancelled) continue;
    Component* owner = e.owner.get();
    if (!owner) {
      Cancel(e);
      continue;
    }
    if (now < e.due || !owner->gameObject()->activeInHierarchy()) continue;
    if (e.rate > 0) {
      e.due += e.rate;
    } else {
      Cancel(e);
    }
    auto call = e.call;  // the call may cancel this very entry
    call();
  }
  CompactInvokes();
}

void Routines::ResetForTests() {
  auto& s = S();
  for (RoutineWait& w : s.waits) w.stopped = true;
  s.states.clear();
  s.waits.clear();
  detail::routineWaits = nullptr;
  s.routinesByOwner.Clear();
  s.anyEnded = false;
  s.invokes.clear();
  s.invokesByOwner.Clear();
  s.anyCancelled = false;
}
REDOUBT_REGISTER_TEST_RESET(Routines::ResetForTests);

}  // namespace engine
