// The artillery bomb: its own arc lands where the launch velocity aims, the blast hurts every
// building but a Mine and every attacker in its radius (the player's own troops and hero too), a
// shield takes the whole bomb alone, and each explosion books one bomb and takes the oldest marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "game/battle/artillery_bomb.h"
#include "game/combat/towers/tower.h"
#include "tests/game/battle_artillery/battle_fixture.h"

namespace {

using battle_test::kFrame;
using engine::GameObject;
using engine::Vector3;
using game::ArtilleryBomb;
using game::TOWER_TYPES;
using game::TROOP_TYPES;

class ArtilleryBombTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    BuildBattleScene();
  }
  // A bomb as the artillery fires it, at `from` with `velocity`.
  ArtilleryBomb* Bomb(Vector3 from, Vector3 velocity) {
    GameObject* go =
        engine::SceneLoader::Instantiate(artillery->artilleryBomb.name, from, engine::Quaternion::identity());
    ArtilleryBomb* bomb = go->GetComponent<ArtilleryBomb>();
    bomb->velocity = velocity;
    return bomb;
  }
  // Two markers, as after two shots.
  void TwoMarkers() {
    for (int i = 0; i < 2; ++i)
      artillery->artilleryMarkerObjs.push_back(engine::SceneLoader::Instantiate(
          artillery->artilleryMarker.name, Vector3{float(i), 0, 0}, engine::Quaternion::identity()));
  }
};

// The bomb falls with its own 9.81 along the arc the shared launch velocity computes, so it comes
// down where the player tapped, near or far, in any direction.
TEST_F(ArtilleryBombTest, TheBombLandsWhereItWasAimed) {
  const struct {
    const char* name;
    Vector3 target;
  } cases[] = {{"near", {8, 0, 6}}, {"far", {-30, 0, 25}}, {"behind the launcher", {5, 0, -40}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Vector3> velocity = artillery->BallisticVel(c.target, artillery->shootAngle);
    ASSERT_TRUE(velocity);
    engine::Ref<GameObject> bomb = Bomb(artillery->transform()->position(), *velocity)->gameObject();
    Vector3 last = bomb->transform()->position();
    for (int f = 0; f < 1000 && bomb && bomb->transform()->position().y > c.target.y; ++f) {
      last = bomb->transform()->position();
      Frames(1, kFrame);
    }
    const Vector3 down = bomb ? bomb->transform()->position() : last;
    EXPECT_NEAR(down.x, c.target.x, 1.0f);
    EXPECT_NEAR(down.z, c.target.z, 1.0f);
    if (bomb) engine::Destroy(bomb.get());
    Frames(1, kFrame);
  }
}

// No NaN ever reaches a bomb: a target under the launcher, one too far below for 45°, and a flat
// angle give no velocity at all.
TEST_F(ArtilleryBombTest, UnreachableTargetsGiveNoVelocity) {
  const struct {
    const char* name;
    Vector3 target;
    float angle;
  } cases[] = {{"straight below", {0, 0, 0}, 45},
               {"more than 45 degrees below", {3, -20, 0}, 45},
               {"level angle", {10, 0, 0}, 0},
               {"not a number", {NAN, 0, 0}, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(artillery->BallisticVel(c.target, c.angle));
  }
}

// The blast: the Sniper in the radius is hurt, the Mine beside it and the Sniper outside are not;
// the player's own troop and hero in the radius take the damage, the troop outside does not; the
// bomb counts as one TROOP5 used and takes the oldest marker with it.
TEST_F(ArtilleryBombTest, TheBlastHurtsOwnTroopsAndSparesMines) {
  artillery->artilleryBombLevel = 2;
  game::Tower* nearTower = Place(TOWER_TYPES::TOWER1, {2, 0, 0});
  game::Tower* mine = Place(TOWER_TYPES::TOWER8, {0, 0, 2});
  game::Tower* farTower = Place(TOWER_TYPES::TOWER1, {30, 0, 0});
  game::BaseOfUnit* ownTroop = Attacker(TROOP_TYPES::TROOP1, {-2, 0, 0});
  game::BaseOfUnit* hero = Attacker(TROOP_TYPES::HERO, {0, 0, -2}, "Hero");
  game::BaseOfUnit* farTroop = Attacker(TROOP_TYPES::TROOP2, {0, 0, 20});
  ASSERT_TRUE(nearTower && mine && farTower);
  const int towerBefore = nearTower->health, mineBefore = mine->health, farBefore = farTower->health;
  const int troopBefore = ownTroop->health, heroBefore = hero->health, farTroopBefore = farTroop->health;
  TwoMarkers();
  const engine::Ref<GameObject> newer = artillery->artilleryMarkerObjs[1];

  engine::Ref<GameObject> bomb = Bomb({0, 3, 0}, {0, -10, 0})->gameObject();
  EXPECT_EQ(bomb->GetComponent<ArtilleryBomb>()->damage, artillery->damageByLevel[2]);
  Frames(30, kFrame);

  const int damage = artillery->damageByLevel[2];
  EXPECT_FALSE(bomb) << "the bomb is gone";
  EXPECT_EQ(nearTower->health, towerBefore - damage);
  EXPECT_EQ(mine->health, mineBefore) << "a Mine is never hurt by the artillery";
  EXPECT_EQ(farTower->health, farBefore);
  EXPECT_EQ(ownTroop->health, troopBefore - damage) << "own troops are hit";
  EXPECT_EQ(hero->health, heroBefore - damage) << "so is the hero";
  EXPECT_EQ(farTroop->health, farTroopBefore);
  EXPECT_EQ(controller->destroyedWarriors, std::vector<TROOP_TYPES>{TROOP_TYPES::TROOP5}) << "booked once";
  ASSERT_EQ(artillery->artilleryMarkerObjs.size(), 1u) << "the oldest marker goes";
  EXPECT_TRUE(artillery->artilleryMarkerObjs[0] == newer);
  // No tutorial controller in this scene: said once, not again at the next bomb.
  engine::Ref<GameObject> second = Bomb({-40, 3, 0}, {0, -10, 0})->gameObject();
  Frames(30, kFrame);
  EXPECT_FALSE(second);
  const auto& log = engine::LogBook::Entries();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const auto& e) { return e.message.find("6vtkkdOkmB") != std::string::npos; }),
            1);
}

// A bomb entering a Shield Generator's dome hurts only the Shield Generator, once, not the unit
// within the blast radius of where it met the dome (a hero on a cliff, say), and still counts as
// used.
TEST_F(ArtilleryBombTest, AShieldTakesTheWholeBombAlone) {
  game::Tower* shield = Place(TOWER_TYPES::TOWER9, {0, 0, 0});
  ASSERT_TRUE(shield);
  game::BaseOfUnit* troop = Attacker(TROOP_TYPES::TROOP1, {0, 4.5f, 0});
  Frames(1, kFrame);
  const int shieldBefore = shield->health, troopBefore = troop->health;

  engine::Ref<GameObject> bomb = Bomb({0, 12, 0}, {0, -5, 0})->gameObject();
  Frames(200, kFrame);

  EXPECT_FALSE(bomb);
  EXPECT_EQ(shield->health, shieldBefore - artillery->Damage());
  EXPECT_EQ(troop->health, troopBefore) << "no blast under the dome";
  EXPECT_EQ(controller->destroyedWarriors, std::vector<TROOP_TYPES>{TROOP_TYPES::TROOP5});
}

// Levels outside the damage table read its nearest entry; an empty table does no damage.
TEST_F(ArtilleryBombTest, LevelsAreClampedToTheDamageTable) {
  const std::vector<int> table = artillery->damageByLevel;
  const struct {
    int level;
    int damage;
  } cases[] = {{-3, table.front()}, {0, table.front()}, {int(table.size()) + 5, table.back()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    artillery->artilleryBombLevel = c.level;
    EXPECT_EQ(artillery->Damage(), c.damage);
  }
  artillery->damageByLevel.clear();
  EXPECT_EQ(artillery->Damage(), 0);
}

}  // namespace
