// Zad Ara's abilities on a virtual clock: the ice drone's throw and freeze (for iceDronFreezeTime,
// each tower on its own timer, the frost re-applied over the tower's meshes), a drone that meets
// no building, the frosty napalm (grows from 0, spares towers far from where the hero stood, hurts
// own troops) and the attack-speed passive.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/platform/mesh_particle_effect.h"
#include "engine/render/renderer.h"
#include "game/combat/units/hero_abilities/frosty_napalm.h"
#include "game/combat/units/hero_abilities/ice_ace_attacks.h"
#include "game/combat/units/hero_abilities/ice_dron.h"
#include "game/combat/units/warr_boost_anim.h"
#include "tests/game/hero_abilities/ability_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::IceAceAttacks;
using game::TOWER_TYPES;
using hero_abilities_test::kFrame;

class ZadAraTest : public hero_abilities_test::AbilityTest {
 protected:
  void SetUp() override {
    AbilityTest::SetUp();
    ice = Abilities<IceAceAttacks>();
    // The third value returns in the passive test as 25 %, and the second in the napalm test,
    // where a tower's loss must be a multiple of 60.
    ice->SetAbValues({2, 60, 25});
  }
  // The clock moves first and iceAceUpdate follows, once a frame, so n frames here are n updates;
  // a bare Frames call would advance time without the hero's own update.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1, kFrame);
      ice->iceAceUpdate();
    }
  }
  static int Drones() { return int(GameObject::FindObjectsOfType<game::IceDron>().size()); }

  IceAceAttacks* ice = nullptr;
};

TEST_F(ZadAraTest, DroneFreezesTheTowerItHitsUnderFrostOverItsMeshesForTheFreezeTime) {
  game::Tower* tower = Place(TOWER_TYPES::TOWER1, {8, 0, 0});
  ice->IceDron_Attack1(tower);
  // The hold covers the wait before the throw as well as the ability's own time. Reading it with
  // at() fails cleanly if no hold was asked for.
  EXPECT_FLOAT_EQ(steering->holdsAsked.at(0), ice->attack1PreAttackTime + ice->abill1TimeInt);
  int frames = 0;
  // The flight time is not fixed by the test; the cap of 80 frames (10 s at 0.125 s each) only
  // keeps a drone that misses from looping forever.
  while (!tower->isTowerFreezed && frames < 80) {
    Run(1);
    ++frames;
  }
  ASSERT_TRUE(tower->isTowerFreezed) << "the drone reached the tower";
  EXPECT_EQ(Drones(), 0) << "and went";
  EXPECT_TRUE(ice->freezedTower == tower->gameObject());
  EXPECT_TRUE(tower->transform()->Find("IceBlock(Clone)"));
  // Counts the frosted meshes, because the checks inside the loop would pass unseen if the tower
  // had no frost effect at all.
  int covered = 0;
  for (engine::MeshParticleEffect* frost : tower->gameObject()->GetComponentsInChildren<engine::MeshParticleEffect>()) {
    EXPECT_TRUE(frost->target() == frost->transform()->parent()->gameObject()) << "applied to the mesh it sits on";
    EXPECT_TRUE(frost->target()->GetComponent<engine::MeshRenderer>());
    ++covered;
  }
  EXPECT_GT(covered, 0);

  // The frame of the hit counts: its time ran after the drone touched the tower.
  Run(int(2 / kFrame) - 2);
  EXPECT_TRUE(tower->isTowerFreezed);
  // With the frame of the hit, 1 + 14 = 15 frames or 1.875 s have passed so far; this one makes
  // 16, which is the full 2 s.
  Run(1);
  EXPECT_FALSE(tower->isTowerFreezed) << "thawed iceDronFreezeTime after the hit";
  EXPECT_FALSE(ice->isSomeTowerFreezed);
}

// Hits are given directly, with no drone, so the times are exact: the first tower at 0 s, the
// second at 1 s, then checks at 2 s and 3 s. freezedTower names only the latest hit, while
// isSomeTowerFreezed must stay true until the last tower thaws.
TEST_F(ZadAraTest, TwoFrozenTowersThawEachOnItsOwnTimer) {
  game::Tower* first = Place(TOWER_TYPES::TOWER1, {8, 0, 0});
  game::Tower* second = Place(TOWER_TYPES::TOWER1, {-8, 0, 0});
  ice->IceDronHit(first, nullptr);
  Run(8);
  ice->IceDronHit(second, nullptr);
  EXPECT_TRUE(ice->freezedTower == second->gameObject());
  Run(8);
  EXPECT_FALSE(first->isTowerFreezed) << "2 s after its own hit";
  EXPECT_TRUE(second->isTowerFreezed);
  EXPECT_TRUE(ice->isSomeTowerFreezed);
  Run(8);
  EXPECT_FALSE(second->isTowerFreezed);
  EXPECT_FALSE(ice->isSomeTowerFreezed);
}

TEST_F(ZadAraTest, DroneThatMeetsNoBuildingIsRemovedAfterTenSeconds) {
  game::Tower* tower = Place(TOWER_TYPES::TOWER1, {8, 0, 0});
  // A wait of 0.25 s is two frames, so the drone is in the air right after the Run(2) below.
  ice->attack1PreAttackTime = 0.25f;
  ice->IceDron_Attack1(tower);
  Run(2);
  ASSERT_EQ(Drones(), 1);
  // The tower goes only after the throw, leaving a drone in flight with nothing to hit.
  engine::Destroy(tower->gameObject());
  // 76 frames bring the drone to about 9.5 s and the 8 after them to about 10.5 s, so the two
  // checks lie on either side of the ten seconds.
  Run(int(9.5f / kFrame));
  EXPECT_EQ(Drones(), 1);
  Run(int(1 / kFrame));
  EXPECT_EQ(Drones(), 0);
}

// The hero at the origin taps (6, 0, 0): the front heads for (11, 0, 0). The tower at (6, 0, 0)
// lies within attack3RadiusOfPassive (7) of the hero, the one at (10, 0, 0) beyond it.
TEST_F(ZadAraTest, NapalmGrowsFromNothingSparesFarTowersAndHurtsOwnTroops) {
  game::Tower* near = Place(TOWER_TYPES::TOWER1, {6, 0, 0});
  game::Tower* far = Place(TOWER_TYPES::TOWER1, {10, 0, 0});
  game::Warrior* troop = Troop("Troop", {8, 0, 0});
  ice->towersInScene = {near, far};
  ice->attack2PreAttackTime = 0.25f;
  const int nearFull = near->Health(), farFull = far->Health(), troopFull = troop->Health();
  ice->FrostyNapalm_Attack2({6, 0, 0});
  Run(2);
  auto napalms = GameObject::FindObjectsOfType<game::FrostyNapalm>();
  ASSERT_EQ(napalms.size(), 1u);
  game::FrostyNapalm* napalm = napalms[0];
  EXPECT_TRUE(napalm->endPoint == Vector3(11, 0, 0));
  EXPECT_FLOAT_EQ(napalm->heroRange, ice->attack3RadiusOfPassive);
  // Starting below 0 lets a first radius of 0 count as growth, and marks the first pass, the only
  // one that checks for a small start.
  float last = -1;
  int ticks = 0;
  // The napalm removes itself during the loop. The Ref then tests false, where the plain pointer
  // would be left dangling, so it is tested again after each Run before anything is read.
  engine::Ref<game::FrostyNapalm> alive = napalm;
  while (alive) {
    Run(1);
    if (!alive) break;
    EXPECT_GT(alive->radius, last) << "it grows";
    if (last < 0) {
      EXPECT_LT(alive->radius, 0.5f) << "from nothing";
    }
    last = alive->radius;
    if (alive->cTimeBetDam == 0) ++ticks;
  }
  EXPECT_GE(ticks, 4);
  // The number of ticks that reach the tower is left open; only whole ticks of 60 may show. No
  // loss at all would pass this too, hence the next check.
  EXPECT_EQ((nearFull - near->Health()) % 60, 0);
  EXPECT_LT(near->Health(), nearFull);
  EXPECT_EQ(far->Health(), farFull) << "beyond the reach from where the hero stood";
  // The troop stands 8 from the hero, beyond the reach of 7 that spares the far tower, so that
  // limit does not shield troops.
  EXPECT_LT(troop->Health(), troopFull) << "own troops are not spared";
}

TEST_F(ZadAraTest, AttackSpeedPassiveShortensATroopsIntervalOncePerStay) {
  game::Warrior* troop = Troop("Troop", {3, 0, 0});
  Run(3);
  // 2 * (1 - 25/100) = 1.5. Three updates have run, and a boost given twice would already show
  // 1.125.
  EXPECT_FLOAT_EQ(troop->attackInterval, 1.5f);
  EXPECT_EQ(troop->warrBoostAnim->textComp->text, "25% Attack speed");
  troop->transform()->SetPosition({20, 0, 0});
  Run(1);
  EXPECT_FLOAT_EQ(troop->attackInterval, 2);
  EXPECT_TRUE(troop->warrBoostAnim->hideText);
}

}  // namespace
