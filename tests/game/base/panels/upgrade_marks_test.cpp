// The possible-upgrade marks of the home scene's buildings and the timer that finishes an upgrade
// of a kind not standing in the scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/log.h"
#include "game/base/jobs/building_ui.h"
#include "game/base/jobs/upgrade_without_building.h"
#include "game/battle/base_attacks.h"
#include "game/map/exp_points_manager.h"
#include "tests/game/base/panels/panels_fixture.h"

namespace {

using game::TOWER_TYPES;

// Places buildings in the home scene, sets prices, wallet and states by hand, and checks which
// buildings carry a mark and how many experience points the timer pays. CheckPossibleUpgrade works
// the marks out anew, so it is called after a direct write to a field, while a change through the
// wallet's Add refreshes them by itself. The timer counts down with the frame time, pays once and
// disarms itself. Starting a job disarms it as well, without payment.
class UpgradeMarksTest : public base_panels_test::PanelsTest {
 protected:
  static bool Marked(engine::GameObject* b) {
    return b->GetComponent<game::BuildingUI>()->possibleUpgImage->gameObject()->activeSelf();
  }
  static game::UpgradeWithoutBuilding* Timer() {
    return engine::GameObject::FindObjectOfType<game::UpgradeWithoutBuilding>(true);
  }
  static int Exp() { return engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true)->expPoints; }
};

TEST_F(UpgradeMarksTest, AMarkShowsWhenTheWalletPaysTheNextLevelBelowTheMaximum) {
  struct Row {
    const char* what;
    int price;  // the Cannon's titanium price at index 4
    int level;  // -1: its maximum
    bool marked;
  };
  const Row rows[] = {
      {"price equal to the wallet", 500, 3, true},
      {"price one above it", 501, 3, false},
      {"at the maximum level", 1, -1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    StartHome();
    game::Upgrades* u = Jobs();
    // A cannon at level 3 needs the price at index 4. Against a wallet of 500 a price of 500 can
    // just be paid and 501 cannot, so these rows fix the limit on both sides.
    u->tower2PriceByLvl[4] = row.price;
    // Even a last price of 1 gives no mark at the maximum, so it is the level that decides there
    // and not the wallet.
    if (row.level < 0) u->tower2PriceByLvl.back() = row.price;
    engine::GameObject* cannon = Standing(TOWER_TYPES::TOWER2, row.level < 0 ? u->tw2MaxLvl : row.level);
    Wallet()->titanium = 500;
    u->CheckPossibleUpgrade();
    EXPECT_EQ(Marked(cannon), row.marked);
  }
}

TEST_F(UpgradeMarksTest, NoMarkDuringAJobOrAWaveAndNeverForTheShieldOrTheBooster) {
  StartHome();
  game::Upgrades* u = Jobs();
  engine::GameObject* cannon = Standing(TOWER_TYPES::TOWER2, 0);
  engine::GameObject* shield = Standing(TOWER_TYPES::TOWER9, 0);
  engine::GameObject* booster = Standing(TOWER_TYPES::TOWER10, 0);
  engine::GameObject* sniper = Standing(TOWER_TYPES::TOWER1, 0);
  Wallet()->titanium = 5000;
  u->CheckPossibleUpgrade();
  EXPECT_TRUE(Marked(cannon));
  EXPECT_TRUE(Marked(sniper));
  EXPECT_FALSE(Marked(shield));
  EXPECT_FALSE(Marked(booster));

  // Any building under work hides every mark, of other kinds too.
  TowerOf(sniper)->upgrading = true;
  u->CheckPossibleUpgrade();
  EXPECT_FALSE(Marked(cannon));
  EXPECT_FALSE(Marked(sniper));
  // Taken back before the wave begins, so that the attack alone accounts for the hidden mark in
  // the next step.
  TowerOf(sniper)->upgrading = false;

  u->baseAttacks->underAttack = true;
  u->CheckPossibleUpgrade();
  EXPECT_FALSE(Marked(cannon));
  u->baseAttacks->underAttack = false;

  // The wallet's changes refresh the marks.
  Wallet()->Add(0, 0, -Wallet()->titanium, 0, false);
  EXPECT_FALSE(Marked(cannon));
  // From hidden to shown without a call to CheckPossibleUpgrade: the mark can only have come from
  // the wallet's own refresh.
  Wallet()->Add(0, 0, 5000, 0, true);
  EXPECT_TRUE(Marked(cannon));
}

TEST_F(UpgradeMarksTest, AClonesNameLosesItsSuffixAndAnUnknownNameIsLogged) {
  StartHome();
  game::Upgrades* u = Jobs();
  engine::GameObject* mine = Standing(TOWER_TYPES::TitaniumMine, 0);
  // Kinds are recognised by name, so with the suffix left on, the mine would count as unknown and
  // get no mark.
  mine->SetName("Titanium Mine(Clone)");
  engine::GameObject* odd = Standing(TOWER_TYPES::TOWER1, 0);
  odd->SetName("Tower 11");
  engine::LogBook::Clear();
  u->CheckPossibleUpgrade();
  EXPECT_EQ(mine->name(), "Titanium Mine");
  EXPECT_TRUE(Marked(mine));
  EXPECT_TRUE(engine::LogBook::HasId("5ZZUao05qn"));
  // An unknown building is logged and left without a mark, while the known one beside it is still
  // handled.
  EXPECT_FALSE(Marked(odd));
}

TEST_F(UpgradeMarksTest, TheTimerFiresOnceAndAJobDisarmsIt) {
  StartHome();
  game::Upgrades* u = Jobs();
  game::UpgradeWithoutBuilding* timer = Timer();
  ASSERT_TRUE(timer);
  timer->twType = int(TOWER_TYPES::TOWER2);
  timer->level = 3;
  timer->leftTime = 1;
  timer->watchSecretUpgrade = true;
  const int exp = Exp();
  // Three frames of 0.25 seconds make 0.75, short of the 1 second left. The four frames after them
  // bring the sum to 1.75 and let the timer fire.
  Frames(3, 0.25f);
  EXPECT_TRUE(timer->watchSecretUpgrade);
  EXPECT_EQ(Exp(), exp);
  Frames(4, 0.25f);
  EXPECT_FALSE(timer->watchSecretUpgrade);
  // The points are those of the level stored in the timer, 3, and not of the one after it.
  EXPECT_EQ(Exp(), exp + u->ExpPoints(TOWER_TYPES::TOWER2, 3));
  // Two more seconds without a further payment show that firing happens once.
  Frames(8, 0.25f);
  EXPECT_EQ(Exp(), exp + u->ExpPoints(TOWER_TYPES::TOWER2, 3));

  // Armed again, then a job starts: it never fires.
  timer->leftTime = 1;
  timer->watchSecretUpgrade = true;
  engine::GameObject* sniper = Standing(TOWER_TYPES::TOWER1, 0);
  StartJob(sniper, 100, false);
  EXPECT_TRUE(u->upgradeRoutineRunning);
  EXPECT_FALSE(timer->watchSecretUpgrade);
  // Read after the start of the job, so that points from the start itself would not count as the
  // timer's.
  const int afterJob = Exp();
  // Eight frames make 2 seconds, twice the time that was left, so a timer still armed would have
  // fired.
  Frames(8, 0.25f);
  EXPECT_EQ(Exp(), afterJob);
}

}  // namespace
