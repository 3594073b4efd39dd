// The real game run headless against a game server on the loopback interface whose reply comes
// late, as a real server's may: the runner must not fast-forward game time while the request is in
// flight, or the connectivity poll (every 10 s of game time) floods the server with probes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/game_server.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;

namespace {

class RunnerAgainstServer : public ::testing::Test {
 protected:
  // One start-up of the game until the home scene; returns its wall time in seconds.
  double RunToHomeScene() {
    TempDir data, config;
    const std::string settings = work.str() + "/settings.json";
    std::ofstream(settings) << R"({"serverUrl": ")" << server.baseUrl() << R"("})";
    const std::string script = work.str() + "/run.script";
    std::ofstream(script) << "until-scene MainScene 60\n";
    const auto start = std::chrono::steady_clock::now();
    ProcessResult r =
        RunProgram({(BinDir() / "redoubt_headless").string(), "--assets", AssetsDir().string(), "--data-dir",
                    data.str(), "--config-dir", config.str(), "--settings", settings, "--script", script});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  size_t Probes() const { return server.RequestsTo("/connCheck").size(); }

  LoopbackGameServer server;
  TempDir work;
};

TEST_F(RunnerAgainstServer, SlowReplySeesNoMoreProbesThanAPlayersGameWouldSend) {
  // The start-up's own probes, with a server that answers at once.
  RunToHomeScene();
  const size_t startUpProbes = Probes();
  ASSERT_GT(startUpProbes, 0u);

  server.ClearLog();
  constexpr int kDelayMs = 1500;
  server.Delay("/androidServerVersion", kDelayMs);
  const double seconds = RunToHomeScene();
  std::printf("start-up with a reply %d ms late: %.3f s of wall time (%.2f x the delay), %zu probes\n", kDelayMs,
              seconds, seconds * 1000 / kDelayMs, Probes());
  ASSERT_EQ(server.RequestsTo("/androidServerVersion").size(), 1u);
  // A player's game sends the same start-up probes, and the poll adds one every 10 s of waiting.
  EXPECT_LE(Probes(), startUpProbes + 1 + size_t(seconds / 10));
}

}  // namespace
