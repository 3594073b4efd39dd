// The map's opponent panel, used as a player does: the map buttons by the online state, the price
// and countdown, the free and the paid search with dialog 5, a search that finds nobody, and the
// launch question about a transport that is not full.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/services/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/army/troop_factory.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/number_text.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/colony_coins_manager.h"
#include "game/map/enemy_controller.h"
#include "game/map/exp_points_manager.h"
#include "game/map/multiplayer_panel_ui.h"
#include "tests/game/online_replies/replies_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using testing_support::PressOnScreen;

// Runs the opponent panel through real presses on screen and reads back its labels, the wallet,
// the opponent record and the requests that reached the loopback server. StartOnline builds the
// home with a fixed clock and a known price, then opens the map; OpenPanel and Search press their
// way on from there. A server reply has to be scripted before the search that uses it, and
// FinishSearch then waits until it has been handled. The opponent record in the identity object
// links the parts: the tests seed it, the panel shows it, and a good reply replaces it. Tests that
// start a home for each table row end the row with NextRow.
constexpr const char* kOpponentButton = "Canvas/MapButtons/OnlinePlayerMapBtn";
constexpr const char* kPanel = "Canvas/MultiplayerPanel/Panel";
constexpr const char* kDialogPath = "Canvas/MultiplayerPanel/Panel/Dialog/";
constexpr const char* kSearch = "/findNewMultiEnemy";
// One fixed moment lets the tests compare the search time exactly and place an earlier search a
// known number of hours back.
const engine::DateTime kNow(2026, 12, 20, 15, 0, 0);

std::string Key(const char* key) { return game::LanguageManager::getString(key); }

class OpponentPanelTest : public replies_test::RepliesTest {
 protected:
  // The home scene online, multiplayer allowed, experience at half of MaxExp (price 4000), the map open.
  void StartOnline(const std::map<int, int>& statuses = {}, int coins = 10000, bool allowed = true) {
    // Set before the scene is built, so that its first frames already run at kNow.
    engine::Clock::SetFixed(kNow);
    StartOnlineHome(statuses, coins);
    game::PlayerData::isConnected = allowed;
    manager->AllowMultiplayer(allowed);
    // Fetched again on every start, because the rows of a table each work on a newly built home.
    wallet = manager->resourcesScript.get();
    wallet->diamonds = 10;
    engine::GameObject::FindObjectOfType<game::ColonyCoinsManager>(true)->MaxExp = 1000;
    // 500 of 1000 is half the experience, which gives the price of 4000 that the coin amounts in
    // the later tests are chosen around.
    Points().expPoints = 500;
    auto* table = engine::GameObject::FindObjectOfType<game::EnemyController>(true);
    // With these two values a tower of kind 0 counts 10 x (1 + level), so the strengths can be
    // worked out by hand.
    table->TwType0StrongEquivalent = 10;
    table->levelStrongEquivalent = 1;
    PressOnScreen(Get<engine::Button>("Canvas/MapButton"));
    Frames(2);
  }
  // Looked up on each call, so no pointer outlives a Restart.
  game::ExpPointsManager& Points() { return *engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true); }
  // A failed ASSERT in here only leaves this helper; the calling test goes on.
  void OpenPanel() {
    ASSERT_TRUE(PressOnScreen(Get<engine::Button>(kOpponentButton)));
    Frames(2);
    ASSERT_TRUE(Shown(Get(kPanel)));
  }
  std::string Label(const std::string& path) { return Get<engine::Text>(kDialogPath + path)->text; }
  // Gives back whether the press reached the button. It does not wait for the server, and when
  // coins are missing the press only opens dialog 5 and no request has left yet.
  bool Search() {
    const bool pressed = PressOnScreen(Get<engine::Button>(std::string(kDialogPath) + "FindButton"));
    Frames(2);
    return pressed;
  }
  // FinishRequests waits for the replies; the extra frames let the panel take over the new state
  // before it is read.
  void FinishSearch() {
    FinishRequests();
    Frames(2);
  }
  game::ModalDialogUI& Dialog() { return *manager->modalDialog; }
  // Writes the record directly, as if an earlier search had filled it. It needs StartOnline first,
  // which sets the identity pointer, and it leaves the fields not named here alone, the strength
  // among them.
  void SetOpponent(int id, engine::DateTime searched, bool protectedNow = false) {
    identity->currentEnemyInfo.enemyPlayerID = id;
    identity->currentEnemyInfo.enemyMultiName = "Old";
    identity->currentEnemyInfo.enemySearchedTime = searched;
    identity->currentEnemyInfo.underProtection = protectedNow;
  }
  void ReplyWith(const std::string& body) { server.Script(kSearch, testing_support::ScriptedReply::Text(body)); }

  // Drops the scripted reply and the request log together with the scene, so that the next row
  // neither gets the old answer nor counts the old requests.
  void NextRow() {
    Restart();
    server.Unscript(kSearch);
    server.ClearLog();
  }

  game::ResourcesScript* wallet = nullptr;
};

TEST_F(OpponentPanelTest, TheMapButtonsFollowTheOnlineStateAndTheShareOfTerritoriesHeld) {
  struct Case {
    const char* name;
    bool allowed;
    std::map<int, int> statuses;
    const char* warning;  // nullptr: the panel opens
  };
  // The two online rows differ only in territory 5: status 1 in one, the conquered status 2 in the
  // other, and this single territory tips the share over half.
  const Case cases[] = {
      {"offline", false, {}, "netRequiredMapWarn"},
      {"half or fewer held", true, {{5, 1}, {6, 1}}, "ownMoreThan50Warn"},
      {"more than half held", true, {{5, 2}, {6, 1}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOnline(c.statuses, 10000, c.allowed);
    ASSERT_TRUE(Shown(Get(kOpponentButton)));
    // A refused button is tinted grey but stays on the map and still takes the press, which brings
    // up the warning instead of the panel.
    const engine::Color expected = c.warning ? engine::Color(0.5f, 0.5f, 0.5f, 1) : engine::Color(1, 1, 1, 1);
    EXPECT_EQ(Get<engine::Image>(kOpponentButton)->color, expected);
    manager->warningText->warningEnabled = false;
    PressOnScreen(Get<engine::Button>(kOpponentButton));
    Frames(2);
    EXPECT_EQ(Shown(Get(kPanel)), c.warning == nullptr);
    if (c.warning) {
      EXPECT_EQ(manager->warningText->textComponent->text, Key(c.warning));
    }
    NextRow();
  }
}

TEST_F(OpponentPanelTest, ThePriceFollowsExperienceInThousandsAHalfToTheEvenOne) {
  struct Case {
    int exp;
    float maxExp;
    int min, max, price;
  };
  // One scene serves all rows: the price inputs are changed while the panel is closed and the
  // price is read after it opens again.
  StartOnline();
  auto* panel = Get<game::MultiplayerPanelUI>("Canvas/MultiplayerPanel");
  // The minimum prices 1500 and 2500 show the rounding at zero experience: 1.5 thousand goes up to
  // 2 and 2.5 goes down to 2, so both cost 2000. In the last row MaxExp is 0, so there is no share
  // to take, and the price is the minimum of 1000.
  for (const Case& c :
       {Case{500, 1000, 1000, 8000, 4000}, Case{0, 1000, 1000, 8000, 1000}, Case{0, 1000, 1500, 8000, 2000},
        Case{0, 1000, 2500, 8000, 2000}, Case{1000, 1000, 1000, 8000, 8000}, Case{500, 0, 1000, 8000, 1000}}) {
    SCOPED_TRACE(std::to_string(c.exp) + " of " + std::to_string(c.maxExp));
    Points().expPoints = c.exp;
    engine::GameObject::FindObjectOfType<game::ColonyCoinsManager>(true)->MaxExp = c.maxExp;
    panel->findNewPlayerMinPrice = c.min;
    panel->findNewPlayerMaxPrice = c.max;
    OpenPanel();
    EXPECT_EQ(panel->currentPrice, c.price);
    EXPECT_EQ(Label("Price/Value"), game::N0(c.price));
    // The panel has to be closed again, as the next row opens it from the map button.
    ASSERT_TRUE(PressOnScreen(Get<engine::Button>(std::string(kDialogPath) + "CloseBtn")));
    Frames(1);
  }
}

TEST_F(OpponentPanelTest, WithoutAnOpponentTheSearchIsFreeAndAssignsTheOneFound) {
  StartOnline();
  OpenPanel();
  EXPECT_FALSE(Shown(Get(std::string(kDialogPath) + "AttackButton"))) << "id -1: nobody to attack";
  EXPECT_EQ(Label("Time"), Key("mpFreeSearchAvail"));
  EXPECT_FALSE(Shown(Get(std::string(kDialogPath) + "Price")));

  // Five leading fields, then tower items, each introduced by the word "Tower"; "Other" between
  // them is passed over. This reply carries no search time, so the record takes the clock's.
  ReplyWith("Bob|77|900|3|2|Tower|0,2|Other|Tower|99,1|Tower|0,0");
  ASSERT_TRUE(Search());
  FinishSearch();
  const auto requests = server.RequestsTo(kSearch);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Field("userID"), "42");
  // The id that stands for no opponent is sent as it is.
  EXPECT_EQ(requests[0].Field("enemyID"), "-1");
  EXPECT_EQ(requests[0].Field("timeOfSearch"), kNow.ToString());
  EXPECT_EQ(wallet->coins, 10000) << "free";
  EXPECT_EQ(Dialog().indexPanelIdentifier, game::ModalDialogUI::kNoDialog);

  const game::CurrentEnemyInfo& enemy = identity->currentEnemyInfo;
  EXPECT_EQ(enemy.enemyMultiName, "Bob");
  EXPECT_EQ(enemy.enemyPlayerID, 77);
  EXPECT_EQ(enemy.enemySearchedTime, kNow);
  EXPECT_EQ(enemy.enemyStrength, "40") << "10 x (1 + 2) + 10; the unknown kind counts nothing";
  EXPECT_EQ(Label("Name/Value"), "Bob");
  EXPECT_EQ(Label("Strength/Value"), "40");
  EXPECT_TRUE(Shown(Get(std::string(kDialogPath) + "AttackButton")));
  EXPECT_TRUE(Get<engine::Button>(std::string(kDialogPath) + "FindButton")->interactable);

  // The next free search is 24 hours away.
  Frames(40);
  EXPECT_TRUE(Shown(Get(std::string(kDialogPath) + "Price")));
  // rfind with position 0 gives 0 only if the label begins with this text; the remaining time
  // behind it is not compared.
  EXPECT_EQ(Label("Time").rfind(Key("mpFreeIn"), 0), 0u);
}

TEST_F(OpponentPanelTest, AProtectedOpponentHidesTheAttackAndMakesTheSearchFree) {
  StartOnline();
  // A search made just now would put the next free one 24 hours away, so only the protection can
  // make this one free.
  SetOpponent(5, kNow, true);
  OpenPanel();
  EXPECT_FALSE(Shown(Get(std::string(kDialogPath) + "AttackButton")));
  EXPECT_TRUE(Shown(Get(std::string(kDialogPath) + "Protection")));
  EXPECT_EQ(Label("Protection"), Key("mpUnderProtection"));
  EXPECT_EQ(Label("Time"), Key("mpFreeSearchAvail"));
  ReplyWith("Bob|77|900|3|2");
  Search();
  FinishSearch();
  EXPECT_EQ(wallet->coins, 10000);
  EXPECT_EQ(identity->currentEnemyInfo.enemyStrength, "0") << "no tower items";
}

TEST_F(OpponentPanelTest, MissingCoinsAreBoughtWithPowerCellsOnePerThousandRoundedUp) {
  struct Case {
    int missing, cells;
  };
  // At a price of 4000 the wallet starts with 3999, 3000 and 2999 coins. The last lacks 1001, one
  // more than a single power cell covers, and so costs two.
  for (const Case& c : {Case{1, 1}, Case{1000, 1}, Case{1001, 2}}) {
    SCOPED_TRACE(c.missing);
    StartOnline({}, 4000 - c.missing);
    // An hour after the last search the free one is still 23 hours off, so the price applies.
    SetOpponent(5, kNow - engine::TimeSpan::FromHours(1));
    OpenPanel();
    // Scripted already here, although the request leaves only after the purchase in the dialog is
    // confirmed.
    ReplyWith("Bob|77|900|3|2");
    Search();
    ASSERT_EQ(Dialog().indexPanelIdentifier, game::dialog_ids::kCoins);
    EXPECT_NE(Dialog().desc->text.find(game::N0(c.missing) + Key("buyCoins2") + std::to_string(c.cells)),
              std::string::npos);
    ASSERT_TRUE(PressOnScreen(Dialog().btn1));
    Frames(2);
    FinishSearch();
    // The wallet's own coins go as well; the power cells pay only for what was missing.
    EXPECT_EQ(wallet->coins, 0);
    EXPECT_EQ(wallet->diamonds, 10 - c.cells);
    EXPECT_EQ(identity->currentEnemyInfo.enemyPlayerID, 77);
    NextRow();
  }
}

TEST_F(OpponentPanelTest, ARefusedChargeOrAReplyNamingNobodyLeavesWalletAndOpponentAsTheyWere) {
  struct Case {
    const char* name;
    int coins;
    std::optional<testing_support::ScriptedReply> reply;  // none: dialog 5 is cancelled
  };
  // Only the first row lacks coins, 3000 against 4000, and so meets dialog 5. The others could
  // pay, so their unchanged wallet shows that a failed search costs nothing. The last row has a
  // body that would read well, but its status 500 makes it count as a failure.
  const Case cases[] = {
      {"dialog 5 cancelled", 3000, std::nullopt},
      {"empty reply", 10000, testing_support::ScriptedReply::Text("")},
      {"too short", 10000, testing_support::ScriptedReply::Text("Bob|77")},
      {"id not a number", 10000, testing_support::ScriptedReply::Text("Bob|x7|1|2|3")},
      {"server error", 10000, testing_support::LoopbackGameServer::Status(500, "Bob|77|1|2|3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOnline({}, c.coins);
    SetOpponent(5, kNow - engine::TimeSpan::FromHours(1));
    OpenPanel();
    if (c.reply) server.Script(kSearch, *c.reply);
    Search();
    if (!c.reply) {
      ASSERT_EQ(Dialog().indexPanelIdentifier, game::dialog_ids::kCoins);
      ASSERT_TRUE(PressOnScreen(Dialog().btn2));
      Frames(2);
      EXPECT_TRUE(server.RequestsTo(kSearch).empty()) << "nothing asked";
    } else {
      FinishSearch();
      // Exactly one request: a bad answer is not followed by a second try.
      EXPECT_EQ(server.RequestsTo(kSearch).size(), 1u);
      EXPECT_EQ(Dialog().indexPanelIdentifier, game::dialog_ids::kNotice);
      EXPECT_EQ(Dialog().title->text, Key("noPlayerMultiTit"));
    }
    EXPECT_EQ(wallet->coins, c.coins);
    EXPECT_EQ(wallet->diamonds, 10);
    EXPECT_EQ(identity->currentEnemyInfo.enemyPlayerID, 5);
    EXPECT_EQ(identity->currentEnemyInfo.enemyMultiName, "Old");
    // After a failure or a cancel the player must be able to search again.
    EXPECT_TRUE(Get<engine::Button>(std::string(kDialogPath) + "FindButton")->interactable);
    NextRow();
  }
}

TEST_F(OpponentPanelTest, ATransportWithFreePlacesAsksFirstAndTheGameIsSavedBeforeTheQuestion) {
  StartOnline();
  // An opponent with an id and without protection, as otherwise there would be no attack button to
  // press.
  SetOpponent(5, kNow);
  auto* factory = engine::GameObject::FindObjectOfType<game::TroopFactory>(true);
  factory->maxLoadCapacity = 10;
  game::PlayerData::SetInt(game::player_data_keys::kTakeBack, 1);
  // Changed after the start, while the record on disk still holds 10000, so finding 1234 there
  // later proves that a save took place.
  wallet->coins = 1234;
  OpenPanel();
  ASSERT_TRUE(PressOnScreen(Get<engine::Button>(std::string(kDialogPath) + "AttackButton")));
  Frames(2);
  EXPECT_EQ(Dialog().indexPanelIdentifier, game::dialog_ids::kAttackQuestion);
  EXPECT_EQ(Dialog().title->text, Key("sneakTitleWarning"));
  // The fallback is 1, so a missing key would fail here too; the flag must have been stored as 0.
  EXPECT_EQ(game::PlayerData::GetInt(game::player_data_keys::kTakeBack, 1), 0);
  EXPECT_EQ(Record()["Resources"]["Coins"], 1234) << "saved before the question";

  // The second button does not launch: it leads from the map to the factory menu, where the
  // transport can be filled.
  ASSERT_TRUE(PressOnScreen(Dialog().btn2));
  Frames(2);
  EXPECT_TRUE(Shown(Get("Canvas/ArmyMenus/FactoryMenu")));
  EXPECT_FALSE(Shown(Get("Canvas/MapHolder/MapPanel")));
  EXPECT_FALSE(Shown(Get(kOpponentButton)));
}

}  // namespace
