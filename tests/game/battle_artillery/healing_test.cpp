// Healing in battle: the pool made of the healing units brought, the charges the battle's close
// counts from what was spent, a press shared out slice by slice while the pool lasts, the cooldown
// of the kind that was healed, and the presses that must cost nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "game/battle/healing_script.h"
#include "game/combat/units/healing_level.h"
#include "tests/game/battle_artillery/battle_fixture.h"

namespace {

using battle_test::kFrame;
using engine::Vector3;
using game::BaseOfUnit;
using game::HealingLevel;
using game::HealingScript;
using game::TROOP_TYPES;

class HealingTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    BuildBattleScene();
    engine::SceneLoader::BuildObject(engine::Json::parse(R"({ "name": "Healing", "components": [
          { "type": "HealingLevel", "healingLevel": 0, "healingPowerByLvl": [50], "healingAmountByLvl": [30] } ],
          "children": [ { "name": "Label", "components": [ { "type": "Text" } ] },
                        { "name": "Timer", "components": [ { "type": "Text" } ] },
                        { "name": "Overlay" } ] })"),
                                     nullptr, "healing test");
    level = Get<HealingLevel>("Healing");
  }
  // The healing of a battle with `units` healing units brought, started.
  HealingScript* Start(int units) {
    controller->GetOutTroops(engine::Json{{"outTroops", engine::Json(std::vector<int>(size_t(units), 6))}});
    engine::GameObject* holder = Get("Healing");
    auto* healing = holder->AddComponent<HealingScript>();
    healing->healingLevel = level;
    healing->instantiateWarriorScript = controller;
    healing->healingPowerText = Get<engine::Text>("Healing/Label");
    healing->btnTimers = {Get<engine::Text>("Healing/Timer"), {}, {}, {}, {}};
    healing->recoveryImgs = {Get("Healing/Overlay"), {}, {}, {}, {}};
    Frames(1, kFrame);
    return healing;
  }
  // A troop of the kind hurt down to `health` of its 1000.
  BaseOfUnit* Hurt(TROOP_TYPES kind, int health) {
    BaseOfUnit* unit = Attacker(kind, {0, 0, 0});
    unit->SetHealth(health);
    return unit;
  }

  HealingLevel* level = nullptr;
};

// Two units at 50 make a pool of 100; what was spent counts as whole charges, rounded up.
TEST_F(HealingTest, ThePoolAndTheChargesSpent) {
  HealingScript* healing = Start(2);
  EXPECT_EQ(healing->healingPowerAtStart, 100);
  EXPECT_EQ(healing->healingPower, 100);
  EXPECT_EQ(healing->healSliceForEachTroop, 30);
  EXPECT_EQ(Get<engine::Text>("Healing/Label")->text, "100");
  const struct {
    int left;
    int charges;
  } cases[] = {{100, 0}, {99, 1}, {50, 1}, {40, 2}, {0, 2}, {120, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    healing->healingPower = c.left;
    EXPECT_EQ(healing->ChargesSpent(), c.charges);
  }
  level->healingPowerByLvl = {0};
  healing->healingPower = 40;
  EXPECT_EQ(healing->ChargesSpent(), 0) << "no division by a unit of no power";
}

// One press heals the kind's hurt units in list order, each by at most the slice, until the pool
// runs dry: the last one gets what is left, the one after nothing, and units at full health or of
// another kind are passed over.
TEST_F(HealingTest, APressSharesThePoolSliceBySlice) {
  HealingScript* healing = Start(1);  // a pool of 50, slices of 30
  BaseOfUnit* full = Hurt(TROOP_TYPES::TROOP2, 1000);
  BaseOfUnit* first = Hurt(TROOP_TYPES::TROOP2, 990);
  BaseOfUnit* second = Hurt(TROOP_TYPES::TROOP2, 900);
  BaseOfUnit* third = Hurt(TROOP_TYPES::TROOP2, 900);
  BaseOfUnit* other = Hurt(TROOP_TYPES::TROOP1, 900);
  healing->Heal(1);
  EXPECT_EQ(full->health, 1000);
  EXPECT_EQ(first->health, 1000) << "only what it misses";
  EXPECT_EQ(second->health, 930) << "a slice";
  EXPECT_EQ(third->health, 910) << "what the pool had left";
  EXPECT_EQ(other->health, 900) << "another kind";
  EXPECT_EQ(healing->healingPower, 0);
  EXPECT_EQ(Get<engine::Text>("Healing/Label")->text, "0");
}

// The kind that was healed cools down for 3 s, its overlay and label counting down; meanwhile its
// presses do nothing while another kind heals. Then both are hidden and it heals again.
TEST_F(HealingTest, TheHealedKindCoolsDown) {
  HealingScript* healing = Start(2);
  BaseOfUnit* troop = Hurt(TROOP_TYPES::TROOP1, 900);
  BaseOfUnit* drone = Hurt(TROOP_TYPES::DRON, 900);
  healing->Heal(0);
  ASSERT_EQ(troop->health, 930);
  Frames(30, kFrame);  // 0.6 s
  EXPECT_TRUE(Get("Healing/Overlay")->activeSelf());
  EXPECT_EQ(Get<engine::Text>("Healing/Timer")->text, "2.4S");
  healing->Heal(0);
  EXPECT_EQ(troop->health, 930) << "cooling down";
  healing->Heal(4);
  EXPECT_EQ(drone->health, 930) << "another kind is free";

  Frames(125, kFrame);  // past 3 s
  EXPECT_FALSE(healing->recoveringTroop[0]);
  EXPECT_FALSE(Get("Healing/Overlay")->activeSelf());
  EXPECT_FALSE(Get("Healing/Timer")->activeSelf());
  healing->Heal(0);
  EXPECT_EQ(troop->health, 960);
}

// Presses that heal nobody cost nothing and start no cooldown: no unit of the kind hurt, an empty
// pool, and an index that is no button (logged).
TEST_F(HealingTest, PressesThatHealNobodyCostNothing) {
  HealingScript* healing = Start(1);
  Hurt(TROOP_TYPES::TROOP3, 1000);
  healing->Heal(2);
  EXPECT_EQ(healing->healingPower, 50);
  EXPECT_FALSE(healing->recoveringTroop[2]);

  for (int index : {-1, 5, 99}) {
    SCOPED_TRACE(index);
    engine::LogBook::Clear();
    healing->Heal(index);
    EXPECT_TRUE(engine::LogBook::HasId("kgKUiK3xX0"));
    EXPECT_EQ(healing->healingPower, 50);
  }

  BaseOfUnit* troop = Hurt(TROOP_TYPES::TROOP4, 900);
  healing->healingPower = 0;
  healing->Heal(3);
  EXPECT_EQ(troop->health, 900);
  EXPECT_FALSE(healing->recoveringTroop[3]);
}

// Levels outside the healing tables read their nearest entry.
TEST_F(HealingTest, LevelsAreClampedToTheTables) {
  level->healingPowerByLvl = {50, 60, 70};
  level->healingAmountByLvl = {30, 35, 40};
  const struct { int level, power, slice; } cases[] = {{-1, 50, 30}, {1, 60, 35}, {9, 70, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    level->healingLevel = c.level;
    EXPECT_EQ(level->PowerPerUnit(), c.power);
    EXPECT_EQ(level->HealSlice(), c.slice);
  }
}

}  // namespace
