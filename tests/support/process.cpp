/*
 * Starts programs with posix_spawnp and sends their output to a file in a temporary folder, which
 * is read back as text. RunProgram blocks until the program ends; StartedProgram keeps the process
 * id so that its output can be polled and the process killed. In StartedProgram a positive pid_
 * means a child not yet waited for, and both WaitForOutput and Kill reset it once they have
 * collected that child.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/test_paths.h"

extern char** environ;

namespace testing_support {

ProcessResult RunProgram(const std::vector<std::string>& argv, const std::string& workingDir) {
  ProcessResult result;
  TempDir tmp;
  std::string outFile = tmp.str() + "/output.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the opening of descriptor 1. Sharing one open file gives both streams a common
  // write position, so neither overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself; on failure exitCode keeps its initial -1.
  if (rc != 0) {
    result.output = "cannot start " + argv[0];
    return result;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A program ended by signal 9 gives 128 + 9 = 137, as a shell reports it.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(outFile);
  std::stringstream ss;
  ss << in.rdbuf();
  result.output = ss.str();
  return result;
}

StartedProgram::StartedProgram(const std::vector<std::string>& argv) : outFile_(dir_.str() + "/output.txt") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
}

StartedProgram::~StartedProgram() { Kill(); }

std::string StartedProgram::Output() const {
  std::ifstream in(outFile_);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool StartedProgram::WaitForOutput(const std::string& text, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Output().find(text) != std::string::npos) return true;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the program runs and its id once it has ended. That
    // call also collects it, so pid_ is cleared to keep Kill from signalling a number the system
    // may have reused.
    if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // Looks once more, for text written between the search above and the program's end.
      return Output().find(text) != std::string::npos;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void StartedProgram::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  // Collects the killed child, which would otherwise remain as a zombie.
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

bool ProgramExists(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "");
  for (std::string dir; std::getline(ss, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

}  // namespace testing_support
