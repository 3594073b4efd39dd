// The Thunder Gun and the Laser Gun on a virtual clock. Thunder: the strike around the target with
// its linear fall-off (nothing at R, half at 0.5 R, decoys outside the rings struck too, no 0.001
// bias) and its timer rule (timeBetweenShots − 1). Laser: a first touch is free, the damage
// interval runs on real time whatever the game speed, only troops and decoys take damage, a new
// unit never inherits a dead one's clock, sweeps that hurt a troop but not a hero, and a target on
// the tower that starts no sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/lightning_bolt.h"
#include "engine/platform/surface_lightning.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/weapons/laser_shooting.h"
#include "game/combat/weapons/thunder_shooting.h"
#include "tests/game/combat/weapons/weapons_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using combat_test::kFrame;
using engine::GameObject;
using engine::Vector3;
using game::BaseOfUnit;
using game::LaserShooting;
using game::ThunderShooting;
using game::Tower;
using game::TOWER_TYPES;

class SpecialWeaponsTest : public combat_test::WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    // The beam's ray passes the buildings' bodies by their layer.
    engine::Layers::Load(testing_support::AssetsDir().string() + "/project.json");
    BuildWeaponsScene();
    controller = engine::SceneLoader::BuildObject(
                     {{"name", "InstantiateWarriorManager"}, {"components", {{{"type", "InstantiateWarrior"}}}}},
                     nullptr, "special weapons test")
                     ->GetComponent<game::InstantiateWarrior>();
  }
  // A troop the attack controller lists as in play.
  BaseOfUnit* Attacker(const std::string& name, Vector3 at) {
    BaseOfUnit* unit = Unit(name, at);
    controller->troopsInPlay[game::TROOP_TYPES::TROOP1].push_back(unit);
    return unit;
  }
  // Runs frames until the unit is hurt; false when it is not within the time.
  bool UntilHurt(const BaseOfUnit* unit, float seconds) {
    const int start = unit->Health();
    for (int f = 0; f < int(seconds / kFrame); ++f) {
      Frames(1, kFrame);
      if (unit->Health() != start) return true;
    }
    return false;
  }

  game::InstantiateWarrior* controller = nullptr;
};

// The target at 12 (inside the 13 ring); a troop 2 beyond it and a decoy 2 from it off to the side,
// both outside the rings; a troop exactly R = 4 beyond it. Damage on 10: (1 − d/R) × 10 ×
// (boost + 1), rounded halves to even with no 0.001: 12.5 gives 12, 6.25 gives 6.
TEST_F(SpecialWeaponsTest, ThunderStrikesAroundItsTargetFallingOffToNothingAtR) {
  struct Case {
    float boost;
    int target, half, atR;
  };
  const Case cases[] = {{0, 10, 5, 0}, {0.25f, 12, 6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("boost " + std::to_string(c.boost));
    Tower* tower = Place(TOWER_TYPES::TOWER5, {0, 0, 0});
    auto* thunder = tower->GetComponent<ThunderShooting>();
    ASSERT_FLOAT_EQ(thunder->thunderRangeToDealDamage, 4);
    tower->damageByLevel = {10};
    tower->SetEnergyBoost(c.boost);
    BaseOfUnit* target = Attacker("Target", {12, 0, 0});
    BaseOfUnit* half = Attacker("Half", {14, 0, 0});
    BaseOfUnit* atR = Attacker("AtR", {16, 0, 0});
    BaseOfUnit* decoy = Unit("Decoy", {12 + 2 * std::cos(0.5235988f), 0, 2 * std::sin(0.5235988f)}, "SodaCan");

    ASSERT_TRUE(UntilHurt(target, 6));
    EXPECT_TRUE(thunder->warrior == target->gameObject()) << "the only unit in its rings";
    EXPECT_EQ(1000 - target->Health(), c.target);
    EXPECT_EQ(1000 - half->Health(), c.half);
    EXPECT_EQ(1000 - decoy->Health(), c.half) << "a decoy in reach is struck, in the rings or not";
    EXPECT_EQ(1000 - atR->Health(), c.atR) << "d < R strictly";
    EXPECT_TRUE(half->GetComponentInChildren<engine::SurfaceLightning>());
    EXPECT_FALSE(atR->GetComponentInChildren<engine::SurfaceLightning>());
    EXPECT_EQ(GameObject::FindObjectsOfType<engine::LightningBolt>().size(), 3u)
        << "the bolt to the target and a chain bolt to each of the two struck around it";

    for (GameObject* go :
         {tower->gameObject(), target->gameObject(), half->gameObject(), atR->gameObject(), decoy->gameObject()})
      engine::Destroy(go);
    controller->troopsInPlay.clear();
    Frames(8, kFrame);
  }
}

// The Thunder Gun fires the first frame its timer passes timeBetweenShots − 1: with 3, every 17
// frames of 1/8 s (2.125 s); with 1, on every frame with a steady aim. A building slowed to twice
// its interval (a hero's passive) waits 2 × 3 − 1 s: every 41 frames.
TEST_F(SpecialWeaponsTest, ThunderFiresOneSecondBeforeItsTimeBetweenShots) {
  struct Case {
    float timeBetweenShots;
    float stretch;
    int frames;
  };
  for (const Case c : {Case{3, 1, 17}, Case{1, 1, 1}, Case{3, 2, 41}}) {
    SCOPED_TRACE("timeBetweenShots " + std::to_string(c.timeBetweenShots) + " stretched " + std::to_string(c.stretch));
    Tower* tower = Place(TOWER_TYPES::TOWER5, {0, 0, 0});
    tower->damageByLevel = {1};
    tower->StretchShotInterval(c.stretch);
    tower->GetComponent<ThunderShooting>()->timeBetweenShots = c.timeBetweenShots;
    BaseOfUnit* target = Attacker("Target", {10, 0, 0});
    ASSERT_TRUE(UntilHurt(target, 12));
    std::vector<int> strikes;
    int last = target->Health();
    for (int f = 1; f <= 130; ++f) {
      Frames(1, kFrame);
      if (target->Health() != last) strikes.push_back(f);
      last = target->Health();
    }
    ASSERT_GE(strikes.size(), 3u);
    for (size_t i = 1; i < strikes.size(); ++i) EXPECT_EQ(strikes[i] - strikes[i - 1], c.frames);
    engine::Destroy(tower->gameObject());
    engine::Destroy(target->gameObject());
    controller->troopsInPlay.clear();
    Frames(8, kFrame);
  }
}

class LaserTest : public SpecialWeaponsTest {
 protected:
  void SetUp() override {
    SpecialWeaponsTest::SetUp();
    building = Place(TOWER_TYPES::TOWER6, {0, 0, 0});  // rings of 12 and 2
    laser = building->GetComponent<LaserShooting>();
  }
  Tower* building = nullptr;
  LaserShooting* laser = nullptr;
};

// Touched on every frame for 4 s of real time with an interval of 1 s: the first touch only starts
// the clock, then a damage at 1, 2 and 3 s. At double game speed the same real time gives the same
// three damages.
TEST_F(LaserTest, FirstTouchIsFreeAndTheIntervalRunsOnRealTime) {
  laser->intervalToDealDamage = 1;
  for (const float speed : {1.0f, 2.0f}) {
    SCOPED_TRACE("game speed " + std::to_string(speed));
    engine::Time::timeScale = speed;
    BaseOfUnit* troop = Unit("Troop", {40, 0, 0});
    laser->HitToDealDamage(troop->gameObject());
    EXPECT_EQ(troop->Health(), 1000) << "the first touch is free";
    for (int f = 0; f < 31; ++f) {
      Frames(1, kFrame);
      laser->HitToDealDamage(troop->gameObject());
    }
    EXPECT_EQ((1000 - troop->Health()) / building->ShotDamage(), 3);
    engine::Destroy(troop->gameObject());
    Frames(1, kFrame);
  }
  engine::Time::timeScale = 1;
}

TEST_F(LaserTest, OnlyTroopsAndDecoysTakeLaserDamage) {
  laser->intervalToDealDamage = 0.25f;
  struct Case {
    const char* tag;
    bool onChild;  // the unit base on a child object
    bool hurt;
  };
  const Case cases[] = {
      {"Warrior", false, true}, {"SodaCan", true, true}, {"Hero", false, false}, {"Defense", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    GameObject* holder = nullptr;
    BaseOfUnit* unit = Unit(std::string("Unit ") + c.tag, {40, 0, 0}, c.tag);
    if (c.onChild) {
      holder = GameObject::Create("Decoy holder");
      holder->SetTag(c.tag);
      unit->transform()->SetParent(holder->transform());
      unit->gameObject()->SetTag("Untagged");
    }
    GameObject* touched = holder ? holder : unit->gameObject();
    laser->HitToDealDamage(touched);
    Frames(4, kFrame);
    laser->HitToDealDamage(touched);
    EXPECT_EQ(unit->Health() < 1000, c.hurt);
  }
}

TEST_F(LaserTest, ANewUnitNeverInheritsADeadOnesClock) {
  laser->intervalToDealDamage = 0.25f;
  BaseOfUnit* first = Unit("First", {40, 0, 0});
  laser->HitToDealDamage(first->gameObject());
  engine::Destroy(first->gameObject());
  Frames(4, kFrame);
  BaseOfUnit* next = Unit("Next", {40, 0, 0});
  laser->HitToDealDamage(next->gameObject());
  EXPECT_EQ(next->Health(), 1000) << "its own first touch";
  EXPECT_EQ(laser->lastDamage.size(), 1u) << "the dead one's entry was dropped";
}

// Standing in the laser's range: a troop is swept and hurt by the beam's own ray; a hero is
// targeted and swept all the same but takes no laser damage.
TEST_F(LaserTest, SweepsHurtATroopButNeverAHero) {
  struct Case {
    const char* tag;
    bool hurt;
  };
  for (const Case c : {Case{"Warrior", true}, Case{"Hero", false}}) {
    SCOPED_TRACE(c.tag);
    BaseOfUnit* unit = Unit(std::string("Unit ") + c.tag, {8, 0, 3}, c.tag);
    int beamFrames = 0;
    for (int f = 0; f < 80; ++f) {
      Frames(1, kFrame);
      beamFrames += laser->laserBeam->activeSelf();
    }
    EXPECT_TRUE(laser->warrior == unit->gameObject());
    EXPECT_GT(beamFrames, 4) << "swept";
    EXPECT_EQ(unit->Health() < 1000, c.hurt);
    engine::Destroy(unit->gameObject());
    Frames(8, kFrame);
  }
}

// A target standing on the tower gives the sweep no direction: no sweep starts, nothing turns to a
// point made of a zero vector, and the beam stays hidden.
TEST_F(LaserTest, ATargetOnTheTowerStartsNoSweep) {
  // Without the inner ring a unit on the tower counts 1 and becomes the target.
  building->transform()->Find("Ranges/Ring2")->gameObject()->GetComponent<engine::SphereCollider>()->SetEnabled(false);
  BaseOfUnit* unit = Unit("On the tower", {0, 0, 0});
  for (int f = 0; f < 24; ++f) {
    Frames(1, kFrame);
    ASSERT_FALSE(laser->laserBeam->activeSelf());
  }
  ASSERT_TRUE(laser->warrior == unit->gameObject());
  EXPECT_FALSE(laser->looking);
  EXPECT_FALSE(laser->shooting);
  const engine::Quaternion aim = building->movingBody->rotation();
  EXPECT_TRUE(std::isfinite(aim.x) && std::isfinite(aim.y) && std::isfinite(aim.z) && std::isfinite(aim.w));
  EXPECT_TRUE(std::isfinite(laser->lookAt.x) && std::isfinite(laser->enemyPos.x));
}

// The tower pool replaces a building's whole model when its level calls for another one: the beam,
// kept under the building, survives the old model and sweeps from the new muzzle.
TEST_F(LaserTest, TheBeamOutlivesAModelSwitch) {
  BaseOfUnit* troop = Unit("Troop", {8, 0, 3});
  Frames(40, kFrame);
  const int before = troop->Health();
  ASSERT_LT(before, 1000);
  GameObject* oldModel = building->movingBody->parent()->gameObject();
  pool->ActivateProperModel(building->gameObject(), 1);
  engine::Destroy(oldModel);  // as the pool does with the model it replaces
  Frames(1, kFrame);
  ASSERT_TRUE(laser->laserBeam) << "the beam went with the old model";
  ASSERT_TRUE(building->shotSpawn);
  int beamFrames = 0;
  for (int f = 0; f < 40; ++f) {
    Frames(1, kFrame);
    if (!laser->laserBeam->activeSelf()) continue;
    ++beamFrames;
    EXPECT_LT(Vector3::Distance(laser->laserBeam->transform()->position(), building->shotSpawn->position()), 1e-3f);
  }
  EXPECT_GT(beamFrames, 4);
  EXPECT_LT(troop->Health(), before) << "still hurting";
}

}  // namespace
