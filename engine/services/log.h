#pragma once
// The engine's log: four levels, kept in memory so tests and the debug console can read it,
// and echoed to standard error when asked. Every message is kept as valid UTF-8: a byte that does
// not belong to a well-formed sequence is replaced by U+FFFD as the message enters the log.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A fault the game survives. Its message is "<10-character id> - <text>".
class GameError : public std::exception {
 public:
  explicit GameError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }
  // The identifier before " - ", or the empty text when the message has none.
  std::string id() const;

 private:
  std::string message_;
};

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
  LogLevel level;
  std::string message;
};

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogException(const GameError& error);

// The in-memory log book. It keeps the most recent entries (a bounded number).
class LogBook {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  static const std::vector<LogEntry>& Entries();
  static void Clear();
  static void Add(LogLevel level, std::string_view message);
  // True when an exception-level entry carries this identifier.
  static bool HasId(std::string_view id);
  // True when any entry's message contains the text.
  static bool Contains(std::string_view text);
  static size_t Count(LogLevel level);
  static void SetEcho(bool echo);
  // Listeners (the debug console) see every entry as it is added; returns a key for removal.
  static int AddListener(Listener listener);
  static void RemoveListener(int key);
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
