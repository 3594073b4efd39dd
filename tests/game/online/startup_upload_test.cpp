// The start-up upload through the real "LoadingScene" against the loopback server: a registered
// player whose local record is ahead sends its differences to "/updateDatabaseHeroV1" and plays
// online; a reply under 3 characters sends him offline.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/files.h"
#include "game/core/stores/online_copy.h"
#include "game/core/stores/save_load.h"
#include "tests/game/core/loading/loading_fixture.h"
#include "tests/game/online/upload_fixture.h"

namespace {

using game::PlayerData;
using testing_support::LoopbackGameServer;
using testing_support::PlayerStore;
using testing_support::RecordedRequest;
using testing_support::StoredTerritory;
using testing_support::StoredTower;

constexpr const char* kUploadPath = "/updateDatabaseHeroV1";

class StartupUploadTest : public loading_test::LoadingTest {
 protected:
  // Ann, registered and bound to the signed-in account; the server's copy has less experience
  // than her local record, her home on territory 4 with one tower, territory 7 held by Bob.
  void RegisteredAnnBehindHerDevice(std::string reply) {
    SignInAs();
    const std::string userID = server.AddPlayer("Ann", loading_test::kEmail, loading_test::kGoogleID);
    PlayerStore store = PlayerStore::Defaults();
    store["coins"] = "2500";
    store["expPoints"] = "120";
    store.PutTerritory(StoredTerritory{4, "3", "TRUE", "Ann", "None"});
    store.PutTerritory(StoredTerritory{7, "2", "TRUE", "Bob", "None"});
    store.PutTower(StoredTower{"4", "10", "12", "2", "False", "1/1/0001 12:00:00 AM", "0", "False", "6"});
    server.store().SetStore(userID, store);
    server.Speak(kUploadPath, "POST",
                 {"Resources", "WarriorManager", "AchievManager", "TroopFactory", "TimeManager", "PubManager",
                  "Territories", "TowersDelete", "TowersWrite", "TowersUpdate", "userID", "userName"},
                 [reply](const RecordedRequest&) { return LoopbackGameServer::Status(200, reply); });

    engine::Json record = online_test::RecordWithFullMap();
    record["PlayerNickName"] = "Ann";
    record["PlayerMultiEmail"] = loading_test::kEmail;
    engine::Json& territories = record["Map"]["territoryInfo"];
    territories[0]["status"] = 0;
    territories[0]["owned"] = false;
    territories[4] = core_home_test::TerritoryRecord(4, 3, "Razezu Dozu", true, "P",
                                                     engine::Json::array({core_home_test::TowerRecord(6, 2, 10, 12)}));
    territories[7] = core_home_test::TerritoryRecord(7, 2, "Zelvadur", true, "P",
                                                     engine::Json::array({core_home_test::TowerRecord(1, 0, 8, 8)}));
    WriteSave("AnnSavedGame.dat", record);
  }
};

TEST_F(StartupUploadTest, ALocalRecordAheadIsUploadedAndThePlayerPlaysOnline) {
  RegisteredAnnBehindHerDevice("FALSE|12/27/2026 5:00:00 PM");
  StartLoadingScene();
  ASSERT_TRUE(RunUntilScene("MainScene"));
  const std::vector<RecordedRequest> sent = server.RequestsTo(kUploadPath);
  ASSERT_EQ(sent.size(), 1u);
  const RecordedRequest& upload = sent[0];
  EXPECT_EQ(upload.Field("userID"), "1001");
  EXPECT_EQ(upload.Field("userName"), "Ann");
  const std::string resources = upload.Field("Resources").value_or("");
  EXPECT_EQ(resources.rfind("coins = '700', diamonds = '30', ", 0), 0u) << resources;
  // The home's tower stood at the same place on the server (at another height): nothing to send;
  // territory 7, which Bob holds, is not sent at all.
  EXPECT_EQ(upload.Field("Territories"), "NULL");
  EXPECT_EQ(upload.Field("TowersDelete"), "NULL");
  EXPECT_EQ(upload.Field("TowersWrite"), "NULL");
  EXPECT_EQ(upload.Field("TowersUpdate"), "NULL");
  EXPECT_FALSE(Identity()->offlineGame);
  EXPECT_EQ(OfflineStarts(), 0);
  // Territory 7, which the server's copy shows held by Bob, is his in the record, without towers.
  const engine::Json local =
      *game::SaveLoad::DecryptObject(*engine::Files::ReadText(PathOf("AnnSavedGame.dat")), "local", nullptr);
  const engine::Json& seventh = local["Map"]["territoryInfo"][7];
  EXPECT_EQ(seventh["status"], 4);
  EXPECT_EQ(seventh["owner"], "Bob");
  EXPECT_EQ(seventh["towers"], engine::Json::array());
  // The server now holds the local record (which the home scene has saved again since).
  const engine::Json online = *game::online_copy::Read();
  EXPECT_EQ(online["Resources"]["Coins"], 700);
  EXPECT_EQ(online["ExpManager"]["ExpPoints"], 192);
}

TEST_F(StartupUploadTest, AReplyUnderThreeCharactersStartsTheOfflineGame) {
  RegisteredAnnBehindHerDevice("OK");
  StartLoadingScene();
  ASSERT_TRUE(RunUntil([] { return OfflineStarts() == 1; }));
  EXPECT_EQ(server.RequestsTo(kUploadPath).size(), 1u);
  EXPECT_EQ((*game::online_copy::Read())["Resources"]["Coins"], 2500) << "the online copy stays the server's";
}

}  // namespace
