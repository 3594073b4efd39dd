// The blocking connectivity probe against a real server on the loopback interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/http.h"
#include "engine/services/settings.h"
#include "game/core/stores/player_data.h"
#include "tests/game/core/stores/stores_fixture.h"
#include "tests/support/loopback_server.h"

namespace {

using engine::Http;
using game::PlayerData;
using testing_support::LoopbackServer;
using testing_support::ScriptedReply;

// Runs the connectivity check of PlayerData against a scripted local server, so a test decides
// status, body, delay or a dropped reply and then counts the requests that arrived. SetUp
// redirects the HTTP client once the base fixture is ready, and a reply for /connCheck is scripted
// before the probe asks for it. CheckConnection(true) asks the server; CheckConnection(false)
// answers from the isConnected flag.
class ConnectionProbeTest : public core_stores_test::StoresTest {
 protected:
  void SetUp() override {
    StoresTest::SetUp();
    Http::SetBaseUrl(server.baseUrl());
    engine::Settings::Set("probeTimeoutSeconds", 3);
  }

  LoopbackServer server;
};

TEST_F(ConnectionProbeTest, VerdictFollowsStatusAndTheFirstNineCharacters) {
  struct Case {
    std::string body;
    int status;
    bool connected;
  };
  // Leading whitespace is skipped, text after the word is ignored and letter case counts. The read
  // limit decides the last two rows: 71 spaces and the 9 letters make exactly 80 characters and
  // pass, while 80 spaces use up the limit before the word begins.
  const std::vector<Case> cases = {
      {"Connected", 200, true},
      {"  Connected", 200, true},
      {"\r\n\tConnected \n", 200, true},
      {"Connected, welcome back", 200, true},
      {"Connecte", 200, false},
      {"connected", 200, false},
      {"", 200, false},
      {"Connected", 298, true},
      {"Connected", 299, false},
      {"Connected", 204, false},  // no body comes with 204
      {"Connected", 503, false},
      {std::string(80, ' ') + "Connected", 200, false},  // only 80 characters are read
      {std::string(71, ' ') + "Connected", 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("status " + std::to_string(c.status) + ", reply \"" + c.body + "\"");
    server.Reply("/connCheck", c.body, c.status);
    EXPECT_EQ(PlayerData::CheckConnection(true), c.connected);
  }
  // As many requests as cases means a refused verdict is not retried.
  const auto requests = server.RequestsTo("/connCheck");
  ASSERT_EQ(requests.size(), cases.size());
  EXPECT_EQ(requests.front().method, "GET");
}

TEST_F(ConnectionProbeTest, CachedFlagIsNotTouchedByTheProbe) {
  server.Reply("/connCheck", "Connected");
  PlayerData::isConnected = false;
  EXPECT_TRUE(PlayerData::CheckConnection(true));
  EXPECT_FALSE(PlayerData::isConnected);
  EXPECT_FALSE(PlayerData::CheckConnection(false));
  PlayerData::isConnected = true;
  EXPECT_TRUE(PlayerData::CheckConnection(false));
  EXPECT_EQ(server.RequestsTo("/connCheck").size(), 1u) << "the cached answer asks nobody";
}

TEST_F(ConnectionProbeTest, FailsWithoutServerDroppedReplyOrPastTheTimeOut) {
  Http::SetBaseUrl("");
  EXPECT_FALSE(PlayerData::CheckConnection(true));
  EXPECT_TRUE(server.Requests().empty()) << "no server address: fails at once";

  Http::SetBaseUrl(server.baseUrl());
  ScriptedReply dropped;
  dropped.drop = true;
  ScriptedReply late;
  late.body = "Connected";
  late.delayMs = 3000;
  // Replies are used up in this order: the dropped one meets the 3 s limit from SetUp, the late
  // one the 0.2 s limit set below.
  server.Enqueue("/connCheck", dropped);
  server.Enqueue("/connCheck", late);
  EXPECT_FALSE(PlayerData::CheckConnection(true));

  // The setting bounds the wait: an answer that comes later than it counts as no answer.
  engine::Settings::Set("probeTimeoutSeconds", 0.2);
  EXPECT_FALSE(PlayerData::CheckConnection(true));
  EXPECT_EQ(server.RequestsTo("/connCheck").size(), 2u);
}

}  // namespace
