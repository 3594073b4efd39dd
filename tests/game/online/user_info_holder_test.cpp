// The identity object: its connectivity poll on the virtual clock, its single instance across
// scene loads, and the switch of the key-value store to its identity.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/core/stores/player_data.h"
#include "game/online/user_info_holder.h"
#include "tests/game/online/online_fixture.h"

namespace {

using game::PlayerData;
using game::UserInfoHolder;
using testing_support::LoopbackGameServer;

constexpr float kFrame = 0.25f;  // below the engine's longest frame, so game time keeps up

class UserInfoHolderTest : public online_test::OnlineTest {
 protected:
  // The identity object from its shipped template.
  UserInfoHolder* MakeHolder() {
    // A failed instantiation gives null here. The first test asserts against that; the others rely
    // on the template being there.
    engine::GameObject* go = engine::SceneLoader::Instantiate(std::string(UserInfoHolder::kTemplateName));
    return go ? go->GetComponent<UserInfoHolder>() : nullptr;
  }
  // Runs frames until game time reaches `time`; each request sent is answered before the next frame.
  void RunUntil(double time) {
    // The margin absorbs rounding, so that a target already reached does not cost an extra frame.
    // With a target of 0.25 from time zero exactly one frame runs.
    while (engine::Time::timeAsDouble() < time - 1e-6) {
      Frames(1, kFrame);
      // Waits in real time while the virtual clock stands still, so a slow reply cannot shift a
      // poll to another tick. A failed assertion in this helper leaves only the helper, not the
      // calling test.
      ASSERT_TRUE(engine::Http::WaitAllForTests(10000));
    }
  }
  // Runs frames without waiting for replies (for requests held by the server).
  void RunHeldUntil(double time) {
    while (engine::Time::timeAsDouble() < time - 1e-6) Frames(1, kFrame);
  }
  // Counted from the server's own log, so a poll that is attempted without a server address does
  // not show up here.
  size_t Polls() const { return server.RequestsTo("/connCheck").size(); }
};

TEST_F(UserInfoHolderTest, TemplateMakesTheIdentityObjectWithItsDefaults) {
  const engine::Json* tpl = engine::SceneLoader::Template(std::string(UserInfoHolder::kTemplateName));
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ((*tpl)["name"], UserInfoHolder::kObjectName);
  UserInfoHolder* holder = MakeHolder();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->userID, "-1");
  EXPECT_EQ(holder->multiEmail, "Missing");
  EXPECT_EQ(holder->googleID, "Missing");
  EXPECT_EQ(holder->playerNickName, "Unknown");
  EXPECT_FALSE(holder->isNewPlayer || holder->loadedData || holder->offlineGame || holder->errorDontLoad);
  EXPECT_EQ(holder->currentEnemyInfo.enemyPlayerID, -1);
  EXPECT_EQ(holder->currentEnemyInfo.enemyMultiName, "-");
}

TEST_F(UserInfoHolderTest, PollRunsAtOnceThenEveryTenSeconds) {
  MakeHolder();
  RunUntil(kFrame);
  EXPECT_EQ(Polls(), 1u) << "the first poll goes out in the holder's first frame";
  Frames(1, kFrame);
  EXPECT_TRUE(PlayerData::isConnected);

  // One frame before the tick there is still a single request, and one frame later there are two.
  // The pair of checks pins the tick to 10.25 s, ten seconds after the first poll and not after
  // time zero.
  RunUntil(10.0);
  EXPECT_EQ(Polls(), 1u);
  RunUntil(10.25);
  EXPECT_EQ(Polls(), 2u);
  // The tick at 20.25 s brings the count to three by now, and the fourth request has to wait for
  // 30.25 s.
  RunUntil(30.0);
  EXPECT_EQ(Polls(), 3u);
  RunUntil(30.25);
  EXPECT_EQ(Polls(), 4u);
  EXPECT_EQ(server.RequestsTo("/connCheck").back().method, "GET");
}

TEST_F(UserInfoHolderTest, FlagFollowsTheErrorFlagsOfEachPollNotItsText) {
  struct Case {
    const char* what;
    testing_support::ScriptedReply reply;
    bool connected;
  };
  // The second and third rows separate the error state from the text: "Connected" with status 500
  // counts as offline, while "maintenance" with status 200 counts as online.
  const std::vector<Case> cases = {
      {"answered", LoopbackGameServer::Status(200, "Connected"), true},
      {"HTTP error although the server answered", LoopbackGameServer::Status(500, "Connected"), false},
      {"any text without an error", LoopbackGameServer::Status(200, "maintenance"), true},
      {"dropped connection", LoopbackGameServer::Dropped(), false},
      {"not found", LoopbackGameServer::Status(404, ""), false},
  };
  MakeHolder();
  // Follows the ticks through the cases: 0.25, 10.25, 20.25, 30.25 and 40.25 s, and 50.25 s once
  // the loop is done.
  double pollTime = kFrame;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reply has to be scripted before the clock reaches the tick, because the request is
    // answered within RunUntil.
    server.Script("/connCheck", c.reply, 1);
    RunUntil(pollTime);
    Frames(1, kFrame);  // the reply is handed over and read
    EXPECT_EQ(PlayerData::isConnected, c.connected);
    EXPECT_EQ(PlayerData::CheckConnection(false), c.connected);
    pollTime += UserInfoHolder::kConnectionPollSeconds;
  }
  EXPECT_EQ(Polls(), cases.size());

  engine::Http::SetBaseUrl("");  // no server: offline, and nothing is sent
  // The last case left the flag false, so it is raised by hand; only a poll that really ran can
  // then lower it again.
  PlayerData::isConnected = true;
  // Runs to 50.5 s: the tick at 50.25 s and one more frame for its result.
  RunUntil(pollTime + kFrame);
  EXPECT_FALSE(PlayerData::isConnected);
  EXPECT_EQ(Polls(), cases.size());
}

TEST_F(UserInfoHolderTest, PollNeverOverlapsItself) {
  UserInfoHolder* holder = MakeHolder();
  server.Hold("/connCheck");
  RunHeldUntil(kFrame);
  // The request travels outside the virtual clock, so the test waits until the server has it
  // before it moves time on.
  ASSERT_TRUE(server.WaitForRequests("/connCheck", 1));
  RunHeldUntil(25.0);  // ticks at 10.25 and 20.25 find the first poll in flight
  // The poll started at 0.25 s is still waiting for its reply. The server's count of one together
  // with one request in flight shows that the two later ticks sent nothing.
  EXPECT_TRUE(holder->isRunning);
  EXPECT_EQ(engine::Http::InFlight(), 1);
  EXPECT_EQ(Polls(), 1u);

  server.Release("/connCheck");
  // Lets the held reply arrive and be read, which ends the poll and clears isRunning. The two
  // skipped ticks are not made up for; the rhythm stays on 30.25 s.
  FinishRequests();
  EXPECT_FALSE(holder->isRunning);
  EXPECT_TRUE(PlayerData::isConnected);
  RunUntil(30.0);
  EXPECT_EQ(Polls(), 1u) << "no catching up between ticks";
  RunUntil(30.25);
  EXPECT_EQ(Polls(), 2u) << "the first tick after the poll ended starts the next";
}

TEST_F(UserInfoHolderTest, PollSurvivesItsObjectBeingSwitchedOffMidPoll) {
  UserInfoHolder* holder = MakeHolder();
  server.Hold("/connCheck");
  RunHeldUntil(kFrame);
  ASSERT_TRUE(server.WaitForRequests("/connCheck", 1));
  holder->gameObject()->SetActive(false);  // stops the poll's routine
  // The flag must fall together with the routine. If it stayed set, each later tick would take the
  // dead poll for a running one and skip itself.
  EXPECT_FALSE(holder->isRunning);
  server.Release("/connCheck");
  // The late reply arrives while the object is off, so it is out of the way before the polling
  // resumes.
  FinishRequests();

  holder->gameObject()->SetActive(true);
  // Switching the object on again keeps the rhythm: the second request has been sent by 10.25 s,
  // ten seconds after the first.
  RunUntil(10.25);
  EXPECT_EQ(Polls(), 2u) << "a poll cut short does not block the next ones";
}

TEST_F(UserInfoHolderTest, OneInstanceKeptAcrossSceneLoads) {
  // Two throw-away scenes that both hold the identity object from the shipped template.
  testing_support::TempDir assets;
  // The two folders must exist before the template, the build list and the scene files are written
  // into them.
  ASSERT_TRUE(engine::Files::CreateDirectory(assets.str() + "/scenes"));
  ASSERT_TRUE(engine::Files::CreateDirectory(assets.str() + "/templates/online"));
  const std::string shipped = (testing_support::AssetsDir() / "templates/online/UserInfoHolder.json").string();
  ASSERT_TRUE(engine::Files::WriteText(assets.str() + "/templates/online/UserInfoHolder.json",
                                       engine::Files::ReadText(shipped).value_or("")));
  ASSERT_TRUE(engine::Files::WriteText(assets.str() + "/scenes/build.json", R"({"scenes": ["First", "Second"]})"));
  for (const char* scene : {"First", "Second"})
    ASSERT_TRUE(engine::Files::WriteText(
        assets.str() + "/scenes/" + scene + ".json",
        std::string(R"({"scene": ")") + scene + R"(", "objects": [ { "template": "online/UserInfoHolder" } ]})"));
  // Both the templates and the build list now come from the temporary folder, so "First" and
  // "Second" can be loaded by name.
  engine::SceneLoader::SetAssetsRoot(assets.str());
  ASSERT_TRUE(engine::SceneManager::LoadBuildList(assets.str()));

  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("First"));
  RunUntil(kFrame);
  UserInfoHolder* first = UserInfoHolder::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), UserInfoHolder::kObjectName);
  const int firstId = first->GetInstanceID();
  // Without this registration the object would go away with its scene, and the next scene's copy
  // would take its place.
  game::DontDestroyOnLoadManager::DontDestroyOnLoad(first->gameObject());
  // Marks the survivor: a fresh copy carries the template's "Unknown", so the nickname shows which
  // object is left.
  first->playerNickName = "ZedFox";

  for (const char* scene : {"Second", "First"}) {
    SCOPED_TRACE(scene);
    engine::SceneManager::LoadScene(scene);
    // The three frames give the requested load time to happen and the new scene's copy time to
    // find the existing instance and destroy itself.
    RunUntil(engine::Time::timeAsDouble() + 3 * kFrame);
    ASSERT_TRUE(UserInfoHolder::instance);
    EXPECT_EQ(UserInfoHolder::instance->GetInstanceID(), firstId);
    const auto holders = engine::GameObject::FindObjectsOfType<UserInfoHolder>(true);
    ASSERT_EQ(holders.size(), 1u) << "the scene's copy destroyed itself";
    EXPECT_EQ(holders[0]->GetInstanceID(), firstId);
    EXPECT_EQ(holders[0]->playerNickName, "ZedFox");
  }
  // The loads ended at 1.75 s, so by 10.5 s only the polls of 0.25 and 10.25 s may have been sent.
  // A copy that polled before it destroyed itself would raise the count.
  RunUntil(10.5);
  EXPECT_EQ(Polls(), 2u) << "one poll every 10 s across the loads, none from the copies";

  // A restart destroys the survivors; the next scene's copy becomes the instance with the defaults.
  game::DontDestroyOnLoadManager::DestroyAll();
  engine::SceneManager::LoadScene("Second");
  RunUntil(engine::Time::timeAsDouble() + 3 * kFrame);
  UserInfoHolder* fresh = UserInfoHolder::instance.get();
  ASSERT_NE(fresh, nullptr);
  // A new id and the default nickname together show that nothing of the destroyed survivor was
  // carried over.
  EXPECT_NE(fresh->GetInstanceID(), firstId);
  EXPECT_EQ(fresh->playerNickName, "Unknown");
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<UserInfoHolder>(true).size(), 1u);
}

TEST_F(UserInfoHolderTest, LoadManualySwitchesTheKeyValueStoreToThisIdentity) {
  PlayerData::LoadData("ZedFox", "zed@example.com", false, "g-1");
  PlayerData::SetInt("GameSessionStarts", 7);
  PlayerData::LoadData("Unknown", "Missing", false, "Missing");
  // Under the other identity the stored 7 is not visible. This makes the later 7 proof that
  // LoadManualy switched the store, and not a value left in memory.
  ASSERT_EQ(PlayerData::GetInt("GameSessionStarts", 0), 0);

  UserInfoHolder* holder = MakeHolder();
  holder->playerNickName = "ZedFox";
  holder->multiEmail = "zed@example.com";
  holder->googleID = "g-1";
  holder->isNewPlayer = true;
  holder->LoadManualy();
  EXPECT_TRUE(holder->loadedData);
  EXPECT_EQ(PlayerData::playerNickName, "ZedFox");
  EXPECT_EQ(PlayerData::playerMultiEmail, "zed@example.com");
  EXPECT_EQ(PlayerData::googleID, "g-1");
  EXPECT_TRUE(PlayerData::newPlayerInGame);
  EXPECT_EQ(PlayerData::GetInt("GameSessionStarts", 0), 7);

  // A nickname that could name a path outside the data folder is refused, on both sides.
  holder->playerNickName = "../ZedFox";
  // The refusal falls back to the default nickname in PlayerData and writes it back to the holder
  // too, so the two cannot disagree about whose data is open.
  holder->LoadManualy();
  EXPECT_EQ(PlayerData::playerNickName, "Unknown");
  EXPECT_EQ(holder->playerNickName, "Unknown");
  EXPECT_TRUE(engine::LogBook::HasId("5TGPyFbLhc"));
}

TEST_F(UserInfoHolderTest, IdentityMarkedLoadedBySceneDataIsLoadedWhenItStarts) {
  UserInfoHolder* holder = MakeHolder();
  holder->playerNickName = "ZedFox";
  holder->loadedData = true;
  // Setting the fields loads nothing by itself; the store changes only in the frame that follows,
  // when the object starts.
  EXPECT_NE(PlayerData::playerNickName, "ZedFox");
  Frames(1, kFrame);
  EXPECT_EQ(PlayerData::playerNickName, "ZedFox");
}

}  // namespace
