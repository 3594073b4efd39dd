// Values that would break a throw or divide by zero later are refused when the ability classes
// load or take their ability values, each logged with its id; throws that have no launch speed
// are not made.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/combat/units/hero_abilities/ice_ace_attacks.h"
#include "game/combat/units/hero_abilities/ice_dron.h"
#include "game/combat/units/hero_abilities/miss_hit_attacks.h"
#include "game/combat/units/hero_abilities/sand_castle_attacks.h"
#include "game/combat/units/hero_abilities/soda_can.h"
#include "tests/game/hero_abilities/ability_fixture.h"

namespace {

using engine::LogBook;

class LoadRefusalsTest : public hero_abilities_test::AbilityTest {};

TEST_F(LoadRefusalsTest, ThrowAnglesOutsideZeroToNinetyAndARamWithoutSpeedAreRefusedAtLoad) {
  struct Case {
    const char* type;
    const char* field;
    double value;
    const char* id;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : {Case{"MissHitAttacks", "attack2SodaShotAngle", 0, "EE4tRGEfHN"},
                        Case{"MissHitAttacks", "attack2SodaShotAngle", 90, "EE4tRGEfHN"},
                        Case{"MissHitAttacks", "attack2SodaShotAngle", nan, "EE4tRGEfHN"},
                        Case{"IceAceAttacks", "iceDronShotAngle", -10, "Er8NKF9no6"},
                        Case{"IceAceAttacks", "iceDronShotAngle", 120, "Er8NKF9no6"},
                        Case{"SandCastleAttacks", "attack1Speed", 0, "lHRKVL7kW8"},
                        Case{"SandCastleAttacks", "attack1Speed", -3, "lHRKVL7kW8"},
                        Case{"SandCastleAttacks", "attack2QuickSandTroopSpeedBoost", -100, "Qv3dV0H5NH"}}) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
    LogBook::Clear();
    engine::Json component = {{"type", c.type}, {"attack1Speed", 5}};
    component[c.field] = c.value;
    engine::GameObject* go = engine::SceneLoader::BuildObject(
        {{"name", "Bad"}, {"components", engine::Json::array({component})}}, nullptr, "refusal test");
    EXPECT_TRUE(LogBook::HasId(c.id));
    if (auto* miss = go->GetComponent<game::MissHitAttacks>()) {
      EXPECT_EQ(miss->attack2SodaShotAngle, 45);
    }
    if (auto* ice = go->GetComponent<game::IceAceAttacks>()) {
      EXPECT_EQ(ice->iceDronShotAngle, 40);
    }
    engine::Destroy(go);
  }
}

// A passive value whose factor (1 - p/100, or 1 + p/100 for the range) is 0 or less is refused:
// nobody is boosted or slowed, and nothing is later divided by it.
TEST_F(LoadRefusalsTest, PassiveValuesThatWouldZeroTheirFactorAreRefused) {
  game::Warrior* troop = Troop("Troop", {2, 0, 0});
  game::Tower* tower = Place(game::TOWER_TYPES::TOWER1, {3, 0, 0});
  const float interval = tower->ShotInterval();
  auto* miss = Abilities<game::MissHitAttacks>();
  auto* ice = Abilities<game::IceAceAttacks>();
  auto* sand = Abilities<game::SandCastleAttacks>();
  sand->towersInScene = {tower};

  LogBook::Clear();
  miss->SetAbValues({1, 1, -100});
  ice->SetAbValues({1, 1, 100});
  sand->SetAbValues({1, 1, 150});
  EXPECT_TRUE(LogBook::HasId("0gjKBEav03"));
  EXPECT_TRUE(LogBook::HasId("PcGUMgyA4W"));
  EXPECT_TRUE(LogBook::HasId("ns4NCVPX7j"));
  Frames(1, hero_abilities_test::kFrame);
  miss->MissHitUpdate();
  ice->iceAceUpdate();
  sand->SandCastleUpdate();
  EXPECT_FLOAT_EQ(troop->attackRange, 5);
  EXPECT_FLOAT_EQ(troop->attackInterval, 2);
  EXPECT_FLOAT_EQ(tower->ShotInterval(), interval);
  EXPECT_FLOAT_EQ(tower->ShotIntervalFactor(), 1);
}

// A tower straight under the hero gives no direction to throw in: no drone, no can, no NaN.
TEST_F(LoadRefusalsTest, ThrowsWithoutALaunchSpeedAreNotMade) {
  game::Tower* under = Place(game::TOWER_TYPES::TOWER1, {0, -3, 0});
  auto* ice = Abilities<game::IceAceAttacks>();
  auto* miss = Abilities<game::MissHitAttacks>();
  LogBook::Clear();
  ice->IceDron_Attack1(under);
  miss->SodaCan_Attack2({0, 0, 0});
  Seconds(1);
  EXPECT_TRUE(LogBook::HasId("ly9Hrh2OqH"));
  EXPECT_TRUE(LogBook::HasId("QwKCjZJv1K"));
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<game::IceDron>().empty());
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<game::SodaCan>().empty());
}

}  // namespace
