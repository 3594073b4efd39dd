// Buying, the attack start and the territory switches on the real home scene: what is paid, what
// the key-value store and the record hold, and that one road runs at a time.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/time_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/exp_points_manager.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using game::PlayerData;
using map_dialog_test::CampaignRecord;
using map_dialog_test::MapDialogTest;

const engine::DateTime kNow(2025, 3, 14, 15, 9, 26);

class BuyAndSwitchTest : public MapDialogTest {
 protected:
  void SetUp() override {
    MapDialogTest::SetUp();
    // The story tutorials of the buildings these records unlock are not this test's subject.
    for (int id = 15; id <= 23; ++id) PlayerData::SetInt("Tutorial" + std::to_string(id) + "Done", 1);
    engine::Clock::SetFixed(kNow);
  }
  int Status(int n) { return Map()->Record(n) ? Map()->Record(n)->Status : -1; }
  static std::string SceneryShown() {
    engine::Scene* scenery = engine::SceneManager::GetSceneAt(1);
    return scenery ? scenery->name() : "<none>";
  }
};

// Territory 4 is the event base: buying it opens the stage event's window at once, halfway
// through its open phase, so its date lies 64800 + 43200 / 2 = 86400 s before now. The map offers
// it only once the event base has its stages, so the purchase is started here directly.
TEST_F(BuyAndSwitchTest, BuyingTerritoryFourPaysItsPriceAndOpensTheEventWindow) {
  StartHome(CampaignRecord({}, 5000));
  const int coins = Wallet()->coins, exp = Manager()->expPoints();
  Map()->BuyTerritoryWrapper(4);
  Frames(30);
  EXPECT_EQ(Wallet()->coins, coins - 2300);
  EXPECT_EQ(Status(4), 1);
  EXPECT_EQ(Manager()->expPoints(), exp + 1);
  EXPECT_EQ(Manager()->timeManager->eventBasePurchaseDate.Value().ToString(),
            engine::DateTime(2025, 3, 13, 15, 9, 26).ToString());
}

// Nothing is paid for what cannot be had: a number outside the tables, a territory no longer for
// sale, or a second tap on the offer while the first purchase is paid.
TEST_F(BuyAndSwitchTest, NothingIsPaidForATerritoryThatCannotBeBought) {
  StartHome(CampaignRecord({{3, 1}}, 5000));
  const int coins = Wallet()->coins;
  struct Case {
    int territory;
    const char* id;
  } cases[] = {{60, "VVpwE2dRSG"}, {-1, "VVpwE2dRSG"}, {3, "Rq3ZkT8vLm"}, {0, "Rq3ZkT8vLm"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.territory);
    engine::LogBook::Clear();
    Map()->StartCoroutine(Map()->BuyTerritory(1000, c.territory));
    Frames(5);
    EXPECT_TRUE(engine::LogBook::Contains(c.id));
    EXPECT_EQ(Wallet()->coins, coins);
  }
  EXPECT_EQ(Status(3), 1);
  EXPECT_EQ(Status(0), 3);

  Map()->BuyTerritoryWrapper(2);
  Map()->BuyTerritoryWrapper(2);
  Frames(10);
  EXPECT_EQ(Wallet()->coins, coins - 1400) << "paid once";
  EXPECT_EQ(Status(2), 1);
}

// Too few coins: the wallet offers the missing ones (dialog 5); declined, nothing has changed and
// the map dialogue is already closed.
TEST_F(BuyAndSwitchTest, DeclinedCoinOfferBuysNothing) {
  StartHome(CampaignRecord({}, 700));
  const int exp = Manager()->expPoints();
  Tap(3);
  testing_support::PressOnScreen(Dialogue()->button);
  Frames(30);
  ASSERT_EQ(Modal()->indexPanelIdentifier, 5);
  EXPECT_FALSE(Shown(Dialogue()->mainPanel.get()));
  testing_support::PressOnScreen(Modal()->btn2);
  Frames(10);
  EXPECT_EQ(Wallet()->coins, 700);
  EXPECT_EQ(Status(3), 0);
  EXPECT_EQ(Manager()->expPoints(), exp);
  EXPECT_FALSE(Map()->buyInProgress) << "a later offer can be taken";
}

// The attack start writes "TerritoryNum" only once its checks have passed; then it saves and
// loads build index 2.
TEST_F(BuyAndSwitchTest, AttackStartsOnlyOnAnEnemyHeldTerritory) {
  StartHome(CampaignRecord({{2, 1}}));
  engine::LogBook::Clear();
  const int before = PlayerData::GetInt("TerritoryNum", -1);
  Map()->StartCoroutine(Map()->VisitTerritory(3));  // for sale
  Frames(30);
  EXPECT_TRUE(engine::LogBook::HasId("BxkNMmBG35"));
  EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), before);

  engine::Clock::Advance(60);
  Tap(2);
  testing_support::PressOnScreen(Modal()->btn1);
  Frames(90);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "EnemyScene");
  EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), 2);
  EXPECT_EQ(Record().value("/TimeManager/QuitTime"_json_pointer, std::string()), kNow.AddSeconds(60).ToString())
      << "saved on leaving";
}

// Moving to an own territory replaces the scenery without leaving the home scene; while it runs,
// another tap or going home does nothing; going home brings the home scenery back.
TEST_F(BuyAndSwitchTest, OneSwitchAtATimeThereAndHomeAgain) {
  StartHome(CampaignRecord({{2, 2}, {3, 2}}));
  ASSERT_EQ(SceneryShown(), "Territory0");
  Tap(2);
  EXPECT_FALSE(Map()->canLoadTerrAdditive);
  // The fade covers the map during the switch; a second territory is reached only directly, past
  // the hit test, to show the switch itself refuses it.
  Map()->OnMapActivate();
  engine::EventSystem::PressDirectly(Map()->territoryButton[3]->gameObject());
  Frames(1);
  Map()->GoToHomeTerritoryWraper();
  Frames(90);
  EXPECT_EQ(Map()->currentTerritory, 2);
  EXPECT_EQ(SceneryShown(), "Territory2");
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MainScene");
  EXPECT_TRUE(Map()->canLoadTerrAdditive);
  EXPECT_FALSE(Map()->onHomeBase);
  EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), 2);
  EXPECT_EQ(PlayerData::GetInt("TerritoryNumDurGame", -1), 1);
  EXPECT_EQ(PlayerData::GetInt("TerritoryNumOldToSer", -1), 2);
  EXPECT_TRUE(Map()->setHomeButton->activeSelf());
  EXPECT_TRUE(Shown(Get("Canvas/TerritoryName")));
  EXPECT_EQ(TextOf(Map()->shownTerritoryName), map_dialog_test::ShippedMapTable("terrNames")[2].get<std::string>())
      << "the visited territory shows its name";

  // Tapping the territory shown only closes the map.
  Tap(2);
  EXPECT_FALSE(Shown(Map()->mapHolderPanel.get()));
  EXPECT_TRUE(Map()->canLoadTerrAdditive);

  Map()->GoToHomeTerritoryWraper();
  EXPECT_FALSE(Map()->canLoadTerrAdditive) << "going home holds the switch";
  Frames(90);
  EXPECT_EQ(Map()->currentTerritory, 0);
  EXPECT_EQ(SceneryShown(), "Territory0");
  EXPECT_TRUE(Map()->onHomeBase);
  EXPECT_TRUE(Map()->canLoadTerrAdditive);
  EXPECT_TRUE(Map()->homeButton->interactable);
  EXPECT_FALSE(Shown(Get("Canvas/TerritoryName"))) << "no name over the home";
}

// The home moves only when every defence building of the home stands on the territory shown.
TEST_F(BuyAndSwitchTest, HomeMoveIsRefusedWhileAHomeDefenceBuildingIsMissingThere) {
  engine::Json record = CampaignRecord({{2, 2}});
  record["Map"]["territoryInfo"][0]["towers"] = engine::Json::array({{{"position", {{"x", 10}, {"y", 0}, {"z", 10}}},
                                                                      {"Id", 0},
                                                                      {"level", 0},
                                                                      {"name", "Tower 1"},
                                                                      {"Upgrading", false},
                                                                      {"upgStartTime", "1/1/0001 12:00:00 AM"},
                                                                      {"UpgTotalTime", 0},
                                                                      {"UpgfirstBuild", false},
                                                                      {"towerType", 0}}});
  StartHome(record);
  Tap(2);
  Frames(90);
  ASSERT_EQ(Map()->currentTerritory, 2);
  Map()->ChangeHomeTerritoryWrapper();
  Frames(30);
  EXPECT_EQ(TextOf(Manager()->warningText->textComponent), "Place all your defense buildings on this territory first.");
  EXPECT_EQ(Status(2), 2);
  EXPECT_EQ(Status(0), 3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MainScene");
  EXPECT_TRUE(Map()->canLoadTerrAdditive);
}

// The home's buildings as its record holds them: a Teleport.
engine::Json TeleportHome() {
  engine::Json record = CampaignRecord({{2, 2}});
  record["Map"]["territoryInfo"][0]["towers"] = engine::Json::array({{{"position", {{"x", 10}, {"y", 0}, {"z", 10}}},
                                                                      {"Id", 0},
                                                                      {"level", 0},
                                                                      {"name", "Teleport"},
                                                                      {"Upgrading", false},
                                                                      {"upgStartTime", "1/1/0001 12:00:00 AM"},
                                                                      {"UpgTotalTime", 0},
                                                                      {"UpgfirstBuild", false},
                                                                      {"towerType", 6}}});
  return record;
}

// The economy buildings go along to the new home; the statuses swap and the home scene starts
// again on the new home.
TEST_F(BuyAndSwitchTest, HomeMoveTakesTheTeleportAlongAndStartsOnTheNewHome) {
  StartHome(TeleportHome());
  Tap(2);
  Frames(90);
  ASSERT_EQ(Map()->currentTerritory, 2);
  Map()->ChangeHomeTerritoryWrapper();
  EXPECT_FALSE(Map()->canLoadTerrAdditive);
  Frames(120);
  ASSERT_TRUE(Map());
  EXPECT_EQ(Map()->homeTerritory, 2);
  EXPECT_EQ(Status(2), 3);
  EXPECT_EQ(Status(0), 2);
  EXPECT_EQ(Map()->currentTerritory, 2);
  EXPECT_TRUE(Map()->onHomeBase);
  const engine::Json saved = Record();
  ASSERT_EQ(saved.value("/Map/territoryInfo/2/towers"_json_pointer, engine::Json::array()).size(), 1u) << saved.dump();
  EXPECT_EQ(saved["Map"]["territoryInfo"][2]["towers"][0]["name"], "Teleport");
}

// With room for nothing, the economy building stays in the pool (logged) instead of standing at
// the zero position.
TEST_F(BuyAndSwitchTest, HomeMoveLeavesAnEconomyBuildingWithoutRoomInThePool) {
  StartHome(TeleportHome());
  Tap(2);
  Frames(90);
  ASSERT_EQ(Map()->currentTerritory, 2);
  game::TowerModelManager* pool = engine::GameObject::FindObjectOfType<game::TowerModelManager>(true);
  ASSERT_TRUE(pool);
  ASSERT_FALSE(pool->PlayersTowerDic.empty()) << "the home's Teleport is pooled";
  Manager()->grids.clear();  // no free cell anywhere
  engine::LogBook::Clear();
  Map()->ChangeHomeTerritoryWrapper();
  EXPECT_TRUE(engine::LogBook::Contains("Hm7WcR2xQe"));
  for (const auto& [object, value] : pool->PlayersTowerDic) {
    SCOPED_TRACE(object ? object->name() : "<gone>");
    EXPECT_FALSE(value.isSet) << "not handed out";
  }
}

}  // namespace
