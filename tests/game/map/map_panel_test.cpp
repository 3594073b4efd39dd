// The campaign map panel of the real home scene: sixty territory buttons bound to the map, and
// the start's redraw colouring each button by its record's status.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/services/json.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/map/territory_script.h"
#include "tests/game/core_home/home_fixture.h"

namespace {

using engine::Json;
using game::TerritoryScript;

class MapPanelTest : public core_home_test::HomeTest {
 protected:
  static TerritoryScript* Map() { return engine::GameObject::FindObjectOfType<TerritoryScript>(true); }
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
  for (size_t n = 0; n < 60; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(map->territoryButton[n]);
    ASSERT_TRUE(map->territoryImage[n]);
    ASSERT_TRUE(map->territoryBtnPriceText[n]);
    EXPECT_EQ(map->territoryButton[n]->gameObject()->name(), "Territory" + std::to_string(n));
    EXPECT_EQ(map->territoryImage[n]->gameObject(), map->territoryButton[n]->gameObject());
  }
  // The panel is closed until the map button opens it.
  EXPECT_FALSE(map->mapHolderPanel->activeSelf());
}

TEST_F(MapPanelTest, StartColoursEveryButtonByItsRecordsStatus) {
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
    record["Map"]["territoryInfo"].push_back(Json{{"name", "Territory" + std::to_string(n)},
                                                  {"status", row.status},
                                                  {"enemy", "B" + std::to_string(n)},
                                                  {"towers", Json::array()},
                                                  {"owned", row.status >= 2},
                                                  {"owner", row.owner},
                                                  {"TGVersion", "None"}});
  }
  WriteRecord(record);
  MakeHome();
  Frames(1);
  TerritoryScript* map = Map();
  ASSERT_TRUE(map);
  ASSERT_EQ(map->territoryImage.size(), 60u);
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

}  // namespace
