/*
 * Collects log entries in one process-wide state and hands each new one on. The four Log functions
 * all end in LogBook::Add, which trims the list, cleans and stores the message, echoes it if asked
 * and then calls the listeners, in that order. The queries scan the stored entries, so they see
 * only what trimming and Clear have left.
 */
#include "engine/services/log.h"

#include <cstdio>
#include <map>

#include "engine/services/test_resets.h"
#include "engine/services/utf8.h"

namespace engine {
namespace {

constexpr size_t kMaxEntries = 20000;

struct LogState {
  std::vector<LogEntry> entries;
  bool echo = false;
  std::map<int, LogBook::Listener> listeners;
  int nextKey = 1;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string GameError::id() const {
  // The first separator counts: "A1 - x - y" gives "A1".
  auto pos = message_.find(" - ");
  return pos == std::string::npos ? std::string() : message_.substr(0, pos);
}

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "info";
}

void LogBook::Add(LogLevel level, std::string_view message) {
  auto& s = State();
  // Dropping a tenth at once keeps the costly shift of the vector rare: at 20000 entries the
  // oldest 2000 go, and this add makes 18001.
  if (s.entries.size() >= kMaxEntries) s.entries.erase(s.entries.begin(), s.entries.begin() + kMaxEntries / 10);
  // Messages carry bytes from files and replies; kept as valid UTF-8, every reader can print them.
  s.entries.push_back({level, Utf8::ReplaceInvalid(message)});
  const std::string& kept = s.entries.back().message;
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(kept.size()), kept.data());
  if (!s.listeners.empty()) {
    auto copy = s.listeners;  // a listener may remove itself
    for (auto& [key, listener] : copy) listener(s.entries.back());
  }
}

const std::vector<LogEntry>& LogBook::Entries() { return State().entries; }
// Listeners, the echo setting and the key counter survive a clear.
void LogBook::Clear() { State().entries.clear(); }
REDOUBT_REGISTER_TEST_RESET(LogBook::Clear);
void LogBook::SetEcho(bool echo) { State().echo = echo; }

// The separator must follow at once, so "AB" matches "AB - text" but not "ABC - text"; the size
// test keeps both substr calls in range.
bool LogBook::HasId(std::string_view id) {
  for (auto& e : State().entries)
    if (e.level == LogLevel::Exception && e.message.size() >= id.size() + 3 &&
        std::string_view(e.message).substr(0, id.size()) == id &&
        std::string_view(e.message).substr(id.size(), 3) == " - ")
      return true;
  return false;
}

bool LogBook::Contains(std::string_view text) {
  for (auto& e : State().entries)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

size_t LogBook::Count(LogLevel level) {
  size_t n = 0;
  for (auto& e : State().entries) n += e.level == level;
  return n;
}

int LogBook::AddListener(Listener listener) {
  auto& s = State();
  // Keys count up and are not reused after a removal, so an old key cannot remove a newer
  // listener.
  s.listeners[s.nextKey] = std::move(listener);
  return s.nextKey++;
}

void LogBook::RemoveListener(int key) { State().listeners.erase(key); }

void Log(std::string_view message) { LogBook::Add(LogLevel::Info, message); }
void LogWarning(std::string_view message) { LogBook::Add(LogLevel::Warning, message); }
void LogError(std::string_view message) { LogBook::Add(LogLevel::Error, message); }
void LogException(const GameError& error) { LogBook::Add(LogLevel::Exception, error.message()); }

}  // namespace engine
