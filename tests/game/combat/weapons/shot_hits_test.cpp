// Projectiles against what they touch: the hit table by shooter and tag, a troop's shot caught by
// a Shield Generator's dome, and a target that goes while the shot is on its way.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_loader.h"
#include "game/combat/weapons/shot_script.h"
#include "tests/game/combat/weapons/weapons_fixture.h"

namespace {

using combat_test::kFrame;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::BaseOfUnit;
using game::ShotScript;
using game::Tower;
using game::TOWER_TYPES;

class ShotHitsTest : public combat_test::WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    BuildWeaponsScene();
  }
  // A shot of the template from `from` toward the target, as its shooter sets it up.
  engine::Ref<GameObject> Fire(const std::string& templateName, Vector3 from, GameObject* target, bool byTroop,
                               int damage = 40) {
    const Quaternion aim = Quaternion::LookRotation(target->transform()->position() + Vector3(0, 0.8f, 0) - from);
    GameObject* shot = engine::SceneLoader::Instantiate(templateName, from, aim);
    ShotScript* script = shot->GetComponent<ShotScript>();
    script->target = target;
    script->rotation = aim;
    script->damage = damage;
    script->warriorShooting = byTroop;
    return shot;
  }
};

// Towers' shots hurt troops, the hero and decoys and pass through buildings; troops' shots hurt
// buildings but never units, and no shot hurts a Mine.
TEST_F(ShotHitsTest, WhoIsHurtDependsOnTheShooterAndWhatIsHit) {
  struct Case {
    const char* tag;
    bool byTroop;
    bool mine;
    bool hurt;
  };
  const Case cases[] = {
      {"Warrior", false, false, true},  {"Hero", false, false, true},   {"SodaCan", false, false, true},
      {"Defense", false, false, false}, {"Defense", true, false, true}, {"Teleport", true, false, true},
      {"Warrior", true, false, false},  {"Defense", true, true, false},
  };
  float z = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.byTroop ? " by a troop" : " by a tower") + (c.mine ? ", a Mine" : ""));
    BaseOfUnit* unit = Unit("Target", {10, 0, z}, c.tag);
    if (c.mine) {
      Tower* mine = unit->gameObject()->AddComponent<Tower>();
      mine->towerType = TOWER_TYPES::TOWER8;
    }
    const engine::Ref<GameObject> shot = Fire("projectiles/SniperShot", {0, 0.8f, z}, unit->gameObject(), c.byTroop);
    Frames(4, kFrame);
    EXPECT_EQ(unit->Health(), c.hurt ? 960 : 1000);
    if (c.hurt) {
      EXPECT_FALSE(shot) << "a hit ends the shot";
    }
    z += 20;
  }
}

// A troop's shot at a gun standing under the dome is caught by the dome: the Shield Generator
// takes the damage, with a ripple where the shot came in, and the gun is untouched.
TEST_F(ShotHitsTest, TroopShotCrossingAShieldDomeHurtsTheShieldGeneratorInstead) {
  Tower* shield = Place(TOWER_TYPES::TOWER9, {0, 0, 0});  // dome radius 7
  Tower* gun = Place(TOWER_TYPES::TOWER3, {3, 0, 0});
  gun->GetComponent<game::TowerShooting>()->isDefense = false;  // it would shoot the troop below
  GameObject* ripple = shield->transform()->Find("Ripple")->gameObject();
  const int shieldFull = shield->Health(), gunFull = gun->Health();
  const engine::Ref<GameObject> shot = Fire("projectiles/TroopShot", {20, 1.5f, 0}, gun->shotTarget.get(), true);
  Frames(8, kFrame);
  EXPECT_FALSE(shot);
  EXPECT_EQ(shield->Health(), shieldFull - 40);
  EXPECT_EQ(gun->Health(), gunFull);
  EXPECT_GT(ripple->transform()->position().x, 6) << "the ripple moved to where the shot met the dome";
  EXPECT_GT(ripple->GetComponent<engine::ParticleSystem>()->particleCount(), 0);

  // A tower's own shot crosses the dome untouched.
  BaseOfUnit* troop = Unit("Troop", {-3, 0, 0});
  Fire("projectiles/SniperShot", {20, 0.8f, 0}, troop->gameObject(), false);
  Frames(8, kFrame);
  EXPECT_EQ(troop->Health(), 960);
  EXPECT_EQ(shield->Health(), shieldFull - 40);
}

// The shot holds its target by handle: destroyed, it is gone for good, and a new unit standing
// where it stood (perhaps in its old object slot) is never hit; switched off and on again, as the
// tower pool does with its buildings, it is gone for the shot as well.
TEST_F(ShotHitsTest, ShotWhoseTargetGoesInFlightNeverHitsWhatTakesItsPlace) {
  for (const bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "switched off and on");
    BaseOfUnit* first = Unit("First", {0, 0, 20});
    const engine::Ref<GameObject> shot = Fire("projectiles/CannonBall", {0, 0.8f, 0}, first->gameObject(), false);
    Frames(2, kFrame);
    ASSERT_TRUE(shot);
    BaseOfUnit* occupant = first;
    if (destroy) {
      engine::Destroy(first->gameObject());
      Frames(1, kFrame);
      occupant = Unit("Occupant", {0, 0, 20});
    } else {
      first->gameObject()->SetActive(false);
      Frames(1, kFrame);
      first->gameObject()->SetActive(true);
    }
    Frames(16, kFrame);
    EXPECT_FALSE(shot) << "the shot ended itself";
    EXPECT_EQ(occupant->Health(), 1000);
    engine::Destroy(occupant->gameObject());
    Frames(1, kFrame);
  }
}

}  // namespace
