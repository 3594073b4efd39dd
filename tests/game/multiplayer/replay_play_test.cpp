// The replay player in the shipped "ReplayScene": events due within 0.1 s of the playback clock,
// hero events before battle events, the path a sent troop takes, a destroyed building's attackers,
// turret turns, the end panel, and a replay that cannot be played.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "game/battle/load_home_scene.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/multiplayer/replay_warrior_script.h"
#include "tests/game/multiplayer/replay_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::Vector3;
using replay_test::Event;
using replay_test::Point;

// The tests write a replay through the fixture, load the replay scene and step single frames, then
// read what an event did from the player, its units and the panels on screen. The order of calls
// matters: WriteReplay comes before MakeReplayScene, and paths are moved before RunCountdown ends,
// because events start playing in the first frame after it. Time is counted from there, so
// Frames(1) after the countdown is the frame in which events at "0" play.
class ReplayPlayTest : public replay_test::ReplayTest {
 protected:
  // An object that Find does not return counts as not shown, so a false result also fits a path
  // that names nothing. The first test checks the end panel's path both ways for that reason.
  static bool Shown(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go && go->activeInHierarchy();
  }
  // rfind with position 0 matches only at the start of the message, so an id inside a longer text
  // does not count. Entries pile up until LogBook::Clear, so a test clears them before the frames
  // it wants to judge.
  static bool Logged(const std::string& id) {
    for (const engine::LogEntry& entry : engine::LogBook::Entries())
      if (entry.message.rfind(id, 0) == 0) return true;
    return false;
  }
  // Waits for the scenery's paths and puts the first waypoint of path k at the point.
  void MovePathStart(size_t k, Vector3 at) {
    // The paths are not there as soon as the scene is made. At most 60 frames are stepped, and the
    // loop ends early once index k exists; for k = 1 that takes two paths.
    for (int i = 0; i < 60 && player->paths.size() <= k; ++i) Frames(1);
    // A failed ASSERT leaves only this helper, while the calling test goes on. Here it keeps the
    // index below from running past the end.
    ASSERT_GT(player->paths.size(), k);
    player->paths[k]->Waypoints[0]->transform()->SetPosition(at);
  }
  game::ReplayWarriorScript* Troop(const std::string& name) {
    // Null means either no such unit or a unit without the script, so callers assert on the result
    // before they use it.
    GameObject* go = player->UnitNamed(name);
    return go ? go->GetComponent<game::ReplayWarriorScript>() : nullptr;
  }
};

TEST_F(ReplayPlayTest, EventsDueWithinATenthOfASecondPlayInTheirFrame) {
  // An event is due when it lies within 0.1 s of the clock. In the first frame that covers 0 and
  // 0.08 but not 0.11, which becomes due once the clock reaches 0.01.
  WriteReplay(Json::array({Event("0", "", 15, "True"), Event("0.08", "", 16, "True"), Event("0.11", "", 15, "False"),
                           Event("0.5", "", 5)}));
  MakeReplayScene();
  RunCountdown();
  EXPECT_FALSE(player->stopWarriors) << "no event plays while counting";
  Frames(1);
  EXPECT_TRUE(player->stopWarriors) << "0 plays in the first frame";
  EXPECT_TRUE(Shown("Canvas/ReplayHud/Actions/FlareIcon")) << "0.08 as well";
  Frames(1);
  EXPECT_FALSE(player->stopWarriors) << "0.11 in a later frame";
  EXPECT_FALSE(Shown("Canvas/ReplayHud/EndPanel"));
  // The event at 0.5 needs the clock at 0.4, which these frames reach.
  Frames(40);
  EXPECT_TRUE(Shown("Canvas/ReplayHud/EndPanel"));
}

// The hero is sent by a hero event; the damage it takes in the same frame finds it only when the
// hero events play first.
TEST_F(ReplayPlayTest, HeroEventsPlayBeforeBattleEventsOfTheSameTime) {
  // Both events carry time "0", and the battle events come first in the argument list, so neither
  // time nor position in the file explains the hero playing first.
  WriteReplay(Json::array({Event("0", "hero", 11, "10")}), Json::array({Json::array({"hero", 7, 1})}), Json::array(),
              Json::array({Json::array({"0", 0, 9, Point(500, 0, 500)})}), Json::array({0, 1, 1, 1, 1}));
  MakeReplayScene();
  RunCountdown();
  engine::LogBook::Clear();
  Frames(1);
  // The missing log message proves something only if the hero was really sent in this one frame.
  ASSERT_TRUE(player->UnitNamed("hero"));
  EXPECT_FALSE(Logged("RCJ1zYQMCo"));
}

TEST_F(ReplayPlayTest, ATroopTakesThePathStartingCloserThanTwo) {
  // The two troops start far apart, so each has just one of the moved path starts near it.
  WriteReplay(Json::array({Event("0", "Troop0", 0, Point(500, 0, 500)), Event("0", "Troop1", 0, Point(600, 0, 600))}),
              Json::array({Json::array({"Troop0", 0, 0}), Json::array({"Troop1", 0, 0})}));
  MakeReplayScene();
  MovePathStart(0, Vector3(501.9f, 0, 500));
  // 602 and 600 are exact as floats, so the distance is exactly 2 and shows that the comparison is
  // strict: 1.9 is taken, 2.0 is not.
  MovePathStart(1, Vector3(602, 0, 600));
  RunCountdown();
  Frames(1);
  ASSERT_TRUE(Troop("Troop0") && Troop("Troop1"));
  EXPECT_EQ(Troop("Troop0")->waypointMover->Path.get(), player->paths[0].get()) << "1.9 away";
  EXPECT_NE(Troop("Troop1")->waypointMover->Path.get(), player->paths[1].get()) << "2.0 away keeps its own";
  EXPECT_EQ(Troop("Troop0")->state, game::ReplayWarriorScript::STATES::NONE) << "no move before its first point";
}

TEST_F(ReplayPlayTest, ADestroyedBuildingSendsOnlyItsAttackersBackToTheirPaths) {
  WriteReplay(
      Json::array({Event("0", "Troop0", 0, Point(500, 0, 500)), Event("0", "Troop1", 0, Point(500, 0, 502)),
                   Event("0", "Troop0", 3, "Tower0"), Event("0", "Troop1", 3, "Tower1"), Event("0.3", "Tower0", 4),
                   Event("0.3", "Tower5", 4)}),
      Json::array({Json::array({"Troop0", 0, 0}), Json::array({"Troop1", 1, 0})}),
      Json::array({replay_test::Building(0, 0, "Tower0", 510, 500), replay_test::Building(1, 0, "Tower1", 520, 500)}));
  MakeReplayScene();
  // The path start lies one unit from both troops, at z 500 and 502, so both are within the limit
  // of two. Troop0 also has a distance to cover on its way back.
  MovePathStart(0, Vector3(500, 0, 501));
  RunCountdown();
  Frames(1);
  ASSERT_TRUE(Troop("Troop0") && Troop("Troop1"));
  // The events at 0.3 are not due yet in the first frame, so the attack is seen in place before
  // the building goes.
  EXPECT_EQ(Troop("Troop0")->target.get(), player->BuildingNamed("Tower0"));
  engine::LogBook::Clear();
  Frames(20);
  EXPECT_FALSE(player->BuildingNamed("Tower0"));
  EXPECT_TRUE(Logged("nLxsx07vaf")) << "a building the replay does not hold";
  EXPECT_FALSE(Troop("Troop0")->target);
  EXPECT_NE(Troop("Troop0")->state, game::ReplayWarriorScript::STATES::NONE) << "on its way back";
  // Tower1 still stands, so its attacker must keep both target and state. This would fail if every
  // troop were sent back whenever any building fell.
  EXPECT_EQ(Troop("Troop1")->target.get(), player->BuildingNamed("Tower1"));
  EXPECT_EQ(Troop("Troop1")->state, game::ReplayWarriorScript::STATES::NONE);
}

TEST_F(ReplayPlayTest, ASecondTurnOfATurningTurretIsIgnored) {
  // Both turns are due in the same frame, so the second arrives while the first is still under
  // way.
  WriteReplay(Json::array({Event("0", "Tower0", 13, Point(0, 90, 0)), Event("0", "Tower0", 13, Point(0, 180, 0))}),
              Json::array(), Json::array({replay_test::Building(0, 0, "Tower0", 510, 500)}));
  MakeReplayScene();
  RunCountdown();
  Frames(1);
  // The key is checked with count first, since operator[] on a missing key would insert an empty
  // entry.
  ASSERT_EQ(player->towersInPlayToRotate.count("Tower0"), 1u);
  EXPECT_EQ(player->towersInPlayToRotate["Tower0"], Vector3(0, 90, 0));
}

TEST_F(ReplayPlayTest, TheEndPanelShowsTheRewardsOnlyOfARewardedBattle) {
  game::LanguageManager::Strings = game::LanguageManager::Table{
      {"replayEndTit", "Replay finished"}, {"replayEndDescWin", "Won:"}, {"replayEndDescLoss", "Nothing won."}};
  // One pass with coins and one without; a value other than 0 stands for a rewarded battle in the
  // expectations below.
  for (int coins : {1250, 0}) {
    SCOPED_TRACE(coins);
    WriteReplay(Json::array({Event("0", "", 5)}), Json::array(), Json::array(), Json::array(),
                Json::array({-1, 0, 0, 0, 0}), coins);
    MakeReplayScene();
    RunCountdown();
    Frames(1);
    const std::string panel = "Canvas/ReplayHud/EndPanel/Dialog/";
    ASSERT_TRUE(Shown("Canvas/ReplayHud/EndPanel"));
    EXPECT_EQ(Get<engine::Text>(panel + "Title")->text, "Replay finished");
    EXPECT_EQ(Get<engine::Text>(panel + "Description")->text, coins ? "Won:" : "Nothing won.");
    EXPECT_EQ(Shown(panel + "Rewards"), coins != 0);
    if (coins) {
      EXPECT_EQ(Get<engine::Text>(panel + "Rewards/Coins/Value")->text, "1250");
    }
    testing_support::PressOnScreen(Get<engine::Button>(panel + "OkButton"));
    EXPECT_TRUE(Get<game::LoadHomeScene>("LoadHomeSceneManager")->once) << "the button takes the player home";
    Restart();
    // The next pass compares against the same texts, so the table is filled again rather than
    // relied on to survive Restart.
    game::LanguageManager::Strings = game::LanguageManager::Table{
        {"replayEndTit", "Replay finished"}, {"replayEndDescWin", "Won:"}, {"replayEndDescLoss", "Nothing won."}};
  }
}

// A replay the history names but that is gone, or that is no replay, or a history naming none:
// a one-button notice, whose button takes the player home.
TEST_F(ReplayPlayTest, AReplayThatCannotBePlayedShowsANoticeAndGoesHome) {
  const char* cases[] = {"missing file", "not a replay", "no replay named"};
  for (const char* what : cases) {
    SCOPED_TRACE(what);
    // Each pass starts from a replay that is in order and then spoils one thing, so the notice can
    // be traced to that one cause.
    WriteReplay(Json::array());
    const std::string file = game::battle_history::ReplayFilePath("Attack", battleStart);
    if (std::string(what) == "missing file") engine::Files::Delete(file);
    if (std::string(what) == "not a replay") engine::Files::WriteText(file, "[1, 2]");
    // The replay file stays on disk; only the history changes.
    if (std::string(what) == "no replay named") WriteHistory(Json::object());
    engine::LogBook::Clear();
    MakeReplayScene();
    Frames(2);
    EXPECT_TRUE(Logged("Vn3qRp8LxT"));
    auto* dialog = Get<game::ModalDialogUI>("Canvas/ModalDialog");
    ASSERT_EQ(dialog->indexPanelIdentifier, game::dialog_ids::kNotice);
    EXPECT_FALSE(dialog->btn2->gameObject()->activeSelf()) << "one button";
    Frames(60);  // the screen clears
    testing_support::PressOnScreen(dialog->btn1);
    // The press takes the identifier from kNotice back to -1, so the notice is closed as well as
    // the way home begun.
    EXPECT_EQ(dialog->indexPanelIdentifier, -1);
    EXPECT_TRUE(Get<game::LoadHomeScene>("LoadHomeSceneManager")->once);
    Restart();
  }
}

}  // namespace
