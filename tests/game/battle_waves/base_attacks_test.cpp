// The attack waves on the home base in the real home scene: the chance and its checks, the timers
// taken from the record, the choice of the group and its rewards, the scene data the waves refuse,
// and a wave's end at the castle.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/services/clock.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/jobs/building_ui.h"
#include "game/battle/base_attacks.h"
#include "game/battle/enemy_finish_zone.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/send_warr_obj.h"
#include "game/combat/paths/path.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/units/warrior.h"
#include "game/core/home/time_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/enemy_base_files.h"
#include "game/map/exp_points_manager.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

using engine::Json;
using game::BaseAttacks;
using game::TROOP_TYPES;

// Two waypoints along which the wave's attackers walk, far from the castle.
const char* const kSendPoint = R"({ "name": "WavePath", "components": [ { "type": "Path",
      "Waypoints": [ { "ref": "WavePath/P0" }, { "ref": "WavePath/P1" } ] } ],
    "children": [ { "name": "P0", "transform": { "position": [300, 0, 300] } },
                  { "name": "P1", "transform": { "position": [310, 0, 300] } } ] },
  { "name": "WaveSendPoint", "components": [ { "type": "SendWarrObj", "path": { "ref": "WavePath", "component": "Path" } } ] })";

// Pointers from the static lookups belong to the scene that is loaded at the time. A test that
// builds a second home with Restart() and StartHome() has to fetch them again.
class BaseAttacksTest : public core_home_test::HomeTest {
 protected:
  // The home scene from a record (the full record with `edit` applied); started by one frame.
  void StartHome(const std::function<void(Json&)>& edit = {}, const std::string& extra = core_home_test::kBuilding) {
    Json record = core_home_test::FullRecord();
    if (edit) edit(record);
    WriteRecord(record);
    MakeHome(extra);
    // The waves' own rules: the tutorial controller stays out, since with the record's 327 points
    // it would put the main tutorial away at the start, and that starts the waves' timer.
    engine::GameObject::Find("TutorialObj")->SetActive(false);
    Frames(1);
  }
  static BaseAttacks* Waves() { return engine::GameObject::FindObjectOfType<BaseAttacks>(true); }
  static game::TerritoryScript* Map() { return engine::GameObject::FindObjectOfType<game::TerritoryScript>(true); }
  static game::ModalDialogUI* Dialog() { return Manager()->modalDialog.get(); }
  // Counts log entries whose message contains the id, not occurrences within a message, so a check
  // for exactly 1 also catches the same report being made twice.
  static long Logged(const char* id) {
    long n = 0;
    for (const auto& entry : engine::LogBook::Entries())
      if (entry.message.find(id) != std::string::npos) ++n;
    return n;
  }
};

// The rows fit 1 - (1 - base) * factor^n: each passed check multiplies the chance of no wave by
// the factor. With base 0.1 and factor 0.9, one check gives 1 - 0.9 * 0.9 = 0.19 and two give 1 -
// 0.9 * 0.81 = 0.271.
TEST_F(BaseAttacksTest, TheChanceGrowsByTheFactorAtEveryPassedCheckAndSettles) {
  const struct {
    long long n;
    float p;
  } rows[] = {{0, 0.1f}, {1, 0.19f}, {2, 0.271f}, {3, 0.3439f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.n);
    EXPECT_NEAR(game::AttackChance(0.1f, 0.9f, row.n), row.p, 1e-6);
  }
  // A count of checks far beyond what a game could pass ends once the chance stops changing.
  EXPECT_FLOAT_EQ(game::AttackChance(0.1f, 0.9f, 1LL << 62), 1.0f);
  // A factor of 1 leaves the chance of no wave as it is, so the result settles at the base from
  // the first step. A loop that waited for the chance to reach 1 would not end here.
  EXPECT_FLOAT_EQ(game::AttackChance(0.1f, 1.0f, 1LL << 62), 0.1f);
}

TEST_F(BaseAttacksTest, TheSavedTimersStartTheChecksAndABadValueReadsAsZero) {
  // With an interval of 600, a saved 1250 holds two full intervals, so two checks count as passed
  // and the chance starts at 0.271; 599 holds none. A negative value, or one such as 1e39 that
  // does not fit in a float, is read as 0 and gives the base chance.
  const struct {
    double saved;
    float timer;
    int passed;
    float chance;
  } rows[] = {{1250, 1250, 2, 0.271f}, {-5, 0, 0, 0.1f}, {1e39, 0, 0, 0.1f}, {599, 599, 0, 0.1f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.saved);
    Restart();
    StartHome([&](Json& r) {
      r["TimeManager"]["LeftTimerOfBaseAttacks"] = row.saved;
      r["TimeManager"]["LeftTimerOfTerritoryScript"] = row.saved;
    });
    BaseAttacks* waves = Waves();
    ASSERT_NE(waves, nullptr);
    // The expected counts of passed checks are worked out for this interval. If the scene's value
    // changes, the rows have to change with it, so the test stops here instead of reporting wrong
    // counts.
    ASSERT_FLOAT_EQ(waves->enemyAttackInterval, 600);
    EXPECT_FLOAT_EQ(waves->timer, row.timer);
    EXPECT_EQ(waves->numberOfPassedAttChecks, row.passed);
    EXPECT_NEAR(waves->attckPercentage, row.chance, 1e-6);
    EXPECT_FLOAT_EQ(Map()->timer, row.timer) << "the map's loss timer reads its value the same way";
    EXPECT_FLOAT_EQ(Manager()->timeManager->baseAttacksTimer.Value(), waves->timer);
  }
  // A huge timer passes so many checks that the chance has settled at 1: the first frame's check
  // brings a wave, which starts the chance and the timer again.
  Restart();
  // 1e30 still fits in a float, unlike the 1e39 above, so it is kept as a real timer value.
  // Dividing it by the interval gives a count far too large to step through one by one without a
  // bound.
  StartHome([](Json& r) {
    r["TimeManager"]["LeftTimerOfBaseAttacks"] = 1e30;
    r["TimeManager"]["LeftTimerOfTerritoryScript"] = 1e30;
  });
  EXPECT_LE(Map()->numberOfPassedLostTerrChecks, game::TerritoryScript::kMaxPassedChecks + 1)
      << "the map's count of passed checks stops at its bound";
  EXPECT_EQ(Dialog()->indexPanelIdentifier, game::dialog_ids::kAttackWave);
  // Below 1 and not exactly 0, because a frame's time may already have been added since the timer
  // was started again.
  EXPECT_LT(Waves()->timer, 1);
  EXPECT_FLOAT_EQ(Waves()->attckPercentage, 0.1f);
}

TEST_F(BaseAttacksTest, ACheckThatDrawsAWaveAnnouncesItInDialog6AndStartsTheChanceAgain) {
  game::LanguageManager::Strings = {
      {"homeBaseAttPanTit", "Incoming!"}, {"homeBaseAttPanDesc", "They come."}, {"homeBaseAttPanBtn", "Defend!"}};
  StartHome();
  BaseAttacks* waves = Waves();
  game::EnemyFinishZone* zone = engine::GameObject::FindObjectOfType<game::EnemyFinishZone>(true);
  ASSERT_NE(zone, nullptr);
  // Both flags are left as a finished wave leaves them. If the new wave did not clear them, the
  // zone would still count as used and won when its first attacker arrived.
  zone->once = zone->winOnMainScene = true;  // the last wave ended at the castle
  // Values other than the starting ones, so that the zeros checked below can only come from the
  // reset. They also agree with each other: 2500 seconds hold four full intervals of 600.
  waves->numberOfPassedAttChecks = 4;
  waves->timer = 2500;
  waves->baseAttackPercentage = 1;  // every draw in [0, 1) brings a wave
  // Called directly, so neither the timer nor the tutorial and territory conditions of the frame
  // update take part; only the draw and what follows from it are tested.
  waves->PossibleEnemyAttack();
  EXPECT_EQ(Dialog()->indexPanelIdentifier, game::dialog_ids::kAttackWave);
  EXPECT_EQ(Dialog()->title->text, "Incoming!");
  EXPECT_EQ(Dialog()->desc->text, "They come.");
  EXPECT_EQ(Dialog()->btn1Text->text, "Defend!");
  EXPECT_FALSE(Dialog()->btn2->gameObject()->activeSelf());
  EXPECT_EQ(game::PlayerData::GetInt("Under Attack", 0), 1);
  EXPECT_EQ(waves->numberOfPassedAttChecks, 0);
  EXPECT_FLOAT_EQ(waves->timer, 0);
  // Starting again means going back to the base chance, which this test has set to 1; with the
  // scene's own base it would be 0.1.
  EXPECT_FLOAT_EQ(waves->attckPercentage, 1);
  EXPECT_TRUE(waves->battledThisLoad);
  EXPECT_FALSE(zone->once) << "the castle zone is armed for this wave";
  EXPECT_FALSE(zone->winOnMainScene);
  EXPECT_TRUE(waves->gameSpeedPanel->activeSelf());
  EXPECT_FALSE(waves->mapButton->activeSelf());

  // No draw is below a chance of 0: the check passes and the count rises.
  Restart();
  StartHome();
  waves = Waves();
  // With a base of 0 and a factor of 0.5, one passed check gives 1 - (1 - 0) * 0.5 = 0.5. The draw
  // itself still has to use the chance for no passed checks, which is 0, so no wave can come by
  // luck.
  waves->baseAttackPercentage = 0;
  waves->increamentPrcntAttackPercentage = 0.5f;
  waves->PossibleEnemyAttack();
  EXPECT_EQ(Dialog()->indexPanelIdentifier, game::ModalDialogUI::kNoDialog);
  EXPECT_EQ(waves->numberOfPassedAttChecks, 1);
  EXPECT_FLOAT_EQ(waves->attckPercentage, 0.5f);
}

TEST_F(BaseAttacksTest, TheTimerRunsOnceTutorial6IsDoneAndADueCheckWaitsForTheHomeTerritory) {
  StartHome();
  BaseAttacks* waves = Waves();
  game::TerritoryScript* map = Map();
  // Makes each draw certain, so that when no dialog appears the cause is a condition of the check
  // and not the dice.
  waves->baseAttackPercentage = 1;
  waves->timer = 10;
  Frames(3);
  EXPECT_FLOAT_EQ(waves->timer, 10) << "before tutorial id 6 is done the timer stands still";

  game::PlayerData::SetInt("Tutorial6Done", 1);
  const int home = map->homeTerritory;
  // Any number other than the home's will do; the check compares the current territory with
  // homeTerritory.
  map->currentTerritory = home + 1;
  // Just short of the interval, so the twelve frames only need to add more than 0.1 seconds to
  // make the check due. The timer must then stay above 600: setting it back while the player is
  // away would cost another full interval after the return.
  waves->timer = 599.9f;
  Frames(12);
  EXPECT_GT(waves->timer, 600);
  EXPECT_EQ(Dialog()->indexPanelIdentifier, game::ModalDialogUI::kNoDialog) << "not on the home territory";
  map->currentTerritory = home;
  Frames(1);
  EXPECT_EQ(Dialog()->indexPanelIdentifier, game::dialog_ids::kAttackWave) << "at once, without another interval";

  // After a wave in this load a due check only pulls the timer back.
  Dialog()->CloseDialog(game::dialog_ids::kAttackWave);
  // The chance is still 1 here, so a draw would certainly open the dialog again. That it stays
  // closed shows that no draw is made once a wave has been fought in this load.
  waves->timer = 600;
  Frames(1);
  EXPECT_LT(waves->timer, 1);
  EXPECT_EQ(Dialog()->indexPanelIdentifier, game::ModalDialogUI::kNoDialog);
}

TEST_F(BaseAttacksTest, TheGroupFollowsTheExperienceAndItsRewardsAreRolledFromItsEntry) {
  StartHome();
  BaseAttacks* waves = Waves();
  game::ExpPointsManager* experience = engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true);
  ASSERT_NE(experience, nullptr);
  // A limit belongs to its own group: experience of 100 still takes group 1 and 101 takes group 2.
  // Anything above the last limit stays with group 10. The strategy text is numbered from 0, one
  // less than the group.
  waves->switchUnitsExpLimit = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
  waves->coinAwardByExpLimit = {0, 1, 10, 10, 10, 10, 10, 10, 10, 500};
  waves->titAwardByExpLimit = {1, 0, 20, 20, 20, 20, 20, 20, 20, 300};
  waves->partsAwardByExpLimit = {0, 0, 0, 0, 0, 0, 0, 0, 0, 7};
  waves->diamondAwardByExpLimit = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  for (size_t g = 0; g < waves->groups.size(); ++g) waves->groups[g][0] = int(g) + 1;  // tells the groups apart
  const struct {
    int experience, index, firstCount;
    const char* strategy;
  } rows[] = {{0, 1, 1, "groupStrategy0"},
              {100, 1, 1, "groupStrategy0"},
              {101, 2, 2, "groupStrategy1"},
              {1000, 10, 10, "groupStrategy9"},
              {1001, 10, 10, "groupStrategy9"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.experience);
    experience->expPoints = row.experience;
    // The rewards are random, so one roll could meet the bounds by chance; twenty rolls for each
    // row make a wrong range much more likely to show.
    for (int roll = 0; roll < 20; ++roll) {
      waves->SetRightGroup();
      ASSERT_EQ(waves->activeGroupIndex, row.index);
      EXPECT_EQ(waves->activeGroup[0], row.firstCount);
      EXPECT_EQ(waves->currentStrategy, game::LanguageManager::getString(row.strategy));
      const size_t i = size_t(row.index - 1);
      const int coins = waves->coinAwardByExpLimit[i], titanium = waves->titAwardByExpLimit[i];
      // A roll lies from the base up to, but not including, twice the base: 500 gives 500 to 999.
      // For a base of 0 that range is empty, so the first half of the condition is needed to
      // accept the plain 0.
      EXPECT_TRUE(waves->eventualCoinReward == coins ||
                  (waves->eventualCoinReward >= coins && waves->eventualCoinReward < 2 * coins));
      EXPECT_TRUE(waves->eventualTitReward == titanium ||
                  (waves->eventualTitReward >= titanium && waves->eventualTitReward < 2 * titanium));
      if (row.index == 1) {
        EXPECT_EQ(waves->eventualCoinReward, 0) << "a base of 0 rolls 0";
        EXPECT_EQ(waves->eventualTitReward, 1) << "a base of 1 rolls 1";
      }
      if (row.index == 10) {
        EXPECT_GE(waves->eventualPartsReward, 7);
        EXPECT_EQ(waves->eventualDiamondReward, 1);
      }
    }
  }
  // Above the last limit the rewards come from the tables' last entries, wherever they end.
  waves->coinAwardByExpLimit.push_back(0);
  // The coin table now has eleven entries. At 1000 the group's own tenth entry, 500, still
  // applies; at 1001 the experience is above every limit, so the new last entry, 0, is used
  // although the group is the same.
  experience->expPoints = 1000;
  waves->SetRightGroup();
  EXPECT_GE(waves->eventualCoinReward, 500);
  experience->expPoints = 1001;
  waves->SetRightGroup();
  EXPECT_EQ(waves->eventualCoinReward, 0);

  // The tutorial's wave takes its own group.
  waves->tutorialAttack = true;
  // A group has 17 items: five counts, five levels, then the five kinds in sending order from
  // index 10. Here 2, 2, 0, 1, 4 become TROOP3 twice, TROOP1, TROOP2 and DRON. A kind may appear
  // more than once.
  waves->tutorialGroup = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 1, 4, 0, 0};
  waves->SetRightGroup();
  EXPECT_EQ(waves->activeGroupIndex, 0);
  EXPECT_EQ(waves->activeGroup, waves->tutorialGroup);
  EXPECT_EQ(waves->troopOrder,
            (std::array<TROOP_TYPES, 5>{TROOP_TYPES::TROOP3, TROOP_TYPES::TROOP3, TROOP_TYPES::TROOP1,
                                        TROOP_TYPES::TROOP2, TROOP_TYPES::DRON}));
  // An order value outside 0..4 keeps the entry before it.
  waves->tutorialGroup = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, -1, 4, 1, 0, 0, 0};
  // The first two order values, 7 and -1, are out of range, so those places keep TROOP3 from the
  // group before. The valid 4, 1 and 0 after them are still taken: one bad value does not stop the
  // rest.
  waves->SetRightGroup();
  EXPECT_EQ(waves->troopOrder, (std::array<TROOP_TYPES, 5>{TROOP_TYPES::TROOP3, TROOP_TYPES::TROOP3, TROOP_TYPES::DRON,
                                                           TROOP_TYPES::TROOP2, TROOP_TYPES::TROOP1}));
  // HERO has no level item in the group. All five levels here are 0, so the 1 cannot have been
  // read from one of them.
  EXPECT_EQ(waves->Level(TROOP_TYPES::HERO), 1);
}

TEST_F(BaseAttacksTest, SceneDataThatCannotMakeAWaveIsRefusedAtStartAndNoWaveComes) {
  const struct {
    const char* what;
    Json change;
  } rows[] = {
      {"an interval of 0", {{"enemyAttackInterval", 0}}},
      {"a negative interval", {{"enemyAttackInterval", -600}}},
      {"a group of five zero counts",
       {{"attackersGroup", {{"Group3", {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 2, 3, 4, 1, 0}}}}}},
      {"a group of 16 items", {{"attackersGroup", {{"Group10", {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 2, 3, 4, 1}}}}}},
      {"a missing group", {{"attackersGroup", {{"Group7", Json::array()}}}}},
      {"a short limit table", {{"switchUnitsExpLimit", {1, 2, 3}}}},
      {"a short reward table", {{"diamondAwardByExpLimit", {1, 2, 3, 4, 5, 6, 7, 8, 9}}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    // The scene is put together by hand instead of through StartHome(), because the changed values
    // must already be in the scene data when the component starts and checks them.
    Json record = core_home_test::FullRecord();
    WriteRecord(record);
    std::string error;
    std::optional<Json> scene = engine::ReadJsonFile(engine::SceneLoader::SceneFile("MainScene"), &error);
    ASSERT_TRUE(scene) << error;
    for (Json& object : (*scene)["objects"])
      if (object.value("name", "") == "BaseAttacksManager") object["components"][0].update(row.change);
    (*scene)["objects"].push_back(engine::ParseJson(core_home_test::kBuilding).value());
    // Lifts the tutorial condition that would otherwise hold the timer still. Without it the
    // missing wave below would prove nothing about the refusal.
    game::PlayerData::SetInt("Tutorial6Done", 1);
    Build("MainScene", engine::DumpJson(*scene));
    Frames(1);
    BaseAttacks* waves = Waves();
    EXPECT_TRUE(waves->WavesRefused());
    // One report for each start, not one for each frame or each bad value. The count also relies
    // on Restart() leaving no such entry from the row before.
    EXPECT_EQ(Logged("qW7tNb3xKe"), 1);
    // A certain draw and a timer far past the interval: with valid scene data the next frame would
    // bring a wave, so only the refusal keeps the dialog closed.
    waves->baseAttackPercentage = 1;
    waves->timer = 100000;
    Frames(2);
    EXPECT_EQ(Dialog()->indexPanelIdentifier, game::ModalDialogUI::kNoDialog);
  }
}

// Each row after the first two changes one condition of the case that runs, so a failure names the
// condition that broke. Online, the check has to wait for the server's loss report; offline, that
// report plays no part.
TEST_F(BaseAttacksTest, TheMapsLossCheckRunsStrictlyAfterItsIntervalOnTheHomeTerritoryOnceItMay) {
  const struct {
    const char* what;
    float step;  // the frame's time
    bool onConquered, serverReport, online, dialog6, runs;
  } rows[] = {
      {"at the interval exactly", 0, false, false, false, false, false},
      {"just past it, offline", 0.01f, false, false, false, false, true},
      {"online before the server's loss report", 0.01f, false, false, true, false, false},
      {"online after the server's loss report", 0.01f, false, true, true, false, true},
      {"on a conquered territory", 0.01f, true, false, false, false, false},
      {"while dialog 6 is open", 0.01f, false, false, false, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    // The base files of both enemies named in the record are put in place before the home is built
    // from it.
    game::enemy_base_files::MakeFirstCopies({"Velmara", "Dedirirov"});
    StartHome([](Json& r) {
      r["Map"]["territoryInfo"] = Json::array({core_home_test::TerritoryRecord(0, 3, "Velmara", true),
                                               core_home_test::TerritoryRecord(1, 2, "Dedirirov", true)});
    });
    game::PlayerData::SetInt("Tutorial6Done", 1);
    game::TerritoryScript* map = Map();
    // The loss check has to be switched on for the map, or the rows that expect no run would pass
    // for the wrong reason; the assertion below makes sure of it.
    map->RecountLossChance();
    ASSERT_TRUE(map->checkLostTerritory);
    map->maxTerrToLose = 0;  // a check that runs starts its count again at 0
    // Set to the interval itself, so the row's step alone decides: a step of 0 leaves the timer
    // equal and nothing runs, while 0.01 takes it just past.
    map->timer = map->checkLostTerritoryInterval;
    map->numberOfPassedLostTerrChecks = 0;
    if (row.onConquered) map->currentTerritory = 1;
    Manager()->terrLostChecked = row.serverReport;
    Manager()->allowMultiplayerBool = row.online;
    if (row.dialog6) Dialog()->ShowDialog(game::dialog_ids::kAttackWave);
    Frames(1, row.step);
    // A check that ran shows only in the timer, which has started again near 0; one that did not
    // run leaves it at the interval or slightly above.
    EXPECT_EQ(map->timer < 1, row.runs) << map->timer;
  }
}

TEST_F(BaseAttacksTest, ASaveDuringAWaveKeepsTheRecordAndOnlyANormalWaveMarksItUnderAttack) {
  StartHome();
  // Taken before the wave flags are set. During a wave the scene holds the battle's state, so both
  // saves must leave the record's text exactly as it is here.
  const std::string before = RecordText();
  BaseAttacks* waves = Waves();
  waves->underAttack = true;
  waves->tutorialAttack = true;
  Manager()->SaveScene();
  EXPECT_EQ(game::PlayerData::GetInt("Under Attack", 0), 0) << "the tutorial's wave costs nothing after a restart";
  waves->tutorialAttack = false;
  Manager()->SaveScene();
  EXPECT_EQ(game::PlayerData::GetInt("Under Attack", 0), 1);
  EXPECT_EQ(RecordText(), before);
}

// A wave of two Robots sent along the home scenery's attack paths, the wallet read from the record.
class WaveEndTest : public BaseAttacksTest {
 protected:
  // Starts the wave without a draw or a dialog, so everything those steps would have set is set
  // here by hand: both attack flags, the group and the sending order. The rewards are not set; a
  // test that checks a payout has to fill them in before the wave ends.
  void StartWave(int coins, int titanium) {
    game::LanguageManager::Strings = {{"vdUnitsDest", "Attackers destroyed"}, {"vdUnitsLost", "Units lost"}};
    StartHome([&](Json& r) {
      r["Resources"]["Coins"] = coins;
      r["Resources"]["Titanium"] = titanium;
      r["Map"]["territoryInfo"][0]["towers"] =
          Json::array({core_home_test::TowerRecord(6, 0, 20, 28), core_home_test::TowerRecord(0, 0, 36, 24)});
    });
    Frames(5);  // the scenery's send points reach the attack controller
    waves = Waves();
    game::InstantiateWarrior* attack = game::InstantiateWarrior::InScene();
    ASSERT_NE(attack, nullptr);
    ASSERT_FALSE(attack->sendWarrObj.empty()) << "the home scenery has attack paths";
    waves->underAttackOnlineupdate = true;
    waves->underAttack = true;
    // Two attackers of the first kind, whose level is the item five places after its count, here
    // 3. The other kinds have a count of 0 and send nobody.
    waves->activeGroup = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 1, 2, 3, 4, 0, 0};
    waves->troopOrder = {TROOP_TYPES::TROOP1, TROOP_TYPES::TROOP2, TROOP_TYPES::TROOP3, TROOP_TYPES::TROOP4,
                         TROOP_TYPES::DRON};
    waves->StartCoroutine(waves->EnemyAttacking());
    // Attackers are sent over time by the coroutine, so frames have to pass before both are in the
    // scene; the count below confirms that none is still to come.
    Frames(90);
    troops = engine::GameObject::FindObjectsOfType<game::Warrior>();
    ASSERT_EQ(troops.size(), 2u);
  }
  std::string Shown(const std::string& path) {
    return Get<engine::Text>("Canvas/ResultScreen/MainPanel/Dialog/" + path)->text;
  }
  BaseAttacks* waves = nullptr;
  std::vector<game::Warrior*> troops;
};

// The loss is 20 for each full hundred held. 1299 coins have twelve, so 12 * 20 = 240 are taken;
// 99 titanium have none, so nothing is taken and the result screen hides that row.
TEST_F(WaveEndTest, AWaveAtTheCastleTakesTwentyPerFullHundredAndShowsTheAttackersDestroyedSoFar) {
  StartWave(1299, 99);
  // A failed ASSERT inside StartWave() only leaves that helper. Without this line the test would
  // go on and index into an empty list of troops.
  if (HasFatalFailure()) return;
  EXPECT_EQ(troops[0]->level, 3) << "the group's level of the kind";
  engine::Destroy(troops[0]->gameObject());
  // Destroy() takes effect as the frame ends, so the removal is counted only after a frame has
  // passed.
  Frames(1);
  EXPECT_EQ(waves->destroyedEnemies, 1);
  auto* zone = engine::GameObject::FindObjectOfType<game::EnemyFinishZone>(true);
  // Reports the arrival directly instead of waiting for the attacker to walk the whole path.
  zone->CastleEntered(troops[1]->gameObject());
  Frames(2);
  EXPECT_FALSE(waves->underAttack);
  EXPECT_EQ(Wallet()->coins, 1299 - 240);
  EXPECT_EQ(Wallet()->titanium, 99);
  EXPECT_EQ(Shown("UnitsTitle"), "Attackers destroyed");
  // Only the attacker that fell is listed; the one that reached the castle is removed with the
  // wave but does not count as destroyed.
  EXPECT_EQ(Shown("UnitsHolder/Troop1/Count"), "1");
  EXPECT_EQ(Shown("RewardHolder/Coins/Count"), "-240");
  EXPECT_FALSE(Get("Canvas/ResultScreen/MainPanel/Dialog/RewardHolder/Titanium")->activeSelf());
  // The default of -1 tells a written 0 from a key that was never written. The mark has to be
  // cleared at the end, or the next start would still find the base under attack.
  EXPECT_EQ(game::PlayerData::GetInt("Under Attack", -1), 0);
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<game::Warrior>().empty());
}

TEST_F(WaveEndTest, AWaveWhoseAttackersAllFallPaysItsRewardsOnce) {
  StartWave(1000, 500);
  if (HasFatalFailure()) return;
  // Fixed rewards replace the random ones, so the payout can be checked exactly: 1000 + 150 coins
  // and 500 + 40 titanium.
  waves->eventualCoinReward = 150;
  waves->eventualTitReward = 40;
  for (game::Warrior* troop : troops) engine::Destroy(troop->gameObject());
  Frames(2);
  EXPECT_FALSE(waves->underAttack);
  EXPECT_FALSE(waves->underAttackOnlineupdate);
  EXPECT_EQ(Wallet()->coins, 1150);
  EXPECT_EQ(Wallet()->titanium, 540);
  EXPECT_EQ(Shown("UnitsHolder/Troop1/Count"), "2");
  EXPECT_EQ(Shown("RewardHolder/Coins/Count"), "150");
  EXPECT_EQ(game::PlayerData::GetInt("Under Attack", -1), 0);
  // A later removal ends nothing again.
  waves->EnemyDestroyed();
  EXPECT_EQ(Wallet()->coins, 1150);
}

TEST_F(WaveEndTest, EachWaveListsOnlyTheBuildingsRebuiltForIt) {
  StartWave(1000, 500);
  if (HasFatalFailure()) return;
  auto* pool = engine::GameObject::FindObjectOfType<game::TowerModelManager>(true);
  ASSERT_NE(pool, nullptr);
  // As a wave begins: the pool's buildings put away, the base rebuilt for battle.
  pool->DeactivateAllTowers();
  waves->ReloadScene();
  EXPECT_EQ(waves->towersInScene.size(), 2u) << "the Teleport and the Sniper";
  // Ending the wave also has to let go of its list of buildings. If the list were kept, the second
  // rebuild would add to it and give four entries instead of two.
  waves->EndOfAttack(true);
  Frames(1);
  // The next wave of the same load.
  waves->underAttackOnlineupdate = waves->underAttack = true;
  pool->DeactivateAllTowers();
  waves->ReloadScene();
  // Gives objects destroyed during the rebuild a frame to go, so that a leftover entry for one of
  // them reads as empty in the loop below.
  Frames(1);
  EXPECT_EQ(waves->towersInScene.size(), 2u);
  for (const auto& tower : waves->towersInScene) EXPECT_TRUE(tower) << "no building of the last wave stays listed";
}

TEST_F(BaseAttacksTest, AWaveWithNoAttackPathEndsAtOnceWithoutResultOrReward) {
  StartHome([](Json& r) { r["Resources"]["Coins"] = 1299; });
  Frames(5);
  BaseAttacks* waves = Waves();
  // With no send point left nobody can be sent, so no attacker would ever fall or arrive to end
  // the wave. It has to end itself, or the base would stay under attack.
  game::InstantiateWarrior::InScene()->sendWarrObj.clear();
  waves->underAttackOnlineupdate = waves->underAttack = true;
  waves->activeGroup = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 0, 0};
  waves->eventualCoinReward = 100;
  waves->StartCoroutine(waves->EnemyAttacking());
  Frames(2);
  EXPECT_EQ(Logged("Zp4vRc8sLm"), 1);
  EXPECT_FALSE(waves->underAttack);
  EXPECT_FALSE(waves->underAttackOnlineupdate);
  // Unchanged coins rule out both normal endings: a win would have added the 100 set above, and a
  // loss would have taken 240.
  EXPECT_EQ(Wallet()->coins, 1299);
  EXPECT_FALSE(Get("Canvas/ResultScreen/MainPanel")->activeSelf());
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<game::Warrior>().empty());
}

TEST_F(BaseAttacksTest, TheTutorialsWaveShowsNoDialogPaysNothingAndLeavesUnderAttackAlone) {
  StartHome([](Json& r) { r["Resources"]["Coins"] = 1000; });
  Frames(5);
  BaseAttacks* waves = Waves();
  // A single attacker, so removing it ends the wave.
  waves->tutorialGroup = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 0, 0};
  waves->SendTutorialAttackingGroup();
  Frames(150);
  ASSERT_TRUE(waves->underAttack);
  EXPECT_EQ(waves->activeGroupIndex, 0);
  EXPECT_EQ(Dialog()->indexPanelIdentifier, game::ModalDialogUI::kNoDialog);
  Manager()->SaveScene();
  // The default of -1 comes back only when the key does not exist, so this also fails if the save
  // writes a 0.
  EXPECT_EQ(game::PlayerData::GetInt("Under Attack", -1), -1) << "never written";
  const std::vector<game::Warrior*> troops = engine::GameObject::FindObjectsOfType<game::Warrior>();
  ASSERT_EQ(troops.size(), 1u);
  engine::Destroy(troops[0]->gameObject());
  Frames(2);
  EXPECT_FALSE(waves->underAttack);
  EXPECT_FALSE(waves->tutorialAttack);
  // The tutorial's wave does not use up this load's one wave, so a normal one can still be drawn
  // afterwards.
  EXPECT_FALSE(waves->battledThisLoad);
  // Neither ending touches the wallet: a loss at the castle would have taken 200 of these 1000
  // coins.
  EXPECT_EQ(Wallet()->coins, 1000);
  EXPECT_FALSE(Get("Canvas/ResultScreen/MainPanel")->activeSelf());
  EXPECT_EQ(game::PlayerData::GetInt("Under Attack", -1), -1);
}

TEST_F(BaseAttacksTest, ABuildingUnderUpgradeShowsHowFarItsJobHasComeInTheWave) {
  // Of a 600 second job, 150 seconds are done: the bar is filled to 150 / 600 = 0.25 and 450
  // seconds are left. A job started 700 seconds ago is past its total time, so no bar is shown.
  const struct {
    double secondsAgo;
    bool shown;
    float fill;
  } rows[] = {{150, true, 0.25f}, {700, false, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.secondsAgo);
    Restart();
    // A standing clock: the time left is read in whole seconds, so a second ticking over between
    // the record and the reading would show 449.
    engine::Clock::SetFixed(engine::Clock::Now());
    StartHome([&](Json& r) {
      Json sniper = core_home_test::TowerRecord(0, 0, 36, 24);
      sniper["Upgrading"] = true;
      sniper["UpgTotalTime"] = 600;
      // The start time is counted back from the standing clock, so the elapsed time is exactly the
      // row's value however long the scene takes to build.
      sniper["upgStartTime"] = engine::Clock::Now().AddSeconds(-row.secondsAgo).ToString();
      r["Map"]["territoryInfo"][0]["towers"] = Json::array({core_home_test::TowerRecord(6, 0, 20, 28), sniper});
    });
    BaseAttacks* waves = Waves();
    waves->underAttack = true;
    // Done before the rebuild, in the same order as when a wave begins, so the list filled by
    // ReloadScene() holds the buildings made for battle.
    engine::GameObject::FindObjectOfType<game::TowerModelManager>(true)->DeactivateAllTowers();
    waves->ReloadScene();
    game::BuildingUI* ui = nullptr;
    for (const auto& tower : waves->towersInScene)
      if (tower && tower->upgrading) ui = tower->GetComponentInChildren<game::BuildingUI>(true);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->upgSlider->activeSelf(), row.shown);
    if (row.shown) {
      EXPECT_NEAR(ui->upgSliderFillImg->fillAmount(), row.fill, 0.01f);
      EXPECT_EQ(ui->upgSliderTimeLeft->text, game::ConvertSecondsToString::SecToString(450));
    }
  }
}

}  // namespace
