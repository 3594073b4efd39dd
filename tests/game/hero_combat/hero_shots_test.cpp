// The hero's tower target, its magazine and reloads, and its line of sight.
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "tests/game/hero_combat/hero_combat_fixture.h"

namespace hero_combat_test {
namespace {

using engine::Vector3;

TEST_F(HeroCombatTest, AnAutomaticTargetFiresAFullMagazineThenReloads) {
  SetUpHero(0);
  WalkIn();
  KeepOnly({"A", "B"});  // A 5 ahead, B 7 behind
  Frames(1, kFrame);
  ASSERT_EQ(attack->TowerToAttack(), Get<game::Tower>("A"));
  EXPECT_EQ(attack->remainingShots, 3);
  Seconds(0.4f);
  EXPECT_TRUE(shots.empty()) << "the first shot waits attackInterval";
  Seconds(1.2f);  // 1.6 s: three shots at 0.5, 1.0 and 1.5 s
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].damage, 7);
  EXPECT_EQ(shots[0].tower, Get<game::Tower>("A"));
  Frames(2, kFrame);
  EXPECT_TRUE(attack->reloading) << "an empty magazine reloads";
  EXPECT_EQ(movement->State(), game::hero::STATES::RELOADING);
  Seconds(1.6f);  // the reload of 1 s, then attackInterval
  EXPECT_EQ(shots.size(), 4u);
  EXPECT_FALSE(attack->reloading);
}

TEST_F(HeroCombatTest, ATappedTowerBeforeAnyOtherWaitsForAReload) {
  SetUpHero(0);
  WalkIn();
  KeepOnly({"C"});
  game::Tower* c = Get<game::Tower>("C");
  control->towersInScene.clear();  // no automatic choice
  attack->InputHandler(c);
  EXPECT_EQ(attack->TowerToAttack(), c);
  EXPECT_EQ(attack->remainingShots, 0);
  Seconds(0.6f);
  EXPECT_TRUE(shots.empty());
  EXPECT_TRUE(attack->reloading);
  Seconds(1.2f);
  EXPECT_EQ(shots.size(), 1u);
}

TEST_F(HeroCombatTest, AfterAnyAbilityTheNextShotComesAfterAFullReload) {
  SetUpHero(0);
  WalkIn();
  KeepOnly({"A"});
  Seconds(0.6f);
  ASSERT_EQ(shots.size(), 1u);
  attack->UseAbillity2({0, 0, 4});
  EXPECT_EQ(attack->remainingShots, 0);
  Seconds(1.0f);  // the hold of 0.1 s, then less than a reload
  EXPECT_EQ(shots.size(), 1u);
  EXPECT_TRUE(attack->reloading);
  Seconds(0.8f);
  EXPECT_EQ(shots.size(), 2u);
}

TEST_F(HeroCombatTest, WhileAnAbilityIsArmedTheHeroNeitherShootsNorPicksATarget) {
  SetUpHero(0);
  WalkIn();
  attack->AbillityActivated(1);
  Seconds(2);
  EXPECT_EQ(attack->TowerToAttack(), nullptr);
  attack->InputHandler(Get<game::Tower>("A"));
  Seconds(3);
  EXPECT_TRUE(shots.empty());
  attack->AbillityActivated(1);
  Seconds(2);
  EXPECT_FALSE(shots.empty()) << "disarmed, it fires again";
}

TEST_F(HeroCombatTest, TheTargetIsTheNearestInReachAndSightNeverTheMine) {
  struct Case {
    const char* name;
    std::vector<std::string> kept;
    std::vector<std::pair<const char*, Vector3>> moved;
    const char* expected;  // nullptr: no target
  };
  const Case cases[] = {
      {"nearest first", {"A", "B", "C"}, {}, "A"},
      {"a tie goes to the earlier in the list", {"A", "B"}, {{"B", {0, 0, -4}}}, "A"},
      {"the Mine is never one", {"Mine"}, {}, nullptr},
      {"beyond the reach", {"A"}, {{"A", {0, 0, 11.5f}}}, nullptr},
      {"exactly at the reach", {"A"}, {{"A", {0, 0, 11}}}, "A"},
      {"out of sight across the dip", {"A"}, {{"A", {-10, 0, 1}}}, nullptr},
  };
  SetUpHero(0);
  WalkIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Get("A")->transform()->SetPosition({0, 0, 6});
    Get("B")->transform()->SetPosition({0, 0, -6});
    Get("C")->transform()->SetPosition({6, 0, 1});
    Get("Mine")->transform()->SetPosition({2, 0, 2});
    KeepOnly(c.kept);
    for (const auto& [name, at] : c.moved) Get(name)->transform()->SetPosition(at);
    attack->SetTowerToAttack(nullptr);
    attack->FindTowerToAttack();
    EXPECT_EQ(attack->TowerToAttack(), c.expected ? Get<game::Tower>(c.expected) : nullptr);
  }
  attack->SetTowerToAttack(nullptr);
  Get("Mine")->transform()->SetPosition({2, 0, 2});
  attack->InputHandler(Get<game::Tower>("Mine"));
  EXPECT_EQ(attack->TowerToAttack(), nullptr) << "not by a tap either";
}

TEST_F(HeroCombatTest, ATargetThatLeavesTheReachOrIsDestroyedIsDropped) {
  SetUpHero(0);
  WalkIn();
  KeepOnly({"A"});
  Frames(1, kFrame);
  ASSERT_NE(attack->TowerToAttack(), nullptr);
  control->towersInScene.clear();
  Get("A")->transform()->SetPosition({0, 0, 12});
  Frames(1, kFrame);
  EXPECT_EQ(attack->TowerToAttack(), nullptr);
  Get("A")->transform()->SetPosition({0, 0, 6});
  attack->InputHandler(Get<game::Tower>("A"));
  engine::Destroy(Get("A"));
  Frames(2, kFrame);
  EXPECT_EQ(attack->TowerToAttack(), nullptr) << "a destroyed tower is no target";
}

TEST_F(HeroCombatTest, TheLineOfSightFailsAcrossADipOfMoreThanATenth) {
  SetUpHero(0);
  WalkIn();
  struct Case {
    const char* name;
    Vector3 point;
    bool visible;
  };
  const Case cases[] = {
      {"flat ground", {0, 0, 30}, true},
      {"across the dip 0.2 deep", {-12, 0, 1}, false},
      {"across the dip 0.08 deep", {30, 0, 1}, true},
      {"within 0.4", {0, 0, 1.3f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(attack->CanSeePoint(c.point), c.visible);
  }
  engine::Destroy(Get("Terrain"));
  Frames(1, kFrame);
  EXPECT_FALSE(attack->CanSeePoint({0, 0, 30})) << "no terrain, no sight";
}

TEST_F(HeroCombatTest, NothingRunsOnceTheHeroIsDeadOrOutsideABattle) {
  SetUpHero(0);
  WalkIn();
  attack->abill1CooldownTimer = 3;
  control->heroDead = true;
  const int before = updates;
  Seconds(1);
  EXPECT_FLOAT_EQ(attack->abill1CooldownTimer, 3);
  EXPECT_EQ(updates, before) << "no passive either";
  EXPECT_TRUE(shots.empty());
}

}  // namespace
}  // namespace hero_combat_test
