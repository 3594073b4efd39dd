// The hero's tables on the real hero template, as the pub and the battle's set-up read them, and
// the battle side the hero's movement reads before the hero has fought.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "game/combat/units/hero_attack.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::HeroAttack;

// Each test starts from MakeHero, which builds a MainScene with no objects and then instantiates
// the real hero template into it. It returns nullptr when the template gives no object or the
// object has no HeroAttack, so a test must assert on the result before using it.
class HeroAttackTest : public testing_support::EngineTest {
 protected:
  HeroAttack* MakeHero() {
    Build("MainScene", R"({ "objects": [] })");
    engine::GameObject* go = engine::SceneLoader::Instantiate("heroes/Hero");
    return go ? go->GetComponent<HeroAttack>() : nullptr;
  }
};

TEST_F(HeroAttackTest, EachHeroesTablesComeFromItsOwnNamesAndAnotherIndexHasNone) {
  HeroAttack* hero = MakeHero();
  ASSERT_NE(hero, nullptr);
  struct Case {
    int index;
    std::string name, ability0, picture2;
    int health1, ability1Value1;
  };
  for (const Case& c : {Case{0, "Vodo Zod", "Precise Shot", "hero1_ability3", 900, 400},
                        Case{1, "Zad Ara", "Ice Dron", "hero2_ability3", 750, 120},
                        Case{2, "Zuzo Dadiva", "Ram", "hero3_ability3", 1200, 60}}) {
    SCOPED_TRACE(c.name);
    auto tables = hero->TablesOf(c.index);
    ASSERT_TRUE(tables.has_value());
    EXPECT_EQ(tables->name, c.name);
    EXPECT_EQ(tables->maxLevel, 20);
    // The size is asserted, not just expected, because the next line indexes the vector and an
    // empty one would be read out of bounds.
    ASSERT_EQ(tables->healthByLvl.size(), 20u);
    EXPECT_EQ(tables->healthByLvl[0], c.health1);
    // The two upgrade tables are compared with each other, so they may grow together but not
    // apart.
    EXPECT_EQ(tables->upgPrice.size(), tables->upgradeTimeByLvl.size());
    EXPECT_EQ(tables->abNames.at(0), c.ability0);
    EXPECT_EQ(tables->abImgs.at(2), c.picture2);
    EXPECT_EQ(tables->abPropName.size(), 3u);
    EXPECT_EQ(tables->abilityPropValue[1].at(0), c.ability1Value1);
    EXPECT_EQ(tables->abilityUpgradeLimitation[2].size(), 10u);
    EXPECT_EQ(tables->abilityMaxLvls.size(), 3u);
  }
  // The valid indexes are 0 to 2, so -1 and 3 are the nearest values outside on either side.
  EXPECT_FALSE(hero->TablesOf(-1).has_value());
  EXPECT_FALSE(hero->TablesOf(3).has_value());
}

TEST_F(HeroAttackTest, SetUpTakesTheReachOfTheSelectedHeroWhoStartsIdle) {
  HeroAttack* hero = MakeHero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->activeAb, -1);
  EXPECT_EQ(hero->rotateBefAttack.ability, -1);
  EXPECT_TRUE(hero->rotateBefAttack.facing);
  EXPECT_EQ(hero->TowerToAttack(), nullptr);
  EXPECT_FALSE(hero->reloading);

  // Setting selectedHero alone changes no reach; SetVariables copies the chosen hero's values,
  // here 11, 9 and 6 for index 1.
  hero->selectedHero = 1;
  hero->SetVariables();
  EXPECT_FLOAT_EQ(hero->attackRange, 11);
  EXPECT_FLOAT_EQ(hero->abill1Radius, 9);
  EXPECT_FLOAT_EQ(hero->abill2Radius, 6);

  hero->selectedHero = 5;  // no such hero: logged, the reach stays
  hero->SetVariables();
  EXPECT_FLOAT_EQ(hero->attackRange, 11);
}

}  // namespace
