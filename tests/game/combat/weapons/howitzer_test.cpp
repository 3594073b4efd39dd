// The Howitzer on a virtual clock: its three range bands (tracked, fired at, too close), decoys
// first with their band measured by distance, the launch speed, frames skipped when no arc
// reaches the target (its aim and timer kept), and template values that would divide refused.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/combat/weapons/howitzer.h"
#include "game/combat/weapons/shot_script.h"
#include "tests/game/combat/weapons/weapons_fixture.h"

namespace {

using combat_test::kFrame;
using engine::GameObject;
using engine::LogBook;
using engine::Vector3;
using game::BaseOfUnit;
using game::Howitzer;
using game::ShotScript;
using game::Tower;
using game::TOWER_TYPES;

class HowitzerTest : public combat_test::WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    BuildWeaponsScene();
    building = Place(TOWER_TYPES::TOWER4, {0, 0, 0});  // rings of 22, 20 and 6
    howitzer = building->GetComponent<Howitzer>();
  }
  // Runs frames, noting every bomb made meanwhile.
  void Run(float seconds) {
    for (int f = 0; f < int(std::lround(seconds / kFrame)); ++f) {
      Frames(1, kFrame);
      for (ShotScript* shot : GameObject::FindObjectsOfType<ShotScript>()) {
        if (!shot->isHowitzerBomb) continue;
        bool known = false;
        for (const engine::Ref<GameObject>& b : bombs) known = known || b == shot->gameObject();
        if (!known) {
          bombs.push_back(shot->gameObject());
          firstBomb = firstBomb ? firstBomb : engine::Ref<ShotScript>(shot);
          if (const auto* body = shot->GetComponent<engine::Rigidbody>()) launches.push_back(body->velocity);
        }
      }
    }
  }

  Tower* building = nullptr;
  Howitzer* howitzer = nullptr;
  std::vector<engine::Ref<GameObject>> bombs;
  std::vector<Vector3> launches;
  engine::Ref<ShotScript> firstBomb;
};

// Outer ring only: tracked (the base turns, the barrel rises) but never fired at; the firing band
// gets bombs that carry the tower's damage and splash radius and hurt the troop; the innermost band
// stops the firing again.
TEST_F(HowitzerTest, OnlyTheMiddleBandIsFiredAt) {
  BaseOfUnit* troop = Unit("Troop", {0, 0, 21});
  Run(3);
  EXPECT_EQ(howitzer->warriors.RingsOf(troop->gameObject()), 1);
  EXPECT_TRUE(howitzer->warrior == troop->gameObject());
  EXPECT_FALSE(howitzer->sleepMode);
  EXPECT_LE(howitzer->angle, -howitzer->liftAngle) << "the barrel is raised";
  EXPECT_TRUE(bombs.empty()) << "count 1 is tracked, not fired at";

  troop->transform()->SetPosition({12, 0, 8});
  Run(4);
  EXPECT_EQ(howitzer->warriors.RingsOf(troop->gameObject()), 2);
  ASSERT_FALSE(bombs.empty()) << "the firing band";
  EXPECT_LE(bombs.size(), size_t(4 / howitzer->timeBetweenShots) + 1);
  ASSERT_TRUE(firstBomb);
  EXPECT_EQ(firstBomb->damage, building->ShotDamage());
  EXPECT_FLOAT_EQ(firstBomb->howitzerRadiusForDamage, howitzer->howitzerRadiusForDamage);
  for (const Vector3& v : launches) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  EXPECT_LT(troop->Health(), 1000) << "the bombs land on it";

  troop->transform()->SetPosition({3, 0, 0});
  Run(1);
  EXPECT_EQ(howitzer->warriors.RingsOf(troop->gameObject()), 3);
  EXPECT_FALSE(howitzer->canShoot);
  const size_t before = bombs.size();
  Run(4);
  EXPECT_EQ(bombs.size(), before) << "too close";

  troop->transform()->SetPosition({40, 0, 0});
  Run(3);
  EXPECT_FALSE(howitzer->warrior);
  EXPECT_TRUE(howitzer->sleepMode);
  EXPECT_GE(howitzer->angle, 0) << "the barrel sank back to level";
}

// A decoy takes over from the troop being tracked; it is in the table once, so its band comes from
// its distance: not fired at in the outer band, fired at once it stands in the middle one.
TEST_F(HowitzerTest, DecoysComeFirstAndTheirBandIsTheirDistance) {
  BaseOfUnit* troop = Unit("Troop", {0, 0, 21});
  Run(1);
  ASSERT_TRUE(howitzer->warrior == troop->gameObject());
  BaseOfUnit* decoy = Unit("Decoy", {21, 0, 0}, "SodaCan");
  Run(0.25f);
  EXPECT_TRUE(howitzer->warrior == decoy->gameObject());
  EXPECT_EQ(howitzer->BandOf(decoy->gameObject()), 1);
  Run(2 * howitzer->timeBetweenShots);
  EXPECT_TRUE(bombs.empty()) << "a decoy in the outer band is not fired at";

  decoy->transform()->SetPosition({10, 0, 0});
  Run(0.25f);
  EXPECT_EQ(howitzer->warriors.RingsOf(decoy->gameObject()), 1) << "its count stays 1";
  EXPECT_EQ(howitzer->BandOf(decoy->gameObject()), 2);
  Run(1);
  EXPECT_EQ(bombs.size(), 1u) << "the timer ran all along: the first bomb leaves once aimed";
  EXPECT_TRUE(howitzer->warrior == decoy->gameObject());
}

// The speed for liftAngle 60 at 20 units on the level, worked out by hand: √((20 + 0.5/tan 60°)
// × 9.81 / sin 120°) = √(20.2887 × 11.3276) ≈ 15.160. Along the level offset, raised by 60°.
TEST_F(HowitzerTest, LaunchVelocityAndTheTargetsItCannotReach) {
  const Vector3 s = building->shotSpawn->position();
  const std::optional<Vector3> level = howitzer->BallisticVel(s + Vector3{0, 0, 20}, 60);
  ASSERT_TRUE(level);
  EXPECT_NEAR(level->magnitude(), 15.16f, 0.005f);
  EXPECT_NEAR(level->x, 0, 1e-4f);
  EXPECT_NEAR(std::atan2(level->y, level->z) * 57.29578f, 60, 1e-3f);

  struct Case {
    const char* what;
    Vector3 offset;
    float elevation;
  };
  const Case unreachable[] = {
      {"under the muzzle", {0, -8, 0}, 60},
      {"far below: D' is negative", {0, -40, 5}, 60},
      {"no elevation: no arc at all", {0, 0, 20}, 0},
  };
  for (const Case& c : unreachable) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(howitzer->BallisticVel(s + c.offset, c.elevation));
  }
}

// A troop in the firing band but so far below that no arc at 60° reaches it: no bomb, and the
// Howitzer keeps its aim and its timer; once the troop stands level, the next frame fires.
TEST_F(HowitzerTest, ATargetNoArcReachesSkipsTheFrameAndKeepsAimAndTimer) {
  const Vector3 s = building->shotSpawn->position();
  BaseOfUnit* troop = Unit("Low", {0, s.y - 14, 6});  // 14 below, ~15 away: the firing band
  Run(howitzer->timeBetweenShots + 1);
  ASSERT_EQ(howitzer->warriors.RingsOf(troop->gameObject()), 2);
  ASSERT_FALSE(howitzer->BallisticVel(troop->transform()->position(), howitzer->liftAngle));
  EXPECT_TRUE(bombs.empty());
  EXPECT_TRUE(howitzer->canShoot) << "aimed and allowed, but nothing to throw";
  EXPECT_GE(howitzer->timer, howitzer->timeBetweenShots + 1 - kFrame) << "the timer is not reset by a skipped frame";

  troop->transform()->SetPosition({0, 0, 12});
  Run(0.25f);
  EXPECT_EQ(bombs.size(), 1u) << "fires as soon as an arc exists";
}

TEST_F(HowitzerTest, TemplateValuesThatWouldDivideAreRefusedAtLoad) {
  struct Case {
    const char* what;
    engine::Json values;
    const char* id;
    float liftAngle;
    bool defends;
  };
  const Case cases[] = {
      {"no lift", {{"liftAngle", 0}, {"howitzerRadiusForDamage", 3}}, "Vb2kLr7QsW", 60, true},
      {"straight up", {{"liftAngle", 90}, {"howitzerRadiusForDamage", 3}}, "Vb2kLr7QsW", 60, true},
      {"below level", {{"liftAngle", -30}, {"howitzerRadiusForDamage", 3}}, "Vb2kLr7QsW", 60, true},
      {"no splash radius", {{"liftAngle", 45}, {"howitzerRadiusForDamage", 0}}, "Rk5tYn1DfJ", 45, false},
      {"a negative splash radius", {{"liftAngle", 45}, {"howitzerRadiusForDamage", -2}}, "Rk5tYn1DfJ", 45, false},
      {"no time between bombs", {{"timeBetweenShots", 0}, {"howitzerRadiusForDamage", 3}}, "Gt8mWc3ZpH", 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogBook::Clear();
    engine::Json weapon = {{"type", "Howitzer"}, {"isDefense", true}};
    weapon.update(c.values);
    GameObject* go = engine::SceneLoader::BuildObject({{"name", std::string("Bad Howitzer ") + c.what},
                                                       {"components", {{{"type", "Tower"}, {"towerType", 3}}, weapon}}},
                                                      nullptr, "howitzer test");
    const Howitzer* bad = go->GetComponent<Howitzer>();
    EXPECT_TRUE(LogBook::HasId(c.id));
    EXPECT_TRUE(LogBook::Contains(go->name())) << "the message names the building";
    EXPECT_FLOAT_EQ(bad->liftAngle, c.liftAngle);
    EXPECT_EQ(bad->isDefense, c.defends);
    EXPECT_GT(bad->timeBetweenShots, 0);
  }
}

// A bomb's explosion is a one-off effect: it removes itself after its delay, so battles do not
// pile up spent explosions.
TEST_F(HowitzerTest, ExplosionsRemoveThemselves) {
  BaseOfUnit* troop = Unit("Troop", {0, 0, 12});
  Run(howitzer->timeBetweenShots + 3);
  ASSERT_LT(troop->Health(), 1000);
  std::vector<engine::Ref<GameObject>> explosions;
  for (GameObject* go : GameObject::AllObjects(false))
    if (go->name().rfind("DefenseExplosion", 0) == 0) explosions.push_back(go);
  ASSERT_FALSE(explosions.empty());
  troop->transform()->SetPosition({40, 0, 0});
  Run(5);
  for (const engine::Ref<GameObject>& e : explosions) EXPECT_FALSE(e) << "still there after its 4 s";
}

}  // namespace
