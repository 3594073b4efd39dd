/*
 * Tells the time and converts between UTC and local time, in one of two modes kept in a single
 * state shared by the whole process. In system mode the UTC reading is the base and local time is
 * derived from it. In fixed mode the stored local reading is the base and UTC is derived. Public
 * methods lock the state's mutex before touching it, and the helpers rely on that lock.
 */
#include "engine/services/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "engine/services/test_resets.h"

namespace engine {
namespace {

struct ClockState {
  std::mutex mutex;
  bool fixed = false;
  int64_t fixedLocalTicks = 0;
  TimeSpan fixedOffset;
  TimeSpan systemAdvance;  // Advance() while on the system clock
};

ClockState& State() {
  static ClockState state;
  return state;
}

int64_t SystemUtcTicks() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 nanoseconds, hence the division by 100.
  return DateTime::UnixEpoch().Ticks() + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

// The process's time zone offset at a UTC instant.
TimeSpan SystemOffsetAt(int64_t utcTicks) {
  std::time_t seconds = std::time_t(DateTime(utcTicks).ToUnixSeconds());
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return TimeSpan();
  return TimeSpan::FromSeconds(double(local.tm_gmtoff));
}

// Callers hold the mutex.
TimeSpan OffsetAtUtc(const ClockState& s, int64_t utcTicks) {
  return s.fixed ? s.fixedOffset : SystemOffsetAt(utcTicks);
}

TimeSpan OffsetAtLocal(const ClockState& s, int64_t localTicks) {
  if (s.fixed) return s.fixedOffset;
  // Guess with the offset at the same reading taken as UTC, then correct once; this settles
  // everywhere but inside the hour a daylight-saving change skips or repeats.
  TimeSpan guess = SystemOffsetAt(localTicks);
  // With a zone at +2h, local 12:00 is first looked up as 12:00 UTC, then again as 10:00 UTC.
  return SystemOffsetAt(localTicks - guess.Ticks());
}

int64_t UtcTicksNow(const ClockState& s) {
  if (s.fixed) return s.fixedLocalTicks - s.fixedOffset.Ticks();
  return SystemUtcTicks() + s.systemAdvance.Ticks();
}

}  // namespace

DateTime Clock::UtcNow() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return DateTime(UtcTicksNow(s), DateTimeKind::Utc);
}

DateTime Clock::Now() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fixed) return DateTime(s.fixedLocalTicks, DateTimeKind::Local);
  int64_t utc = UtcTicksNow(s);
  return DateTime(utc + OffsetAtUtc(s, utc).Ticks(), DateTimeKind::Local);
}

// A Utc-kind argument is converted with the offset in force now, so SetUtcOffset has to come first
// for it to count.
void Clock::SetFixed(DateTime localNow) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed = true;
  s.fixedLocalTicks = localNow.Kind() == DateTimeKind::Utc ? localNow.Add(s.fixedOffset).Ticks() : localNow.Ticks();
}

void Clock::SetUtcOffset(TimeSpan offset) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Only the offset changes: with local time fixed at 12:00, going from 0 to +2h moves UtcNow from
  // 12:00 to 10:00.
  s.fixedOffset = offset;
}

void Clock::Advance(double seconds) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // NaN and infinity have no tick count to round to, so they leave the clock as it is.
  if (!std::isfinite(seconds)) return;
  TimeSpan step(std::llround(seconds * double(TimeSpan::TicksPerSecond)));
  if (s.fixed)
    s.fixedLocalTicks = DateTime(s.fixedLocalTicks).Add(step).Ticks();
  else
    s.systemAdvance = s.systemAdvance + step;
}

void Clock::UseSystem() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed = false;
  s.systemAdvance = TimeSpan();
}
// Back to the system clock, and no offset left over for a later SetFixed.
REDOUBT_REGISTER_TEST_RESET([] {
  // UseSystem locks and releases the mutex itself; it must run before the lock below, because
  // std::mutex cannot be locked twice by one thread.
  Clock::UseSystem();
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fixedOffset = TimeSpan();
});

bool Clock::IsFixed() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.fixed;
}

TimeSpan Clock::UtcOffset() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return OffsetAtUtc(s, UtcTicksNow(s));
}

DateTime Clock::ToLocal(DateTime time) {
  if (time.Kind() == DateTimeKind::Local) return time;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return time.Add(OffsetAtUtc(s, time.Ticks())).WithKind(DateTimeKind::Local);
}

DateTime Clock::ToUtc(DateTime time) {
  if (time.Kind() == DateTimeKind::Utc) return time;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return time.Add(-OffsetAtLocal(s, time.Ticks())).WithKind(DateTimeKind::Utc);
}

}  // namespace engine
