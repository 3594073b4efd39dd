// The one-building-job rule over the home territory's tower records, and the job fields that the
// records of every territory holding a copy of the building carry from the start to the end.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/object/game_object.h"
#include "engine/services/json.h"
#include "game/map/territory_values.h"
#include "tests/game/base/jobs/jobs_fixture.h"

namespace {

using base_jobs_test::TowerRecord;
using engine::Json;
using game::TOWER_TYPES;

// Sets up tower records by hand, in the home territory and in conquered ones, and calls the
// territory script's job methods directly, mostly without a running timer. The records and the
// building's own Tower fields are two copies of the same job state, and the tests check that
// starting, ending and resuming a job keep them in step.
class JobRuleTest : public base_jobs_test::JobsTest {
 protected:
  // A conquered territory holding the given copies of the home defence.
  void AddConquered(int n, Json towers) {
    game::Values values;
    values.Status = int(game::TerritoryStatus::Conquered);
    values.Enemy = "Base" + std::to_string(n);
    values.towers = std::move(towers);
    values.owned = true;
    values.owner = "P";
    values.TGVersion = "None";
    // Appended behind the home territory, which is entry 0, so territories have to be added in the
    // order 1, 2 for the number to match the place in the saved list.
    Map()->territoryInfo.emplace_back("Territory" + std::to_string(n), values);
  }
  static Json Copies(const Json& record, int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(record);
    return list;
  }
};

TEST_F(JobRuleTest, WithNoMarkedRecordAnyJobMayStart) {
  StartHome();
  engine::GameObject* cannon = Take(TOWER_TYPES::TOWER2, 3, true);
  EXPECT_TRUE(Map()->CanUpgrade(cannon));
  // A null building stands for a first build that has not been placed yet.
  EXPECT_TRUE(Map()->CanUpgrade(nullptr));
}

TEST_F(JobRuleTest, AMarkedRecordLetsOnlyItsOwnBuildingStartAgain) {
  StartHome();
  engine::GameObject* marked = Take(TOWER_TYPES::TOWER2, 3, false);
  engine::GameObject* higher = Take(TOWER_TYPES::TOWER2, 4, false);
  engine::GameObject* other = Take(TOWER_TYPES::TOWER3, 3, false);
  // Replaces the whole list, so the three buildings above have no records of their own. The mark
  // on the kind 1, level 3 record is what decides: `marked` matches it in both kind and level,
  // `higher` only in kind and `other` only in level.
  HomeTowers() = Json::array({TowerRecord("Tower 3", 2, 3), TowerRecord("Tower 2", 1, 3, true)});
  struct Row {
    const char* what;
    engine::GameObject* building;
    bool allowed;
  } rows[] = {{"its own building", marked, true},
              {"the same kind a level higher", higher, false},
              {"another kind at that level", other, false},
              {"no building (a first build)", nullptr, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Map()->CanUpgrade(row.building), row.allowed);
  }
  // Another building already counting blocks it too.
  TowerOf(other)->upgrading = true;
  EXPECT_FALSE(Map()->CanUpgrade(marked));
}

TEST_F(JobRuleTest, AnUpgradeMarksEveryTerritorysFirstCopyAndItsEndRaisesThem) {
  StartHome();
  Take(TOWER_TYPES::TOWER2, 3, false);
  engine::GameObject* second = Take(TOWER_TYPES::TOWER2, 3, true);
  // Two identical copies show that only the first one is marked, and the level 2 copy in the
  // second territory shows that the level has to match as well.
  AddConquered(1, Copies(TowerRecord("Tower 2", 1, 3), 2));
  AddConquered(2, Copies(TowerRecord("Tower 2", 1, 2), 1));

  game::Tower* tower = TowerOf(second);
  // The job fields must be on the tower before StartedUpg, which carries them into the matching
  // records. The 90 seconds differ from the 0 an unmarked record starts with, so the copy is
  // visible.
  tower->upgrading = true;
  tower->upgTotalTime = 90;
  tower->upgStartTime = base_jobs_test::kNow;
  Map()->StartedUpg(second);

  // Read back from the record just saved.
  const Json& copies = Map()->Record(1)->towers;
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0]["Upgrading"], true);
  EXPECT_EQ(copies[0]["UpgTotalTime"], 90);
  EXPECT_EQ(copies[0]["upgStartTime"], base_jobs_test::kNow.ToString());
  EXPECT_EQ(copies[1]["Upgrading"], false);
  EXPECT_EQ(Map()->Record(2)->towers[0]["Upgrading"], false);  // a copy of another level
  EXPECT_EQ(Record()["Map"]["territoryInfo"][1]["towers"][0]["Upgrading"], true);
  // The marks alone now block a new first build; they are gone again once the job has ended.
  EXPECT_FALSE(Map()->CanUpgrade(nullptr));

  // The second argument is the level the job ends at, and false means the records stay instead of
  // being removed.
  Map()->EndedUpg(second, 4, false);
  EXPECT_FALSE(tower->upgrading);
  EXPECT_EQ(tower->upgTotalTime, 0);
  EXPECT_EQ(copies[0]["level"], 4);
  EXPECT_EQ(copies[0]["Upgrading"], false);
  EXPECT_EQ(copies[0]["UpgTotalTime"], 0);
  // Only the mark and the total time are reset; the start time stays as it was.
  EXPECT_EQ(copies[0]["upgStartTime"], base_jobs_test::kNow.ToString());
  EXPECT_EQ(copies[1]["level"], 3);
  EXPECT_EQ(Map()->Record(2)->towers[0]["level"], 2);
  EXPECT_TRUE(Map()->CanUpgrade(nullptr));
  EXPECT_TRUE(Map()->territoryInfoActualizationNextFrame);
}

TEST_F(JobRuleTest, EndingWithoutABuildingOrRemovingTakesTheFirstMarkedRecordOfEveryTerritory) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "a cancelled first build" : "an upgrade without building");
    Restart();
    StartHome();
    // With no building there is no kind or level to match, so the first marked record, Tower 5, is
    // taken. It either rises from level 2 to 3 or is removed, which moves Tower 6 up to index 1.
    AddConquered(1, Json::array({TowerRecord("Tower 1", 0, 0), TowerRecord("Tower 5", 4, 2, true),
                                 TowerRecord("Tower 6", 5, 1, true)}));
    AddConquered(2, Json::array({TowerRecord("Tower 1", 0, 0)}));
    Map()->EndedUpg(nullptr, destroy ? 0 : 3, destroy);
    const Json& towers = Map()->Record(1)->towers;
    if (destroy) {
      ASSERT_EQ(towers.size(), 2u);
      EXPECT_EQ(towers[1]["name"], "Tower 6");
    } else {
      ASSERT_EQ(towers.size(), 3u);
      EXPECT_EQ(towers[1]["Upgrading"], false);
      EXPECT_EQ(towers[1]["level"], 3);
    }
    EXPECT_EQ(towers.back()["Upgrading"], true);  // only the first marked one
    // A territory without a marked record loses nothing, even when the job is removed.
    EXPECT_EQ(Map()->Record(2)->towers.size(), 1u);
  }
}

TEST_F(JobRuleTest, AMarkedHomeRecordIsCopiedOntoItsBuildingAndTheJobResumes) {
  StartHome();
  engine::GameObject* cannon = Take(TOWER_TYPES::TOWER2, 3, false);
  Json record = TowerRecord("Tower 2", 1, 3, true);
  // A marked record has a total of 600 seconds, so a start 100 seconds ago leaves 500.
  record["upgStartTime"] = (base_jobs_test::kNow - engine::TimeSpan::FromSeconds(100)).ToString();
  HomeTowers() = Json::array({record});
  Map()->CheckIfShouldBeUpgraded(cannon);
  game::Tower* tower = TowerOf(cannon);
  EXPECT_TRUE(tower->upgrading);
  EXPECT_EQ(tower->upgTotalTime, 600);
  // Compared as text, because the record stores the time as a string.
  EXPECT_EQ(tower->upgStartTime.ToString(), record["upgStartTime"].get<std::string>());
  EXPECT_TRUE(Jobs()->upgradeRoutineRunning);
  EXPECT_NEAR(Jobs()->upgradeTimeLeft, 500, 0.5);  // its first step ran at once
}

TEST_F(JobRuleTest, SnipersAreCountedInTheRecordsPlacedOrNot) {
  StartHome();
  Take(TOWER_TYPES::TOWER1, 0, true);
  HomeTowers().push_back(TowerRecord("Tower 1", 0, 2));
  // The name "Tower 10" begins with "Tower 1", so a comparison by prefix would count three. The
  // record of level 2 has no building in the scene and still counts.
  HomeTowers().push_back(TowerRecord("Tower 10", 13, 0));
  EXPECT_EQ(Map()->NumberOfSnipers(), 2);
}

}  // namespace
