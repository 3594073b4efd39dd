// The hero's energy, its two abilities and their arming.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/combat/units/hero_abilities/ice_ace_attacks.h"
#include "game/combat/units/hero_abilities/miss_hit_attacks.h"
#include "game/combat/units/hero_abilities/sand_castle_attacks.h"
#include "game/combat/units/hero_steering_links.h"
#include "game/core/language/language_manager.h"
#include "tests/game/hero_combat/hero_combat_fixture.h"
#include "tests/support/press_on_screen.h"

namespace hero_combat_test {
namespace {

using engine::Vector3;
using game::LanguageManager;

// Costs are taken by count of uses: 12 - 2 = 10, 10 - 3 = 7, 7 - 4 = 3, after which the list has
// no further entry and 4 is asked again.
TEST_F(HeroCombatTest, EachUsePaysTheNextCostAndTheLastCostRepeats) {
  SetUpHero(0, 2);  // energy 12, costs (2, 3, 4)
  WalkIn();
  KeepOnly({"A"});
  game::Tower* a = Get<game::Tower>("A");
  const int expectedEnergy[] = {10, 7, 3};
  for (int use = 0; use < 3; ++use) {
    SCOPED_TRACE(use);
    // An accepted use starts the cooldown, which would refuse the next one, so it is cleared by
    // hand before each use.
    attack->abill1CooldownTimer = 0;
    attack->UseAbillity1(a);
    EXPECT_EQ(attack->manaPoints, expectedEnergy[use]);
  }
  EXPECT_EQ(attack->NextCost(1), 4) << "the fourth use costs the third entry";
  attack->abill1CooldownTimer = 0;
  attack->manaPoints = 4;  // exactly the cost is enough
  attack->UseAbillity1(a);
  EXPECT_EQ(attack->manaPoints, 0);
  EXPECT_EQ(ability1At.size(), 4u);
  Frames(1, kFrame);
  EXPECT_EQ(Get<engine::Text>("Canvas/ManaPoints")->text, "0");
  EXPECT_EQ(Get<engine::Text>("Canvas/Ability1/Cost")->text, "4");
  // Ability 2 still shows its own cost of 5: four uses of ability 1 have not moved it along.
  EXPECT_EQ(Get<engine::Text>("Canvas/Ability2/Cost")->text, "5");
}

TEST_F(HeroCombatTest, RefusalsKeepTheAbilityArmedExceptForLowEnergy) {
  struct Case {
    const char* name;
    float cooldown;
    int energy;
    Vector3 towerAt;
    bool emptyCosts;
    const char* warningKey;  // nullptr: no notice
    bool staysArmed;
    bool walks;
  };
  // Each row spoils one condition and leaves the others good. The hero stands at (0, 0, 1) with a
  // reach of 12, so the tower across the dip, 11 away, fails on sight alone, and the one at z =
  // 14, 13 away, on distance alone. An energy of 1 is below the first cost of 2.
  const Case cases[] = {
      {"cooling down", 1, 10, {0, 0, 6}, false, "abilNotPrepared", true, false},
      {"out of sight across the dip", 0, 10, {-11, 0, 1}, false, nullptr, true, false},
      {"too little energy", 0, 1, {0, 0, 6}, false, "lowEnergy", false, false},
      {"no cost list", 0, 10, {0, 0, 6}, true, "lowEnergy", false, false},
      {"out of reach", 0, 10, {0, 0, 14}, false, nullptr, true, true},
  };
  SetUpHero(0);
  WalkIn();
  KeepOnly({"A"});
  game::Tower* a = Get<game::Tower>("A");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    movement->ClearNextStates();
    // Emptied so that a row expecting no notice does not find the one left by an earlier row.
    Get<engine::Text>("Canvas/Warning")->text.clear();
    a->transform()->SetPosition(c.towerAt);
    attack->abill1CooldownTimer = c.cooldown;
    attack->manaPoints = c.energy;
    attack->abill1ManaCost = c.emptyCosts ? std::vector<int>{} : std::vector<int>{2, 3, 4};
    // Some rows leave ability 1 armed, and activating an armed ability again disarms it, so each
    // row starts from none armed.
    attack->activeAb = -1;
    attack->AbillityActivated(1);
    attack->UseAbillity1(a);
    EXPECT_TRUE(ability1At.empty());
    EXPECT_EQ(attack->manaPoints, c.energy);
    EXPECT_EQ(Warning(), c.warningKey ? LanguageManager::getString(c.warningKey) : "");
    EXPECT_EQ(attack->activeAb, c.staysArmed ? 1 : -1);
    // Only the refusal for distance is remembered as a target to walk to; in the other rows
    // farAttack1 must not hold the tower.
    EXPECT_EQ(movement->farAttack1.get() == a, c.walks);
  }
}

// The reach includes its limit. From the hero at z = 1 the distances are 13 - 1 = 12, 9 - 1 = 8
// and 11 - 1 = 10, each equal to the reach it is tried against. A strict comparison would set the
// far targets and send the hero walking instead.
TEST_F(HeroCombatTest, ATargetExactlyAtTheReachIsInReach) {
  SetUpHero(0);
  WalkIn();
  KeepOnly({"A"});
  game::Tower* a = Get<game::Tower>("A");
  a->transform()->SetPosition({0, 0, 13});  // 12 from the hero, ability 1's reach
  attack->UseAbillity1(a);
  ASSERT_EQ(ability1At.size(), 1u);
  EXPECT_EQ(movement->farAttack1.get(), nullptr);
  EXPECT_FLOAT_EQ(attack->abill1CooldownTimer, 4) << "the cooldown starts with the acceptance";

  attack->UseAbillity2({0, 0, 9});  // 8 from the hero, ability 2's reach
  ASSERT_EQ(ability2At.size(), 1u);
  EXPECT_FALSE(movement->farAttack2.first);

  a->transform()->SetPosition({0, 0, 11});  // 10, the shot's reach
  attack->InputHandler(a);
  EXPECT_EQ(attack->TowerToAttack(), a);
  EXPECT_EQ(movement->farTowerToAttack.get(), nullptr);
}

TEST_F(HeroCombatTest, TheButtonsArmAndDisarmAndTheArmedOnePulses) {
  SetUpHero(1);  // Zad Ara: the napalm's ring shows while ability 2 is armed
  WalkIn();
  engine::GameObject* ring = attack->heroModel->transform()->Find("Range_FrostyNapalm")->gameObject();
  struct Step {
    const char* press;
    // The ability armed after the press, or -1 for none.
    int armed;
  };
  // The steps build on each other: a second press of the same button disarms, while pressing the
  // other button moves the arming over without a disarming press between.
  const Step steps[] = {{"Canvas/Ability1", 1},
                        {"Canvas/Ability1", -1},
                        {"Canvas/Ability1", 1},
                        {"Canvas/Ability2", 2},
                        {"Canvas/Ability2", -1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.press);
    testing_support::PressOnScreen(Get<engine::Button>(step.press));
    EXPECT_EQ(attack->activeAb, step.armed);
    EXPECT_EQ(ring->activeSelf(), step.armed == 2);
  }
  testing_support::PressOnScreen(Get<engine::Button>("Canvas/Ability2"));
  auto* image2 = Get<engine::Image>("Canvas/Ability2");
  auto* image1 = Get<engine::Image>("Canvas/Ability1");
  // The pulse is bright again at times, so one dim frame anywhere in the 50 is enough.
  bool dimmed = false;
  for (int i = 0; i < 50; ++i) {
    Frames(1, kFrame);
    dimmed = dimmed || image2->color.r < 0.9f;
    EXPECT_EQ(image1->color, attack->activeColor) << "only the armed button pulses";
  }
  EXPECT_TRUE(dimmed);
  // Disarming may come in the middle of a pulse, so the button's full colour has to be put back
  // rather than left as it was.
  attack->AbillityActivated(-1);
  EXPECT_EQ(attack->activeAb, -1);
  EXPECT_EQ(image2->color, attack->activeColor);
  EXPECT_FALSE(ring->activeSelf());
}

TEST_F(HeroCombatTest, ATurningAbilityPaysAtOnceFiresWhenFacingAndASecondOneTakesItsPlace) {
  SetUpHero(0);
  WalkIn();
  KeepOnly({"B"});
  game::Tower* b = Get<game::Tower>("B");  // behind the hero
  attack->UseAbillity1(b);
  // The first cost of 2 is taken from 10 while the shot is still waiting.
  EXPECT_EQ(attack->manaPoints, 8);
  EXPECT_FLOAT_EQ(attack->abill1CooldownTimer, 4);
  EXPECT_TRUE(ability1At.empty()) << "it waits for the turn";
  EXPECT_EQ(attack->rotateBefAttack.ability, 1);
  // Runs until the ability fires; the cap of 200 frames turns a turn that never ends into a failed
  // check.
  for (int i = 0; i < 200 && ability1At.empty(); ++i) Frames(1, kFrame);
  ASSERT_EQ(ability1At.size(), 1u);
  EXPECT_EQ(ability1At[0], b);
  EXPECT_EQ(attack->rotateBefAttack.ability, -1);
  Seconds(0.2f);  // its hold

  // Now facing -z: ability 1 to the side must turn, then ability 2 to the other side too.
  b->transform()->SetPosition({8, 0, 1});
  attack->abill1CooldownTimer = 0;
  attack->UseAbillity1(b);
  // Only one ability can wait for a turn, so this one overwrites ability 1, whose cost is not
  // given back: 8 - 3 - 5 = 0.
  attack->UseAbillity2({-3, 0, 1});
  EXPECT_EQ(attack->rotateBefAttack.ability, 2);
  EXPECT_EQ(attack->manaPoints, 0) << "both were paid";
  for (int i = 0; i < 200 && ability2At.empty(); ++i) Frames(1, kFrame);
  ASSERT_EQ(ability2At.size(), 1u);
  // Leaves time for ability 1 to fire late if it were still waiting somewhere.
  Seconds(2);
  EXPECT_EQ(ability1At.size(), 1u) << "the replaced ability never fires";
}

TEST_F(HeroCombatTest, TheLevelsFromTheRecordAreBroughtIntoTheirTables) {
  // Both levels lie outside the tables, one above and one below, and must be set before SetUpHero,
  // which reads them.
  attack->ab1Level = 9;
  attack->ab2Level = 0;
  SetUpHero(0, 7);  // tables of 2 levels
  // Level 7 gives the same 12 energy as level 2 in the first test: a level past the end takes the
  // last entry.
  EXPECT_EQ(attack->manaPoints, 12);
  EXPECT_EQ(attack->Health(), 150);
  EXPECT_EQ(attack->DamageAtLevel(), 9);
  EXPECT_EQ(attack->abValues, (std::array<int, 3>{60, 400, 20}));
  EXPECT_EQ(Get<engine::Image>("Canvas/Ability1")->sprite, "shot_img");
  EXPECT_EQ(Get<engine::Image>("Canvas/Ability2")->sprite, "can_img");
}

}  // namespace
}  // namespace hero_combat_test

namespace hero_combat_test {
namespace {

// Adds the ability class before SetVariables, which looks for it and fills its links. The fixture
// is passed in because this is a free function, and a failed ASSERT leaves only this helper, so
// the caller goes on to the next hero.
template <class Abilities>
void ExpectBound(HeroCombatTest& t, game::HeroAttack& attack, game::HeroMovement& movement, int hero) {
  SCOPED_TRACE(hero);
  auto* abilities = attack.gameObject()->AddComponent<Abilities>();
  attack.selectedHero = hero;
  attack.instantiateWarrior = t.Get<game::InstantiateWarrior>("InstantiateWarriorManager");
  attack.SetVariables();
  EXPECT_EQ(abilities->heroMovement, static_cast<game::HeroSteering*>(&movement));
  ASSERT_TRUE(abilities->troopsInPlay);
  // Addresses are compared because the abilities must see the attack's own list, where later
  // changes show, and not a copy of it.
  EXPECT_EQ(&abilities->troopsInPlay(), &attack.CurrentTroopsInPlay());
  ASSERT_TRUE(attack.heroModel);
  EXPECT_EQ(abilities->shotSpawn.get(), attack.heroModel->transform()->Find("ShotSpawn"));
  EXPECT_TRUE(attack.Attack1 && attack.Attack2 && attack.heroUpdate && attack.classicShot);
}

// The three calls share one hero object, so by the last it carries all three classes and
// selectedHero must still lead to the one just added.
TEST_F(HeroCombatTest, TheSelectedHerosAbilityClassIsBoundWithTheMovementTheTroopsAndTheMuzzle) {
  ExpectBound<game::MissHitAttacks>(*this, *attack, *movement, 0);
  ExpectBound<game::IceAceAttacks>(*this, *attack, *movement, 1);
  ExpectBound<game::SandCastleAttacks>(*this, *attack, *movement, 2);
}

}  // namespace
}  // namespace hero_combat_test
