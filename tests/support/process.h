#pragma once
// Runs a program (no shell) and collects its exit code and output, for tests of the executables.
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

ProcessResult RunProgram(const std::vector<std::string>& argv, const std::string& workingDir = "");
bool ProgramExists(const std::string& name);

}  // namespace testing_support
