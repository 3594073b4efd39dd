// The home scene's download of the server's copy, through the real home scene against the
// loopback server: a player without an online copy gets it before his first upload; a reply that
// cannot be read changes nothing and is asked for again.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/services/http.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/online_copy.h"
#include "game/core/stores/player_data.h"
#include "game/map/territory_script.h"
#include "game/net/game_server.h"
#include "game/online/user_info_holder.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/game/online/upload_fixture.h"
#include "tests/support/game_server.h"

namespace {

using game::PlayerData;
using testing_support::LoopbackGameServer;
using testing_support::PlayerStore;
using testing_support::StoredTerritory;
using testing_support::StoredTower;

// Starts the real home scene for a player who has a local record but no online copy, while the
// loopback server holds a saved store for the same user id. Setting the connection flag and
// running a frame starts the update, which asks for the download first. A readable reply becomes
// the online copy file and sets DatabaseLoaded, and only then does the upload go out. Each test
// therefore calls StartHome, connects, and uses Exchange to carry both stages through.
constexpr const char* kIdentity = R"({ "template": "online/UserInfoHolder", "name": "DontDestroyUserIdHolderObj" })";
constexpr const char* kDownloadPath = "/getSavedDataHeroV1";
constexpr const char* kProgressPath = "/updateProgressHeroV1";

class HomeDownloadTest : public core_home_test::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    engine::Http::SetBaseUrl(server.baseUrl());
    // The reply is only its four separators, so all five parts are empty and a successful upload
    // brings the scene no news.
    server.Speak(kProgressPath, "POST", {"userID", "multiName"},
                 [](const testing_support::RecordedRequest&) { return LoopbackGameServer::Status(200, "!!!!"); });
    PlayerStore store = PlayerStore::Defaults();
    store["coins"] = "2500";
    // The owner is stored as the player's name and the last field as "None"; the first test checks
    // that the copy turns them into "P" and a default version text.
    store.PutTerritory(StoredTerritory{0, "3", "TRUE", "Ann", "None"});
    store.PutTower(StoredTower{"0", "10", "12", "2", "False", "1/1/0001 12:00:00 AM", "0", "False", "12"});
    server.store().SetStore("42", store);
  }

  // Ann's home scene, her online part started, without an online copy yet; the identity's own
  // poll is stopped, so the test decides the connection.
  void StartHome() {
    PlayerData::LoadData("Ann", "ann@example.com", false, "g-4711");
    engine::Json record = online_test::RecordWithFullMap();
    record["PlayerNickName"] = "Ann";
    // The record file holds encrypted text, and its name begins with the player's name, just as
    // the online copy's does.
    ASSERT_TRUE(
        engine::Files::WriteText(PathOf("AnnSavedGame.dat"), game::SaveLoad::Encrypt(engine::DumpJson(record))));
    MakeHome(kIdentity);
    auto* identity = Get<game::UserInfoHolder>("DontDestroyUserIdHolderObj");
    identity->userID = "42";
    identity->playerNickName = "Ann";
    Frames(2);
    // CancelInvoke stops later polls and StopAllCoroutines ends one already under way. Either
    // could otherwise overwrite the connection flag after a test has set it.
    identity->CancelInvoke();
    identity->StopAllCoroutines();
    manager = Manager();
    map = engine::GameObject::FindObjectOfType<game::TerritoryScript>(true);
    ASSERT_TRUE(manager && map);
  }
  // Two rounds are needed because the upload is sent only once a frame has handled the download's
  // reply. After a single round the upload could still be on its way.
  void Exchange() {
    ASSERT_TRUE(engine::Http::WaitAllForTests(10000));
    Frames(2);
    ASSERT_TRUE(engine::Http::WaitAllForTests(10000));
    Frames(2);
  }

  LoopbackGameServer server;
  game::SaveLoadManager* manager = nullptr;
  game::TerritoryScript* map = nullptr;
};

TEST_F(HomeDownloadTest, TheFirstUpdateBuildsTheOnlineCopyThenUploads) {
  StartHome();
  // The upload that follows fails, so the online copy stays as the download built it.
  server.Script(kProgressPath, LoopbackGameServer::Status(500), 1);
  PlayerData::isConnected = true;
  Frames(1);
  Exchange();

  const auto asked = server.RequestsTo(kDownloadPath);
  ASSERT_EQ(asked.size(), 1u);
  // The whole field list is compared, so an extra field in the download request fails the test
  // too.
  EXPECT_EQ(asked[0].fields, (testing_support::FormFields{{"userID", "42"}, {"multiName", "Ann"}}));
  const std::optional<engine::Json> copy = game::online_copy::Read();
  ASSERT_TRUE(copy);
  EXPECT_EQ((*copy)["Resources"]["Coins"], 2500);
  EXPECT_EQ((*copy)["PlayerNickName"], "Ann");
  EXPECT_EQ((*copy)["PlayerMultiEmail"], "ann@example.com");
  const engine::Json& home = (*copy)["Map"]["territoryInfo"][0];
  EXPECT_EQ(home["owner"], "P");
  EXPECT_EQ(home["TGVersion"], map->terrNames[0] + ".1.1") << "the home scene keeps the default for \"None\"";
  EXPECT_EQ(home["towers"][0]["name"], "Tower 9");
  // With this flag set, later updates skip the download and upload at once.
  EXPECT_EQ(PlayerData::GetInt("DatabaseLoaded", 0), 1);
  // The upload scripted to fail still counts here, as the server logs the request whatever it
  // answers.
  EXPECT_EQ(server.RequestsTo(kProgressPath).size(), 1u) << "the upload follows the download";
}

TEST_F(HomeDownloadTest, AReplyThatCannotBeReadChangesNothingAndIsAskedForAgain) {
  StartHome();
  const std::string good = server.store().StoreOf("42")->SavedDataReply();
  // The damage sits at the very end, after a complete good reply: the last tower has five fields
  // where a stored tower has nine. Anything applied while reading would already have been changed
  // by then. The script serves one request, so the next one gets the store's real reply.
  server.Script(kDownloadPath, LoopbackGameServer::Status(200, good + "|Terr|3,8,TRUE,P,None|Tower|1,0,0,1,no"), 1);
  PlayerData::isConnected = true;
  Frames(1);
  Exchange();
  EXPECT_TRUE(engine::LogBook::HasId("Gy8kPm3TbW"));
  EXPECT_FALSE(engine::Files::Exists(PathOf("AnnSavedGameOnline.dat")));
  EXPECT_EQ(PlayerData::GetInt("DatabaseLoaded", 0), 0);
  EXPECT_TRUE(server.RequestsTo(kProgressPath).empty());

  // DatabaseLoaded is still 0, so this update asks for the download again, builds the copy and
  // then uploads.
  manager->UpdateOnlineDataRepeating();
  Exchange();
  EXPECT_EQ(server.RequestsTo(kDownloadPath).size(), 2u);
  EXPECT_TRUE(engine::Files::Exists(PathOf("AnnSavedGameOnline.dat")));
  EXPECT_EQ(server.RequestsTo(kProgressPath).size(), 1u);
}

}  // namespace
