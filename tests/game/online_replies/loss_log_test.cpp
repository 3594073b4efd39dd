// The loss log of the progress reply in the real home scene: territories taken by other players
// become theirs without towers and cost a share of the coins once, the banner and the
// territory-lost dialog follow, a colony loss resets the colony income's experience mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/colony_coins_manager.h"
#include "tests/game/online_replies/replies_fixture.h"

namespace {

using game::PlayerData;
using game::TerritoryStatus;

class LossLogTest : public replies_test::RepliesTest {
 protected:
  int Coins() { return Wallet()->coins; }
  const game::Values& Territory(int n) { return *map->Record(n); }
  engine::Json SavedTerritory(int n) { return Record()["Map"]["territoryInfo"][size_t(n)]; }
};

TEST_F(LossLogTest, ATerritoryTakenByAPlayerBecomesHisCostsTenPercentAndShowsBannerAndDialog) {
  // Territories 12 and 13 conquered, a tower standing on 12; with the main tutorial done the map
  // checks its losses (and shows the dialog) while it holds two territories or more.
  PlayerData::SetInt(game::player_data_keys::kTutorial6Done, 1);
  StartOnlineHome({{12, 2}, {13, 2}});
  map->Record(12)->towers = engine::Json::array({core_home_test::TowerRecord(0, 1, 10, 10)});
  manager->percentageCoinsReward = 10;

  manager->PointLostTerr("LostTerritory|12|Bob");
  Frames(1);

  EXPECT_EQ(Territory(12).Status, int(TerritoryStatus::TakenByPlayer));
  EXPECT_EQ(Territory(12).owner, "Bob");
  EXPECT_TRUE(Territory(12).towers.empty());
  EXPECT_EQ(SavedTerritory(12)["status"], 4) << "saved at once";
  EXPECT_EQ(SavedTerritory(12)["owner"], "Bob");
  EXPECT_EQ(SavedTerritory(12)["towers"], engine::Json::array());
  EXPECT_EQ(Coins(), 900);
  EXPECT_EQ(map->EnemyLostCoins, 100);
  EXPECT_EQ(map->EnemyLostTerr, 1);
  EXPECT_TRUE(manager->terrLostChecked);
  const std::vector<std::string> banners = Banners();  // a discovered building's may go first
  EXPECT_EQ(std::count(banners.begin(), banners.end(), "TerrColl"), 1);
  EXPECT_EQ(Modal()->indexPanelIdentifier, game::dialog_ids::kLoss);
  EXPECT_NE(Modal()->desc->text.find("100"), std::string::npos) << Modal()->desc->text;
}

TEST_F(LossLogTest, EachTerritoryTakesItsShareOfWhatThePreviousLeftAndARepeatCostsNothing) {
  StartOnlineHome({{12, 2}, {13, 2}});
  manager->percentageCoinsReward = 10;
  // Three reported at start-up: the server lists them in this log again, so they are not added.
  PlayerData::SetInt(game::player_data_keys::kLostOwningTerr, 3);

  // A second report of 12 keeps the first holder; a marker without its items is ignored.
  manager->PointLostTerr("LostTerritory|12|Bob|LostTerritory|13|Eve|LostTerritory|12|Zed|LostTerritory|5");
  EXPECT_EQ(Coins(), 810);  // 100, then 90
  EXPECT_EQ(map->EnemyLostCoins, 190);
  EXPECT_EQ(map->EnemyLostTerr, 2);
  EXPECT_EQ(Territory(12).owner, "Bob");
  EXPECT_EQ(Territory(13).owner, "Eve");
  EXPECT_EQ(PlayerData::GetInt(game::player_data_keys::kLostOwningTerr, -1), 0);

  // The same report again (its clearing failed) is not charged a second time.
  manager->PointLostTerr("LostTerritory|12|Bob");
  EXPECT_EQ(Coins(), 810);
  EXPECT_EQ(map->EnemyLostCoins, 0);
  EXPECT_EQ(map->EnemyLostTerr, 0);
  EXPECT_EQ(map->lostTerritories.size(), 2u);
}

TEST_F(LossLogTest, LogsThatChargeNothing) {
  struct Case {
    const char* log;
    const char* why;
  };
  for (const Case& c : {Case{"", "an empty log"}, Case{"LostTerritory|99|Bob", "no such territory"},
                        Case{"LostTerritory|x|Bob", "an index that is no number"},
                        Case{"LostTerritory|12", "a marker without its holder"}, Case{"Other|12|Bob", "no marker"}}) {
    SCOPED_TRACE(c.why);
    StartOnlineHome({{12, 2}});
    manager->percentageCoinsReward = 10;
    manager->PointLostTerr(c.log);
    Frames(1);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(map->EnemyLostCoins, 0);
    EXPECT_EQ(map->EnemyLostTerr, 0);
    EXPECT_EQ(Territory(12).Status, int(TerritoryStatus::Conquered));
    EXPECT_TRUE(manager->terrLostChecked);
    EXPECT_TRUE(Banners().empty());
    EXPECT_NE(Modal()->indexPanelIdentifier, game::dialog_ids::kLoss);
    Restart();
  }
}

TEST_F(LossLogTest, TheOwnNicknameAsHolderReadsP) {
  StartOnlineHome({{12, 2}});
  manager->PointLostTerr("LostTerritory|12|Ann");
  EXPECT_EQ(Territory(12).owner, "P");
}

TEST_F(LossLogTest, AColonyLossResetsTheIncomeMarkAndShowsTheBannerOnceMoreWithATerritory) {
  StartOnlineHome({{12, 2}});
  auto* income = engine::GameObject::FindObjectOfType<game::ColonyCoinsManager>(true);
  ASSERT_TRUE(income);
  income->lastExpPoints = 5;
  manager->PointLostTerr("LostColonies");
  EXPECT_EQ(income->lastExpPoints, float(manager->expPoints()));
  EXPECT_EQ(Banners(), std::vector<std::string>{"TerrColl"});
  EXPECT_EQ(Coins(), 1000);

  manager->PointLostTerr("LostColonies|LostTerritory|12|Bob");
  EXPECT_EQ(Banners(), (std::vector<std::string>{"TerrColl", "TerrColl", "TerrColl"}));
}

}  // namespace
