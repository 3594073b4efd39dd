// Troop behaviour on a virtual clock: walking a scenery's attack path, the target choice every
// 0.75 s, attack points on level ground, the attack cycle, targets lost on the way, the limits per
// building and kind, the Shield Generator, the redirect and the stop order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_log.h"
#include "engine/object/game_object.h"
#include "engine/physics/terrain.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"
#include "engine/time/time.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/special/shield_gen_script.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/warrior.h"
#include "game/combat/weapons/shot_script.h"
#include "game/core/stores/player_data.h"
#include "tests/game/combat/units/combat_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using combat_test::kFrame;
using engine::GameObject;
using engine::LogBook;
using engine::Vector3;
using game::InstantiateWarrior;
using game::Tower;
using game::TOWER_TYPES;
using game::TROOP_TYPES;
using game::Warrior;
using State = game::Warrior::STATES;

class TroopTest : public testing_support::EngineTest {
 protected:
  // "EnemyScene" with the attack controller, the sound player and the wrecks' container; the first
  // attack's tutorial counts as done.
  void BuildBattle(const std::string& extraObjects = "") {
    game::PlayerData::intList["Tutorial2Done"] = 1;
    Build("EnemyScene", R"({ "objects": [
      { "template": "core/MusicPlayer" },
      { "name": "Container", "tag": "Container" },
      { "name": "InstantiateWarriorManager", "components": [ { "type": "InstantiateWarrior" } ] } )" +
                            extraObjects + "] }");
    controller = Get<InstantiateWarrior>("InstantiateWarriorManager");
  }
  // A flat piece of ground 100 x 100 around the origin at height 0, the castle at its west end and
  // a straight path from east to west along z = 0.
  void BuildFlatBattle() {
    BuildBattle(R"(,
      { "name": "Terrain", "transform": { "position": [-50, -5, -50] },
        "components": [ { "type": "Terrain", "size": [100, 10, 100], "resolution": 51, "flatHeight": 0.5 } ] },
      { "name": "Castle", "tag": "Castle", "transform": { "position": [-40, 0, 0] } },
      )" + combat_test::PathObject("Route", {{{40, 0, 0}}, {{-40, 0, 0}}}).dump());
  }
  Tower* AddTower(const std::string& templateName, Vector3 at, const std::string& name = "") {
    GameObject* go = engine::SceneLoader::Instantiate(templateName, at, engine::Quaternion::identity());
    if (!name.empty()) go->SetName(name);
    Tower* tower = go->GetComponent<Tower>();
    tower->SetLevel(0);
    return tower;
  }
  // The templates give their walking speed under "Speed"; a mover reads "_speed", so set it here.
  Warrior* Send(const std::string& templateName, const std::string& path, float speed = 3) {
    Warrior* troop = controller->SpawnTroop(templateName, Get<game::Path>(path), 0);
    troop->waypointMover->SetSpeed(speed);
    return troop;
  }
  // Runs frames until the condition holds; the game time then, or -1 after `seconds`.
  float RunUntil(const std::function<bool()>& condition, float seconds) {
    const float end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      Frames(1, kFrame);
      if (condition()) return engine::Time::time();
    }
    return -1;
  }
  float Distance(const engine::Component* a, Vector3 b) { return Vector3::Distance(a->transform()->position(), b); }

  InstantiateWarrior* controller = nullptr;
};

// The whole round on a real scenery: the robot walks the castle path, takes the machine gun beside
// it at one of its 0.75 s turns, walks to a point on its attack circle on the castle's ground,
// shoots it down and walks on along its path to the end, where it is removed.
TEST_F(TroopTest, TroopOnASceneryPathTakesABuildingAttacksItAndReturnsToThePath) {
  BuildBattle();
  engine::SceneManager::LoadBuildList(testing_support::AssetsDir().string());
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Territory1", engine::LoadSceneMode::Additive));
  Tower* tower = AddTower("buildings/Tower3", {24, 0, 4});
  Warrior* troop = Send("troops/Robot", "SendWarrObjManager/Paths/MainPath");
  Frames(1, kFrame);
  const float start = engine::Time::time();
  EXPECT_EQ(troop->State(), State::FOLLOW_PATH);
  engine::Terrain* ground = engine::Terrain::activeTerrain();
  EXPECT_EQ(troop->heightOfTerrain, ground->SampleHeight(Get("Castle")->transform()->position()));

  const float chosenAt = RunUntil([&] { return bool(troop->target); }, 60);
  ASSERT_GT(chosenAt, 0);
  const float turns = (chosenAt - start) / 0.75f;
  EXPECT_FLOAT_EQ(turns, std::round(turns)) << "chosen at one of its 0.75 s turns";
  EXPECT_LE(Distance(troop, tower->transform()->position()), troop->warriorAttackViewRange + 3 * 0.75f);
  EXPECT_TRUE(troop->target == tower);
  EXPECT_EQ(tower->warriors1Attacking, 1);
  EXPECT_NEAR(Vector3::Distance(troop->nearestPoint, tower->transform()->position()), 0.99f * troop->attackRange,
              1e-4f);
  EXPECT_EQ(ground->SampleHeight(troop->nearestPoint), troop->heightOfTerrain) << "on the castle's ground";

  ASSERT_GT(RunUntil([&] { return troop->State() == State::ATTACK; }, 20), 0);
  EXPECT_TRUE(combat_test::Near(troop->transform()->position(), troop->nearestPoint, 1e-5f));
  const int full = tower->Health();
  ASSERT_GT(RunUntil([&] { return tower->Health() < full; }, 5), 0) << "the first shot arrives";
  EXPECT_EQ(full - tower->Health(), troop->DamageAtLevel());
  EXPECT_GT(engine::AudioLog::Count(engine::AudioCall::PlayOneShot, "robot_shot"), 0);

  const engine::Ref<Tower> standing = tower;
  ASSERT_GT(RunUntil([&] { return !standing; }, 120), 0) << "destroyed";
  ASSERT_GT(RunUntil([&] { return troop->State() == State::FOLLOW_PATH; }, 10), 0) << "back on its path";
  EXPECT_FALSE(troop->target);
  const engine::Ref<GameObject> walker = troop->gameObject();
  EXPECT_GT(RunUntil([&] { return !walker; }, 60), 0) << "a troop that walks its whole path is removed";
}

TEST_F(TroopTest, TargetLostOnTheWayOrInTheFightIsDroppedAndChosenAgain) {
  BuildFlatBattle();
  Tower* near = AddTower("buildings/Tower3", {30, 0, 5}, "Near");
  Tower* far = AddTower("buildings/Tower3", {26, 0, -6}, "Far");  // out of view from the start
  Warrior* troop = Send("troops/Robot", "Route");
  ASSERT_GT(RunUntil(
                [&] {
                  return troop->State() == State::GO_TO_TOWER &&
                         Distance(troop, far->transform()->position()) < troop->warriorAttackViewRange - 1;
                },
                30),
            0);
  ASSERT_TRUE(troop->target == near);
  near->Damage(100000);
  Frames(2, kFrame);
  EXPECT_TRUE(troop->target == far) << "chosen again at once, not at the next turn";
  EXPECT_EQ(far->warriors1Attacking, 1);

  ASSERT_GT(RunUntil([&] { return troop->State() == State::ATTACK; }, 30), 0);
  far->Damage(100000);
  const float lostAt = engine::Time::time();
  ASSERT_GT(RunUntil([&] { return troop->State() != State::ATTACK; }, 5), 0);
  EXPECT_LE(engine::Time::time() - lostAt, troop->attackInterval + kFrame) << "at its next hit at the latest";
  ASSERT_GT(RunUntil([&] { return troop->State() == State::FOLLOW_PATH; }, 20), 0) << "nothing left: back to the path";
}

// Who may take which building: the limit per kind, 1000 troops of a kind for a Shield Generator
// which wins over nearer buildings, the drone never, and a troop standing on the building's centre
// not that building.
TEST_F(TroopTest, LimitsPerKindShieldGeneratorAndDrone) {
  BuildFlatBattle();
  Tower* tower = AddTower("buildings/Tower3", {0, 0, 6}, "Gun");
  std::vector<Warrior*> robots;
  for (int i = 0; i < 3; ++i) {
    Warrior* robot = Send("troops/Robot", "Route");
    robot->maxNumOfAttackers = 2;
    robot->transform()->SetPosition({8.0f + 2 * float(i), 0, 0});
    robots.push_back(robot);
  }
  Warrior* tank = Send("troops/Tank", "Route");
  tank->transform()->SetPosition({9, 0, 0});
  Warrior* dron = Send("troops/Dron", "Route");
  dron->transform()->SetPosition({7, 0, 1});
  Frames(1, kFrame);
  EXPECT_TRUE(robots[0]->target == tower);
  EXPECT_TRUE(robots[1]->target == tower);
  EXPECT_FALSE(robots[2]->target) << "two robots already attack it";
  EXPECT_TRUE(tank->target == tower) << "another kind has a count of its own";
  EXPECT_EQ(tower->warriors1Attacking, 2);
  EXPECT_EQ(tower->warriors3Attacking, 1);
  EXPECT_FALSE(dron->target);

  // A Shield Generator beyond the gun is chosen at the next turn, by every troop of the kind.
  Tower* shield = AddTower("buildings/Tower9", {-4, 0, -10}, "Shield");
  for (Warrior* robot : robots) robot->targets.push_back(shield);
  Frames(6, kFrame);
  for (Warrior* robot : robots) EXPECT_TRUE(robot->target == shield);
  EXPECT_EQ(shield->warriors1Attacking, 3);
  EXPECT_EQ(tower->warriors1Attacking, 0) << "counters follow every change of target";
  EXPECT_FALSE(dron->target);

  robots[0]->transform()->SetPosition({0.5f, 0, 6});
  EXPECT_FALSE(robots[0]->CheckIfTargetCanBeAssigned(tower)) << "less than 1 from the centre";
}

// The drone takes no building from its own choice, but on its way back to its path (after a stage
// of the event base, say) a Shield Generator whose dome it comes near stops it: it takes the
// generator, which counts it on no counter.
TEST_F(TroopTest, AShieldGeneratorsDomeStopsTheDroneOnItsWayToThePath) {
  BuildFlatBattle();
  Tower* shield = AddTower("buildings/Tower9", {-20, 0, 8}, "Shield");
  Warrior* dron = Send("troops/Dron", "Route");
  Frames(1, kFrame);
  ASSERT_FALSE(dron->target) << "never from its own choice";
  dron->transform()->SetPosition({-12, 0, 12});
  dron->SetState(State::MOVE_CLOSEST_WAY_POINT);
  ASSERT_GT(RunUntil([&] { return bool(dron->target); }, 10), 0) << "stopped by the dome";
  EXPECT_TRUE(dron->target == shield);
  EXPECT_LE(Distance(dron, shield->transform()->position()), game::ShieldGenScript::RadiusOf(*shield) + 1);
  for (int* counter : {&shield->warriors1Attacking, &shield->warriors2Attacking, &shield->warriors3Attacking,
                       &shield->warriors4Attacking})
    EXPECT_EQ(*counter, 0);
  EXPECT_FALSE(LogBook::HasId("gteA6HaLq6")) << "no counter to raise";
}

// Attack points lie only on ground exactly as high as the castle's: a strip raised by 0.001 east
// of the building turns the point to the side; with the ground raised all around there is none.
// Of the buildings in view a robot (attack circle 6) takes the one whose attack point lies nearest,
// in whatever order they are listed; of two whose points lie equally near, the one listed first.
TEST_F(TroopTest, TheNearestAttackPointWinsAndOfTwoAsNearTheFirstListed) {
  struct Case {
    const char* name;
    std::vector<Vector3> towers;
    std::vector<int> listed;       // the troop's targets, by index into towers
    std::vector<Vector3> aimedAt;  // other troops' attack points
    int takes;
  } cases[] = {
      // Points 6.06, 4.88 and 5.46 away.
      {"nearest point second", {{0, 0, 12}, {6, 0, -9}, {-11, 0, 3}}, {0, 1, 2}, {}, 1},
      {"nearest point listed last", {{0, 0, 12}, {6, 0, -9}, {-11, 0, 3}}, {2, 0, 1}, {}, 1},
      {"mirrored, first listed", {{0, 0, 10}, {0, 0, -10}}, {0, 1}, {}, 0},
      {"mirrored, listed the other way", {{0, 0, 10}, {0, 0, -10}}, {1, 0}, {}, 1},
      // The nearer building's straight point (4.06 away) is taken, its next one lies 4.34 away:
      // the farther building's point, 4.26 away, is nearer.
      {"the nearer building's point taken", {{0, 0, 10}, {10.2f, 0, 0}}, {0, 1}, {{0, 0, 4.06f}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TestResets::RunAll();
    BuildFlatBattle();
    Warrior* robot = Send("troops/Robot", "Route");
    std::vector<Warrior*> others;
    for (size_t i = 0; i < c.aimedAt.size(); ++i) {
      others.push_back(Send("troops/Robot", "Route"));
      others.back()->fightIsOver = true;  // keeps the point it is given
    }
    Frames(1, kFrame);  // they start, with nothing to take
    for (size_t i = 0; i < others.size(); ++i) others[i]->nearestPoint = c.aimedAt[i];
    std::vector<Tower*> towers;
    for (const Vector3& at : c.towers) towers.push_back(AddTower("buildings/Tower1", at));
    robot->targets.clear();
    for (int i : c.listed) robot->targets.push_back(towers[size_t(i)]);
    robot->transform()->SetPosition({0, 0, 0});
    robot->CheckTargets();
    EXPECT_TRUE(robot->target == towers[size_t(c.takes)]);
  }
}

TEST_F(TroopTest, AttackPointsOnlyOnTheCastlesGround) {
  BuildFlatBattle();
  Tower* tower = AddTower("buildings/Tower3", {0, 0, 0}, "Gun");
  Warrior* troop = Send("troops/Robot", "Route");
  troop->targets.clear();  // no choice of its own meanwhile
  troop->transform()->SetPosition({12, 0, 0});
  Frames(1, kFrame);
  engine::Terrain* ground = Get<engine::Terrain>("Terrain");
  const float level = troop->heightOfTerrain;
  ASSERT_EQ(level, 5);
  std::optional<Vector3> straight = troop->CheckIfTargetCanBeAssigned(tower);
  ASSERT_TRUE(straight);
  EXPECT_TRUE(combat_test::Near(*straight, {0.99f * troop->attackRange, 0, 0}));

  // Samples 2 apart: raise those east of x = 2 by 0.001 (a share of 0.0001 of the height 10).
  const auto raise = [&](auto raised) {
    std::vector<float> shares(51 * 51, 0.5f);
    for (int j = 0; j < 51; ++j)
      for (int i = 0; i < 51; ++i)
        if (raised(float(i) * 2 - 50, float(j) * 2 - 50)) shares[size_t(j * 51 + i)] = 0.5001f;
    ground->SetHeights(51, shares);
  };
  raise([](float x, float z) { return x >= 4 && std::fabs(z) < 3; });
  std::optional<Vector3> aside = troop->CheckIfTargetCanBeAssigned(tower);
  ASSERT_TRUE(aside);
  EXPECT_GT(std::fabs(aside->z), 2) << "turned to the side";
  EXPECT_EQ(ground->SampleHeight(*aside), level);
  raise([](float x, float z) { return std::fabs(x) + std::fabs(z) > 3; });
  EXPECT_FALSE(troop->CheckIfTargetCanBeAssigned(tower));
}

TEST_F(TroopTest, MeleeTroopBitesAtItsIntervalRangedTroopShoots) {
  BuildFlatBattle();
  Tower* tower = AddTower("buildings/Tower3", {10, 0, 5}, "Gun");
  Warrior* spider = Send("troops/Scorpspider", "Route");
  ASSERT_GT(RunUntil([&] { return spider->State() == State::ATTACK; }, 30), 0);
  const int full = tower->Health();
  std::vector<float> bites;
  int last = full;
  RunUntil(
      [&] {
        if (tower->Health() != last) {
          bites.push_back(engine::Time::time());
          EXPECT_EQ(last - tower->Health(), spider->DamageAtLevel());
          last = tower->Health();
        }
        return bites.size() >= 3;
      },
      10);
  ASSERT_EQ(bites.size(), 3u);
  EXPECT_NEAR(bites[2] - bites[1], spider->attackInterval, kFrame);
  EXPECT_EQ(engine::AudioLog::Count(engine::AudioCall::PlayOneShot, "spider_bite"), 3);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<game::ShotScript>(), nullptr) << "no projectile";
}

TEST_F(TroopTest, RedirectStopOrderAndRemovalKeepTheCountersTrue) {
  BuildFlatBattle();
  Tower* gun = AddTower("buildings/Tower3", {14, 0, 7}, "Gun");
  Tower* other = AddTower("buildings/Tower3", {4, 0, -7}, "Other");
  Warrior* troop = Send("troops/Robot", "Route");
  ASSERT_GT(RunUntil([&] { return bool(troop->target); }, 30), 0);
  ASSERT_TRUE(troop->target == gun);
  troop->ReturnNearestPointAndChangeTarget(other);
  EXPECT_TRUE(troop->target == gun) << "too far to see the other building";
  troop->transform()->SetPosition({9, 0, 0});
  troop->ReturnNearestPointAndChangeTarget(other);
  EXPECT_TRUE(troop->target == other);
  EXPECT_TRUE(troop->targets.front() == other) << "moved to the front";
  EXPECT_EQ(troop->State(), State::GO_TO_TOWER);
  EXPECT_EQ(gun->warriors1Attacking, 0);
  EXPECT_EQ(other->warriors1Attacking, 1);

  engine::Ref<GameObject> go = troop->gameObject();
  engine::Destroy(troop->gameObject());
  Frames(1, kFrame);
  EXPECT_FALSE(go);
  EXPECT_EQ(other->warriors1Attacking, 0) << "a removed troop lets its target go";

  // The stop order holds a troop on its path and lets it go again where it stood.
  Warrior* walker = Send("troops/Robot", "Route");
  walker->targets.clear();
  Frames(16, kFrame);
  controller->stopWarriors = true;
  Frames(1, kFrame);
  const Vector3 held = walker->transform()->position();
  Frames(16, kFrame);
  EXPECT_TRUE(walker->warriorStopped);
  EXPECT_TRUE(combat_test::Near(walker->transform()->position(), held));
  controller->stopWarriors = false;
  Frames(2, kFrame);
  EXPECT_FALSE(walker->warriorStopped);
  EXPECT_LT(walker->transform()->position().x, held.x);
  EXPECT_LT(held.x - walker->transform()->position().x, 1) << "on from where it stood, no jump";
}

}  // namespace
