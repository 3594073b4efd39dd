// The campaign map panel of the real home scene: sixty territory buttons with their icons bound to
// the map, region labels in the player's language, and the redraw drawing each button's colour,
// price, castle, flag, home and "!" by its record's status.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/number_text.h"
#include "game/map/exp_points_manager.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

using engine::Json;
using game::TerritoryScript;

class MapPanelTest : public core_home_test::HomeTest {
 protected:
  static TerritoryScript* Map() { return engine::GameObject::FindObjectOfType<TerritoryScript>(true); }
  // Gives the player the experience that unlocks every territory and redraws the map, so every
  // button is drawn by its status.
  static void UnlockAllAndRedraw(TerritoryScript& map) {
    engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true)->expPoints = 100000000;
    map.CheckMapStatus();
  }
};

TEST_F(MapPanelTest, SixtyTerritoryButtonsWithTheirImagesAndPricesAreBound) {
  MakeHome();
  Frames(1);
  TerritoryScript* map = Map();
  ASSERT_TRUE(map);
  ASSERT_TRUE(map->mapHolderPanel);
  ASSERT_EQ(map->territoryButton.size(), 60u);
  ASSERT_EQ(map->territoryImage.size(), 60u);
  ASSERT_EQ(map->territoryBtnPriceText.size(), 60u);
  ASSERT_EQ(map->territoryBtnCastleImage.size(), 60u);
  ASSERT_EQ(map->territoryBtnFlagImage.size(), 60u);
  ASSERT_EQ(map->territoryBtnHomeImage.size(), 60u);
  ASSERT_EQ(map->territoryBtnExclamationImage.size(), 60u);
  for (size_t n = 0; n < 60; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(map->territoryButton[n]);
    ASSERT_TRUE(map->territoryImage[n]);
    ASSERT_TRUE(map->territoryBtnPriceText[n]);
    ASSERT_TRUE(map->territoryBtnCastleImage[n]);
    ASSERT_TRUE(map->territoryBtnFlagImage[n]);
    ASSERT_TRUE(map->territoryBtnHomeImage[n]);
    ASSERT_TRUE(map->territoryBtnExclamationImage[n]);
    engine::GameObject* button = map->territoryButton[n]->gameObject();
    EXPECT_EQ(button->name(), "Territory" + std::to_string(n));
    EXPECT_EQ(map->territoryImage[n]->gameObject(), button);
    for (engine::Component* part : {static_cast<engine::Component*>(map->territoryBtnPriceText[n].get()),
                                    static_cast<engine::Component*>(map->territoryBtnCastleImage[n].get()),
                                    static_cast<engine::Component*>(map->territoryBtnFlagImage[n].get()),
                                    static_cast<engine::Component*>(map->territoryBtnHomeImage[n].get()),
                                    static_cast<engine::Component*>(map->territoryBtnExclamationImage[n].get())})
      EXPECT_EQ(part->transform()->parent(), button->transform());
    EXPECT_EQ(map->territoryBtnCastleImage[n]->sprite, "map_castle");
    EXPECT_EQ(map->territoryBtnFlagImage[n]->sprite, "map_flag");
    EXPECT_EQ(map->territoryBtnHomeImage[n]->sprite, "map_home");
    EXPECT_EQ(map->territoryBtnExclamationImage[n]->sprite, "map_exclamation");
  }
  // The region labels speak the player's language.
  const std::pair<const char*, const char*> regions[] = {{"RegionGrass", "Grasslands"},
                                                         {"RegionDesert", "Desert"},
                                                         {"RegionCliff", "Cliffs"},
                                                         {"RegionSnow", "Frozen North"},
                                                         {"RegionLava", "Lava Fields"}};
  for (const auto& [label, text] : regions) {
    SCOPED_TRACE(label);
    EXPECT_EQ(Get<engine::Text>(std::string("Canvas/MapHolder/MapPanel/Picture/") + label)->text, text);
  }
  // The panel is closed until the map button opens it.
  EXPECT_FALSE(map->mapHolderPanel->activeSelf());
}

TEST_F(MapPanelTest, RedrawColoursEveryButtonByItsRecordsStatus) {
  struct Row {
    int status;
    std::string owner;
    const char* colour;
  };
  const Row rows[] = {{3, "P", "#68B3FF"}, {0, "P", "#F1BC55"},     {1, "P", "#EC1854"},
                      {2, "P", "#6DD4A2"}, {4, "Rival", "#D253C6"}, {1, "Rival", "#D253C6"}};
  Json record = core_home_test::FullRecord();
  record["Map"]["territoryInfo"] = Json::array();
  for (int n = 0; n < 60; ++n) {
    const Row& row = rows[size_t(n) % std::size(rows)];
    record["Map"]["territoryInfo"].push_back(
        core_home_test::TerritoryRecord(n, row.status, "B" + std::to_string(n), row.status >= 2, row.owner));
  }
  WriteRecord(record);
  MakeHome();
  Frames(1);
  TerritoryScript* map = Map();
  ASSERT_TRUE(map);
  ASSERT_EQ(map->territoryImage.size(), 60u);
  UnlockAllAndRedraw(*map);
  for (size_t n = 0; n < 60; ++n) {
    SCOPED_TRACE(n);
    engine::Color expected;
    ASSERT_TRUE(engine::TryParseHtmlString(rows[n % std::size(rows)].colour, expected));
    const engine::Color shown = map->territoryImage[n]->color;
    EXPECT_NEAR(shown.r, expected.r, 1e-3);
    EXPECT_NEAR(shown.g, expected.g, 1e-3);
    EXPECT_NEAR(shown.b, expected.b, 1e-3);
  }
}

// The redraw's marks by status, on a record the experience points unlock whole: the price of a
// territory for sale, the castle of an enemy base, the flag of a conquered territory with the "!"
// while its defence is not yet placed, the home icon of the home territory, the holder's name on
// one taken by another player.
TEST_F(MapPanelTest, RedrawShowsPricesCastlesFlagsHomeAndExclamationMarksByStatus) {
  const Json defence = Json::parse(R"([{"name": "Tower 1", "towerType": 0}, {"name": "Tower 2", "towerType": 1}])");
  Json withTeleport = defence;
  withTeleport.insert(withTeleport.begin(), Json{{"name", "Teleport"}, {"towerType", 6}});
  struct Row {
    int n, status;
    const char* owner;
    Json towers;
    bool priceShown;
    const char* priceText;  // nullptr: as the template has it
    bool castleShown, flagShown, homeShown, exclamationShown;
  };
  // A territory for sale keeps the template's icons: the castle alone. The event base shows its
  // window's countdown instead of a castle (event_window_test.cpp).
  const Row rows[] = {
      {0, 3, "P", defence, false, nullptr, false, false, true, false},            // home
      {1, 0, "P", Json::array(), true, "1,100", true, false, false, false},       // for sale: its coin price
      {2, 1, "P", Json::array(), false, nullptr, true, false, false, false},      // enemy-held
      {3, 2, "P", defence, false, nullptr, false, true, false, false},            // conquered, defence placed
      {4, 1, "P", Json::array(), true, nullptr, false, false, false, false},      // the event base: its window
      {5, 2, "P", Json::array(), false, nullptr, false, true, false, true},       // conquered, nothing placed
      {6, 2, "P", withTeleport, false, nullptr, false, true, false, false},       // the Teleport is no defence
      {7, 4, "Rival", Json::array(), true, "Rival", false, false, false, false},  // held by another player
      {8, 1, "Rival", Json::array(), true, "Rival", false, false, false, false},  // the same, status not yet 4
  };
  Json record = core_home_test::FullRecord();
  record["Map"]["territoryInfo"] = Json::array();
  for (int n = 0; n < 60; ++n) {
    const std::string enemy = "B" + std::to_string(n);
    record["Map"]["territoryInfo"].push_back(
        size_t(n) < std::size(rows) ? core_home_test::TerritoryRecord(n, rows[n].status, enemy, rows[n].status >= 2,
                                                                      rows[n].owner, rows[n].towers)
                                    : core_home_test::TerritoryRecord(n, 0, enemy, false));
  }
  WriteRecord(record);
  MakeHome();
  Frames(1);
  TerritoryScript* map = Map();
  ASSERT_TRUE(map);
  ASSERT_EQ(map->territoryBtnExclamationImage.size(), 60u);
  UnlockAllAndRedraw(*map);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.n);
    const engine::Text* price = map->territoryBtnPriceText[size_t(row.n)].get();
    EXPECT_EQ(price->gameObject()->activeSelf(), row.priceShown);
    if (row.priceText) {
      EXPECT_EQ(price->text, row.priceText);
    }
    EXPECT_EQ(map->territoryBtnCastleImage[size_t(row.n)]->gameObject()->activeSelf(), row.castleShown);
    EXPECT_EQ(map->territoryBtnFlagImage[size_t(row.n)]->gameObject()->activeSelf(), row.flagShown);
    EXPECT_EQ(map->territoryBtnHomeImage[size_t(row.n)]->gameObject()->activeSelf(), row.homeShown);
    EXPECT_EQ(map->territoryBtnExclamationImage[size_t(row.n)]->gameObject()->activeSelf(), row.exclamationShown);
  }
  // The holder's name is written in white; the status follows the holder.
  EXPECT_EQ(map->territoryBtnPriceText[8]->color.r, 1.0f);
  EXPECT_EQ(map->Record(8)->Status, 4);
  EXPECT_EQ(map->gameSessionTerritory[8], 4);
  // The "!" check drops the economy buildings' records of a conquered territory.
  EXPECT_EQ(map->Record(6)->towers, defence);
  EXPECT_TRUE(map->runEventStageMapTimer);
  // Four of the player's against four others': not more than half.
  EXPECT_FALSE(map->findMultiActive);
  for (int n = int(std::size(rows)); n < 60; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(map->territoryBtnPriceText[size_t(n)]->text, game::N0(map->territoryPrice[size_t(n)]));
    EXPECT_TRUE(map->territoryBtnPriceText[size_t(n)]->gameObject()->activeSelf());
  }
}

// A territory beyond the player's experience shows no price and keeps its look, whatever its
// status; a loss decided by the check reaches its record at the next redraw while its button
// still shows the conquest, for the loss dialog's colour change to show.
TEST_F(MapPanelTest, RedrawHidesPricesOutOfReachAndAppliesADecidedLossToTheRecordOnly) {
  Json record = core_home_test::FullRecord();
  record["Map"]["territoryInfo"] = Json::array();
  for (int n = 0; n < 60; ++n)
    record["Map"]["territoryInfo"].push_back(
        core_home_test::TerritoryRecord(n, n == 0 ? 3 : 0, "B" + std::to_string(n), n == 0));
  WriteRecord(record);
  MakeHome();
  Frames(1);
  TerritoryScript* map = Map();
  ASSERT_TRUE(map);
  ASSERT_EQ(map->unlockTerrExpLimit.size(), 60u);
  ASSERT_EQ(map->unlockTerrExpLimit[0], 0);
  // Territory 1, the main tutorial's first conquest, is in reach from the start; territory 2 is not.
  ASSERT_EQ(map->unlockTerrExpLimit[1], 0);
  ASSERT_GT(map->unlockTerrExpLimit[2], 0);
  game::ExpPointsManager* exp = engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true);
  exp->expPoints = 0;
  map->CheckMapStatus();
  EXPECT_FALSE(map->territoryBtnPriceText[2]->gameObject()->activeSelf());
  EXPECT_TRUE(map->territoryBtnCastleImage[2]->gameObject()->activeSelf());

  // Territory 1 conquered and then lost, with the player's experience enough to see it.
  map->Record(1)->Status = 2;
  map->Record(1)->owned = true;
  map->Record(1)->towers = Json::parse(R"([{"name": "Tower 1", "towerType": 0}])");
  map->ownedTerritories = {0, 1};
  map->numberOfOwnedTer = 2;
  exp->expPoints = map->unlockTerrExpLimit[1];
  map->CheckMapStatus();
  EXPECT_FALSE(map->territoryBtnCastleImage[1]->gameObject()->activeSelf());
  const engine::Color conquered = map->territoryImage[1]->color;
  map->lostTerritory = 1;
  map->lostTerritories = {{1, false}};
  map->CheckMapStatus();
  EXPECT_EQ(map->lostTerritory, -1);
  EXPECT_EQ(map->Record(1)->Status, 1);
  EXPECT_EQ(map->Record(1)->towers, Json::array());
  EXPECT_EQ(map->ownedTerritories, std::vector<int>{0});
  EXPECT_EQ(map->numberOfOwnedTer, 1);
  EXPECT_EQ(map->gameSessionTerritory[1], 1);
  EXPECT_FALSE(map->territoryBtnCastleImage[1]->gameObject()->activeSelf());
  EXPECT_EQ(map->territoryImage[1]->color.r, conquered.r);
  EXPECT_EQ(map->territoryImage[1]->color.g, conquered.g);
}

}  // namespace
