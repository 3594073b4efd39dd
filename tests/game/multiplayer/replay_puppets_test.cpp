// The tower and troop puppets between recorded decisions: the Howitzer's barrel, the laser's
// sweep, a troop's arrival at its path point, and the stop order in a replay.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/multiplayer/replay_tower_script.h"
#include "game/multiplayer/replay_warrior_script.h"
#include "tests/game/multiplayer/replay_fixture.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::Vector3;
using game::ReplayTowerScript;
using game::ReplayWarriorScript;
using replay_test::Event;
using replay_test::Point;

// The tower tests and the arrival test build one puppet from scene JSON, without a replay, then
// set its fields or call its methods and step frames to see how it moves by itself. The stop order
// needs the replay player, so that test plays a written replay instead. Expected angles and
// distances follow from the frame length and the positions in the JSON, so a change to either
// changes the numbers.
class ReplayPuppetsTest : public replay_test::ReplayTest {
 protected:
  ReplayTowerScript* MakeTower(int kind);
};

// A building puppet of the kind with its turning part "Turn/Body", a laser beam and a target unit at
// (10, 0, 0).
ReplayTowerScript* ReplayPuppetsTest::MakeTower(int kind) {
  // The text is cut in two so the kind can be put in as a bare number. The building has no
  // position of its own and the target lies on the x axis, which keeps the expected points easy to
  // work out. The beam starts inactive, so finding it active later shows that the shot switched it
  // on.
  Build("ReplayScene", R"({"objects": [
    {"name": "Target", "transform": {"position": [10, 0, 0]}},
    {"name": "Building", "components": [{"type": "ReplayTowerScript", "towerType": )" +
                           std::to_string(kind) + R"(, "smallColliderRadius": 1,
       "movingBody": {"ref": "Building/Turn/Body", "component": "Transform"},
       "laserBeam": {"ref": "Building/Beam"}, "warrior": {"ref": "Target"}}],
     "children": [{"name": "Turn", "children": [{"name": "Body"}]}, {"name": "Beam", "active": false}]}]})");
  return Get<ReplayTowerScript>("Building");
}

TEST_F(ReplayPuppetsTest, AHowitzerRaisesItsBarrelAtItsTargetAndLowersItAtFiftyDegreesASecond) {
  ReplayTowerScript* howitzer = MakeTower(3);
  // Two seconds of game time are more than the barrel needs, so the value shows the limit at -60
  // and not a point on the way.
  Frames(20, 0.1f);
  EXPECT_FLOAT_EQ(howitzer->angle, -60) << "raised to the lift angle and no further";
  howitzer->warrior = nullptr;
  // Fifty degrees a second over 0.1 s is 5 degrees a frame: -60 becomes -55.
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(howitzer->angle, -55);
  // Ten more frames bring -55 to about -5, still below 0, and the frame after that reaches 0.
  // Repeated float additions leave a small rest, hence the tolerance there.
  Frames(10, 0.1f);
  EXPECT_LT(howitzer->angle, 0);
  Frames(1, 0.1f);
  EXPECT_NEAR(howitzer->angle, 0, 1e-4);
  const float rested = howitzer->angle;
  Frames(5, 0.1f);
  EXPECT_EQ(howitzer->angle, rested) << "no longer below 0: it stays";
}

TEST_F(ReplayPuppetsTest, ALaserBeamStopsWithinAThirdOfAUnitOfItsEndPointAndAimsAgain) {
  ReplayTowerScript* laser = MakeTower(5);
  Frames(1);
  ASSERT_TRUE(laser->looking);
  // From the origin to (10, 0, 0) the direction is along x, so 2 units farther is x = 12.
  EXPECT_EQ(laser->enemyPos, Vector3(12, 0, 0)) << "2 units beyond the target";
  laser->Shoot(laser->warrior.get());
  Frames(1);
  EXPECT_TRUE(Get("Building/Beam")->activeSelf());
  // The number of frames a sweep takes is left open. The cap of 600 turns a beam that does not
  // arrive into a failed assertion instead of an endless loop.
  for (int i = 0; i < 600 && laser->shoot; ++i) Frames(1);
  ASSERT_FALSE(laser->shoot);
  EXPECT_LE(Vector3::Distance(laser->lookAt, laser->enemyPos), 0.3f);
  // The beam stops at its first position within 0.3. A frame's step is below 0.1, so coming from
  // just over 0.3 it ends above 0.2; a smaller rest would mean it had swept on.
  EXPECT_GT(Vector3::Distance(laser->lookAt, laser->enemyPos), 0.2f) << "stopped at its first step inside";
  EXPECT_FALSE(Get("Building/Beam")->activeSelf());
  Frames(1);
  EXPECT_TRUE(laser->looking) << "aiming at its target again";
}

// A troop puppet facing its path point: at exactly 0.1 it is there and walks its path; a little
// farther it walks to the point first.
TEST_F(ReplayPuppetsTest, ATroopAtATenthOfAUnitFromItsPathPointHasArrived) {
  // The two distances sit on either side of the limit: 0.1 itself counts as arrived, 0.1001 does
  // not.
  const struct {
    float distance;
    ReplayWarriorScript::STATES state;
  } cases[] = {{0.1f, ReplayWarriorScript::STATES::FOLLOW_PATH},
               {0.1001f, ReplayWarriorScript::STATES::MOVE_CLOSEST_WAY_POINT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    Build("ReplayScene", R"({"objects": [
      {"name": "Path", "components": [{"type": "Path", "Waypoints": [{"ref": "Path/W0"}, {"ref": "Path/W1"}]}],
       "children": [{"name": "W0", "transform": {"position": [0, 0, 0]}}, {"name": "W1", "transform": {"position": [0, 0, 10]}}]},
      {"name": "Troop", "components": [
        {"type": "WaypointsMover", "Path": {"ref": "Path", "component": "Path"}},
        {"type": "ReplayWarriorScript", "waypointMover": {"ref": "Troop", "component": "WaypointsMover"}}]}]})");
    auto* troop = Get<ReplayWarriorScript>("Troop");
    Frames(1);
    EXPECT_EQ(troop->state, ReplayWarriorScript::STATES::NONE) << "a fresh puppet waits";
    // The state is read with no frame in between, so the call itself must choose between walking
    // the path and walking to the point.
    troop->NewClosestPoint(Vector3(0, 0, c.distance));
    EXPECT_EQ(troop->state, c.state);
    // The mover runs only once the troop has arrived; until then the puppet walks without it.
    EXPECT_EQ(troop->waypointMover->_isRunning, c.state == ReplayWarriorScript::STATES::FOLLOW_PATH);
    Restart();
  }
}

// The stop order of a replay pauses the troops walking their paths; a troop on its way to an attack
// point goes on.
TEST_F(ReplayPuppetsTest, TheStopOrderPausesOnlyTroopsFollowingTheirPaths) {
  // Troop0's point is where it already stands, so it follows its path at once. Troop1's point is
  // 30 units away, so it is still walking when the order comes at 0.2 and for the frames after it.
  WriteReplay(Json::array({Event("0", "Troop0", 0, Point(500, 0, 500)), Event("0", "Troop1", 0, Point(500, 0, 500)),
                           Event("0", "Troop0", 10, Point(500, 0, 500)), Event("0", "Troop1", 1, Point(500, 0, 530)),
                           Event("0.2", "", 15, "True")}),
              Json::array({Json::array({"Troop0", 0, 0}), Json::array({"Troop1", 0, 0})}));
  MakeReplayScene();
  for (int i = 0; i < 60 && player->paths.empty(); ++i) Frames(1);
  ASSERT_FALSE(player->paths.empty());
  // The path start is moved to where both troops are sent, before the countdown, so that Troop0
  // takes this path and has no distance to cover first.
  player->paths[0]->Waypoints[0]->transform()->SetPosition(Vector3(500, 0, 500));
  RunCountdown();
  Frames(20);
  auto* follower = player->UnitNamed("Troop0")->GetComponent<ReplayWarriorScript>();
  auto* walker = player->UnitNamed("Troop1")->GetComponent<ReplayWarriorScript>();
  ASSERT_EQ(follower->state, ReplayWarriorScript::STATES::FOLLOW_PATH);
  ASSERT_EQ(walker->state, ReplayWarriorScript::STATES::GO_TO_TOWER);
  // The order must already be in force when the positions are noted, otherwise the follower could
  // still move afterwards.
  EXPECT_TRUE(player->stopWarriors);
  const Vector3 followerAt = follower->transform()->position(), walkerAt = walker->transform()->position();
  Frames(30);
  EXPECT_TRUE(follower->waypointMover->IsPaused());
  // Exact equality is meant: a paused follower must not move at all in 30 frames, while the walker
  // has to cover a visible distance.
  EXPECT_EQ(follower->transform()->position(), followerAt);
  EXPECT_GT(Vector3::Distance(walker->transform()->position(), walkerAt), 0.1f);
}

}  // namespace
