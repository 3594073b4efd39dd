// The real game run headless against the game server on the loopback interface, signed in as a
// registered player whose device is ahead of the server's copy: the start-up uploads the
// difference and the home scene plays online; a territory bought on the map goes up with the
// next periodic upload, and afterwards the server's copy holds the device's map. The news the
// server gathers while the game is closed (a territory lost to a player, a relayed defence) is
// applied once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "game/online/save_difference.h"
#include "game/online/saved_data_rebuild.h"
#include "tests/app/dump_lookup.h"
#include "tests/app/signed_in_player.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"
#include "tests/support/game_server.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;
using signed_in_player::SignedInPlayer;

namespace {

constexpr const char* kEmail = "ann@example.com";
const char* const kProgressPath = "/updateProgressHeroV1";
const char* const kStartUpPath = "/updateDatabaseHeroV1";

class UploadRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Her device is at 341 points: territory 1 for sale (1,100 coins), 2 and 7 conquered, 3 held by
    // the enemy.
    Json record = map_dialog_test::CampaignRecord({{2, 2}, {3, 1}, {7, 2}}, 3000);
    record["Map"]["territoryInfo"][0]["towers"] = Json::array({core_home_test::TowerRecord(6, 0, 10, 10)});
    record["PlayerNickName"] = "Ann";
    record["PlayerMultiEmail"] = kEmail;
    ann.WriteRecord(record);
  }
  // The server's copy as the game rebuilds it from the saved-data reply.
  Json ServersCopy() {
    const std::vector<std::string> names =
        map_dialog_test::ShippedMapTable("terrNames").get<std::vector<std::string>>();
    game::saved_data::RebuildContext context;
    context.enemyNames = &names;
    context.nickname = "Ann";
    context.email = kEmail;
    std::string why;
    const auto rebuilt =
        game::saved_data::Rebuild(server.store().StoreOf(ann.userID())->SavedDataReply(), context, &why);
    EXPECT_TRUE(rebuilt) << why;
    return rebuilt ? rebuilt->record : Json();
  }
  // The object at the path in the dump's home scene; an empty object when there is none.
  static Json Object(const Json& dump, const std::string& path) {
    for (const Json& scene : dump.value("scenes", Json::array())) {
      if (scene.value("name", "") != "MainScene") continue;
      const Json* object = dump_lookup::FindPath(scene["objects"], path);
      if (object) return *object;
    }
    return Json::object();
  }
  static std::string LanguageText(const std::string& key) {
    const auto table = engine::ParseJson(
        engine::Files::ReadText((AssetsDir() / "streaming" / "LanguageEnglish.dat").string()).value_or(""));
    return table ? table->value(key, std::string()) : std::string();
  }
  static std::string Field(const RecordedRequest& request, const char* name) {
    return request.Field(name).value_or("<none>");
  }

  LoopbackGameServer server;
  // The server last heard of Ann at 120 experience points, her home with its Teleport.
  SignedInPlayer ann{server, "Ann", kEmail, "g-4711", {{"coins", "2000"}}};
};

TEST_F(UploadRun, TheStartUpUploadsTheDeviceAndABoughtTerritoryGoesUpThirtySecondsLater) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  const std::string picture = "Canvas/MapHolder/MapPanel/Picture/";
  ann.Run(
      "until-scene MainScene 30\n"
      "seconds 2\n"
      "click Canvas/MapButton\n"
      "frames 2\n"
      "click " +
      picture +
      "Territory1\n"
      "frames 2\n"
      "click Canvas/MapDialogue/MainPanel/Dialog/MainButton\n"
      "seconds 31\n"
      "quit\n");

  const std::vector<RecordedRequest> startUp = server.RequestsTo(kStartUpPath);
  ASSERT_EQ(startUp.size(), 1u);
  EXPECT_EQ(Field(startUp[0], "userName"), "Ann");
  EXPECT_EQ(Field(startUp[0], "userID"), ann.userID());
  EXPECT_EQ(Field(startUp[0], "Territories"), "2,2,TRUE,NEW,None|3,1,FALSE,NEW,None|7,2,TRUE,NEW,None");
  EXPECT_EQ(Field(startUp[0], "TowersWrite"), "NULL") << "the home's Teleport stands where the server has it";

  // One upload at binding, then the one 30 s later with the purchase, and the one on quit. The last
  // two leave the game just before it ends, so the server may still be reading them.
  server.WaitForRequests(kProgressPath, 3, 3000);
  const std::vector<RecordedRequest> progress = server.RequestsTo(kProgressPath);
  ASSERT_GE(progress.size(), 2u);
  const RecordedRequest* purchase = nullptr;
  for (const RecordedRequest& request : progress)
    if (Field(request, "Territories").find("1,1,") != std::string::npos && !purchase) purchase = &request;
  ASSERT_TRUE(purchase);
  EXPECT_EQ(Field(*purchase, "Territories"), "1,1,FALSE,NEW,Dedirirov.1.1");
  EXPECT_NE(Field(*purchase, "Resources").find("coins = '1900'"), std::string::npos) << Field(*purchase, "Resources");
  for (const char* towers : {"TowersDelete", "TowersWrite", "TowersUpdate"})
    EXPECT_EQ(Field(*purchase, towers), "NULL") << towers;

  // The server's copy now holds the device's map and towers.
  const Json record = ann.Record();
  EXPECT_EQ(record["Map"]["territoryInfo"][1]["status"], 1);
  const auto same = game::save_difference::Compare(record, ServersCopy(), {false, 60, "Ann"}, nullptr);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->upload.territories, "NULL");
  EXPECT_EQ(same->upload.towersWrite, "NULL");
  EXPECT_EQ(same->upload.towersDelete, "NULL");
  const PlayerStore stored = *server.store().StoreOf(ann.userID());
  ASSERT_TRUE(stored.Territory(3));
  EXPECT_EQ(stored.Territory(3)->tgVersion, "Mirezo Tak.1.1") << "a version with a blank, as enemy base names have";
  EXPECT_EQ(stored["expPoints"], record["ExpManager"]["ExpPoints"].dump());
}

// A loss of territory 7 to Bob and a defence replay that Bob won, queued on the server while the
// game was closed: the next start writes the loss into the record, the home scene charges it once,
// shows dialog 7 and the "Defeated" banner, and stores the replay with its history line; the start
// after that charges nothing.
TEST_F(UploadRun, ALossToAPlayerAndARelayedDefenceArriveOnceAndARestartChargesNothing) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  // The map checks its losses once the main tutorial is done.
  ASSERT_NO_FATAL_FAILURE(ann.WriteKeys(
      {{"stringList", Json::object()}, {"intList", {{"Tutorial6Done", 1}}}, {"floatList", Json::object()}}));
  ann.Run("until-scene MainScene 30\nseconds 3\nquit\n");
  const int64_t coins = ann.Record()["Resources"]["Coins"].get<int64_t>();
  ASSERT_TRUE(server.server().QueueTerritoryLoss(ann.userID(), 7, "Bob"));
  ASSERT_TRUE(server.server().QueueRelayedReplay(ann.userID(),
                                                 {R"({"LogInfos":[]})", "CA", "2026-12-20-14-15-09", "Bob", "True"}));

  // The loss banner comes first, the "Defeated" banner after it.
  ann.Run("until-scene MainScene 30\nseconds 3\ndump " + ann.Dump("home.json") + "\nseconds 6\ndump " +
          ann.Dump("later.json") + "\nquit\n");
  const Json record = ann.Record();
  const Json& seventh = record["Map"]["territoryInfo"][7];
  EXPECT_EQ(seventh["status"], 4);
  EXPECT_EQ(seventh["owner"], "Bob");
  EXPECT_EQ(seventh["towers"], Json::array());
  EXPECT_EQ(record["Resources"]["Coins"], coins - coins * 10 / 100) << "10 % of the coins, once";
  const Json home = ann.ReadDump("home.json");
  EXPECT_TRUE(Object(home, "Canvas/ModalDialog/MainPanel").value("active", false)) << "dialog 7";
  EXPECT_EQ(Object(home, "Canvas/ModalDialog/MainPanel/Dialog/Title").value("text", ""), LanguageText("lostTerrTit"));
  EXPECT_EQ(Object(home, "Canvas/Messenger/TC/Description").value("text", ""), LanguageText("messengerLost"));
  EXPECT_EQ(Object(ann.ReadDump("later.json"), "Canvas/Messenger/Defeated/Title").value("text", ""),
            LanguageText("messDefeatedTit"));
  bool replayStored = false;
  for (const std::string& file : engine::Files::ListFiles(ann.Data()))
    replayStored |= file.find("Defense_") != std::string::npos;
  EXPECT_TRUE(replayStored);
  const Json history = engine::ParseJson(engine::Files::ReadText(ann.Data() + "/AnnBattleHistoryLog.dat").value_or(""))
                           .value_or(Json::object());
  ASSERT_EQ(history.value("Defense", Json::array()).size(), 1u);
  EXPECT_EQ(history["Defense"][0]["TypeOfFight"], "BD");
  EXPECT_EQ(history["Defense"][0]["Enemy"], "Bob");

  ann.Run("until-scene MainScene 30\nseconds 3\ndump " + ann.Dump("again.json") + "\nquit\n");
  EXPECT_EQ(ann.Record()["Resources"]["Coins"], record["Resources"]["Coins"]) << "a restart charges nothing";
  EXPECT_FALSE(Object(ann.ReadDump("again.json"), "Canvas/ModalDialog/MainPanel").value("active", false));
}

}  // namespace
