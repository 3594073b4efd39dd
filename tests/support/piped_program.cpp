#include "tests/support/piped_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_support {
namespace {

using SteadyClock = std::chrono::steady_clock;

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
  auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  return left > 0 ? int(left) : 0;
}

// Writing to a program that has ended raises SIGPIPE, which would end the test: it is blocked
// for the write and a pending one is taken back, so the write just fails.
bool WriteAll(int fd, const std::string& text) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  size_t done = 0;
  bool broken = false;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      broken = errno == EPIPE;
      break;
    }
    done += size_t(n);
  }
  if (broken) {
    const timespec noWait{};
    sigtimedwait(&pipeSignal, nullptr, &noWait);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return done == text.size();
}

int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

PipedProgram::PipedProgram(const std::vector<std::string>& argv, const std::string& workingDir)
    : errorFile_(tmp_.str() + "/stderr.txt") {
  int in[2], out[2];
  if (argv.empty() || pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  // The program gets the usual signal handling, whatever the test process has blocked.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, pipeSignal;
  sigemptyset(&none);
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    return;
  }
  pid_ = pid;
  input_ = in[1];
  output_ = out[0];
}

PipedProgram::~PipedProgram() {
  CloseInput();
  if (started() && !exitCode_) Kill();
  if (output_ >= 0) close(output_);
}

bool PipedProgram::SendLine(const std::string& line) { return input_ >= 0 && WriteAll(input_, line + "\n"); }

bool PipedProgram::ReadMore(SteadyClock::time_point deadline) {
  for (;;) {
    if (output_ < 0) return false;
    pollfd ready{output_, POLLIN, 0};
    const int polled = poll(&ready, 1, MillisecondsLeft(deadline));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;  // timed out
    char chunk[65536];
    const ssize_t n = read(output_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(output_);
      output_ = -1;
      return false;
    }
    buffered_.append(chunk, size_t(n));
    return true;
  }
}

std::optional<std::string> PipedProgram::ReadLine(int timeoutMs) {
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (size_t end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    if (!ReadMore(deadline)) return std::nullopt;
  }
}

// A dump of the runner is a megabyte in tens of thousands of lines: the end line is searched for in
// the buffer as a whole, each part of it once, instead of taking the text apart line by line.
std::optional<std::string> PipedProgram::ReadUntilLine(const std::string& end, int timeoutMs) {
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  const std::string endLine = end + "\n", afterBreak = "\n" + endLine;
  size_t from = 0;  // where the end line can start that was not searched before
  for (;;) {
    if (buffered_.compare(0, endLine.size(), endLine) == 0) {
      buffered_.erase(0, endLine.size());
      return std::string();
    }
    if (size_t at = buffered_.find(afterBreak, from); at != std::string::npos) {
      std::string text = buffered_.substr(0, at + 1);
      buffered_.erase(0, at + afterBreak.size());
      return text;
    }
    from = buffered_.size() < afterBreak.size() ? 0 : buffered_.size() - afterBreak.size() + 1;
    if (!ReadMore(deadline)) return std::nullopt;
  }
}

void PipedProgram::CloseInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

int PipedProgram::Wait(int timeoutMs) {
  if (exitCode_) return *exitCode_;
  if (!started()) return -1;
  // The program's output ends when it does: that is what is waited on, up to the deadline.
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  while (ReadMore(deadline)) {
  }
  if (output_ >= 0) return Kill();  // still running at the deadline
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  exitCode_ = ExitCode(status);
  return *exitCode_;
}

int PipedProgram::Kill() {
  if (exitCode_) return *exitCode_;
  if (!started()) return -1;
  kill(pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  exitCode_ = ExitCode(status);
  return *exitCode_;
}

std::string PipedProgram::ErrorOutput() const {
  std::ifstream in(errorFile_);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace testing_support
