#include "engine/object/routine.h"

#include <algorithm>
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

// The fields every pass reads come first, and the record is kept small (a condition lives apart),
// so a pass over many routines touches as little memory as it can.
struct RoutineState : RoutineWait {
  int waitRoutine = 0;
  bool hasOwner = false;
  int id = 0;
  Ref<Component> owner;
  const Component* ownerKey = nullptr;  // where the owner index files it
  Routine routine;
  std::unique_ptr<std::function<bool()>> condition;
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
  void Add(const Component* owner, Entry* e) {
    if (owner) byOwner_[owner].push_back(e);
  }
  void Remove(const Component* owner, Entry* e) {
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
    for (Entry* e : it->second) f(*e);
  }
  void Clear() { byOwner_.clear(); }

 private:
  std::unordered_map<const Component*, std::vector<Entry*>> byOwner_;
};

struct Scheduler {
  std::vector<std::unique_ptr<RoutineState>> routines;
  std::unordered_map<int, RoutineState*> byId;
  OwnerIndex<RoutineState> routinesByOwner;
  bool anyEnded = false;       // some routine finished or was stopped since the last compaction
  bool anyEndOfFrame = false;  // some routine waits for the end of the frame
  std::vector<std::unique_ptr<InvokeEntry>> invokes;
  OwnerIndex<InvokeEntry> invokesByOwner;
  bool anyCancelled = false;  // some timed call was cancelled since the last compaction
  int nextId = 1;
};

Scheduler& S() {
  static Scheduler* s = new Scheduler();
  return *s;
}

RoutineState* FindState(int id) {
  auto& byId = S().byId;
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : it->second;
}

// Destroying or deactivating an owner stops its routines at once; this only guards against a
// routine outliving its owner by some other path.
bool OwnerAlive(const RoutineState& r) { return !r.hasOwner || r.owner; }

void RunStep(RoutineState& r) {
  r.running = true;
  auto point = r.resumePoint;
  r.resumePoint = nullptr;
  r.kind = WaitKind::None;
  point.resume();
  r.running = false;
}

bool WaitOver(const RoutineState& r, bool endOfFrame) {
  if (r.kind == WaitKind::EndOfFrame) return endOfFrame;
  if (endOfFrame || r.kind == WaitKind::None) return false;
  if (Time::frameCount() <= r.waitFrame) return false;  // never resume in the frame the wait began
  switch (r.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameSeconds: return Time::timeAsDouble() >= r.until;
    case WaitKind::RealSeconds: return Time::realtimeAsDouble() >= r.until;
    case WaitKind::Until: return (*r.condition)();
    case WaitKind::Routine: {
      RoutineState* other = FindState(r.waitRoutine);
      return !other || other->finished || other->stopped;
    }
    default: return false;
  }
}

void Compact() {
  auto& s = S();
  if (!s.anyEnded) return;
  s.anyEnded = false;
  auto& v = s.routines;
  v.erase(std::remove_if(v.begin(), v.end(),
                         [&s](const std::unique_ptr<RoutineState>& r) {
                           if (!(r->finished || r->stopped) || r->running) return false;
                           s.byId.erase(r->id);
                           s.routinesByOwner.Remove(r->ownerKey, r.get());
                           return true;
                         }),
          v.end());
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
  handle_.promise().root = parent.promise().root;
  handle_.promise().continuation = parent;
  return handle_;  // start the nested routine at once
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation && !(p.root && p.root->stopped)) return p.continuation;
  if (p.root) p.root->finished = true;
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
  if (root) root->stopped = true;
  S().anyEnded = true;
}

// ---- Coroutine ----

bool Coroutine::IsRunning() const {
  RoutineState* r = FindState(id_);
  return r && !r->finished && !r->stopped;
}

void Coroutine::await_suspend(Routine::Handle h) const noexcept {
  WaitAwaiter w;
  w.kind = WaitKind::Routine;
  w.routineId = id_;
  w.await_suspend(h);
}

// ---- Waits ----

namespace {

// Records what the routine waits for and where it goes on; nullptr when it was never started.
RoutineState* Suspend(Routine::Handle h, WaitKind kind, double until) {
  auto* root = static_cast<RoutineState*>(h.promise().root);
  if (!root) {
    LogError("A routine waited without being started through StartCoroutine");
    return nullptr;
  }
  root->kind = kind;
  root->until = until;
  if (kind == WaitKind::EndOfFrame) S().anyEndOfFrame = true;
  root->waitFrame = Time::frameCount();
  root->resumePoint = h;
  return root;
}

}  // namespace

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  if (RoutineState* root = Suspend(h, kind, until)) {
    root->waitRoutine = routineId;
    if (kind != WaitKind::Until) return;
    if (root->condition)
      *root->condition = std::move(condition);
    else
      root->condition = std::make_unique<std::function<bool()>>(std::move(condition));
  }
}

void PlainWait::SuspendRarely(Routine::Handle h) noexcept { Suspend(h, kind, until); }

WaitAwaiter WaitUntil(std::function<bool()> c) { return {WaitKind::Until, 0, 0, std::move(c)}; }
WaitAwaiter WaitWhile(std::function<bool()> c) {
  return {WaitKind::Until, 0, 0, [c = std::move(c)] { return !c(); }};
}

// ---- Scheduler ----

Coroutine Routines::Start(Component* owner, Routine routine) {
  if (!routine.handle()) return Coroutine();
  if (owner && !(owner->gameObject() && owner->gameObject()->activeInHierarchy())) {
    LogWarning("Coroutine couldn't be started because the game object is inactive");
    return Coroutine();
  }
  auto state = std::make_unique<RoutineState>();
  RoutineState* r = state.get();
  r->id = S().nextId++;
  r->hasOwner = owner != nullptr;
  r->owner = owner;
  r->ownerKey = owner;
  r->routine = std::move(routine);
  r->routine.handle().promise().root = r;
  r->resumePoint = r->routine.handle();
  S().byId[r->id] = r;
  S().routinesByOwner.Add(owner, r);
  S().routines.push_back(std::move(state));
  int id = r->id;
  RunStep(*r);  // run up to the first wait before the starter goes on
  return Coroutine(id);
}

void Routines::Stop(Coroutine c) {
  if (RoutineState* r = FindState(c.id())) r->stopped = true;
  S().anyEnded = true;
}

void Routines::StopAll(Component* owner) {
  S().routinesByOwner.ForEach(owner, [owner](RoutineState& r) {
    if (r.owner == owner && !r.stopped) {
      r.stopped = true;
      S().anyEnded = true;
    }
  });
}

size_t Routines::Count() {
  size_t n = 0;
  for (auto& r : S().routines) n += !r->finished && !r->stopped;
  return n;
}

void Routines::Resume(bool endOfFrame) {
  if (endOfFrame) {
    if (!S().anyEndOfFrame) return;
    S().anyEndOfFrame = false;
  }
  auto& v = S().routines;
  // Routines started during this pass ran their first step already; they wait for a later pass.
  size_t count = v.size();
  for (size_t i = 0; i < count && i < v.size(); ++i) {
    // The records lie apart on the heap: fetch each ahead of use (fetching the coroutine frames as
    // well costs more than it saves, since finding one means reading its record early).
    if (i + 16 < v.size()) __builtin_prefetch(v[i + 16].get());
    RoutineState* r = v[i].get();
    if (r->kind == WaitKind::None) continue;  // running or finished
    if (r->finished || r->stopped || r->running || !r->resumePoint || !WaitOver(*r, endOfFrame)) continue;
    if (!OwnerAlive(*r)) {
      r->stopped = true;
      S().anyEnded = true;
      continue;
    }
    RunStep(*r);
  }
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
  S().invokesByOwner.Add(owner, entry.get());
  S().invokes.push_back(std::move(entry));
}

void Routines::CancelInvoke(Component* owner, const std::string* name) {
  S().invokesByOwner.ForEach(owner, [&](InvokeEntry& e) {
    if (e.owner == owner && (!name || e.name == *name)) Cancel(e);
  });
}

bool Routines::IsInvoking(Component* owner, const std::string* name) {
  bool found = false;
  S().invokesByOwner.ForEach(owner, [&](const InvokeEntry& e) {
    found = found || (!e.cancelled && e.owner == owner && (!name || e.name == *name));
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
  for (auto& r : s.routines) r->stopped = true;
  s.routines.clear();
  s.byId.clear();
  s.routinesByOwner.Clear();
  s.anyEnded = false;
  s.invokes.clear();
  s.invokesByOwner.Clear();
  s.anyCancelled = false;
}
REDOUBT_REGISTER_TEST_RESET(Routines::ResetForTests);

}  // namespace engine
