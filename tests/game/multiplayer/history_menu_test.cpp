// The battle-history menu of the shipped home scene: the rows each list fills, their labels,
// sprites and buttons, the lines that lost their replays, and a row's button starting the replay.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/stores/player_files.h"
#include "game/online/battle_history.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using engine::DateTime;
using engine::GameObject;
using engine::Json;

// Battles are added to the history files first, then Open builds the home scene and presses the
// history button, so the menu fills its rows from what is already on disk. Row and Label find a
// row by list name and zero-based number.
class HistoryMenuTest : public core_home_test::HomeTest {
 protected:
  // The home scene of a player who has played before (no first start's language question).
  void Open() {
    WriteRecord(core_home_test::FullRecord());
    MakeHome();
    Frames(3);
    testing_support::PressOnScreen(Get<engine::Button>("Canvas/HistoryButton"));
    Frames(1);
    ASSERT_TRUE(Get("Canvas/HistoryMenu")->activeInHierarchy());
  }
  GameObject* Row(const char* list, int k) {
    return Get(std::string("Canvas/HistoryMenu/Dialog/") + list + "Panel/Rows/Row" + std::to_string(k));
  }
  std::string Label(const char* list, int k, const char* child) {
    return Get<engine::Text>(Row(list, k)->transform()->path() + "/" + child)->text;
  }
  // A null object counts as not shown.
  static bool Shown(GameObject* go) { return go && go->activeInHierarchy(); }
  // The battles differ in the minute alone, which is enough to give each its own replay file.
  static DateTime Start(int minute) { return *DateTime::Create(2010, 12, 23, 13, minute, 9); }
  // A battle of the list that started at Start(minute), with its replay file, through the history's rule.
  static void AddBattle(const char* list, int minute, bool win, const char* type, const char* enemy) {
    // The file is written before the history is updated, so the rule that drops old replays has a
    // real file to delete.
    ASSERT_TRUE(engine::Files::WriteText(game::battle_history::ReplayFilePath(list, Start(minute)), "{}"));
    game::battle_history::BattleHistoryActualization(list, win, type, Start(minute), enemy);
  }
};

TEST_F(HistoryMenuTest, WithoutAHistoryBothNoticesShowAndNoRow) {
  Open();
  EXPECT_TRUE(Shown(Get("Canvas/HistoryMenu/Dialog/AttackPanel/NoAttackHis")));
  EXPECT_TRUE(Shown(Get("Canvas/HistoryMenu/Dialog/DefensePanel/NoDefenseHis")));
  for (int k = 0; k < 15; ++k) {
    EXPECT_FALSE(Shown(Row("Attack", k)));
    EXPECT_FALSE(Shown(Row("Defense", k)));
  }
}

TEST_F(HistoryMenuTest, RowsShowEachLineNewestFirstAndTheNinthHasLostItsReplay) {
  // Minute 8 is added last and so becomes row 0: row k shows minute 8 - k. The lost battle of
  // minute 3 is therefore row 5, and the "BA" one row 0.
  for (int minute = 0; minute < 9; ++minute)
    AddBattle("Attack", minute, minute != 3, minute == 8 ? "BA" : "CA", "Karvos");
  AddBattle("Defense", 30, true, "HBD", "Velmara");
  // A line written by an older version, without the opponent or the type.
  Json history =
      engine::ReadJsonFile(game::PlayerFiles::PathForCurrentPlayer(game::PlayerFiles::kBattleHistoryLog), nullptr)
          .value();
  // The log itself is newest first, so index 1 is the battle of minute 7, shown in row 1.
  history["Attack"][1].erase("Enemy");
  history["Attack"][1].erase("TypeOfFight");
  ASSERT_TRUE(engine::Files::WriteText(game::PlayerFiles::PathForCurrentPlayer(game::PlayerFiles::kBattleHistoryLog),
                                       engine::DumpJson(history)));
  Open();

  EXPECT_FALSE(Shown(Get("Canvas/HistoryMenu/Dialog/AttackPanel/NoAttackHis")));
  // The start 2010-12-23 13:08:09 is shown day first on a 12-hour clock, without year or seconds.
  EXPECT_EQ(Label("Attack", 0, "DateText"), "23.12 01:08 PM") << "the newest first";
  EXPECT_EQ(Label("Attack", 0, "FightType"), "Base Attack");
  EXPECT_EQ(Label("Attack", 0, "Enemy"), "Karvos");
  EXPECT_EQ(Label("Attack", 1, "FightType"), "Attack") << "no type: the list's name";
  EXPECT_EQ(Label("Attack", 1, "Enemy"), "Enemy");
  EXPECT_EQ(Label("Attack", 2, "FightType"), "Colony Attack");
  EXPECT_EQ(Row("Attack", 0)->GetComponent<engine::Image>()->sprite, "button_green") << "an attack won";
  EXPECT_EQ(Row("Attack", 5)->GetComponent<engine::Image>()->sprite, "button_red") << "an attack lost";
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Shown(Row("Attack", k)));
    // Rows 0 to 7 still have a replay to start. Row 8 stays visible, but its button is disabled.
    EXPECT_EQ(Row("Attack", k)->GetComponent<engine::Button>()->interactable, k < 8);
  }
  EXPECT_FALSE(engine::Files::Exists(game::battle_history::ReplayFilePath("Attack", Start(0))))
      << "the 9th line's replay is gone";
  EXPECT_FALSE(Shown(Row("Attack", 9)));

  EXPECT_TRUE(Shown(Row("Defense", 0)));
  EXPECT_FALSE(Shown(Row("Defense", 1)));
  // A type without a caption of its own is shown as it is stored.
  EXPECT_EQ(Label("Defense", 0, "FightType"), "HBD");
  // The stored win is the attackers', so the same true that paints an attack green paints a
  // defense red.
  EXPECT_EQ(Row("Defense", 0)->GetComponent<engine::Image>()->sprite, "button_red") << "the attackers won";
}

TEST_F(HistoryMenuTest, ARowsButtonMarksTheBattleToPlayAndLoadsTheReplayScene) {
  AddBattle("Attack", 5, true, "BA", "Karvos");
  Open();
  // Deleted so that the file can exist at the end only if the button press led to a save.
  engine::Files::Delete(PathOf(core_home_test::kRecordFile));
  testing_support::PressOnScreen(Row("Attack", 0)->GetComponent<engine::Button>());
  Frames(120);
  const Json history =
      engine::ReadJsonFile(game::PlayerFiles::PathForCurrentPlayer(game::PlayerFiles::kBattleHistoryLog), nullptr)
          .value();
  // The start time and the list name are the two values ReplayFilePath takes, so this entry is
  // enough to find the replay. The date is stored month first, unlike in the row's label.
  EXPECT_EQ(history["ToReplay"], (Json{{"Date", "12/23/2010 1:05:09 PM"}, {"Type", "Attack"}}));
  EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "ReplayScene");
  EXPECT_TRUE(engine::Files::Exists(PathOf(core_home_test::kRecordFile))) << "the game was saved first";
}

}  // namespace
