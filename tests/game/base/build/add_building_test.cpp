// The add-building routine: the job rule and the count limit before any price, the titanium price
// through the wallet, no titanium kept without a building, one first build at a time, the
// first-build job, and free placement on the nearest free cell.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/terrain.h"
#include "engine/services/log.h"
#include "engine/ui/event_system.h"
#include "game/base/jobs/upgrades.h"
#include "game/combat/towers/free_place_search.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/weapons/tower_shooting.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/territory_script.h"
#include "game/multiplayer/replay_log.h"
#include "tests/game/base/build/build_fixture.h"

namespace {

using base_build_test::BuildTest;
using base_build_test::TowerRecord;
using game::LanguageManager;
using game::TOWER_TYPES;

// Kind numbers as the tower records, the count arrays and AssignRightTypeVoid take them. The
// prices and times below name the kind kSniper as TOWER_TYPES::TOWER1, so the two must keep
// meaning the same building.
constexpr int kSniper = 0, kTeleport = 6;

// The helpers look up the live scene on every call, so they need StartWithTeleport or StartHome to
// have run first, and a pointer taken from them must not be kept across Restart.
class AddBuildingTest : public BuildTest {
 protected:
  // The Teleport goes in first, so it is towers[0] of the home record, the entry on which later
  // tests set the job mark. The empty set owns no territory but the home: the build menu would
  // lock the Sniper's row, but these tests call the routine directly.
  void StartWithTeleport(engine::Json more = engine::Json::array()) {
    engine::Json towers = engine::Json::array({TowerRecord(kTeleport, 0, 10, 10)});
    for (auto& t : more) towers.push_back(t);
    StartHome(RecordWith(towers, {}));
  }
  static game::Upgrades* upgrades() { return engine::ComponentCast<game::Upgrades>(Manager()->upgrades.get()); }
  static int SniperPrice() { return upgrades()->Price(TOWER_TYPES::TOWER1, 0); }
  static game::TerritoryScript* Map() {
    return engine::ComponentCast<game::TerritoryScript>(Manager()->territoryScript.get());
  }
  // Relies on a new building being appended at the end of helperTowers. Gives null for an empty
  // list, a dead last entry or an object without a Tower, so callers assert before using it.
  static game::Tower* LastBuilding() {
    auto& list = Manager()->helperTowers;
    return list.empty() || !list.back() ? nullptr : list.back()->GetComponent<game::Tower>();
  }
  static int DialogShown() {
    auto* dialog = engine::GameObject::FindObjectOfType<game::ModalDialogUI>(true);
    return dialog ? dialog->indexPanelIdentifier : -1;
  }
};

TEST_F(AddBuildingTest, PaidFirstBuildDropsAndStartsItsJobWithTheLevel0TimeAndExperience) {
  StartWithTeleport();
  const int titanium = Wallet()->titanium;
  // With less than the price the routine would open the purchase dialog instead, and every later
  // check would fail for the wrong reason.
  ASSERT_GE(titanium, SniperPrice());
  // Level 0 with false orders a paid first build; the free placement test passes the recorded
  // level and true.
  Manager()->AssignRightTypeVoid(kSniper, 0, false);
  EXPECT_EQ(DialogShown(), game::ModalDialogUI::kNoDialog) << "enough titanium: no purchase offered";
  // Checked before any frame runs: the price is taken and the menu closed within the call, while
  // the building arrives only over the following frames.
  EXPECT_EQ(Wallet()->titanium, titanium - SniperPrice());
  EXPECT_FALSE(Manager()->buildMenu->activeSelf());
  // Enough frames for the drop to end and the job to start; the height of 0 and the upgrading mark
  // below hold only after both.
  Frames(60);
  game::Tower* sniper = LastBuilding();
  ASSERT_TRUE(sniper);
  EXPECT_EQ(sniper->gameObject()->name(), "Tower 1");
  auto* weapon = sniper->GetComponent<game::TowerShooting>();
  ASSERT_TRUE(weapon);
  EXPECT_EQ(weapon->replayLog.get(), Manager()->replayLog.get()) << "records into the scene's recorder";
  EXPECT_FLOAT_EQ(sniper->transform()->position().y, 0);
  EXPECT_TRUE(sniper->upgrading);
  EXPECT_TRUE(sniper->firstBuild);
  EXPECT_FLOAT_EQ(sniper->upgTotalTime, upgrades()->UpgTime(TOWER_TYPES::TOWER1, 0));
  EXPECT_EQ(upgrades()->objectBeingUpgraded.get(), sniper->gameObject());
  EXPECT_EQ(Manager()->howManyTowers(kSniper), 1) << "the job records the building, marked";
  EXPECT_FALSE(Map()->CanUpgrade(nullptr));
}

TEST_F(AddBuildingTest, RefusalsComeBeforeAnyPrice) {
  struct Case {
    const char* what;
    bool jobRunning;
    int sniperMax;
    int poolLimit;
    const char* warning;
  };
  const Case cases[] = {
      {"at the maximum count", false, 0, 10, "maxCountReached"},
      {"a job runs (also at the maximum)", true, 0, 10, "oneUpgOnly"},
      {"the pool hands out no more Snipers", false, 4, 0, "maxCountReached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new scene, because the job mark, the maximum and the pool's allowance are
    // changed on live objects and would leak into the next case.
    Restart();
    StartWithTeleport();
    // A job holds the home records.
    Map()->Record(0)->towers[0]["Upgrading"] = c.jobRunning;
    // The second case breaks two rules at once, a running job and a maximum of 0, and expects the
    // job's warning, which fixes the job rule as the first one checked. In the third, 0 standing
    // of 4 passes the maximum, so only the pool's limit of 0 can refuse.
    Manager()->towersMaxCount[kSniper] = c.sniperMax;
    game::TowerModelManager::i->allowedNumberOfTowers[kSniper] = c.poolLimit;
    const int titanium = Wallet()->titanium;
    Manager()->AssignRightTypeVoid(kSniper, 0, false);
    // Gives a wrongly started build or a delayed charge time to show before the wallet and the
    // scene are checked.
    Frames(30);
    EXPECT_EQ(Warning(), LanguageManager::getString(c.warning));
    EXPECT_EQ(Wallet()->titanium, titanium);
    EXPECT_EQ(Standing(kSniper), 0);
    EXPECT_TRUE(Manager()->buildMenu) << "a refusal leaves the menu";
  }
}

TEST_F(AddBuildingTest, DecliningToBuyMissingTitaniumBuildsNothingAndTakesNothing) {
  StartWithTeleport();
  // One below the price is the smallest shortage, so this also pins the comparison at its
  // boundary.
  Wallet()->titanium = SniperPrice() - 1;
  const int cells = Wallet()->diamonds;
  Manager()->AssignRightTypeVoid(kSniper, 0, false);
  ASSERT_EQ(DialogShown(), 2);
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/ModalDialog/MainPanel/Dialog/Btn2"));
  Frames(30);
  EXPECT_EQ(Standing(kSniper), 0);
  EXPECT_EQ(Wallet()->titanium, SniperPrice() - 1);
  EXPECT_EQ(Wallet()->diamonds, cells);
  EXPECT_EQ(Manager()->towersCount[kSniper], 0);
}

TEST_F(AddBuildingTest, NoTitaniumIsKeptWhenThePoolHandsOutNoBuildingAfterPayment) {
  StartWithTeleport();
  // Seen as shown on another territory once the online identity is taken over, the pool makes no
  // new building: it can hand out nothing once the price is paid.
  game::PlayerData::SetInt("TerritoryNum", 5);
  Manager()->initializedUserID = true;
  const int titanium = Wallet()->titanium;
  Manager()->AssignRightTypeVoid(kSniper, 0, false);
  Frames(30);
  EXPECT_EQ(Standing(kSniper), 0);
  EXPECT_EQ(Wallet()->titanium, titanium);
  // Separates this path from an early refusal, which would leave the same balance and no Sniper
  // either.
  EXPECT_TRUE(engine::LogBook::HasId("Hb3QyN7wKd"));

  EXPECT_TRUE(Map()->CanUpgrade(nullptr)) << "no job was started";
}

TEST_F(AddBuildingTest, SecondFirstBuildCannotStartWhileTheFirstDrops) {
  StartWithTeleport();
  const int titanium = Wallet()->titanium;
  Manager()->AssignRightTypeVoid(kSniper, 0, false);
  Frames(2);  // dropping: the job has not marked the records yet
  // The records alone would still allow this order, so the refusal has to come from the routine
  // knowing that a paid building is on its way.
  Manager()->AssignRightTypeVoid(kSniper, 0, false);
  EXPECT_EQ(Warning(), LanguageManager::getString("oneUpgOnly"));
  Frames(60);
  EXPECT_EQ(Standing(kSniper), 1);
  EXPECT_EQ(Wallet()->titanium, titanium - SniperPrice()) << "paid once";
}

TEST_F(AddBuildingTest, NoFreeCellOpensDialog13AndChargesNothing) {
  StartWithTeleport();
  // An empty grid cache leaves the placement search without a single candidate cell.
  Manager()->grids.clear();
  const int titanium = Wallet()->titanium;
  Manager()->AssignRightTypeVoid(kSniper, 0, false);
  EXPECT_EQ(DialogShown(), 13);
  Frames(10);
  EXPECT_EQ(Wallet()->titanium, titanium);
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/ModalDialog/MainPanel/Dialog/CloseBtn"));
  EXPECT_EQ(DialogShown(), game::ModalDialogUI::kNoDialog);
}

TEST_F(AddBuildingTest, RecordedBuildingMissingFromTheSceneIsPlacedFreeOnTheNearestFreeCell) {
  StartHome(RecordWith(engine::Json::array({TowerRecord(kTeleport, 0, 10, 10), TowerRecord(kSniper, 2, 0, 0)}), {}));
  game::SaveLoadManager* m = Manager();
  // A job runs and the Sniper's maximum is reached: neither stops a free placement.
  Map()->Record(0)->towers[0]["Upgrading"] = true;
  ASSERT_EQ(m->towersCount[kSniper], 1);
  // One counted against a maximum of one would refuse a paid order; the free one must still raise
  // the count to 2 below.
  m->towersMaxCount[kSniper] = 1;
  // The home record lists a second Sniper that the scene lacks.
  Map()->Record(0)->towers.push_back(TowerRecord(kSniper, 2, 0, 0));
  const int titanium = Wallet()->titanium;
  const size_t before = m->helperTowers.size();
  m->AssignRightTypeVoid(kSniper, 2, true);
  Frames(60);
  ASSERT_EQ(m->helperTowers.size(), before + 1);
  game::Tower* placed = LastBuilding();
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->Level(), 2);
  EXPECT_FALSE(placed->upgrading) << "no timer";
  EXPECT_EQ(Wallet()->titanium, titanium) << "no price";
  EXPECT_EQ(m->towersCount[kSniper], 2);

  // No free cell lies nearer the view centre than the one taken: each nearer cell is blocked by
  // another building closer than 3.5 on both axes.
  const engine::Vector3 at = placed->transform()->position();
  const auto* ground = m->terrain->GetComponent<engine::Collider>();
  // The result is empty when no centre point is found on the ground, hence the assertion before it
  // is dereferenced.
  const std::optional<engine::Vector3> centre = game::free_place_search::ViewCentreOnGround(ground);
  ASSERT_TRUE(centre);
  for (const auto& cell : m->grids) {
    const engine::Vector3 p = cell->transform()->position();
    // Skips the taken cell itself and ties, with a small margin for rounding. If the taken cell
    // lies 10 from the centre, one at 10 is ignored and one at 9.5 must prove to be blocked.
    if (engine::Vector3::Distance(*centre, p) >= engine::Vector3::Distance(*centre, at) - 1e-4f) continue;
    bool blocked = false;
    // The placed building is left out, since it would otherwise excuse a nearer free cell beside
    // it. Offsets of 3 and 3 block a cell; 3 and 4 do not.
    for (const auto& other : m->helperTowers)
      if (other && other.get() != placed->gameObject() && std::fabs(other->transform()->position().x - p.x) < 3.5f &&
          std::fabs(other->transform()->position().z - p.z) < 3.5f)
        blocked = true;
    EXPECT_TRUE(blocked) << "cell " << p.x << ", " << p.z << " was free and nearer";
  }
}

}  // namespace
