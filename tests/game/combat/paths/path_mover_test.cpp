// Paths and path movers: constant speed over straight and curved legs, pauses, speed changes, the
// end-of-path event on open and closed paths, delay and random waypoints, and the guards that keep
// bad data from moving anything to a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/services/test_resets.h"
#include "engine/time/time.h"
#include "game/combat/paths/bezier_approximation.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "tests/game/combat/units/combat_fixture.h"

namespace {

using combat_test::kFrame;
using combat_test::MoverObject;
using combat_test::Near;
using combat_test::PathObject;
using combat_test::SceneOf;
using engine::LogBook;
using engine::Vector3;
using game::Path;
using game::WaypointsMover;

// Each test builds a scene from JSON, starts a mover with Run and steps the clock, checking the
// place reached against times worked out by hand. Walk does the first two steps and records each
// end-of-path report, and Until moves on to an exact game time. The shared frame is 1/8 s, which a
// float holds exactly, so times such as 5.125 s can be compared closely. A leg ends on the first
// frame strictly past its duration and the next leg starts from that frame, so each finished leg
// costs one extra frame in the expected times.
class PathMoverTest : public testing_support::EngineTest {
 protected:
  // Builds the scene and starts the walker's mover.
  WaypointsMover* Walk(const std::vector<engine::Json>& objects, const std::string& walker = "Walker") {
    Build("Moves", SceneOf(objects));
    WaypointsMover* mover = Get<WaypointsMover>(walker);
    finishedAt.clear();
    // The listener goes on before Run, because an end of path can be reported inside the call that
    // starts the mover, with no frame in between. It captures the fixture, so the mover must not
    // outlive the test.
    mover->AddOneWayFinished([this](WaypointsMover& m) {
      finishedAt.push_back(engine::Time::time());
      finishedWhere.push_back(m.transform()->position());
    });
    mover->Run();
    return mover;
  }
  Vector3 Where(WaypointsMover* m) { return m->transform()->position(); }
  // Runs frames until game time reaches t.
  void Until(float t) {
    while (engine::Time::time() < t - 1e-6f) Frames(1, kFrame);
  }

  // Game time of each end-of-path report since the last Walk, which clears it because one test
  // walks twice within the same fixture.
  std::vector<float> finishedAt;
  // The walker's position taken inside the event itself. On a closed path the walker is already on
  // its next lap when the test gets to look.
  std::vector<Vector3> finishedWhere;
};

// At speed 2 the 10-unit leg takes 5 s and the 6-unit leg 3 s. The first ends on the frame at
// 5.125 s, the second runs from there to 8.125 s, and its end is seen one frame later, at 8.25 s.
TEST_F(PathMoverTest, StraightLegsAtConstantSpeedLegByLeg) {
  WaypointsMover* m =
      Walk({PathObject("Route", {{{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 6}}}), MoverObject("Walker", "Route", 2)});
  EXPECT_TRUE(Near(Where(m), {0, 0, 0}));
  Until(2.5f);
  EXPECT_TRUE(Near(Where(m), {5, 0, 0}));
  Until(5);
  EXPECT_TRUE(Near(Where(m), {10, 0, 0}));
  // The target index names the waypoint being walked to, so it is 1 all through the first leg. At
  // exactly 5 s the walker already stands on that waypoint, but the leg is not over yet.
  EXPECT_EQ(m->_targetIndex, 1) << "the leg ends on the first frame strictly past its end";
  Frames(1, kFrame);
  EXPECT_EQ(m->_targetIndex, 2);
  Until(6.125f);
  EXPECT_TRUE(Near(Where(m), {10, 0, 2})) << "the second leg started at 5.125 s";
  EXPECT_TRUE(finishedAt.empty());
  Until(8.25f);
  ASSERT_EQ(finishedAt.size(), 1u);
  EXPECT_FLOAT_EQ(finishedAt[0], 8.25f);
  EXPECT_TRUE(Near(Where(m), {10, 0, 6}));
  EXPECT_FALSE(m->_isRunning) << "an open path stops at its end";
  // Running on well past the end shows that a stopped mover neither drifts nor reports its end a
  // second time.
  Until(10);
  EXPECT_TRUE(Near(Where(m), {10, 0, 6}));
  EXPECT_EQ(finishedAt.size(), 1u);
}

// An S-bend: every frame covers the same distance along the curve, not the same share of the
// curve's parameter, and the bend is followed to both sides.
TEST_F(PathMoverTest, CurvedLegIsWalkedAtConstantSpeedAlongTheBend) {
  // Both waypoints carry the same handle, (3, 0, 3). The curve leaves along it and arrives from
  // its opposite side, so z first rises above 0 and then drops below it, which the maxZ and minZ
  // checks rely on.
  WaypointsMover* m =
      Walk({PathObject("Route", {{{0, 0, 0}, -1, -1, {3, 0, 3}}, {{10, 0, 0}, -1, -1, {3, 0, 3}}}, true),
            MoverObject("Walker", "Route", 2)});
  Vector3 last = Where(m);
  float maxZ = 0, minZ = 0;
  int frames = 0;
  // The limit of 200 frames, 25 s, keeps the loop finite if the end is never reported; the size
  // check after it then fails instead of the test hanging.
  while (finishedAt.empty() && frames < 200) {
    Frames(1, kFrame);
    ++frames;
    const Vector3 now = Where(m);
    // The frame that finishes the leg is left out, since it covers only what remains of the curve
    // and may be much shorter than a full step.
    if (finishedAt.empty() && frames > 1) {
      SCOPED_TRACE("frame " + std::to_string(frames));
      const float step = Vector3::Distance(last, now);
      // Speed 2 times 1/8 s is 0.25 along the curve. The distance measured here is the straight
      // chord between two points of the bend, which is slightly shorter, so the lower bound is
      // loose and the upper one leaves room for rounding only.
      EXPECT_GT(step, 0.245f);
      EXPECT_LT(step, 0.2501f);
    }
    maxZ = std::max(maxZ, now.z);
    minZ = std::min(minZ, now.z);
    EXPECT_EQ(now.y, 0);
    last = now;
  }
  ASSERT_EQ(finishedAt.size(), 1u);
  EXPECT_GT(maxZ, 0.5f);
  EXPECT_LT(minZ, -0.5f);
  // The curve is longer than its 10-unit chord and shorter than its control polygon of about 15.7,
  // so a shortfall of 0.001 of the length is between 0.010 and 0.016, inside the tolerance of
  // 0.02.
  EXPECT_TRUE(Near(Where(m), {10, 0, 0}, 0.02f)) << "a curved leg ends 0.001 of its length short of the waypoint";
}

// Pausing from 4 s to 7 s shifts the rest of the leg by three seconds: one second after Resume the
// walker is at 5, and the 10 s leg is over at 13 s, reported on the next frame.
TEST_F(PathMoverTest, PauseKeepsThePlaceAndDelaysTheEndOfTheLeg) {
  WaypointsMover* m = Walk({PathObject("Route", {{{0, 0, 0}}, {{10, 0, 0}}}), MoverObject("Walker", "Route", 1)});
  Until(4);
  m->Pause();
  // If the second call recorded a new pause or toggled the first one, the place or the end time
  // checked below would be off.
  m->Pause();  // a second pause changes nothing
  Until(7);
  EXPECT_TRUE(Near(Where(m), {4, 0, 0}));
  EXPECT_TRUE(m->IsPaused());
  m->Resume();
  Until(8);
  EXPECT_TRUE(Near(Where(m), {5, 0, 0}));
  Until(14);
  ASSERT_EQ(finishedAt.size(), 1u);
  EXPECT_FLOAT_EQ(finishedAt[0], 13.125f) << "ten seconds of walking plus three of pause";
}

// A mover that kept the elapsed time instead of the share would jump: 5 s at the new speed of 2 is
// already the whole leg of 10. Keeping the share leaves it at 5, with 5 units to go.
TEST_F(PathMoverTest, SpeedChangeKeepsTheShareOfTheLeg) {
  struct Case {
    const char* name;
    bool pausedDuringChange;
  };
  // The speed changes either in mid-walk at 5 s or at 6 s, during a pause that lasts until 8 s.
  // The remaining 2.5 s count from the moment walking goes on, so the ends are reported at 7.625 s
  // and 10.625 s.
  for (const Case c : {Case{"walking", false}, Case{"paused", true}}) {
    SCOPED_TRACE(c.name);
    // The second case needs game time to start from 0 again, since Until and the expected end
    // times are absolute.
    engine::TestResets::RunAll();
    WaypointsMover* m = Walk({PathObject("Route", {{{0, 0, 0}}, {{10, 0, 0}}}), MoverObject("Walker", "Route", 1)});
    Until(5);
    EXPECT_TRUE(Near(Where(m), {5, 0, 0}));
    float resumeAt = 5;
    if (c.pausedDuringChange) {
      m->Pause();
      Until(6);
      m->SetSpeed(2);
      Until(8);
      m->Resume();
      resumeAt = 8;
    } else {
      m->SetSpeed(2);
    }
    EXPECT_FLOAT_EQ(m->Speed(), 2);
    Frames(1, kFrame);
    EXPECT_TRUE(Near(Where(m), {5.25f, 0, 0})) << "on from the same place at the new speed";
    Until(resumeAt + 3);
    ASSERT_EQ(finishedAt.size(), 1u);
    EXPECT_FLOAT_EQ(finishedAt[0], resumeAt + 2.625f) << "the other half of the leg takes 2.5 s";
  }
}

// The second value of a waypoint is its delay in seconds. With waits of 1 s and 0.5 s and two legs
// of 2 s each, the walker leaves at 1 s, passes the middle waypoint at 3.125 s, is found at the
// end at 5.25 s and reports at 5.75 s.
TEST_F(PathMoverTest, DelayWaypointsWaitAtTheStartAndBeforeTheEndOfAnOpenPath) {
  WaypointsMover* m = Walk({PathObject("Route", {{{0, 0, 0}, 1}, {{4, 0, 0}}, {{8, 0, 0}, 0.5f}}),
                            MoverObject("Walker", "Route", 2, {{"IsDestroyWhenOneWayFinished", true}})});
  EXPECT_FALSE(m->_isRunning) << "waiting at the first waypoint";
  Until(0.875f);
  EXPECT_TRUE(Near(Where(m), {0, 0, 0}));
  Until(2);
  EXPECT_TRUE(Near(Where(m), {2, 0, 0})) << "the first leg started after the one-second wait";
  Until(5.625f);
  EXPECT_TRUE(Near(Where(m), {8, 0, 0}));
  EXPECT_TRUE(finishedAt.empty()) << "the last waypoint's delay runs before the end is reported";
  Frames(1, kFrame);
  ASSERT_EQ(finishedAt.size(), 1u);
  EXPECT_FLOAT_EQ(finishedAt[0], 5.75f);
  // The mover goes with its object, so m must not be used from here on.
  EXPECT_EQ(engine::GameObject::Find("Walker"), nullptr) << "removed at the end of that frame";
}

// The last two arguments of PathObject say whether the path is curved and whether it is closed.
// Closing this square adds the leg from the fourth waypoint back to the first, and the lap is
// reported there.
TEST_F(PathMoverTest, ClosedPathReportsEveryLapAtItsFirstWaypointAndKeepsRunning) {
  WaypointsMover* m = Walk({PathObject("Loop", {{{0, 0, 0}}, {{4, 0, 0}}, {{4, 0, 4}}, {{0, 0, 4}}}, false, true),
                            MoverObject("Walker", "Loop", 4)});
  // The fourth lap ends at 18 s and the fifth would end at 22.5 s, so 20 s lies clear of both.
  Until(20);
  // Four legs of one second each, every one ending a frame late: a lap takes 4.5 s.
  ASSERT_EQ(finishedAt.size(), 4u);
  for (size_t i = 0; i < finishedAt.size(); ++i) {
    SCOPED_TRACE("lap " + std::to_string(i + 1));
    EXPECT_FLOAT_EQ(finishedAt[i], 4.5f * float(i + 1));
    EXPECT_TRUE(Near(finishedWhere[i], {0, 0, 0}));
  }
  EXPECT_TRUE(m->_isRunning);
  EXPECT_FALSE(m->IsAtLastWaypoint()) << "a closed path has no last waypoint";
}

TEST_F(PathMoverTest, StartAndRestartPoints) {
  WaypointsMover* m = Walk({PathObject("Route", {{{0, 0, 0}}, {{10, 0, 0}}, {{0, 0, 10}}}),
                            MoverObject("Walker", "Route", 1), engine::Json{{"name", "Elsewhere"}}});
  Path* path = Get<Path>("Route");
  EXPECT_EQ(path->GetIndex(Get("Route/W3")), 2);
  // An object that is not on the path gets the same index as the first waypoint, so the result
  // alone can't tell the two apart. Go relies on this to start at the beginning.
  EXPECT_EQ(path->GetIndex(Get("Elsewhere")), 0) << "not on the path";
  m->Go(path, Get("Elsewhere"));
  EXPECT_EQ(m->_targetIndex, 1) << "starts at the first waypoint and aims at the second";

  // Equally far from all three waypoints: the first listed wins.
  m->transform()->SetPosition({5, 0, 5});
  EXPECT_TRUE(Near(m->GetClosestWayPoint(), {0, 0, 0}));
  m->MoveFromClosestWayPoint();
  EXPECT_TRUE(Near(Where(m), {0, 0, 0}));
  EXPECT_EQ(m->_targetIndex, 1);
  // From here the third waypoint is about 1.4 away and the other two more than 9, so the restart
  // lands on the end of the path. No frame runs before the checks, so the report comes from within
  // the call.
  m->transform()->SetPosition({1, 0, 9});
  m->MoveFromClosestWayPoint();
  EXPECT_TRUE(Near(Where(m), {0, 0, 10}));
  EXPECT_EQ(finishedAt.size(), 1u) << "restarted on the last waypoint of an open path: at its end at once";
  EXPECT_FALSE(m->_isRunning);
  EXPECT_EQ(m->_targetIndex, 1) << "past the end, the leg from the first waypoint to the second is ready";
}

// The fourth value of 3 units around the second waypoint is a random radius, and each mover draws
// its own point inside it. The height is not part of the draw.
TEST_F(PathMoverTest, RandomWaypointGivesEveryMoverAFreshPointOfItsOwn) {
  // A fixed seed makes the draws the same on every run, so the inequality checks can't fail by
  // chance.
  engine::Random::InitState(7);
  Build("Moves", SceneOf({PathObject("Route", {{{0, 0, 0}}, {{10, 2, 0}, -1, 3}}), MoverObject("A", "Route", 100),
                          MoverObject("B", "Route", 100)}));
  Path* path = Get<Path>("Route");
  WaypointsMover* a = Get<WaypointsMover>("A");
  WaypointsMover* b = Get<WaypointsMover>("B");
  a->Run();
  b->Run();
  // At speed 100 even the farthest possible point, about 13.5 away, takes 0.135 s. The second
  // frame, at 0.25 s, is past that, so both movers stand on their drawn points.
  Frames(2, kFrame);
  const Vector3 endA = Where(a), endB = Where(b);
  EXPECT_NE(endA, endB) << "each mover captured a point of its own";
  for (Vector3 p : {endA, endB}) {
    EXPECT_LE(std::fabs(p.x - 10), 3.001f);
    EXPECT_LE(std::fabs(p.z), 3.001f);
    EXPECT_NEAR(p.y, 2, 1e-5f) << "at the waypoint's height";
  }
  const Vector3 again = path->CapturePosition(*a, 1);
  EXPECT_NE(again, endA) << "aiming at it again draws anew";
}

// Waypoints on one spot, a walker standing on a waypoint, too few waypoints and speeds of 0 or
// less: nothing divides by zero and no position ever becomes NaN.
TEST_F(PathMoverTest, BadPathsAndSpeedsNeverMoveAnythingToNaN) {
  // The first and last legs have no length, which leaves neither a duration to divide by nor a
  // direction to face. Alignment is switched on so that the rotation is put to the test as well as
  // the position.
  WaypointsMover* m = Walk({PathObject("Route", {{{0, 0, 0}}, {{0, 0, 0}}, {{4, 0, 0}}, {{4, 0, 0}}}),
                            MoverObject("Walker", "Route", 2, {{"IsAlignToDirection", true}})});
  for (int i = 0; i < 40; ++i) {
    Frames(1, kFrame);
    const Vector3 p = Where(m);
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << i;
    const engine::Quaternion r = m->transform()->rotation();
    ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.w)) << "frame " << i;
  }
  ASSERT_EQ(finishedAt.size(), 1u) << "the legs of no length were passed";
  EXPECT_TRUE(Near(Where(m), {4, 0, 0}));

  // NaN is listed separately because every ordered comparison with it is false, so a plain test
  // for "0 or less" would let it through. Each value must be reported and leave the old speed of 2
  // in place.
  for (float bad : {0.0f, -1.0f, NAN}) {
    SCOPED_TRACE(bad);
    // Clearing the log on each pass ties the report to this value instead of one left by the value
    // before.
    LogBook::Clear();
    m->SetSpeed(bad);
    EXPECT_TRUE(LogBook::HasId("wu3EdhujSQ"));
    EXPECT_FLOAT_EQ(m->Speed(), 2);
  }

  LogBook::Clear();
  Build("More",
        SceneOf({PathObject("Lonely", {{{3, 0, 3}}}), MoverObject("Stuck", "Lonely", 0), PathObject("Holder", {})}));
  EXPECT_TRUE(LogBook::HasId("S36kMaJC8P")) << "a path of one waypoint is reported when it loads";
  EXPECT_EQ(LogBook::Count(engine::LogLevel::Exception), 2u) << "the empty holder is not, the speed of 0 is";
  WaypointsMover* stuck = Get<WaypointsMover>("Stuck");
  // The 0 from the data was replaced by this small positive speed at load, unlike SetSpeed, which
  // keeps the speed the mover already had.
  EXPECT_FLOAT_EQ(stuck->Speed(), 0.139139f);
  stuck->Run();
  EXPECT_TRUE(LogBook::HasId("xnxXSR5ewF"));
  EXPECT_FALSE(stuck->_isRunning);
  // The walker was not even put on the lone waypoint at (3, 0, 3): a refused Run leaves it where
  // it stood.
  EXPECT_TRUE(Near(Where(stuck), {0, 0, 0}));
}

// The path leads towards negative x, which turns the sign of the x scale. The depth scale of 2
// differs from the others so that a flip that rewrote the whole scale would show.
TEST_F(PathMoverTest, FlipMirrorsXAndKeepsTheDepthScale) {
  Build("Moves", SceneOf({PathObject("Route", {{{0, 0, 0}}, {{-10, 0, 0}}}),
                          {{"name", "Fish"},
                           {"transform", {{"scale", {1, 1, 2}}}},
                           {"components",
                            {{{"type", "WaypointsMover"},
                              {"Path", {{"ref", "Route"}, {"component", "Path"}}},
                              {"_speed", 1},
                              {"IsXFlipEnabled", true}}}}}}));
  WaypointsMover* m = Get<WaypointsMover>("Fish");
  m->Run();
  Frames(2, kFrame);
  EXPECT_TRUE(Near(m->transform()->localScale(), {-1, 1, 2}));
}

TEST_F(PathMoverTest, DrawnPathsHaveEachJointOnce) {
  // Three segments need four points: the start and the end of each segment, with shared joints
  // counted once.
  EXPECT_EQ(game::BezierApproximation::GetLines(3, {0, 0, 0}, {1, 1, 0}, {3, 1, 0}, {4, 0, 0}).size(), 4u);
  Build("Drawn", SceneOf({PathObject("Loop", {{{0, 0, 0}}, {{4, 0, 0}}, {{4, 0, 4}}}, true, true),
                          PathObject("Line", {{{0, 0, 0}}, {{4, 0, 0}}, {{4, 0, 4}}}, false, true)}));
  const std::vector<Vector3> curved = Get<Path>("Loop")->GetPoints();
  // Closing three waypoints makes three legs of 25 segments each. Together with the starting point
  // that is 76 points, the last one back on the first.
  EXPECT_EQ(curved.size(), 3u * 25 + 1);
  EXPECT_TRUE(Near(curved.front(), curved.back()));
  const std::vector<Vector3> straight = Get<Path>("Line")->GetPoints();
  // Straight legs need no points in between: three waypoints and the first one again to close the
  // outline.
  ASSERT_EQ(straight.size(), 4u);
  EXPECT_TRUE(Near(straight.back(), {0, 0, 0}));

  // The drawers put them into their line renderers once, when the scene starts.
  engine::Json drawn = PathObject("Drawn", {{{0, 0, 0}}, {{4, 0, 0}}, {{4, 0, 4}}}, true, true);
  // The line renderer is added next to the path on the same object, where the drawer finds both.
  drawn["components"].push_back({{"type", "LineRenderer"}});
  drawn["components"].push_back({{"type", "PathRenderer"}});
  Build("Drawers", R"({ "objects": [ )" + drawn.dump() + R"(,
    { "name": "Spot", "transform": { "position": [5, 1, 5] }, "components": [ { "type": "LineRenderer" },
      { "type": "RandomWaypoint", "RadiusX": 2, "RadiusY": 1, "Rotation": 90 },
      { "type": "RandomWaypointRenderer" } ] } ] })");
  Frames(1, kFrame);
  const auto* line = Get<engine::LineRenderer>("Drawn");
  EXPECT_EQ(line->positions().size(), curved.size());
  EXPECT_EQ(line->sortingOrder, 10);
  const auto* ellipse = Get<engine::LineRenderer>("Spot");
  ASSERT_EQ(ellipse->positions().size(), 26u);
  EXPECT_EQ(ellipse->positions().front(), ellipse->positions().back());
  // Unturned, the ellipse would start 2 along x, at (7, 1, 5). A quarter turn about the vertical
  // axis carries that offset to -2 along z, which gives (5, 1, 3).
  EXPECT_TRUE(Near(ellipse->positions().front(), {5, 1, 3})) << "the x half-width turned by 90 degrees";
}

}  // namespace
