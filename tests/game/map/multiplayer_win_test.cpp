// A won multiplayer battle as the home scene's load books it from the keys the battle left: a base
// of another player hands the recounted experience to the colony income once; a territory taken
// back turns from the holder's magenta to green with its castle gone and its flag shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/services/json.h"
#include "engine/ui/image.h"
#include "game/core/stores/player_data.h"
#include "game/map/colony_coins_manager.h"
#include "game/map/exp_points_manager.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

using engine::Json;
using game::PlayerData;
using game::TerritoryScript;

constexpr int kTakenBack = 1;
constexpr float kSavedColonyExp = 7;  // "ColonyExpPoints" of the full record

class MultiplayerWinTest : public core_home_test::HomeTest {
 protected:
  // The home on Territory0 and Territory1 conquered (as the take-back's rewrite leaves it); the
  // battle's keys as given; the scene has made its first frame.
  void StartHome(int winInMulti, int winInMultiTerr) {
    Json record = core_home_test::FullRecord();
    record["Map"]["territoryInfo"] = Json::array({core_home_test::TerritoryRecord(0, 3, "Velmara", true),
                                                  core_home_test::TerritoryRecord(kTakenBack, 2, "Dedirirov", true)});
    WriteRecord(record);
    PlayerData::SetInt("Tutorial6Done", 1);
    PlayerData::SetInt("WinInMulti", winInMulti);
    PlayerData::SetInt("WinInMultiTerr", winInMultiTerr);
    PlayerData::SetInt("OponentEXP", 900);
    PlayerData::SetInt("DestroydTroopDurMultiAttack", 0);
    MakeHome();
    Frames(1);
  }
  static TerritoryScript* Map() { return engine::GameObject::FindObjectOfType<TerritoryScript>(true); }
  static engine::Color Html(const std::string& text) {
    engine::Color c;
    engine::TryParseHtmlString(text, c);
    return c;
  }
};

TEST_F(MultiplayerWinTest, AWonBaseOfAnotherPlayerHandsTheRecountedExperienceToTheColoniesOnce) {
  struct Row {
    const char* what;
    int winInMulti, winInMultiTerr;
    bool handedOver;
  };
  const Row rows[] = {
      {"another player's base won", 1, -1, true},
      {"a territory taken back", 1, kTakenBack, false},
      {"no multiplayer win", 0, -1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    StartHome(row.winInMulti, row.winInMultiTerr);
    auto* colonies = engine::GameObject::FindObjectOfType<game::ColonyCoinsManager>(true);
    auto* points = engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true);
    ASSERT_TRUE(colonies && points);
    ASSERT_NE(float(points->expPoints), kSavedColonyExp);
    const float expected = row.handedOver ? float(points->expPoints) : kSavedColonyExp;
    EXPECT_EQ(colonies->lastExpPoints, expected);
    Manager()->SaveScene();
    EXPECT_EQ(Record()["Resources"]["ColonyExpPoints"], expected) << "and the record keeps it";
    EXPECT_FALSE(Map()->writeToLastExp);
    // The keys are spent, so the next load books nothing again.
    EXPECT_EQ(PlayerData::GetInt("WinInMulti", -5), 0);
    EXPECT_EQ(PlayerData::GetInt("WinInMultiTerr", -5), -1);
    EXPECT_EQ(PlayerData::GetInt("OponentEXP", -5), row.winInMulti == 1 ? 0 : 900);

    // A later recount hands nothing over.
    colonies->lastExpPoints = kSavedColonyExp;
    points->CalculateExpPoints();
    EXPECT_EQ(colonies->lastExpPoints, kSavedColonyExp);
  }
}

TEST_F(MultiplayerWinTest, ATerritoryTakenBackTurnsFromMagentaToGreenWithItsCastleGoneAndItsFlagFadedIn) {
  StartHome(1, kTakenBack);
  TerritoryScript* map = Map();
  ASSERT_TRUE(map->colorChangeInProgress);
  engine::Image* button = map->territoryImage[kTakenBack].get();
  engine::Image* castle = map->territoryBtnCastleImage[kTakenBack].get();
  engine::Image* flag = map->territoryBtnFlagImage[kTakenBack].get();
  const engine::Color magenta = Html(map->magentaColor), green = Html(map->greenColor);
  // The change starts from the holder's colour once the fade has cleared, the castle already gone.
  float reddest = 0;
  for (int frame = 0; frame < int(map->colorChangeInSeconds * 60) + 120 && map->colorChangeInProgress; ++frame) {
    if (button->color != green) {
      reddest = std::max(reddest, button->color.r);
      EXPECT_FALSE(castle->gameObject()->activeSelf());
      EXPECT_TRUE(flag->gameObject()->activeSelf());
    }
    Frames(1);
  }
  EXPECT_FALSE(map->colorChangeInProgress);
  EXPECT_NEAR(reddest, magenta.r, 0.05f);
  EXPECT_EQ(button->color, green);
  EXPECT_FALSE(castle->gameObject()->activeSelf());
  EXPECT_TRUE(flag->gameObject()->activeSelf());
  EXPECT_EQ(flag->color, engine::Color(1, 1, 1, 1)) << "faded in";
  EXPECT_EQ(map->Record(kTakenBack)->Status, 2);
}

}  // namespace
