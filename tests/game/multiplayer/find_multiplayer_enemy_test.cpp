// The multiplayer attack scene's manager: the opponent's map read from the server's reply and drawn
// in its colours, the taps on it, the rewards, and the retry codes of the no-connection dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/http.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/multiplayer/find_multiplayer_enemy.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_server.h"
#include "tests/support/press_on_screen.h"
#include "tests/support/test_paths.h"

namespace {

using game::FindMultiplayerEnemy;

// Territories 0 to 9 have widgets; the tests use 99 as a number outside the map.
constexpr int kButtons = 10;
constexpr const char* kDate = "12/20/2026 3:00:00 PM";

// Fields are read by position: territory first, level fourth, kind last. Tower(3, 1, 0) gives
// "Tower|3,10.5,20,1,False,12/20/2026 3:00:00 PM,0,False,0".
std::string Tower(int territory, int level, int kind) {
  return "Tower|" + std::to_string(territory) + ",10.5,20," + std::to_string(level) + ",False," + kDate + ",0,False," +
         std::to_string(kind);
}

// Builds the scene as JSON text. One loop fills the manager's five reference lists and the map
// objects side by side, so that entry i of each list belongs to the same object T<i>. The
// references are paths, so a renamed object needs the same change in its path.
std::string Scene() {
  std::string buttons, images, flags, homes, labels, map;
  for (int i = 0; i < kButtons; ++i) {
    const std::string path = "Canvas/Map/T" + std::to_string(i);
    // Empty for the first entry only, since a leading comma would make the JSON arrays invalid.
    const std::string sep = i ? "," : "";
    buttons += sep + R"({"ref": ")" + path + R"(", "component": "Button"})";
    images += sep + R"({"ref": ")" + path + R"(", "component": "Image"})";
    flags += sep + R"({"ref": ")" + path + R"(/Flag", "component": "Image"})";
    homes += sep + R"({"ref": ")" + path + R"(/Home", "component": "Image"})";
    labels += sep + R"({"ref": ")" + path + R"(/Strength", "component": "Text"})";
    // Buttons are 80 wide and 100 apart, so neighbours never overlap and a press on one cannot
    // land on another. Flag, Home and Strength start inactive: seeing one shown means the manager
    // switched it on.
    map += sep + R"({"name": "T)" + std::to_string(i) +
           R"(", "rect": {"anchor": "top-left", "size": [80, 80], "pos": [)" + std::to_string(100 + 100 * i) +
           R"(, -100]},
        "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "Flag", "active": false, "components": [{"type": "Image"}]},
                     {"name": "Home", "active": false, "components": [{"type": "Image"}]},
                     {"name": "Strength", "active": false, "components": [{"type": "Text"}]}]})";
  }
  // The three Tower objects at the end stand for placed garrison towers: two of kind 0 at level 0
  // and one of kind 8 at level 1. The garrison test subtracts them from the home stock.
  return R"({"objects": [
    {"template": "balance/FindMultiplayerEnemy", "name": "FindMultiplayerEnemyManager",
     "components": [{"type": "FindMultiplayerEnemy",
       "modalDialog": {"ref": "Canvas/ModalDialog", "component": "ModalDialogUI"},
       "fadeScript": {"ref": "Canvas/Fade", "component": "FadeScript"},
       "mapHolderPanel": {"ref": "Canvas/Map"},
       "displayEnemyName": {"ref": "Canvas/Name", "component": "Text"},
       "coinRewardVal": {"ref": "Canvas/Coins", "component": "Text"},
       "titRewardVal": {"ref": "Canvas/Titanium", "component": "Text"},
       "pcRewardVal": {"ref": "Canvas/PowerCells", "component": "Text"},
       "partsRewardVal": {"ref": "Canvas/Parts", "component": "Text"},
       "territoryButton": [)" +
         buttons + R"(], "territoryImage": [)" + images + R"(], "territoryBtnFlagImage": [)" + flags +
         R"(], "territoryBtnHomeImage": [)" + homes + R"(], "territoryStrength": [)" + labels + R"(]}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080]}],
     "children": [
       {"name": "Map", "rect": {"anchor": "stretch"}, "children": [)" +
         map + R"(]},
       {"name": "Name", "components": [{"type": "Text"}]},
       {"name": "Coins", "components": [{"type": "Text"}]},
       {"name": "Titanium", "components": [{"type": "Text"}]},
       {"name": "PowerCells", "components": [{"type": "Text"}]},
       {"name": "Parts", "components": [{"type": "Text"}]},
       {"template": "ui/ModalDialog", "name": "ModalDialog"},
       {"name": "Tower 1", "components": [{"type": "Tower", "towerType": 0, "level": 0}]},
       {"name": "Tower 1b", "components": [{"type": "Tower", "towerType": 0, "level": 0}]},
       {"name": "Tower 8", "components": [{"type": "Tower", "towerType": 8, "level": 1}]},
       {"template": "ui/Fade", "name": "Fade"}]}]})";
}

class FindMultiplayerEnemyTest : public testing_support::EngineTest {
 protected:
  // The base URL is set before the scene is built, so that requests from the scene go to the
  // loopback server from the start.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Http::SetBaseUrl(server.baseUrl());
    Build("MultiplayerEnemyScene", Scene());
    manager = Get<FindMultiplayerEnemy>("FindMultiplayerEnemyManager");
    // Emptied before the first frame runs, so the manager works without a tower model manager in
    // all these tests.
    manager->towerModelManager = engine::Ref<game::TowerModelManager>();
    Frames(1);
  }
  engine::GameObject* Button(int i) { return Get("Canvas/Map/T" + std::to_string(i)); }
  // Asks for the whole hierarchy: a label that is active itself still counts as hidden while its
  // territory button is inactive.
  bool Shown(const std::string& path) { return Get(path)->activeInHierarchy(); }
  game::ModalDialogUI& Dialog() { return *Get<game::ModalDialogUI>("Canvas/ModalDialog"); }
  static engine::Color Html(const char* text) {
    engine::Color c;
    engine::TryParseHtmlString(text, c);
    return c;
  }

  // One server for each test, so its request log starts empty. The manager pointer below is only
  // borrowed from the scene that SetUp builds.
  testing_support::LoopbackGameServer server;
  FindMultiplayerEnemy* manager = nullptr;
};

TEST_F(FindMultiplayerEnemyTest, TheMapReadsItsItemsInAnyOrderAndDrawsThreeColours) {
  // Two tower items are good, both for territory 3: kind 0 at level 1 and kind 3 at level 0. The
  // others fail on territory 99, level -1, kind 14 or fields that are not numbers. The Terr items
  // give territory 3 status 2, territory 5 status 3 and territory 7 status 4.
  const std::vector<std::string> items = {
      Tower(3, 1, 0),  "Terr|3,2,TRUE,P,None",           "Junk",          "Terr|5,3,TRUE,P,None",
      Tower(3, 0, 3),  "Terr|7,4,TRUE,Cid,None",         Tower(99, 0, 0), Tower(3, -1, 0),
      Tower(3, 0, 14), "Tower|3,x,1,0,False,x,0,False,0"};
  // Both passes use the same manager, so the second reply must replace the first: two towers
  // again, not four. Reversing puts tower items ahead of the Terr item of their territory.
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "in order");
    // The header is the name, the id, the experience and two fields whose content does not matter;
    // the items follow it.
    std::string reply = "Bob|77|1500|ignored|ignored";
    std::vector<std::string> ordered = items;
    if (reversed) std::reverse(ordered.begin(), ordered.end());
    for (const std::string& item : ordered) reply += "|" + item;
    manager->MultiplayerLoggedIn(reply);

    EXPECT_EQ(manager->multiEnemyID, 77);
    EXPECT_EQ(manager->enemyExp, 1500);
    EXPECT_EQ(Get<engine::Text>("Canvas/Name")->text, "Bob");
    ASSERT_EQ(manager->dicTerrTower.count(3), 1u);
    // Size 2 here and a single key below together show that no bad item was stored, under
    // territory 3 or under a number of its own.
    EXPECT_EQ(manager->dicTerrTower[3].size(), 2u) << "the unreadable tower items are skipped";
    EXPECT_EQ(manager->dicTerrTower.size(), 1u);
    EXPECT_TRUE(engine::LogBook::HasId("Yd3KqP7wNs"));
    // S(0) = 10, S(3) = 18, level factor 1: 10 x (1 + 1) + 18.
    EXPECT_TRUE(Shown("Canvas/Map/T3/Strength"));
    EXPECT_EQ(Get<engine::Text>("Canvas/Map/T3/Strength")->text, "38");
    EXPECT_FALSE(Shown("Canvas/Map/T5/Strength")) << "no towers, no label";

    EXPECT_TRUE(Button(3)->activeSelf());
    EXPECT_TRUE(Shown("Canvas/Map/T3/Flag"));
    // Each status has its own look: 2 shows the flag, 3 shows the home mark, and 4 differs by
    // colour and shows no flag.
    EXPECT_EQ(Get<engine::Image>("Canvas/Map/T3")->color, Html("#6DD4A2"));
    EXPECT_TRUE(Shown("Canvas/Map/T5/Home"));
    EXPECT_EQ(Get<engine::Image>("Canvas/Map/T5")->color, Html("#68B3FF"));
    EXPECT_EQ(Get<engine::Image>("Canvas/Map/T7")->color, Html("#D253C6"));
    EXPECT_FALSE(Shown("Canvas/Map/T7/Flag"));
    EXPECT_FALSE(Button(0)->activeSelf()) << "no territory item: status 0";
  }
}

TEST_F(FindMultiplayerEnemyTest, AReplyNamingNobodyOrTooShortShowsTheNoOpponentDialog) {
  // In turn: an empty reply, an empty name, too few fields, an id that is not a number, and an
  // experience that is not a number.
  for (const char* reply : {"", "|77|1500|1|2", "Bob|77", "Bob|x|1500|1|2", "Bob|77|many|1|2"}) {
    SCOPED_TRACE(reply);
    // Closes the dialog of the previous reply, so that the notice found below was opened by this
    // one.
    Dialog().CloseDialog(game::ModalDialogUI::kAnyDialog);
    manager->MultiplayerLoggedIn(reply);
    EXPECT_EQ(Dialog().indexPanelIdentifier, game::dialog_ids::kNotice);
    EXPECT_EQ(Dialog().title->text, game::LanguageManager::getString("noPlayerMultiTit"));
    // No half-read opponent may remain: "Bob|77|many|1|2" has a readable id, yet 77 must not be
    // kept.
    EXPECT_EQ(manager->multiEnemyID, -1);
  }
}

TEST_F(FindMultiplayerEnemyTest, TapsOnTheHomeBaseAskOnTheThirdPlayersDoNothingAndASecondTapWaits) {
  // Territory 2 can be attacked, 5 is the opponent's home base and 7 belongs to a third player.
  manager->MultiplayerLoggedIn("Bob|77|1500|-|-|Terr|2,2,TRUE,P,None|Terr|5,3,TRUE,P,None|Terr|7,4,TRUE,Cid,None");
  Frames(2);
  // The press itself is asserted, so the missing dialog below comes from the territory's status
  // and not from a tap that never reached the button.
  ASSERT_TRUE(testing_support::PressOnScreen(Button(7)->GetComponent<engine::Button>()));
  Frames(2);
  EXPECT_EQ(Dialog().indexPanelIdentifier, game::ModalDialogUI::kNoDialog);
  // The flag must stay down after a tap that opens nothing, since a raised flag makes the manager
  // ignore later taps.
  EXPECT_FALSE(manager->sceneClicked);

  ASSERT_TRUE(testing_support::PressOnScreen(Button(5)->GetComponent<engine::Button>()));
  Frames(2);
  EXPECT_EQ(Dialog().indexPanelIdentifier, game::dialog_ids::kOpponentHome);
  EXPECT_EQ(Dialog().desc->text, game::LanguageManager::getString("cannotAttackHomeBase"));
  EXPECT_FALSE(manager->sceneClicked);
  // Without this the last check could not tell an ignored tap from the home base dialog still
  // being open.
  Dialog().CloseDialog(game::dialog_ids::kOpponentHome);

  manager->ButtonClickedWraper(2);  // fades first
  // Raised at once, while the fade is still running; this is what shuts out the second tap.
  EXPECT_TRUE(manager->sceneClicked);
  // Territory 5 opened a dialog above, so its silence now can only come from the raised flag.
  manager->ButtonClickedWraper(5);
  EXPECT_EQ(Dialog().indexPanelIdentifier, game::ModalDialogUI::kNoDialog) << "ignored while one opens";
}

TEST_F(FindMultiplayerEnemyTest, TheRewardScalesWithStrengthInTensAndStartsAtAThird) {
  struct Case {
    float minCoins;
    int64_t strength;
    int coins;
  };
  manager->maxStrength = 1000;
  manager->coinsForMaxStrength = 10000;
  // The reward runs in a straight line from the minimum to the maximum: at half strength, 1000 +
  // 0.5 x (10000 - 1000) = 5500. The first two rows fix the rounding to tens, where a half goes to
  // the even ten: 25 gives 20 and 35 gives 40.
  for (const Case& c : {Case{25, 0, 20}, Case{35, 0, 40}, Case{1000, 500, 5500}, Case{1000, 1000, 10000}}) {
    SCOPED_TRACE(c.minCoins);
    manager->coinsForMinStrength = c.minCoins;
    manager->strengthOfterr = c.strength;
    manager->CalculateRewardForBattle();
    EXPECT_EQ(manager->coinReward, c.coins);
  }

  // Only the Teleport and economy buildings: the full reward at once, no power cells or parts.
  manager->territoryInfo = engine::Json::array();
  // The kinds are written as strings here and the levels as numbers, so scene creation has to read
  // this mixed form.
  manager->territoryInfo.push_back(
      {{"towers", engine::Json::array({{{"towerType", "6"}, {"level", 0}}, {{"towerType", "9"}, {"level", 2}}})}});
  manager->coinsForMinStrength = 1000;
  // Works the reward out afresh for territory 0. The strength of 1000 left by the last row would
  // give 10000 coins; these buildings add none, so the minimum of 1000 results.
  manager->StartCoroutine(manager->CreateScene(0));
  manager->UpdateReward();
  // With a total of 0 there is no destroyed share to work out, so the whole reward is granted
  // without a division.
  EXPECT_EQ(manager->totalTowersValue, 0);
  EXPECT_EQ(manager->realCoinReward, 1000);
  EXPECT_EQ(Get<engine::Text>("Canvas/Coins")->text, "1000/1000");
  EXPECT_EQ(Get<engine::Text>("Canvas/PowerCells")->text, "0");
  EXPECT_EQ(Get<engine::Text>("Canvas/Parts")->text, "0");

  // Defence towers, none destroyed yet: 35 % of the full coins, truncated, and 3 and 3.
  manager->totalTowersValue = 10;
  // Chosen to show the truncation: 35 % of 1001 is 350.35, displayed as 350.
  manager->coinReward = 1001;
  manager->destroyedTowersValue = 0;
  manager->UpdateReward();
  EXPECT_EQ(Get<engine::Text>("Canvas/Coins")->text, "350/1001");
  EXPECT_EQ(Get<engine::Text>("Canvas/PowerCells")->text, "3");
  EXPECT_EQ(Get<engine::Text>("Canvas/Parts")->text, "3");
  // All 10 of 10 destroyed: the share reaches the full amount exactly, with no coin lost to
  // rounding.
  manager->destroyedTowersValue = 10;
  manager->UpdateReward();
  EXPECT_EQ(Get<engine::Text>("Canvas/Coins")->text, "1001/1001");
}

TEST_F(FindMultiplayerEnemyTest, EachRetryCodeRepeatsExactlyItsStep) {
  struct Case {
    int code;
    const char* path;  // nullptr: nothing is sent
  };
  // The state the repeated steps draw on: a connection, the player, the opponent and the territory
  // concerned. It is set once and has to hold for every code.
  game::PlayerData::isConnected = true;
  manager->userID = "42";
  manager->multiEnemyID = 77;
  manager->controlledTerrIndex = 7;
  manager->attackedTerr = 7;
  for (const Case& c :
       {Case{1, "/findMultiplayerEnemyV2CurrentEnemy"}, Case{2, "/takeControlBackTGVersionV2"},
        Case{3, "/controlTakenBackFileUpload"}, Case{5, "/multiBattleLostFileUpload"}, Case{6, nullptr}}) {
    SCOPED_TRACE(c.code);
    // Cleared for each code, so that the list compared below holds only the requests of this
    // retry.
    server.ClearLog();
    manager->noIntError = c.code;
    manager->NoIntErrorVoid();
    // Requests finish in the background; the log is complete only after this wait, and the frames
    // that follow let the game handle the replies.
    ASSERT_TRUE(engine::Http::WaitAllForTests(10000));
    Frames(2);
    std::vector<std::string> paths;
    // The connection check is left out because it is not the step being repeated.
    for (const auto& request : server.Requests())
      if (request.path != "/connCheck") paths.push_back(request.path);
    // Comparing whole lists also catches a step sent twice or an additional request, not just a
    // wrong path.
    EXPECT_EQ(paths, c.path ? std::vector<std::string>{c.path} : std::vector<std::string>{});
    // The log entry marks a code without a step, so it must appear for 6 and for none of the
    // others.
    EXPECT_EQ(engine::LogBook::HasId("LmYsd1ARVN"), c.path == nullptr);
    engine::LogBook::Clear();
  }
}

TEST_F(FindMultiplayerEnemyTest, TheGarrisonOffersEachHomeTowerOnceByLevelInTheOrderTheLevelsFirstAppear) {
  auto home = [](int kind, int level) { return engine::Json{{"towerType", kind}, {"level", level}}; };
  // Kind 0 stands at level 0 three times and at level 2 once; kinds 8 and 6 appear once each and
  // must not enter its counts.
  manager->towersInHome = engine::Json::array({home(0, 0), home(0, 2), home(0, 0), home(8, 1), home(0, 0), home(6, 0)});
  using Levels = std::vector<std::pair<int, int>>;
  // Each pair is a level and how many towers of it are still available.
  EXPECT_EQ(manager->newTowerLevelAvail(0), (Levels{{0, 3}, {2, 1}}));
  EXPECT_EQ(manager->newTowerLevelAvail(8), (Levels{{1, 1}}));
  EXPECT_EQ(manager->newTowerLevelAvail(3), Levels{});

  // Towers already placed are taken off the stock of the same kind and level. For kind 0 at level
  // 0 that is 3 - 2 = 1, while level 2 keeps its one.
  manager->helperTowers = {engine::Ref<engine::GameObject>(Get("Canvas/Tower 1")),
                           engine::Ref<engine::GameObject>(Get("Canvas/Tower 1b")),
                           engine::Ref<engine::GameObject>(Get("Canvas/Tower 8"))};
  EXPECT_EQ(manager->newTowerLevelAvail(0), (Levels{{0, 1}, {2, 1}})) << "two of three placed";
  // A level whose count falls to 0 is dropped from the list, not offered with a zero.
  EXPECT_EQ(manager->newTowerLevelAvail(8), Levels{}) << "the mine placed";
  // An empty list becomes the word NULL, not an empty text.
  EXPECT_EQ(FindMultiplayerEnemy::ListToInfoString({}), "NULL");
  EXPECT_EQ(FindMultiplayerEnemy::ListToInfoString({"a", "b"}), "a|b");
}

TEST_F(FindMultiplayerEnemyTest, AWonTakeBackRewritesOnlyItsTerritoryInTheRecord) {
  testing_support::TempDir data;
  // Needed before the first Encrypt: the test and the manager must use the same pass phrase to
  // read each other's file.
  engine::Settings::Set("cipherPassPhrase", "ab12-cd34-ef5678");
  // The data path and then the player are set before the file path is asked for, so that the
  // record lands in the temporary directory.
  engine::Application::SetPersistentDataPath(data.str());
  game::PlayerData::LoadData("Unknown", "Missing", false, "Missing");
  engine::Json territories = engine::Json::array();
  // Every territory gets a tower, so clearing the wrong one would show. Only number 7 is held by
  // another player, with status 4 and owner Cid.
  for (int n = 0; n < 9; ++n)
    territories.push_back({{"name", "Territory" + std::to_string(n)},
                           {"status", n == 7 ? 4 : 0},
                           {"enemy", "x"},
                           {"towers", engine::Json::array({{{"towerType", 0}, {"level", 1}}})},
                           {"owned", n == 7},
                           {"owner", n == 7 ? "Cid" : "P"},
                           {"TGVersion", "None"}});
  // The sections beside Map are there to be preserved: a rewrite that dropped or changed one would
  // fail the comparison at the end.
  const engine::Json record = {{"TeleportManager", {{"a", 1}}},           {"Resources", {{"Coins", 10}}},
                               {"Map", {{"territoryInfo", territories}}}, {"PlayerNickName", "Unknown"},
                               {"PlayerMultiEmail", "ann@example.org"},   {"PubManager", {{"hero", 2}}}};
  const std::string file = game::PlayerFiles::PathForCurrentPlayer(game::PlayerFiles::kSavedGame);
  ASSERT_TRUE(engine::Files::WriteText(file, game::SaveLoad::Encrypt(engine::DumpJson(record))));

  ASSERT_TRUE(manager->UpdateOwnerInternal(7));
  const std::optional<engine::Json> written =
      engine::ParseJson(game::SaveLoad::Decrypt(*engine::Files::ReadText(file)).value_or(""));
  ASSERT_TRUE(written);
  // Starts as a copy of the original and changes four fields of territory 7. Its "enemy" and
  // "owned" fields, the other eight territories and the other sections must come back as they
  // were.
  engine::Json expected = record;
  engine::Json& back = expected["Map"]["territoryInfo"][7];
  back["status"] = 2;
  back["owner"] = "P";
  back["towers"] = engine::Json::array();
  back["TGVersion"] = manager->enemies[7] + ".1.1";
  EXPECT_EQ(*written, expected);
  // The record has territories 0 to 8, so 20 is refused with false and a log entry.
  EXPECT_FALSE(manager->UpdateOwnerInternal(20)) << "no such territory in the record";
  EXPECT_TRUE(engine::LogBook::HasId("Rb2Nc8QxZe"));
}

}  // namespace
