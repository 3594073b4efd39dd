// The river's fish: the fish put on the paths at start, the fish that come one at a time after,
// and a manager whose data gives it nowhere to put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/services/log.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/scenery/fish_follow_path_script.h"
#include "game/combat/scenery/fish_river_path_manager.h"
#include "tests/game/combat/units/combat_fixture.h"

namespace {

using combat_test::PathObject;
using combat_test::SceneOf;
using engine::Json;

// A tenth of a second per frame, coarser than in the other tests, keeps the long waits for fish
// cheap and turns seconds into frames by a factor of ten.
constexpr float kFrame = 1.0f / 10;

// The manager is set to put out its starting fish by itself, so a test only needs to run one frame
// after building. The paths are passed in as references, and an empty array is a valid argument.
Json Manager(const Json& paths, int atStart) {
  return {{"name", "River"},
          {"components", Json::array({{{"type", "FishRiverPathManager"},
                                       {"availablePaths", paths},
                                       {"clownFishTemplate", "scenery/ClownFish"},
                                       {"yellowFishTemplate", "scenery/YellowFish"},
                                       {"instantiateFishAtStartAutomatically", true},
                                       {"numberOfFishAtStart", atStart}}})}};
}

Json PathRef(const std::string& name) { return {{"ref", name}, {"component", "Path"}}; }

std::vector<combat_test::WaypointSpec> Points(int n) {
  std::vector<combat_test::WaypointSpec> points;
  for (int i = 0; i < n; ++i) points.emplace_back(engine::Vector3{float(i) * 40, 0, 0});
  return points;
}

class FishTest : public testing_support::EngineTest {
 protected:
  // Counts the fish by their script throughout the scene, so a fish is found whether or not it
  // hangs under the manager.
  static size_t Fish() { return engine::GameObject::FindObjectsOfType<game::FishFollowPathScript>().size(); }
};

// Four fish share paths of six and five waypoints, so each path alone has room for all of them on
// different indices.
TEST_F(FishTest, FishStartOnDifferentWaypointsOfTheirPaths) {
  Build("River", SceneOf({PathObject("Long", Points(6)), PathObject("Other", Points(5)),
                          Manager(Json::array({PathRef("Long"), PathRef("Other")}), 4)}));
  Frames(1, kFrame);
  ASSERT_EQ(Fish(), 4u);
  std::vector<engine::GameObject*> starts;
  for (auto* mover : engine::GameObject::FindObjectsOfType<game::WaypointsMover>()) {
    // Movers without a start waypoint were not placed by the starting step and would spoil the
    // count.
    if (!mover->StartWaypoint) continue;
    EXPECT_EQ(mover->transform()->parent(), Get("River")->transform()) << "made under the manager";
    EXPECT_TRUE(mover->IsDestroyWhenOneWayFinished);
    starts.push_back(mover->StartWaypoint.get());
  }
  ASSERT_EQ(starts.size(), 4u);
  std::vector<std::string> indices;
  // Waypoints are named by their position on the path, so equal names on two different paths mean
  // the same index. Comparing names therefore checks indices across both paths, where comparing
  // objects would not.
  for (engine::GameObject* w : starts) indices.push_back(w->name());
  std::sort(indices.begin(), indices.end());
  // std::unique only finds equal neighbours, so it depends on the sort before it. It returns the
  // end exactly when nothing was repeated.
  EXPECT_EQ(std::unique(indices.begin(), indices.end()), indices.end()) << "no waypoint index twice";
}

// A path shorter than the fish wanted at start: none at start, the error, and then one fish every
// 8 to 15 s all the same.
TEST_F(FishTest, AShortPathGivesNoFishAtStartButFishKeepComing) {
  // Five fish are wanted. The long path has six waypoints and could take them, but the short one
  // has two, and that is enough to leave the start without any fish.
  Build("River", SceneOf({PathObject("Long", Points(6)), PathObject("Short", Points(2)),
                          Manager(Json::array({PathRef("Long"), PathRef("Short")}), 5)}));
  Frames(1, kFrame);
  EXPECT_EQ(Fish(), 0u);
  EXPECT_TRUE(engine::LogBook::Contains("NumberOfFishAtStart can not be higher than waypoints!"));

  auto* manager = Get<game::FishRiverPathManager>("River");
  std::vector<int> arrivals;  // frames at which a new fish came
  int last = 0;
  for (int frame = 1; frame <= 600; ++frame) {  // 60 s
    Frames(1, kFrame);
    const engine::GameObject* fish = manager->fishInstance.get();  // null once the last fish swam off
    // A new fish is told by its instance ID, because a later object may reuse the address of one
    // already gone. The last ID is kept while there is no fish, so a gap between two fish adds no
    // arrival.
    if (fish && fish->GetInstanceID() != last) arrivals.push_back(frame), last = fish->GetInstanceID();
  }
  ASSERT_GE(arrivals.size(), 4u);
  int previous = 0;
  for (int at : arrivals) {
    SCOPED_TRACE(at);
    // Waits of 8 to 15 s are 80 to 150 frames. One frame of slack on each side allows for rounding
    // to whole frames and for the frame run before counting began.
    EXPECT_GE(at - previous, 79);
    EXPECT_LE(at - previous, 151);
    previous = at;
  }
}

TEST_F(FishTest, AManagerWithoutPathsMakesNoFish) {
  Build("River", SceneOf({Manager(Json::array(), 3)}));
  // Thirty seconds is twice the longest wait between fish, so this covers the later arrivals as
  // well as the start.
  Frames(300, kFrame);
  EXPECT_EQ(Fish(), 0u);
  EXPECT_TRUE(engine::LogBook::HasId("QmV7rTe2Wk"));
}

}  // namespace
