// The colony part of the game server's progress reply, through the loopback server into the real
// home scene: the map's colony list, the colony income and the panel's rows follow the reply; an
// offline home sends nothing and keeps the list empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/services/http.h"
#include "engine/ui/text.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/online_copy.h"
#include "game/core/stores/player_data.h"
#include "game/map/colony_coins_manager.h"
#include "game/map/territory_script.h"
#include "game/net/game_server.h"
#include "game/online/user_info_holder.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/game/online/upload_fixture.h"
#include "tests/support/game_server.h"

namespace {

using game::PlayerData;
using testing_support::RecordedRequest;
using testing_support::ScriptedReply;

constexpr const char* kIdentity = R"({ "template": "online/UserInfoHolder", "name": "DontDestroyUserIdHolderObj" })";
const std::string kProgressPath(game::GameServer::kUpdateProgressHeroV1);

class ColonyReplyTest : public core_home_test::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    engine::Http::SetBaseUrl(server.baseUrl());
    server.Speak(kProgressPath, "POST", online_test::kProgressFields, [this](const RecordedRequest&) {
      ScriptedReply answer;
      answer.body = reply;
      return answer;
    });
  }

  // The home scene of a registered player, its online part started; the identity's own poll is
  // stopped, so the test decides the connection.
  void StartHome() {
    // The colony storage's limits come from the Teleport and the Titanium Mine.
    engine::Json record = online_test::RecordWithFullMap();
    auto building = [](const char* name, int type, int x) {
      return engine::Json{{"position", {{"x", x}, {"y", 0}, {"z", 10}}},
                          {"Id", 0},
                          {"level", 0},
                          {"name", name},
                          {"Upgrading", false},
                          {"upgStartTime", "1/1/0001 12:00:00 AM"},
                          {"UpgTotalTime", 0},
                          {"UpgfirstBuild", false},
                          {"towerType", type}};
    };
    record["Map"]["territoryInfo"][0]["towers"] =
        engine::Json::array({building("Teleport", 6, 10), building("Titanium Mine", 11, 30)});
    WriteRecord(record);
    // The online copy was built at an earlier start, so the update uploads at once.
    ASSERT_TRUE(game::online_copy::Write(record));
    PlayerData::SetInt("DatabaseLoaded", 1);
    MakeHome(std::string(core_home_test::kBuilding) + "," + kIdentity);
    auto* identity = Get<game::UserInfoHolder>("DontDestroyUserIdHolderObj");
    identity->userID = "42";
    identity->playerNickName = "Ann";
    Frames(2);
    // Neither a later poll nor the one already under way may change the connection the test sets.
    identity->CancelInvoke();
    identity->StopAllCoroutines();
    manager = Manager();
    map = engine::GameObject::FindObjectOfType<game::TerritoryScript>(true);
    colonies = engine::GameObject::FindObjectOfType<game::ColonyCoinsManager>(true);
    ASSERT_TRUE(manager && map && colonies);
    ASSERT_GT(map->terrNames.size(), 12u);
    // A full income of 1000 an hour at any experience; the first five colonies share half of it.
    colonies->coins0Exp = colonies->coinsMaxExp = 1000;
    colonies->titan0Exp = colonies->titanMaxExp = 500;
    colonies->ColGroup1Num = 5;
    colonies->ColGroup1Per = 0.5f;
    colonies->ColGroup2Num = 5;
    colonies->ColGroup2Per = 0.5f;
    colonies->ColGroup3Num = colonies->ColGroup4Num = 0;
  }
  // Connects (which runs an online update at once) and lets the reply be read.
  void ConnectAndExchange() {
    PlayerData::isConnected = true;
    Frames(1);
    ASSERT_TRUE(server.WaitForRequests(kProgressPath, 1));
    ASSERT_TRUE(engine::Http::WaitAllForTests(10000));
    Frames(2);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const game::Colony& colony : map->colonyInfo) names.push_back(colony.EnemyName);
    return names;
  }
  std::string Label(int row, const char* name) const {
    return map->colonyItems[size_t(row)]->transform()->Find(name)->gameObject()->GetComponent<engine::Text>()->text;
  }

  testing_support::LoopbackGameServer server;
  // Losses, leaderboard, colonies, replays, opponent. Besides three colonies: an item of two
  // fields, one naming no territory, one whose position is no number.
  std::string reply = "!lb!Vera,12,7|Olaf,5,3|Short,5|Mia,2,9|Far,999,1|Odd,3,x!!";
  game::SaveLoadManager* manager = nullptr;
  game::TerritoryScript* map = nullptr;
  game::ColonyCoinsManager* colonies = nullptr;
};

TEST_F(ColonyReplyTest, ThreeColoniesOfTheReplyGiveTheListTheIncomeAndTheRows) {
  StartHome();
  manager->leaderboardPosition = 4;
  ConnectAndExchange();

  // Who asks; the territories are as the online copy has them.
  const std::vector<RecordedRequest> sent = server.RequestsTo(kProgressPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Field("userID"), "42");
  EXPECT_EQ(sent[0].Field("multiName"), "Ann");
  EXPECT_EQ(sent[0].Field("Territories"), "NULL");

  EXPECT_EQ(Names(), (std::vector<std::string>{"Vera", "Olaf", "Mia"}));
  EXPECT_EQ(map->colonyInfo[0].TerritoryName, map->terrNames[12]);
  EXPECT_EQ(map->colonyInfo[0].LeaderboardPosition, 7);
  EXPECT_EQ(colonies->colonyCount, 3);
  EXPECT_EQ(colonies->coinsPerHour, 300);  // round(0.5 x 1000 x 3 / 5)
  EXPECT_EQ(colonies->titPerHour, 150);

  map->AssignColonyPanel();
  EXPECT_EQ(Label(0, "EnemyNameText"), "Olaf");  // by leaderboard position
  EXPECT_EQ(Label(0, "TerritoryNameText"), map->terrNames[5]);
  EXPECT_EQ(Label(2, "EnemyNameText"), "Mia");
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(Label(row, "CoinsText"), "100") << row;
    EXPECT_EQ(Label(row, "TitText"), "50") << row;
  }
  EXPECT_FALSE(map->colonyItems[3]->activeSelf());

  // The next reply replaces the list; "NULL" empties it.
  reply = "!lb!NULL!!";
  server.ClearLog();
  manager->UpdateOnlineDataRepeating();
  ASSERT_TRUE(server.WaitForRequests(kProgressPath, 1));
  ASSERT_TRUE(engine::Http::WaitAllForTests(10000));
  Frames(2);
  EXPECT_TRUE(map->colonyInfo.empty());
  EXPECT_EQ(colonies->coinsPerHour, 0);
}

TEST_F(ColonyReplyTest, IncomeWaitsForTheLeaderboardPositionAndAFailedCallKeepsTheList) {
  StartHome();
  ConnectAndExchange();
  EXPECT_EQ(map->colonyInfo.size(), 3u);
  EXPECT_EQ(colonies->coinsPerHour, 0) << "no leaderboard position yet";
  manager->leaderboardPosition = 4;
  Frames(1);
  EXPECT_EQ(colonies->coinsPerHour, 300);

  server.Script(kProgressPath, testing_support::LoopbackGameServer::Status(500, "!!Nobody,1,1!!"));
  server.ClearLog();
  manager->UpdateOnlineDataRepeating();
  ASSERT_TRUE(server.WaitForRequests(kProgressPath, 1));
  ASSERT_TRUE(engine::Http::WaitAllForTests(10000));
  Frames(2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Vera", "Olaf", "Mia"}));
}

TEST_F(ColonyReplyTest, OfflineNothingIsSentAndTheListStaysEmpty) {
  StartHome();
  manager->leaderboardPosition = 4;
  PlayerData::isConnected = false;
  Frames(3);
  manager->UpdateOnlineDataRepeating();
  Frames(2);
  EXPECT_TRUE(server.RequestsTo(kProgressPath).empty());
  EXPECT_TRUE(map->colonyInfo.empty());
  EXPECT_EQ(colonies->coinsPerHour, 0);
}

}  // namespace
