#pragma once
// Runs a program (no shell) and collects its exit code and output, for tests of the executables;
// or starts one in the background (a server) for a test to talk to and kill.
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/test_paths.h"

namespace testing_support {

struct ProcessResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

ProcessResult RunProgram(const std::vector<std::string>& argv, const std::string& workingDir = "");
bool ProgramExists(const std::string& name);

// A program running beside the test; killed when the object goes away.
class StartedProgram {
 public:
  explicit StartedProgram(const std::vector<std::string>& argv);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool started() const { return pid_ > 0; }
  // Standard output and standard error together, so far.
  std::string Output() const;
  // Waits (up to timeoutMs of real time) until the output holds `text`; false when it does not,
  // or the program has ended.
  bool WaitForOutput(const std::string& text, int timeoutMs = 10000);
  // Ends it at once (SIGKILL), as a crash or a power cut would, and waits for it.
  void Kill();

 private:
  pid_t pid_ = -1;
  TempDir dir_;
  std::string outFile_;
};

}  // namespace testing_support
