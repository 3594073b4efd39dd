// The building job's data in the home scene: every kind's four tables reach from the first build
// to the kind's maximum level, and the command panel is bound.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/base_attacks.h"
#include "game/core/ui/warning_text.h"
#include "game/map/exp_points_manager.h"
#include "tests/game/base/jobs/jobs_fixture.h"

namespace {

// Starts the home scene and reads the job component as the scene data filled it, without running a
// job. It adds nothing to the fixture and only gives these tests their own suite name.
class JobDataTest : public base_jobs_test::JobsTest {};

TEST_F(JobDataTest, EveryKindHasATableEntryForEachLevelUpToItsMaximum) {
  StartHome();
  const game::Upgrades* jobs = Jobs();
  // Starting the scene must leave no log entry that mentions the job component.
  for (const engine::LogEntry& entry : engine::LogBook::Entries())
    EXPECT_EQ(entry.message.find("Upgrades."), std::string::npos) << entry.message;
  for (int kind = 0; kind < game::kTowerTypeCount; ++kind) {
    SCOPED_TRACE(kind);
    const auto type = game::TOWER_TYPES(kind);
    const int top = jobs->MaxLevel(type);
    ASSERT_GT(top, 0);
    // The maximum level is included, and entry 0 belongs to the first build, so a kind with
    // maximum 24 needs 25 entries in each table.
    for (int level = 0; level <= top; ++level) {
      EXPECT_GT(jobs->UpgTime(type, level), 0) << level;
      EXPECT_GT(jobs->Price(type, level), 0) << level;
      EXPECT_GT(jobs->InstFinPrice(type, level), 0) << level;
      EXPECT_GT(jobs->ExpPoints(type, level), 0) << level;
    }
    // One level past the maximum must read as 0.
    EXPECT_EQ(jobs->UpgTime(type, top + 1), 0);
  }
  EXPECT_EQ(jobs->MaxLevel(game::TOWER_TYPES::TOWER1), 24);
  // The finish-now price divides the seconds left by this value, so it may not be 0.
  EXPECT_GT(jobs->secondsPerDiamondPrice, 0);
}

TEST_F(JobDataTest, TheCommandPanelIsBoundAndStartsHiddenBelowTheScreen) {
  StartHome();
  const game::Upgrades* jobs = Jobs();
  for (const engine::Ref<engine::Button>* button :
       {&jobs->upgradeBtn, &jobs->infoBtn, &jobs->collectBtn, &jobs->collectTitBtn, &jobs->cancelBtn, &jobs->finishBtn})
    EXPECT_TRUE(*button);
  EXPECT_TRUE(jobs->finishBtnPriceText && jobs->upgradeBtnPriceText && jobs->collectBtnText &&
              jobs->collectTitBtnText && jobs->commandPanelTitle && jobs->commandPanelLevel);
  ASSERT_TRUE(jobs->commandPanelRT);
  // The hidden position is the panel's own height below its anchor, so changing the height in the
  // scene moves the expected position with it.
  EXPECT_EQ(jobs->commandPanelRT->anchoredPosition().y, -jobs->commandPanHeight);
  EXPECT_TRUE(jobs->territoryScript && jobs->resourcesScript && jobs->modalDialog && jobs->warningText &&
              jobs->baseAttacks && jobs->saveLoadManager && jobs->expPointsManager);
}

}  // namespace
