// The gun towers' weapon on a virtual clock: ring counts as a unit crosses the nested rings, fire
// only at count 1, decoys first, the random choice, the time between shots, the damage with and
// without an Energy Booster, a target at the muzzle, and bad intervals and rings refused at load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "tests/game/combat/weapons/weapons_fixture.h"

namespace {

using combat_test::kFrame;
using engine::GameObject;
using engine::LogBook;
using engine::Vector3;
using game::BaseOfUnit;
using game::Tower;
using game::TOWER_TYPES;
using game::TowerShooting;

class TowerShootingTest : public combat_test::WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    BuildWeaponsScene();
    sniper = Place(TOWER_TYPES::TOWER1, {0, 0, 0});  // rings of 16 and 3
    gun = sniper->GetComponent<TowerShooting>();
  }
  void Seconds(float s) { Frames(int(std::lround(s / kFrame)), kFrame); }
  int Rings(const BaseOfUnit* unit) const { return gun->RingsOf(unit->gameObject()); }

  Tower* sniper = nullptr;
  TowerShooting* gun = nullptr;
};

// Outside, outer ring only, inside the inner ring too, back out: the count follows, and only at
// count 1 does the tower fire. At count 2 it keeps the unit as its target but stops and rests.
TEST_F(TowerShootingTest, RingCountFollowsTheNestedRingsAndOnlyCountOneIsFiredAt) {
  BaseOfUnit* troop = Unit("Troop", {40, 0, 0});
  Frames(1, kFrame);
  EXPECT_EQ(Rings(troop), -1);

  troop->transform()->SetPosition({10, 0, 0});
  Frames(1, kFrame);
  EXPECT_EQ(Rings(troop), 1);
  Seconds(4);
  EXPECT_TRUE(gun->warrior == troop->gameObject());
  const int afterOuter = troop->Health();
  EXPECT_LT(afterOuter, 1000) << "fired at in the outer ring";
  EXPECT_EQ((1000 - afterOuter) % sniper->ShotDamage(), 0) << "whole shots";

  troop->transform()->SetPosition({1, 0, 0});
  Frames(1, kFrame);
  EXPECT_EQ(Rings(troop), 2);
  EXPECT_FALSE(gun->canShoot);
  Seconds(1);  // a shot already on its way lands
  const int inInner = troop->Health();
  Seconds(4);
  EXPECT_EQ(troop->Health(), inInner) << "never fired at with count 2";
  EXPECT_TRUE(gun->warrior == troop->gameObject()) << "still the target";
  EXPECT_TRUE(gun->lookingUp) << "turned back to rest";

  troop->transform()->SetPosition({10, 0, 0});
  Frames(1, kFrame);
  EXPECT_EQ(Rings(troop), 1);
  Seconds(4);
  EXPECT_LT(troop->Health(), inInner) << "fired at again";

  troop->transform()->SetPosition({40, 0, 0});
  Frames(2, kFrame);
  EXPECT_EQ(Rings(troop), -1);
  EXPECT_FALSE(gun->warrior) << "an empty table clears the target";
}

// A decoy takes over at once from the unit aimed at; one that bounces into the inner ring and out
// again is dropped although it is still inside the outer ring, and the choice falls back.
TEST_F(TowerShootingTest, DecoysComeFirstAndLeaveTheTableAtTheirFirstExit) {
  BaseOfUnit* troop = Unit("Troop", {10, 0, 0});
  Seconds(1);
  ASSERT_TRUE(gun->warrior == troop->gameObject());

  BaseOfUnit* decoy = Unit("Decoy", {8, 0, 6}, "SodaCan");
  Frames(1, kFrame);
  EXPECT_TRUE(gun->warrior == decoy->gameObject()) << "at once";
  EXPECT_EQ(gun->sodaCan, 1);

  decoy->transform()->SetPosition({1, 0, 0});
  Frames(1, kFrame);
  EXPECT_EQ(Rings(decoy), 1) << "a decoy counts once, whatever ring it enters";

  decoy->transform()->SetPosition({8, 0, 6});
  Frames(1, kFrame);
  EXPECT_EQ(Rings(decoy), -1) << "dropped at its first exit";
  EXPECT_EQ(gun->sodaCan, 0);
  Frames(1, kFrame);
  EXPECT_TRUE(gun->warrior == troop->gameObject()) << "back to the troop";
}

TEST_F(TowerShootingTest, EitherOfTwoUnitsAtCountOneIsChosenAboutEquallyOften) {
  BaseOfUnit* a = Unit("A", {10, 0, 0});
  BaseOfUnit* b = Unit("B", {-10, 0, 0});
  Frames(1, kFrame);
  int chosenA = 0;
  for (int i = 0; i < 1000; ++i) {
    gun->AssignRandomWarr();
    chosenA += gun->warrior == a->gameObject();
    ASSERT_TRUE(gun->warrior == a->gameObject() || gun->warrior == b->gameObject());
  }
  EXPECT_GT(chosenA, 420);
  EXPECT_LT(chosenA, 580);
}

// RoundToInt((boost + 1) × damage + 0.001), halves to even: the 0.001 lifts 12.5 to 13.
TEST_F(TowerShootingTest, DamageWithAndWithoutAnEnergyBooster) {
  struct Case {
    float boost;
    int damage;
    int expected;
  };
  const Case cases[] = {{0, 10, 10}, {0.25f, 10, 13}, {0.25f, 50, 63}, {0.5f, 3, 5}, {0.1f, 10, 11}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.boost) + " on " + std::to_string(c.damage));
    sniper->damageByLevel = {c.damage};
    sniper->SetEnergyBoost(c.boost);
    EXPECT_EQ(sniper->ShotDamage(), c.expected);
  }

  // And what a unit takes from one shot.
  for (const float boost : {0.0f, 0.25f}) {
    SCOPED_TRACE(boost);
    sniper->damageByLevel = {10};
    sniper->SetEnergyBoost(boost);
    BaseOfUnit* troop = Unit("Troop " + std::to_string(boost), {10, 0, 0});
    ASSERT_TRUE([&] {
      for (int f = 0; f < 80 && troop->Health() == 1000; ++f) Frames(1, kFrame);
      return troop->Health() < 1000;
    }());
    EXPECT_EQ(1000 - troop->Health(), boost > 0 ? 13 : 10);
    engine::Destroy(troop->gameObject());
    Seconds(2);
  }
}

// With a steady aim a shot leaves the first frame after timer passes timeBetweenShots; the timer
// runs only while a target is set, and losing the target does not reset it.
TEST_F(TowerShootingTest, TimeBetweenShotsCountsOnlyWhileATargetIsSet) {
  gun->timeBetweenShots = 1;
  BaseOfUnit* troop = Unit("Troop", {10, 0, 0});
  Seconds(2);  // aimed, first shot fired
  const int start = troop->Health();
  Seconds(9);
  const int shots = (start - troop->Health()) / sniper->ShotDamage();
  EXPECT_EQ(shots, 8) << "one every 9 frames of 1/8 s: the first frame past 1 s";

  troop->transform()->SetPosition({40, 0, 0});
  Frames(2, kFrame);
  ASSERT_FALSE(gun->warrior);
  const float heldTimer = gun->timer;
  Seconds(5);
  EXPECT_FLOAT_EQ(gun->timer, heldTimer) << "no target: the timer stands still, and is not reset";
}

// A target standing exactly at the turning part gives no direction: the aim is skipped, never
// made of a zero vector.
TEST_F(TowerShootingTest, TargetAtTheMuzzleSkipsTheAim) {
  GameObject* inner = sniper->transform()->Find("Ranges/Ring2")->gameObject();
  inner->GetComponent<engine::SphereCollider>()->SetEnabled(false);
  const engine::Quaternion before = sniper->movingBody->rotation();
  BaseOfUnit* troop = Unit("Troop", sniper->movingBody->position());
  Frames(3, kFrame);
  ASSERT_EQ(Rings(troop), 1);
  ASSERT_TRUE(gun->warrior == troop->gameObject());
  const engine::Quaternion after = sniper->movingBody->rotation();
  EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z) && std::isfinite(after.w));
  EXPECT_EQ(after, before);
  EXPECT_FALSE(gun->canShoot);
}

TEST_F(TowerShootingTest, ZeroIntervalsAndRingsWithoutRadiusAreRefusedAtLoad) {
  LogBook::Clear();
  const engine::Json weapon = {
      {"name", "Bad Gun"},
      {"components",
       {{{"type", "Tower"}, {"towerType", 0}},
        {{"type", "TowerShooting"}, {"isDefense", true}, {"timeBetweenShots", 0}, {"changeTargetInterval", -1}}}},
      {"children",
       {{{"name", "Ring"}, {"components", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0}}}}}}}};
  GameObject* go = engine::SceneLoader::BuildObject(weapon, nullptr, "weapons test");
  const TowerShooting* bad = go->GetComponent<TowerShooting>();
  EXPECT_TRUE(LogBook::HasId("q7RuXbW2cN"));
  EXPECT_TRUE(LogBook::HasId("Jd4sKv9LmT"));
  EXPECT_TRUE(LogBook::HasId("Hx3nPq8ZwE"));
  EXPECT_EQ(bad->timeBetweenShots, 1);
  EXPECT_EQ(bad->changeTargetInterval, 1);
  EXPECT_FALSE(go->transform()->Find("Ring")->gameObject()->GetComponent<engine::SphereCollider>()->enabled());
}

}  // namespace
