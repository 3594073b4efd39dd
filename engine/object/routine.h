#pragma once
// Step-wise routines as C++20 coroutines. A routine is started on a component, runs at once up
// to its first wait, and is resumed by the runtime once per frame when its wait is over:
//
//   Routine Fade() {
//     co_await WaitForSeconds(1.5f);
//     co_await WaitUntil([&] { return fade->isDone; });
//     co_await request;          // a std::shared_ptr to anything with IsDone()
//     co_await Inner();          // runs a nested routine to its end
//   }
//
// A routine stops when its component's object is destroyed or deactivated, or when it is stopped.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/time/time.h"

namespace engine {

class Component;

enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, Routine };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    int root = -1;  // the started routine's place among the waits, shared by its nested routines
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  // Awaiting a routine runs it as a nested step; the awaiting routine goes on when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

// What StartCoroutine returns: names a running routine for StopCoroutine, and can be awaited.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(int id) : id_(id) {}
  int id() const { return id_; }
  bool IsRunning() const;
  explicit operator bool() const { return id_ != 0; }
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}

 private:
  int id_ = 0;
};

// What a started routine waits for and where it goes on: the part of the scheduler's record that
// its pass reads for every routine and that a wait writes on every suspend (inline, below), kept
// side by side in start order so a pass reads them as one run of memory and a resume costs no call
// beyond the coroutine's own. kind is None while the routine runs and after it finishes, so the
// pass skips such a routine on one byte; a wait writes only its kind and frame (and its time).
struct RoutineWait {
  // Where it goes on: the nested routine running or waiting now, or the started one if none.
  Routine::Handle innermost;
  double until = 0;   // game or real seconds
  int waitFrame = 0;  // the frame the wait began
  WaitKind kind = WaitKind::None;
  bool finished = false;
  bool stopped = false;
  uint8_t zero = 0;  // the fourth byte of the state word that kind begins, always 0
};

namespace detail {
// The waits of the started routines, indexed by promise_type::root; moves when routines start or
// the list is compacted (never while a routine runs), so it is read afresh at every suspend.
inline RoutineWait* routineWaits = nullptr;
}  // namespace detail

// The awaitables. Each suspends the calling routine with one kind of wait.
// Waits on the clock or the frame: the next frame, seconds of game or real time, the frame's end.
struct PlainWait {
  WaitKind kind = WaitKind::None;
  double until = 0;  // game or real seconds
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { Suspend(h, kind, until); }
  void await_resume() const noexcept {}

  // The suspending routine is its started routine's innermost one, where the pass resumes it.
  static void Suspend(Routine::Handle h, WaitKind kind, double until) noexcept {
    const int root = h.promise().root;
    if (root < 0 || kind == WaitKind::EndOfFrame) return SuspendRarely(h, kind, until);
    RoutineWait& w = detail::routineWaits[root];
    w.kind = kind;
    if (kind != WaitKind::NextFrame) w.until = until;
    w.waitFrame = Time::frameCount();
  }

 private:
  // A routine that was never started, or the end-of-frame wait the scheduler must hear of.
  static void SuspendRarely(Routine::Handle h, WaitKind kind, double until) noexcept;
};

// Waits on a condition or on another routine.
struct WaitAwaiter {
  WaitKind kind = WaitKind::None;
  double until = 0;  // game or real seconds
  int routineId = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// The commonest wait holds nothing, so the routine's frame keeps nothing for it across the wait.
struct NextFrameWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { PlainWait::Suspend(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

inline NextFrameWait WaitForNextFrame() { return {}; }
inline PlainWait WaitForSeconds(float s) { return {WaitKind::GameSeconds, Time::timeAsDouble() + s}; }
inline PlainWait WaitForSecondsRealtime(float s) { return {WaitKind::RealSeconds, Time::realtimeAsDouble() + s}; }
inline PlainWait WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0}; }
WaitAwaiter WaitUntil(std::function<bool()> condition);
WaitAwaiter WaitWhile(std::function<bool()> condition);

template <class T>
concept Completable = requires(const T& t) {
  { t.IsDone() } -> std::convertible_to<bool>;
};

// Awaiting a shared request or operation waits until it reports done.
template <Completable T>
WaitAwaiter operator co_await(const std::shared_ptr<T>& operation) {
  std::shared_ptr<T> keep = operation;
  return WaitUntil([keep] { return !keep || keep->IsDone(); });
}

// The runtime's routine and timed-call scheduler.
class Routines {
 public:
  static Coroutine Start(Component* owner, Routine routine);
  static void Stop(Coroutine c);
  static void StopAll(Component* owner);
  static size_t Count();
  // Resumes the routines whose waits are over; endOfFrame picks the end-of-frame phase.
  static void Resume(bool endOfFrame);

  // Timed calls keyed by name.
  static void Invoke(Component* owner, const std::string& name, float delay, float repeatRate,
                     std::function<void()> call);
  static void CancelInvoke(Component* owner, const std::string* name);
  static bool IsInvoking(Component* owner, const std::string* name);
  static void RunInvokes();

  static void ResetForTests();
};

}  // namespace engine
