// The troop upgrade in the real home scene: a record's running upgrade reaches the troop upgrades
// through the factory's and the time sections, resumes when the scene starts, and the raised level
// and the new experience are in the next record written.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/services/clock.h"
#include "game/base/army/troops_upgrades.h"
#include "game/battle/instantiate_warrior.h"
#include "game/core/stores/player_data.h"
#include "game/map/exp_points_manager.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

using engine::Json;

// Adds nothing to the home tests' base. The name of its own groups these tests apart from the
// others on that base.
class TroopUpgradesHomeTest : public core_home_test::HomeTest {};

TEST_F(TroopUpgradesHomeTest, ARecordedUpgradeResumesAndTheNextRecordHoldsItsLevelAndExperience) {
  // Fixed before the record is read, so the start at 11:40 lies 1,200 s back. That is more than
  // the 600 s the upgrade takes.
  engine::Clock::SetFixed(*engine::DateTime::Create(2024, 6, 1, 12, 0, 0));
  Json record = core_home_test::FullRecord();
  record["TroopFactory"]["TroopBeingUpgraded"] = 1;
  record["TimeManager"]["TroopUpgTotalTime"] = 600;
  record["TimeManager"]["TroopUpgStartTime"] = "6/1/2024 11:40:00 AM";  // 1,200 s ago
  WriteRecord(record);
  // The points of a running upgrade are not in the record but in the player data, where the
  // completion looks for them.
  game::PlayerData::SetInt("TroopTempExpPoints", 25);
  MakeHome();
  auto* upgrades = engine::GameObject::FindObjectOfType<game::TroopsUpgrades>(true);
  ASSERT_TRUE(upgrades);
  // No frame has run yet, so these are the values as read from the two sections, before the resume
  // changes them.
  EXPECT_EQ(upgrades->troopThatIsUpgraded, 1);
  EXPECT_EQ(upgrades->troopUpgTotalTime, 600);
  // Taken after loading and before the completion, so the difference in the saved record is just
  // the 25 points of the upgrade.
  const int recounted = engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true)->expPoints;

  Frames(2);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<game::InstantiateWarrior>(true)->LevelOfTroop1, 3);
  // The slot is free again, which is also what the saved section must say, or the next start would
  // resume a finished upgrade.
  EXPECT_EQ(upgrades->troopThatIsUpgraded, 0);

  Manager()->SaveScene();
  const Json saved = Record();
  EXPECT_EQ(saved["warriorManager"]["levelOfTroop1"], 3);
  EXPECT_EQ(saved["ExpManager"]["ExpPoints"], recounted + 25);
  EXPECT_EQ(saved["TroopFactory"]["TroopBeingUpgraded"], 0);
  EXPECT_EQ(saved["TimeManager"]["TroopUpgStartTime"], "6/1/2024 11:40:00 AM") << "kept after completion";
}

TEST_F(TroopUpgradesHomeTest, AStartedUpgradeIsWrittenIntoTheFactoryAndTimeSections) {
  engine::Clock::SetFixed(*engine::DateTime::Create(2024, 6, 1, 12, 0, 0));
  WriteRecord(core_home_test::FullRecord());
  MakeHome();
  Frames(1);
  auto* upgrades = engine::GameObject::FindObjectOfType<game::TroopsUpgrades>(true);
  ASSERT_TRUE(upgrades);
  // Troop 2 from level 1, free of charge, for 900 s and 7 points. The price of 0 keeps the
  // record's wallet out of the test.
  upgrades->StartCoroutine(upgrades->StartTroopUpgrade(2, 1, 0, 900, std::nullopt, 7, false));
  Frames(2);
  Manager()->SaveScene();
  const Json saved = Record();
  EXPECT_EQ(saved["TroopFactory"]["TroopBeingUpgraded"], 2);
  EXPECT_EQ(saved["TimeManager"]["TroopUpgTotalTime"], 900);
  EXPECT_EQ(saved["TimeManager"]["TroopUpgStartTime"], "6/1/2024 12:00:00 PM");
  // The points wait here until the upgrade ends, and a later session resumes with them.
  EXPECT_EQ(game::PlayerData::GetInt("TroopTempExpPoints", 0), 7);
}

}  // namespace
