// Two players end to end on one game server on the loopback interface, each his own process and
// data folder. Ann holds territory 7 with two level-0 Snipers; her start uploads her base and her
// first look at the map puts her on the multiplayer leaderboard. Bob opens the map, searches, gets
// Ann, attacks territory 7, wins at the castle, places his whole garrison and finishes. Ann's next
// start finds 7 taken by Bob without towers, pays the loss once, sees dialog 7, and has a "Defense"
// line "BD" whose replay plays to its end; then she takes 7 back from Bob's garrison, which the
// take-back download hands her, wins, and her record shows 7 conquered and empty; Bob's next reply
// drops the colony.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/two_player_fixture.h"

using namespace testing_support;
using namespace two_player_test;
using battle_run_test::Find;
using battle_run_test::LanguageText;
using battle_run_test::ShownNumber;

namespace {

const std::string kResult = "Canvas/ResultScreen/MainPanel/Dialog/";
const std::string kPanel = "Canvas/MultiplayerPanel/Panel/Dialog/";
const std::string kDialog = "Canvas/ModalDialog/MainPanel";
const std::string kColonies = "Canvas/ColonyPanel/Main/";
const std::string kTerritory7 = "Canvas/MapHolder/MapPanel/Picture/Territory7";
const char* const kVictoryUpload = "/multiEnemyDefeatedFileUploadTGversionCurrentEnemy";

// The map, then the colony list.
const std::string kOpenColonies = "click Canvas/MapButton\nframes 5\nclick Canvas/ColonyButton\nframes 5";

// The script's lines, and "quit".
std::string Script(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text + "quit\n";
}

std::string Field(const RecordedRequest& request, const char* name) { return request.Field(name).value_or("<none>"); }

std::vector<const StoredTower*> TowersOn(const PlayerStore& store, int territory) {
  std::vector<const StoredTower*> towers;
  for (const StoredTower& tower : store.towers)
    if (tower.territory == std::to_string(territory)) towers.push_back(&tower);
  return towers;
}

// The objects of the scene with a component of that type.
int CountWith(const Json& objects, const std::string& component) {
  int n = 0;
  for (const Json& object : objects) {
    for (const Json& type : object.value("components", Json::array())) n += type == component;
    n += CountWith(object.value("children", Json::array()), component);
  }
  return n;
}
int CountIn(const Json& dump, const std::string& scene, const std::string& component) {
  for (const Json& s : dump.value("scenes", Json::array()))
    if (s.value("name", "") == scene) return CountWith(s.value("objects", Json::array()), component);
  return 0;
}

class TwoPlayerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
    // Ann: home 0, territories 2 and 7 conquered, 7 with two level-0 Snipers where its enemy base
    // has towers (with a single conquered territory left the map would not check its losses).
    ann.WriteDevice({{2, 2}, {kContested, 2}}, Json::array({core_home_test::TowerRecord(6, 0, 10, 10)}), 3000);
    Json record = ann.Record();
    record["Map"]["territoryInfo"][kContested]["towers"] =
        Json::array({core_home_test::TowerRecord(0, 0, 4, 12), core_home_test::TowerRecord(0, 0, 12, -4)});
    record["Map"]["territoryInfo"][kContested]["TGVersion"] = ContestedEnemy() + ".1.1";
    ann.WriteRecord(record);
    // Bob: home 0 with a Teleport and two level-0 Snipers to copy into a garrison, territory 2 his.
    bob.WriteDevice({{2, 2}},
                    Json::array({core_home_test::TowerRecord(6, 0, 10, 10), core_home_test::TowerRecord(0, 0, -10, 10),
                                 core_home_test::TowerRecord(0, 0, -10, -10)}),
                    3000);
  }

  LoopbackGameServer server;
  Player ann{server, "Ann", "ann@example.com", "g-ann"};
  Player bob{server, "Bob", "bob@example.com", "g-bob"};
};

TEST_F(TwoPlayerRun, BobConquersAnnsTerritoryAndSheTakesItBack) {
  if (IsSkipped()) return;
  // Ann's start uploads her base; the first progress reply says she is not on the multiplayer
  // leaderboard, so the map's next opening registers her.
  ASSERT_NO_FATAL_FAILURE(ann.Run(
      Script({"until-scene MainScene 30", "seconds 33", "click Canvas/MapButton", "frames 5", "seconds 2"}), "first"));
  const Json beforeLoss = ann.Record();
  {
    ASSERT_FALSE(server.MultiLeaderboard().empty());
    EXPECT_EQ(server.MultiLeaderboard().front().second, "Ann");
    const PlayerStore annsCopy = *server.store().StoreOf(ann.userID());
    ASSERT_TRUE(annsCopy.Territory(kContested));
    EXPECT_EQ(annsCopy.Territory(kContested)->status, "2");
    const std::vector<const StoredTower*> snipers = TowersOn(annsCopy, kContested);
    ASSERT_EQ(snipers.size(), 2u);
    for (const StoredTower* sniper : snipers) EXPECT_EQ(sniper->towerType + "/" + sniper->level, "0/0");
  }

  // Bob searches (free: he has had no opponent), gets Ann, attacks 7, wins, places all and finishes.
  ASSERT_NO_FATAL_FAILURE(bob.Run(Script({"until-scene MainScene 30",
                                          "seconds 3",
                                          "click Canvas/MapButton",
                                          "frames 5",
                                          "click Canvas/MapButtons/OnlinePlayerMapBtn",
                                          "frames 5",
                                          "click " + kPanel + "FindButton",
                                          "seconds 3",
                                          "dump " + bob.Dump("panel.json"),
                                          "click " + kPanel + "AttackButton",
                                          "until-scene MultiplayerEnemyScene 30",
                                          "seconds 3",
                                          "click " + kTerritory7,
                                          "seconds 5",
                                          "click Canvas/BattleHud/AttackButton",
                                          "frames 2",
                                          kSendHeavies,
                                          "until-active Canvas/ResultScreen/MainPanel 120",
                                          "seconds 3",
                                          "dump " + bob.Dump("won.json"),
                                          "click " + kResult + "Button",
                                          "seconds 2",
                                          "click Canvas/PlaceButton",
                                          "seconds 1",
                                          "dump " + bob.Dump("garrison.json"),
                                          "click Canvas/PlaceMenuHolder/PlaceMenu/Dialog/RandomBtn",
                                          "seconds 1",
                                          "click Canvas/BattleHud/HomeButton",
                                          "until-scene MainScene 30",
                                          "seconds 33",
                                          kOpenColonies,
                                          "dump " + bob.Dump("colony.json")}),
                                  "attack"));
  {
    const std::vector<RecordedRequest> searches = server.RequestsTo("/findNewMultiEnemy");
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(Field(searches[0], "enemyID"), "-1");
    EXPECT_EQ(Find(bob.ReadDump("panel.json"), "MainScene", kPanel + "Name/Value").value("text", ""), "Ann");
    const std::vector<RecordedRequest> maps = server.RequestsTo("/findMultiplayerEnemyV2CurrentEnemy");
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(Field(maps[0], "FindedEnemy"), ann.userID());
    EXPECT_EQ(Find(bob.ReadDump("won.json"), "MultiplayerEnemyScene", kResult + "Header/Title").value("text", ""),
              LanguageText("vdVictory"));
    const Json garrison = bob.ReadDump("garrison.json");
    EXPECT_EQ(CountWith(Find(garrison, "MultiplayerEnemyScene",
                             "Canvas/PlaceMenuHolder/PlaceMenu/Dialog/ScrollView/Viewport/Content")
                            .value("children", Json::array()),
                        "Button"),
              2)
        << "one place button per home Sniper";

    const std::vector<RecordedRequest> victories = server.RequestsTo(kVictoryUpload);
    ASSERT_EQ(victories.size(), 1u);
    EXPECT_EQ(Field(victories[0], "enemyID"), ann.userID());
    EXPECT_EQ(Field(victories[0], "defTerr"), "7");
    EXPECT_EQ(Field(victories[0], "typeOfBattle"), "CA");
    const std::string towerInfo = Field(victories[0], "towerInfo");
    ASSERT_EQ(std::count(towerInfo.begin(), towerInfo.end(), '|'), 1) << towerInfo;
    for (const std::string& tower :
         {towerInfo.substr(0, towerInfo.find('|')), towerInfo.substr(towerInfo.find('|') + 1)})
      EXPECT_TRUE(tower.rfind("7,", 0) == 0 && tower.size() > 4 && tower.substr(tower.size() - 2) == ",0") << tower;
    EXPECT_NE(Field(victories[0], "figthReplay"), "") << "the battle's replay goes to Ann";

    const PlayerStore annsCopy = *server.store().StoreOf(ann.userID());
    EXPECT_EQ(annsCopy.Territory(kContested)->status, "4");
    EXPECT_EQ(annsCopy.Territory(kContested)->owner, "Bob");
    EXPECT_TRUE(TowersOn(annsCopy, kContested).empty());
    const Json colony = bob.ReadDump("colony.json");
    EXPECT_EQ(Find(colony, "MainScene", kColonies + "List/Row0/EnemyNameText").value("text", ""), "Ann");
  }

  // Ann's next start: the loss, dialog 7, the "Defeated" banner, and the defence replayed from
  // the battle history.
  ASSERT_NO_FATAL_FAILURE(
      ann.Run(Script({"until-scene MainScene 30", "seconds 3", "dump " + ann.Dump("lost.json"),
                      "click " + kDialog + "/Dialog/Btn1", "seconds 6", "click Canvas/MapHolder/MapPanel/CloseButton",
                      "frames 5", "click Canvas/HistoryButton", "frames 2",
                      "click Canvas/HistoryMenu/Dialog/DefensePanel/Rows/Row0", "until-scene ReplayScene 10",
                      "until-active Canvas/ReplayHud/EndPanel 240", "seconds 1", "dump " + ann.Dump("replayed.json"),
                      "click Canvas/ReplayHud/EndPanel/Dialog/OkButton", "until-scene MainScene 10", "seconds 4"}),
              "defence"));
  const Json afterLoss = ann.Record();
  {
    const Json& seventh = afterLoss["Map"]["territoryInfo"][kContested];
    EXPECT_EQ(seventh["status"], 4) << "taken by a player";
    EXPECT_EQ(seventh["owner"], "Bob");
    EXPECT_EQ(seventh["towers"], Json::array());
    const int64_t coins = beforeLoss["Resources"]["Coins"].get<int64_t>();
    EXPECT_EQ(afterLoss["Resources"]["Coins"], coins - coins * 10 / 100) << "10 % of the coins, once";
    const Json lost = ann.ReadDump("lost.json");
    EXPECT_TRUE(Find(lost, "MainScene", kDialog).value("active", false)) << "dialog 7";
    EXPECT_EQ(Find(lost, "MainScene", kDialog + "/Dialog/Title").value("text", ""), LanguageText("lostTerrTit"));
    const Json history =
        engine::ParseJson(engine::Files::ReadText(ann.Data() + "/AnnBattleHistoryLog.dat").value_or(""))
            .value_or(Json::object());
    ASSERT_EQ(history.value("Defense", Json::array()).size(), 1u);
    EXPECT_EQ(history["Defense"][0]["TypeOfFight"], "BD");
    EXPECT_EQ(history["Defense"][0]["Enemy"], "Bob");
    EXPECT_TRUE(Find(ann.ReadDump("replayed.json"), "ReplayScene", "Canvas/ReplayHud/EndPanel").value("active", false))
        << "the replay played to its end";
  }

  // Ann takes 7 back from Bob's garrison.
  ASSERT_NO_FATAL_FAILURE(ann.Run(
      Script({"until-scene MainScene 30", "seconds 3", "dump " + ann.Dump("again.json"), "click Canvas/MapButton",
              "frames 2", "click " + kTerritory7, "until-scene MultiplayerEnemyScene 30", "seconds 5",
              "dump " + ann.Dump("takeback.json"), "click Canvas/BattleHud/AttackButton", "frames 2", kSendHeavies,
              "until-active Canvas/ResultScreen/MainPanel 120", "seconds 3", "dump " + ann.Dump("retaken.json"),
              "click " + kResult + "Button", "until-scene MainScene 30", "seconds 4", "dump " + ann.Dump("home.json")}),
      "takeback"));
  {
    const Json again = ann.ReadDump("again.json");
    EXPECT_FALSE(Find(again, "MainScene", kDialog).value("active", true)) << "no second dialog 7";
    EXPECT_EQ(ShownNumber(Find(again, "MainScene", "Canvas/ResourceBar/Coins/Amount")),
              afterLoss["Resources"]["Coins"].get<int64_t>())
        << "the loss is not charged again";
    const std::vector<RecordedRequest> downloads = server.RequestsTo("/takeControlBackTGVersionV2");
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(Field(downloads[0], "terrIndex"), "7");
    EXPECT_EQ(CountIn(ann.ReadDump("takeback.json"), "MultiplayerEnemyScene", "Tower"), 2) << "Bob's garrison";
    EXPECT_EQ(Find(ann.ReadDump("retaken.json"), "MultiplayerEnemyScene", kResult + "Header/Title").value("text", ""),
              LanguageText("vdVictory"));
    const std::vector<RecordedRequest> returns = server.RequestsTo("/controlTakenBackFileUpload");
    ASSERT_EQ(returns.size(), 1u);
    EXPECT_EQ(Field(returns[0], "typeOfBattle"), "BA");

    const Json retaken = ann.Record();
    const Json& seventh = retaken["Map"]["territoryInfo"][kContested];
    EXPECT_EQ(seventh["status"], 2) << "conquered again";
    EXPECT_EQ(seventh["owner"], "P");
    EXPECT_EQ(seventh["towers"], Json::array()) << "and empty";
    const PlayerStore annsCopy = *server.store().StoreOf(ann.userID());
    EXPECT_EQ(annsCopy.Territory(kContested)->status, "2");
    // Home again, the map's button of 7 turned from Bob's colour to hers, its flag shown.
    EXPECT_TRUE(Find(ann.ReadDump("home.json"), "MainScene", kTerritory7 + "/Flag").value("active", false));
  }

  // Bob's next progress reply drops the colony and tells him so.
  ASSERT_NO_FATAL_FAILURE(
      bob.Run(Script({"until-scene MainScene 30", "seconds 33", kOpenColonies, "dump " + bob.Dump("dropped.json")}),
              "dropped"));
  const Json dropped = bob.ReadDump("dropped.json");
  EXPECT_FALSE(Find(dropped, "MainScene", kColonies + "List/Row0").value("active", true));
  EXPECT_EQ(Find(dropped, "MainScene", "Canvas/Messenger/TC/Title").value("text", ""), LanguageText("messengerCol"));
}

}  // namespace
