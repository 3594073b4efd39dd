// Zuzo Dadiva's abilities on a virtual clock: the ram's charge (a tower within the damage distance
// is hit in the charge's first frame), the quick sands' speed boosts (two sands boost twice, the
// hero never) and ticks, and the passive that makes the battle's towers near the hero shoot slower.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/units/hero_abilities/quick_sand.h"
#include "game/combat/units/hero_abilities/sand_castle_attacks.h"
#include "game/combat/units/warr_boost_anim.h"
#include "tests/game/hero_abilities/ability_fixture.h"

namespace {

using engine::Vector3;
using game::SandCastleAttacks;
using game::TOWER_TYPES;
using game::hero::STATES;
using hero_abilities_test::kFrame;

class ZuzoDadivaTest : public hero_abilities_test::AbilityTest {
 protected:
  void SetUp() override {
    AbilityTest::SetUp();
    sand = Abilities<SandCastleAttacks>();
    sand->SetAbValues({120, 40, 50});
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1, kFrame);
      sand->SandCastleUpdate();
    }
  }
  Vector3 HeroAt() const { return heroObject->transform()->position(); }

  SandCastleAttacks* sand = nullptr;
};

TEST_F(ZuzoDadivaTest, RamHitsInItsFirstFrameWithinTheDamageDistanceElseAfterItsRun) {
  struct Case {
    float towerX;
    bool hitAtOnce;
  };
  // attack1TowerDamageDistance 2.5, attack1TowerEndDistance 4 in the shipped data.
  for (const Case c : {Case{2, true}, Case{12, false}}) {
    SCOPED_TRACE(c.towerX);
    heroObject->transform()->SetPosition({0, 0, 0});
    game::Tower* tower = Place(TOWER_TYPES::TOWER1, {c.towerX, 0, 0});
    const int full = tower->Health();
    sand->Ram_Attack1(tower);
    ASSERT_EQ(steering->state, STATES::ATTACKING);
    EXPECT_FLOAT_EQ(steering->hold, sand->abill1TimeInt);
    int frames = 0;
    while (sand->attack1CountDownInner > -10 && frames < 100) {
      Run(1);
      ++frames;
    }
    EXPECT_EQ(frames, int(sand->attack1CountDown / kFrame) + 1) << "the countdown runs while ATTACKING";
    EXPECT_EQ(tower->Health(), c.hitAtOnce ? full - 120 : full);
    Run(30);
    EXPECT_EQ(tower->Health(), full - 120) << "one hit";
    EXPECT_LT(Vector3::Distance(HeroAt(), {c.towerX - 4, 0, 0}), 0.06f) << "the charge ends before the tower";
    engine::Destroy(tower->gameObject());
    Frames(1, kFrame);
  }
}

TEST_F(ZuzoDadivaTest, RamWhoseTowerGoesStopsWhereTheHeroStands) {
  game::Tower* tower = Place(TOWER_TYPES::TOWER1, {20, 0, 0});
  sand->Ram_Attack1(tower);
  Run(int(sand->attack1CountDown / kFrame) + 3);
  ASSERT_GT(HeroAt().x, 0);
  engine::Destroy(tower->gameObject());
  Run(1);  // the tower goes at the end of this frame
  const Vector3 stopped = HeroAt();
  Run(10);
  EXPECT_EQ(HeroAt(), stopped);
}

TEST_F(ZuzoDadivaTest, TwoQuickSandsBoostATroopTwiceNeverTheHeroAndGiveTheSpeedBack) {
  sand->attack2QuickSandTimeToLast = 1;
  game::Warrior* troop = Troop("Troop", {1, 0, 0});
  game::Warrior* hero = Troop("HeroUnit", {0, 0, 1}, game::TROOP_TYPES::HERO);
  game::Tower* near = Place(TOWER_TYPES::TOWER1, {2, 0, 0});
  game::Tower* far = Place(TOWER_TYPES::TOWER1, {9, 0, 0});
  sand->towersInScene = {near, far};
  const int full = near->Health();
  sand->QuickSand_Attack2({0, 0, 0});
  sand->QuickSand_Attack2({0.5f, 0, 0});
  EXPECT_EQ(steering->holdsAsked.back(), sand->abill2TimeInt);

  Frames(1, kFrame);
  EXPECT_FLOAT_EQ(troop->waypointMover->Speed(), 2 * 1.2f * 1.2f);
  EXPECT_FLOAT_EQ(hero->waypointMover->Speed(), 2);
  EXPECT_EQ(troop->warrBoostAnim->textComp->text, "20% Speed");
  EXPECT_EQ(near->Health(), full) << "the first tick comes after timeBetweenDamage";
  Frames(int(sand->attack2QuickSandTimeBetweenDamage / kFrame) - 1, kFrame);
  EXPECT_EQ(near->Health(), full - 2 * 40) << "a tick of each sand";
  EXPECT_EQ(far->Health(), full) << "beyond the radius";

  troop->transform()->SetPosition({30, 0, 0});
  Frames(1, kFrame);
  EXPECT_FLOAT_EQ(troop->waypointMover->Speed(), 2) << "leaving both";
  troop->transform()->SetPosition({1, 0, 0});
  Frames(1, kFrame);
  EXPECT_FLOAT_EQ(troop->waypointMover->Speed(), 2 * 1.2f * 1.2f);
  Frames(8, kFrame);
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<game::QuickSand>().empty());
  EXPECT_FLOAT_EQ(troop->waypointMover->Speed(), 2) << "given back when the sands go";
  EXPECT_TRUE(troop->warrBoostAnim->hideText);
}

// A Sniper with 1 s between shots fires on every 9th frame (see the weapon's own test); within the
// passive (50 %) its weapon waits twice as long, and the shown interval doubles until the hero goes.
TEST_F(ZuzoDadivaTest, PassiveMakesTheTowersNearTheHeroWaitLongerBetweenShots) {
  game::Tower* sniper = Place(TOWER_TYPES::TOWER1, {3, 0, 0});
  game::Tower* away = Place(TOWER_TYPES::TOWER1, {40, 0, 0});
  sniper->GetComponent<game::TowerShooting>()->timeBetweenShots = 1;
  sand->towersInScene = {sniper, away};
  const float shown = sniper->ShotInterval();
  game::BaseOfUnit* target = Unit("Troop", {10, 0, 0});
  Run(16);  // aimed, first shot fired
  EXPECT_FLOAT_EQ(sniper->ShotInterval(), shown * 2);
  EXPECT_FLOAT_EQ(away->ShotInterval(), shown);
  const int start = target->Health();
  Run(17 * 8);
  EXPECT_EQ((start - target->Health()) / sniper->ShotDamage(), 8) << "one every 17 frames: the first past 2 s";

  heroObject->transform()->SetPosition({-30, 0, 0});
  Run(1);
  EXPECT_FLOAT_EQ(sniper->ShotInterval(), shown);
  EXPECT_FLOAT_EQ(sniper->ShotIntervalFactor(), 1);
}

}  // namespace
