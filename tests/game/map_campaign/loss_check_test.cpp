// The loss check of the map in the real home scene: the keep chance, the decision, dialog 7, the
// colour change after it, the report of territories taken by other players, and the timer that the
// attack-wave controller drives.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/services/json.h"
#include "engine/services/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/home/time_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/map/enemy_base_files.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using engine::Json;
using game::TerritoryScript;

Json Entry(int n, int status, const std::string& enemy) {
  return Json{{"name", "Territory" + std::to_string(n)},
              {"status", status},
              {"enemy", enemy},
              {"towers", Json::array()},
              {"owned", status >= 2},
              {"owner", "P"},
              {"TGVersion", enemy + ".1.1"}};
}

class LossCheckTest : public core_home_test::HomeTest {
 protected:
  // A home on Territory0 and Territory1 conquered, the main tutorial done; the map has started.
  void MakeCampaign(float savedTimer = 0) {
    game::enemy_base_files::MakeFirstCopies({"Velmara", "Dedirirov"});
    Json record = core_home_test::FullRecord();
    record["Map"]["territoryInfo"] = Json::array({Entry(0, 3, "Velmara"), Entry(1, 2, "Dedirirov")});
    record["TimeManager"]["LeftTimerOfTerritoryScript"] = savedTimer;
    WriteRecord(record);
    game::PlayerData::SetInt("Tutorial6Done", 1);
    MakeHome();
    Frames(1);
  }
  static TerritoryScript* Map() { return engine::GameObject::FindObjectOfType<TerritoryScript>(true); }
  static game::ModalDialogUI* Dialog() { return Manager()->modalDialog.get(); }
};

TEST_F(LossCheckTest, KeepChanceFallsByTheFactorForEveryPassedCheck) {
  MakeHome();
  TerritoryScript* map = Map();
  map->ownedTerritories = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10};
  map->increamentTerrPercent = 0.9f;
  map->numberOfPassedLostTerrChecks = 0;
  map->RecountLossChance();
  EXPECT_FLOAT_EQ(map->keepTerritoryPercentage, 0.965f);
  map->numberOfPassedLostTerrChecks = 3;
  map->RecountLossChance();
  EXPECT_FLOAT_EQ(map->keepTerritoryPercentage, 0.965f * 0.729f);
}

TEST_F(LossCheckTest, WithOneTerritoryHeldTheCheckOnlyWindsTheTimerBack) {
  MakeHome();
  game::PlayerData::SetInt("Tutorial6Done", 1);
  TerritoryScript* map = Map();
  map->numberOfOwnedTer = 1;  // ownedTerritories is [0]
  map->timer = 3000;
  map->CheckLostTerritory(true);
  EXPECT_FALSE(map->checkLostTerritory);
  EXPECT_FLOAT_EQ(map->timer, 300);
  EXPECT_EQ(Dialog()->indexPanelIdentifier, game::ModalDialogUI::kNoDialog);
}

TEST_F(LossCheckTest, ALostCheckGivesTheTerritoryBackGrowsItsBaseAndShowsDialog7ThenItsColourChange) {
  MakeCampaign();
  TerritoryScript* map = Map();
  ASSERT_TRUE(map->checkLostTerritory);  // 2 held of 2 owned
  map->increamentTerrPercent = 0;        // one passed check: nothing is kept
  map->numberOfPassedLostTerrChecks = 1;
  engine::Random::InitState(3);
  map->CheckLostTerritory(true);

  const game::Values* lost = map->Record(1);
  EXPECT_EQ(lost->Status, 1);
  EXPECT_TRUE(lost->towers.empty());
  EXPECT_EQ(map->ownedTerritories, std::vector<int>{0});
  EXPECT_EQ(map->numberOfOwnedTer, 1);
  EXPECT_FALSE(map->checkLostTerritory);  // one held now
  EXPECT_EQ(map->lostTerritories, (std::vector<std::pair<int, bool>>{{1, false}}));
  EXPECT_EQ(map->timer, 0);
  EXPECT_EQ(map->numberOfPassedLostTerrChecks, 0);
  std::optional<Json> base = game::enemy_base_files::ReadPlayerCopy("Dedirirov");
  ASSERT_TRUE(base);
  EXPECT_TRUE(base->contains("BackUp"));  // it grew

  game::ModalDialogUI* dialog = Dialog();
  ASSERT_EQ(dialog->indexPanelIdentifier, game::dialog_ids::kLoss);
  EXPECT_EQ(dialog->desc->text, "You have lost 1" + game::LanguageManager::getString("lostTerrText2") +
                                    "\n \nYou have lost 0" + game::LanguageManager::getString("lostCoinsText"));
  EXPECT_FALSE(dialog->btn2->gameObject()->activeSelf());
  // The button still shows the territory as conquered until the player has seen the dialog.
  engine::Color green;
  engine::TryParseHtmlString(map->greenColor, green);
  EXPECT_EQ(map->territoryImage[1]->color, green);
  EXPECT_TRUE(map->territoryBtnFlagImage[1]->gameObject()->activeSelf());

  testing_support::PressOnScreen(dialog->btn1);
  EXPECT_EQ(dialog->indexPanelIdentifier, game::ModalDialogUI::kNoDialog);
  EXPECT_TRUE(map->lostTerritories.empty());
  EXPECT_TRUE(map->colorChangeInProgress);
  Frames(int(map->colorChangeInSeconds * 60) + 30);
  EXPECT_FALSE(map->colorChangeInProgress);
  engine::Color red;
  engine::TryParseHtmlString(map->redColor, red);
  EXPECT_EQ(map->territoryImage[1]->color, red);
  EXPECT_TRUE(map->territoryBtnCastleImage[1]->gameObject()->activeSelf());
  EXPECT_FALSE(map->territoryBtnFlagImage[1]->gameObject()->activeSelf());  // faded out
}

TEST_F(LossCheckTest, WithMaxTerrToLoseWaitingNoFurtherLossAndTheCountStartsAgain) {
  MakeCampaign();
  TerritoryScript* map = Map();
  map->increamentTerrPercent = 0;
  map->numberOfPassedLostTerrChecks = 2;
  map->timer = 9000;
  map->lostTerritories.clear();
  for (int t = 10; t < 10 + map->maxTerrToLose; ++t) map->lostTerritories.emplace_back(t, true);
  map->CheckLostTerritory(true);
  EXPECT_EQ(map->Record(1)->Status, 2);
  EXPECT_EQ(map->timer, 0);
  EXPECT_EQ(map->numberOfPassedLostTerrChecks, 0);
}

TEST_F(LossCheckTest, ACheckWithoutChanceShowsTakenTerritoriesOnlyWhenCoinsWereLost) {
  MakeCampaign();
  TerritoryScript* map = Map();
  map->increamentTerrPercent = 0;  // a chance check would lose; this one may not
  map->numberOfPassedLostTerrChecks = 1;

  map->EnemyLostTerr = 2;
  map->EnemyLostCoins = 150;
  map->CheckLostTerritory(false);
  EXPECT_EQ(map->Record(1)->Status, 2);
  ASSERT_EQ(Dialog()->indexPanelIdentifier, game::dialog_ids::kLoss);
  EXPECT_NE(Dialog()->desc->text.find("You have lost 2"), std::string::npos);
  EXPECT_NE(Dialog()->desc->text.find("You have lost 150"), std::string::npos);
  EXPECT_EQ(map->numberOfPassedLostTerrChecks, 1);  // not counted as a passed check

  map->EnemyLostCoins = 0;
  map->CheckLostTerritory(false);
  EXPECT_EQ(Dialog()->indexPanelIdentifier, game::ModalDialogUI::kNoDialog);
}

TEST_F(LossCheckTest, TheAttackWaveControllerRunsTheCheckOnceTheSavedTimerPassesTheInterval) {
  MakeCampaign(2699.5f);
  TerritoryScript* map = Map();
  EXPECT_EQ(map->numberOfPassedLostTerrChecks, 0);
  map->maxTerrToLose = 0;  // no loss can wait: a check that runs starts the count again at 0
  Frames(20);              // a third of a second: not yet past 2700
  EXPECT_GT(map->timer, 2699.5f);
  // The record's "TimeManager" section carries the running timer.
  EXPECT_FLOAT_EQ(Manager()->timeManager->territoryTimer.Value(), map->timer);
  Frames(20);
  EXPECT_LT(map->timer, 1.0f);
  EXPECT_EQ(map->Record(1)->Status, 2);
}

TEST_F(LossCheckTest, ACountOfNoOwnedTerritoriesNeverEnablesTheCheck) {
  MakeCampaign();
  TerritoryScript* map = Map();
  map->numberOfOwnedTer = 0;  // a record that marks nothing as owned
  map->RecountLossChance();
  EXPECT_FALSE(map->checkLostTerritory);
}

TEST_F(LossCheckTest, AColourChangeOfNoLengthOrWithATapWaitingEndsAtOnceAndReplaysTheTap) {
  MakeCampaign();
  TerritoryScript* map = Map();
  map->mapHolderPanel->SetActive(true);
  map->Record(1)->Status = 1;  // as a decided loss leaves it
  map->colorChangeInSeconds = 0;
  map->lostTerritories = {{1, false}};
  map->LostTerritoryColorChangeAnim();
  Frames(2);
  EXPECT_FALSE(map->colorChangeInProgress);
  engine::Color red;
  engine::TryParseHtmlString(map->redColor, red);
  EXPECT_EQ(map->territoryImage[1]->color, red);

  map->colorChangeInSeconds = 100;
  map->lostTerritories = {{1, false}};
  map->LostTerritoryColorChangeAnim();
  Frames(2);
  ASSERT_TRUE(map->colorChangeInProgress);
  map->buttClickedDurColorChange = 1;  // a tap on the map meanwhile
  Frames(2);
  EXPECT_FALSE(map->colorChangeInProgress);
  EXPECT_EQ(map->buttClickedDurColorChange, -1);
  EXPECT_EQ(map->territoryImage[1]->color, red);
}

}  // namespace
