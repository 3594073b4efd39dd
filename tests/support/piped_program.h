#pragma once
// A program run beside the test with its standard input and output on pipes, so the test can
// drive it line by line: send a line, read what it answers, decide, send the next. Its standard
// error goes to a file the test can read at any time. No shell is involved.
//
// Every read waits on the pipe for at most `timeoutMs` of real time, so a program that hangs fails
// the test instead of stopping it. A program still running when the object goes away is killed.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_paths.h"

namespace testing_support {

class PipedProgram {
 public:
  static constexpr int kDefaultTimeoutMs = 30000;

  // Starts argv[0] (looked up in PATH when it has no "/"); started() tells whether it ran.
  explicit PipedProgram(const std::vector<std::string>& argv, const std::string& workingDir = "");
  ~PipedProgram();
  PipedProgram(const PipedProgram&) = delete;
  PipedProgram& operator=(const PipedProgram&) = delete;

  bool started() const { return pid_ > 0; }
  // Writes the line and a line break; false when the program no longer reads.
  bool SendLine(const std::string& line);
  // The next line of its output, without the line break; nothing at the end of output or on time-out.
  std::optional<std::string> ReadLine(int timeoutMs = kDefaultTimeoutMs);
  // The lines up to (not including) the line `end`; nothing when the output ends or times out first.
  std::optional<std::string> ReadUntilLine(const std::string& end, int timeoutMs = kDefaultTimeoutMs);
  // Ends its input, as at the end of a file.
  void CloseInput();
  // Waits for it to end (killing it after timeoutMs); its exit code, or 128 + the signal. What it
  // wrote meanwhile can still be read.
  int Wait(int timeoutMs = kDefaultTimeoutMs);
  // Ends it at once with SIGKILL, as a crash would, and waits for it.
  int Kill();
  // What it wrote to standard error so far.
  std::string ErrorOutput() const;

 private:
  // Reads what is there into the buffer, waiting up to the deadline; false at the end or on time-out.
  bool ReadMore(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  int input_ = -1;   // the write end of its standard input
  int output_ = -1;  // the read end of its standard output
  std::string buffered_;
  std::optional<int> exitCode_;
  TempDir tmp_;
  std::string errorFile_;
};

}  // namespace testing_support
