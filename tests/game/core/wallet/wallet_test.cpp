// The wallet: bookings against the capacities, refusals below zero, the pay step's offers to buy
// a shortfall with power cells, the counters' animations and the "Resources" section.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/wallet/resources_script.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/game/core/ui/core_ui_fixture.h"

namespace {

using engine::Json;
using engine::LogBook;
using game::ModalDialogUI;
using game::ResourcesScript;

const std::string kDialog = "Canvas/ModalDialog/MainPanel/Dialog/";

// A wallet whose coin and titanium capacities are both 1,000 (the producers' first level).
class WalletTest : public core_ui_test::CoreUiTest {
 protected:
  void SetUp() override {
    CoreUiTest::SetUp();
    Build("MainScene", R"({ "objects": [ )" + core_ui_test::CanvasWith(R"(
        { "name": "Coins", "components": [ { "type": "Text" } ] },
        { "name": "PowerCells", "components": [ { "type": "Text" } ] },
        { "name": "Titanium", "components": [ { "type": "Text" } ] },
        { "name": "Parts", "components": [ { "type": "Text" } ] },
        { "template": "ui/WarningText", "name": "WarningText" },
        { "template": "ui/ModalDialog", "name": "ModalDialog" })") +
                           R"(,
        { "name": "LanguageManager", "components": [ { "type": "LanguageManager" } ] },
        { "name": "TeleportManager", "components": [ { "type": "TeleportManager", "teleportStorageCapacity": [1000] } ] },
        { "name": "TitaniumMine", "components": [ { "type": "TitaniumMineScript", "titMineStorageCapacity": [1000] } ] },
        { "name": "Wallet", "components": [ { "type": "ResourcesScript",
            "warningText": { "ref": "Canvas/WarningText", "component": "WarningText" },
            "modalDialog": { "ref": "Canvas/ModalDialog", "component": "ModalDialogUI" },
            "teleportManager": { "ref": "TeleportManager", "component": "TeleportManager" },
            "titaniumMineScript": { "ref": "TitaniumMine", "component": "TitaniumMineScript" },
            "coinText": { "ref": "Canvas/Coins", "component": "Text" },
            "diamondText": { "ref": "Canvas/PowerCells", "component": "Text" },
            "titaniumText": { "ref": "Canvas/Titanium", "component": "Text" },
            "partsText": [ { "ref": "Canvas/Parts", "component": "Text" } ] } ] } ] })");
    wallet = Get<ResourcesScript>("Wallet");
    Frames(1);
  }

  std::string Label(const std::string& path) { return Get<engine::Text>(path)->text; }
  ModalDialogUI* Dialog() { return Get<ModalDialogUI>("Canvas/ModalDialog"); }
  // Runs the pay step until it has ended; `answer` clicks the dialog's buttons once it is shown.
  void Pay(int coins, int powerCells, int titanium, int parts, const std::function<void()>& answer = {}) {
    bool done = false;
    wallet->StartCoroutine([](ResourcesScript* w, int c, int d, int t, int p, bool* end) -> engine::Routine {
      co_await w->Check(c, d, t, p);
      *end = true;
    }(wallet, coins, powerCells, titanium, parts, &done));
    if (!done && answer) answer();
    FramesUntil([&] { return done; }, 0.1f, 20);
    ASSERT_TRUE(done);
  }

  ResourcesScript* wallet = nullptr;
};

TEST_F(WalletTest, AddCutsGainsOfCoinsAtTheCapacityUnlessOverflowIsAllowed) {
  struct Row {
    int coins, change;
    bool overflow;
    int after;
    bool counted;  // the counter animates the change
  };
  const Row rows[] = {
      {900, 300, false, 1000, true},  {1000, 50, false, 1000, false}, {1000, -50, false, 950, true},
      {1200, 10, false, 1200, false}, {1200, -300, false, 900, true}, {900, 300, true, 1200, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.coins) + " + " + std::to_string(row.change) + (row.overflow ? " overflow" : ""));
    Frames(30, 0.1f);  // the counter of the row before is done
    wallet->coins = row.coins;
    wallet->Add(row.change, 0, 0, 0, row.overflow);
    EXPECT_EQ(wallet->coins, row.after);
    EXPECT_EQ(wallet->coinAnimRunning, row.counted);
  }
  // The same rules for titanium: a gain that crosses the capacity is cut to it.
  wallet->titanium = 990;
  wallet->Add(0, 0, 20, 0, false);
  EXPECT_EQ(wallet->titanium, 1000);
}

TEST_F(WalletTest, AddRefusesToGoBelowZero) {
  struct Row {
    const char* name;
    int coins, powerCells, titanium, parts;
    const char* loggedId;
  };
  const Row rows[] = {{"coins", -20, 0, 0, 0, "sITtYnVuWO"},
                      {"titanium", 0, 0, -20, 0, "spPD5wy1dM"},
                      {"parts", 0, 0, 0, -20, "zl15jftaoz"},
                      {"power cells short: nothing of the call is booked", 100, -5, 0, 0, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LogBook::Clear();
    wallet->coins = wallet->titanium = wallet->parts = 10;
    wallet->diamonds = 3;
    wallet->Add(row.coins, row.powerCells, row.titanium, row.parts, false);
    EXPECT_EQ(wallet->coins, 10);
    EXPECT_EQ(wallet->titanium, 10);
    EXPECT_EQ(wallet->parts, 10);
    EXPECT_EQ(wallet->diamonds, 3);
    if (row.loggedId) {
      EXPECT_TRUE(LogBook::HasId(row.loggedId));
      EXPECT_TRUE(wallet->enoughDiamonds);
    } else {
      EXPECT_FALSE(wallet->enoughDiamonds);
      EXPECT_EQ(Label("Canvas/WarningText"), "Not enough power cells!");
    }
  }
}

// The offer is the missing amount for power cells: one per 1,000 coins, per 500 titanium, per 2
// parts, rounded up; buying spends the whole stock, cancelling leaves everything.
TEST_F(WalletTest, CheckOffersAShortfallForPowerCells) {
  struct Row {
    const char* name;
    int coins, titanium, parts;  // the price, one of them
    int stock;
    int dialogId;
    const char* offer;
    int powerCells;
  };
  const Row rows[] = {
      {"coins", -1500, 0, 0, 400, 5, "1,100 coins - price in power cells: 2.", 2},
      {"titanium", 0, -1001, 0, 0, 2, "1,001 titanium - price in power cells: 3.", 3},
      {"parts", 0, 0, -3, 0, 2, "3 parts - price in power cells: 2.", 2},
  };
  for (const Row& row : rows) {
    for (bool buy : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (buy ? ", bought" : ", cancelled"));
      wallet->coins = row.coins ? row.stock : 0;
      wallet->titanium = row.titanium ? row.stock : 0;
      wallet->parts = row.parts ? row.stock : 0;
      wallet->diamonds = 10;
      Pay(row.coins, 0, row.titanium, row.parts, [&] {
        ASSERT_EQ(Dialog()->indexPanelIdentifier, row.dialogId);
        EXPECT_EQ(Label(kDialog + "Desc"), std::string("Do you want to buy the missing amount?\n") + row.offer);
        EXPECT_EQ(Label(kDialog + "Btn1/Text"), "Buy");
        EXPECT_EQ(Label(kDialog + "Btn2/Text"), "Cancel");
        ASSERT_TRUE(engine::EventSystem::Click(kDialog + (buy ? "Btn1" : "Btn2")));
      });
      EXPECT_EQ(Dialog()->indexPanelIdentifier, ModalDialogUI::kNoDialog);
      const int stock = row.coins ? wallet->coins : row.titanium ? wallet->titanium : wallet->parts;
      const bool paid = row.coins ? wallet->enoughCoins : row.titanium ? wallet->enoughTitanium : wallet->enoughParts;
      EXPECT_EQ(stock, buy ? 0 : row.stock);
      EXPECT_EQ(wallet->diamonds, buy ? 10 - row.powerCells : 10);
      EXPECT_EQ(paid, buy);
    }
  }
}

TEST_F(WalletTest, CheckPaysFromTheStockAndRefusesAPurchaseWithoutPowerCells) {
  // Enough coins: paid at once, above the capacity for a positive amount, with no counter running.
  wallet->coins = 900;
  Pay(500, 0, 0, 0);
  EXPECT_EQ(wallet->coins, 1400);
  EXPECT_TRUE(wallet->enoughCoins);
  EXPECT_FALSE(wallet->coinAnimRunning);
  EXPECT_EQ(Label("Canvas/Coins"), "1,400");

  // One power cell short of the purchase: the click refuses it and the price stays unpaid.
  wallet->coins = 400;
  wallet->diamonds = 1;
  Pay(-1500, 0, 0, 0, [&] { ASSERT_TRUE(engine::EventSystem::Click(kDialog + "Btn1")); });
  EXPECT_EQ(wallet->coins, 400);
  EXPECT_EQ(wallet->diamonds, 1);
  EXPECT_FALSE(wallet->enoughCoins);
  EXPECT_EQ(Label("Canvas/WarningText"), "Not enough power cells!");

  // Power cells are never offered: a shortfall is refused with the notice.
  wallet->diamonds = 2;
  Pay(0, -5, 0, 0);
  EXPECT_EQ(wallet->diamonds, 2);
  EXPECT_FALSE(wallet->enoughDiamonds);
}

TEST_F(WalletTest, CounterCountsAChangeOverUpToTwoSeconds) {
  struct Row {
    int change;
    float seconds;
  };
  const Row rows[] = {{1, 0}, {3, 1}, {5, 2}, {6, 2}, {400, 2}, {-3, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    Frames(30, 0.1f);
    wallet->coins = 500;
    wallet->Add(row.change, 0, 0, 0, false);
    EXPECT_EQ(wallet->coinDuration, row.seconds);
    const std::string final = std::to_string(500 + row.change);
    const int frames =
        FramesUntil([&] { return Label("Canvas/Coins") == final && !wallet->coinAnimRunning; }, 0.1f, 40);
    EXPECT_NEAR(frames * 0.1f, row.seconds, 0.15f);
  }
}

// A collect sets its resource's wait flag for particles that are to clear it on arrival; when none
// arrive, each booking still reaches the counter, one after another.
TEST_F(WalletTest, CountersMoveAfterCollectsWhoseParticlesNeverArrive) {
  wallet->coins = 100;
  wallet->titanium = 50;
  for (const int collect : {1, 2}) {
    SCOPED_TRACE(collect);
    ResourcesScript::waitForCoins = true;
    wallet->Add(300, 0, 0, 0, false);
    ResourcesScript::waitForTit = true;
    wallet->Add(0, 0, 200, 0, false);
    const std::string coins = std::to_string(100 + 300 * collect), titanium = std::to_string(50 + 200 * collect);
    FramesUntil([&] { return Label("Canvas/Coins") == coins && Label("Canvas/Titanium") == titanium; }, 0.1f, 200);
    EXPECT_EQ(Label("Canvas/Coins"), coins);
    EXPECT_EQ(Label("Canvas/Titanium"), titanium);
    EXPECT_FALSE(ResourcesScript::waitForCoins || ResourcesScript::waitForTit);
  }
}

TEST_F(WalletTest, CapacityIsTheStocksPlusTheProducersShare) {
  wallet->goldStocksCapacity = [](int levelIncrement) { return 250 + levelIncrement; };
  EXPECT_EQ(wallet->ReturnCoinsCapacity(0, 0), 1250);
  EXPECT_EQ(wallet->ReturnCoinsCapacity(1, 1), 251);
  EXPECT_EQ(wallet->ReturnCoinsCapacity(2, 0), 1000) << "no Teleport built: the first level's share";
  EXPECT_EQ(wallet->ReturnTitaniumCapacity(0, 0), 1000) << "no Titanium Stock";
  EXPECT_EQ(wallet->ReturnCoinsCapacity(3, 0), 0);
  EXPECT_TRUE(LogBook::Contains("Unknown returned type for Coins Capacity."));
  EXPECT_EQ(wallet->ReturnTitaniumCapacity(-1, 0), 0);
  EXPECT_TRUE(LogBook::Contains("Unknown returned type for Titanium Capacity."));

  // At capacity the counter turns red, and the notice tells the capacity and its shares.
  wallet->coins = 1250;
  wallet->UpdateResorces();
  engine::Color red;
  ASSERT_TRUE(engine::TryParseHtmlString("#EC1854", red));
  EXPECT_EQ(Get<engine::Text>("Canvas/Coins")->color, red);
  wallet->ShowCoinCapacity();
  EXPECT_EQ(Label("Canvas/WarningText"), "Storage capacity: 1,250\nTeleport: 1,000 Gold Stock: 250");
}

// ---- the "Resources" section, in the real home scene ----

class WalletSectionTest : public core_home_test::HomeTest {};

TEST_F(WalletSectionTest, SectionWithoutTitaniumOrPartsGivesTheStartUpAmounts) {
  engine::Json record = core_home_test::FullRecord();
  record["Resources"] = {{"Coins", 321}, {"Diamonds", 4}, {"ColonyCoins", 2.5}};
  WriteRecord(record);
  MakeHome();
  EXPECT_EQ(Wallet()->titanium, 600);
  EXPECT_EQ(Wallet()->parts, 5);
  EXPECT_EQ(engine::DumpJson(Wallet()->Serialize()),
            R"({"Coins":321,"Diamonds":4,"Titanium":600,"Parts":5,"ColonyCoins":2,"ColonyTit":0,"ColonyExpPoints":0})")
      << "the colonies' coins read as a whole number, halves to the even one";
}

// A level-5 Teleport and Titanium Mine raise the capacities to 6,100 coins and 3,100 titanium on
// every load of the home scene, and a battle's reward, booked while the record is read, is cut at
// those. The second load is the return from a battle: the tower pool outlives it, and the home
// scene's objects come in the shipped order or with the managers reversed.
TEST_F(WalletSectionTest, ProducersAtTheirLevelCountInTheCapacitiesOnEveryLoad) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "managers reversed" : "shipped order");
    Restart();
    engine::Json record = core_home_test::FullRecord();
    record["Resources"]["Coins"] = 1900;
    record["Map"]["territoryInfo"][0]["towers"] =
        engine::Json::array({core_home_test::TowerRecord(6, 5, 10, 10), core_home_test::TowerRecord(11, 5, 20, 10)});
    WriteRecord(record);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainScene"));
    Frames(2);
    ResourcesScript* wallet = Wallet();
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->ReturnCoinsCapacity(0, 0), 6100) << "the first load";

    game::PlayerData::SetInt("CoinWinPrice", 1250);
    game::PlayerData::SetInt("TitaniumWinPrice", 900);
    std::optional<engine::Json> scene = engine::ReadJsonFile(engine::SceneLoader::SceneFile("MainScene"), nullptr);
    ASSERT_TRUE(scene);
    if (reversed) {
      engine::Json objects = engine::Json::array();
      for (auto it = (*scene)["objects"].rbegin(); it != (*scene)["objects"].rend(); ++it) objects.push_back(*it);
      (*scene)["objects"] = objects;
    }
    for (engine::Scene* loaded : std::vector<engine::Scene*>(engine::World::loadedScenes()))
      if (loaded != engine::World::keptAcrossLoads()) engine::World::UnloadScene(loaded);
    Build("MainScene", engine::DumpJson(*scene));

    wallet = Wallet();
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->coins, 1900 + 1250);
    EXPECT_EQ(wallet->titanium, 400 + 900);
    Frames(2);
    EXPECT_EQ(wallet->ReturnCoinsCapacity(2, 0), 6100);
    EXPECT_EQ(wallet->ReturnTitaniumCapacity(2, 0), 3100);
    EXPECT_EQ(wallet->ReturnCoinsCapacity(2, 1), 7600) << "the next level's share, for the upgrade panel";
  }
}

}  // namespace
