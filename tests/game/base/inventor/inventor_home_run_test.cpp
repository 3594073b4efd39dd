// The Inventor in the real home scene on the home territory's generated scenery (three blocks
// side by side, joined by the help paths 12 and 23), from a record with a Sniper in block 2 and a
// Teleport in block 3, driven as a player does: it wanders and changes blocks; an upgrade of the
// Sniper started from its panel sends it along the route from block 1 to work and circle there;
// dragging the Sniper to a cell of block 1 stops the work and letting it go restarts it there; the
// finish-now question ends the job and it wanders again.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/anim/animator.h"
#include "engine/input/input_feed.h"
#include "engine/object/component_cast.h"
#include "engine/physics/plane.h"
#include "engine/render/camera.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "game/base/inventor/inventor_movement.h"
#include "game/base/panels/upgrade_panel_ui.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "tests/game/base/build/build_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::Vector2;
using engine::Vector3;
using game::ANIMSTATES;
using game::InventorMovement;

constexpr float kFrame = 1.0f / 60;
const Vector3 kSniperAt{16, 0, -8}, kTeleportAt{28, 0, 12}, kNewCell{12, 0, -4};
const engine::DateTime kNow(2024, 6, 1, 8, 0, 0, 0, engine::DateTimeKind::Local);

const char* StateName(ANIMSTATES s) {
  switch (s) {
    case ANIMSTATES::IDLE: return "Idle";
    case ANIMSTATES::WALKING: return "Walking";
    case ANIMSTATES::WORKING: return "Working";
    default: return "None";
  }
}

class InventorHomeRunTest : public base_build_test::BuildTest {
 protected:
  // The home scene from a record of the Sniper (at `level`, under work when `underWork`) and the
  // Teleport, or of a Mine under work in the Sniper's place; run until the Inventor has started.
  void StartWith(int level, bool underWork = false, bool mine = false, Vector3 at = kSniperAt) {
    engine::Clock::SetFixed(kNow);
    engine::Json sniperRecord = base_build_test::TowerRecord(mine ? 8 : 0, level, at.x, at.z);
    if (underWork) {
      sniperRecord["Upgrading"] = true;
      sniperRecord["upgStartTime"] = kNow.ToString();
      sniperRecord["UpgTotalTime"] = 3600;
    }
    engine::Json record = RecordWith(
        engine::Json::array({sniperRecord, base_build_test::TowerRecord(6, 0, kTeleportAt.x, kTeleportAt.z)}), {});
    record["Resources"]["Titanium"] = 100000;
    StartHome(record);
    Frames(5, kFrame);
    GameObject* object = GameObject::Find("Inventor");
    ASSERT_TRUE(object);
    inventor = object->GetComponent<InventorMovement>();
    ASSERT_TRUE(inventor && inventor->ready());
    ASSERT_TRUE(Jobs()->initialize);
    sniper = Standing(at);
  }

  static game::Upgrades* Jobs() { return engine::ComponentCast<game::Upgrades>(Manager()->upgrades.get()); }
  static GameObject* Standing(Vector3 at) {
    for (const auto& b : Manager()->helperTowers)
      if (b && Vector3::Distance(b->transform()->position(), at) < 0.01f) return b.get();
    return nullptr;
  }
  static Vector2 ScreenOf(Vector3 world) {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static Vector3 GroundUnder(Vector2 screen) {
    const engine::Ray ray = engine::Camera::main()->ScreenPointToRay({screen.x, screen.y, 0});
    float enter = 0;
    engine::Plane(Vector3::up(), Vector3::zero()).Raycast(ray, enter);
    return ray.origin + ray.direction * enter;
  }
  void Tap(GameObject* b) {
    const Vector2 p = ScreenOf(b->transform()->position() + Vector3{0, 1.8f, 0});
    InputFeed::Tap(p.x, p.y);
    Frames(60, kFrame);  // the camera's flight, the selection pop and the command panel's slide
  }
  void Drag(GameObject* b, Vector3 target) {
    const Vector2 press = ScreenOf(b->transform()->position() + Vector3{0, 1.8f, 0});
    const Vector3 grab = b->transform()->position() - GroundUnder(press);
    const Vector2 to = ScreenOf(target - Vector3{grab.x, 0, grab.z});
    InputFeed::PointerDown(press.x, press.y);
    Frames(1, kFrame);
    for (int i = 1; i <= 8; ++i) {
      InputFeed::PointerMove(press.x + (to.x - press.x) * float(i) / 8, press.y + (to.y - press.y) * float(i) / 8);
      Frames(1, kFrame);
    }
    InputFeed::PointerUp(to.x, to.y);
    Frames(2, kFrame);
  }
  void TapNothing() {
    InputFeed::Tap(20, 700);  // the sky
    Frames(3, kFrame);
  }

  // Runs seconds of frames, noting once a second the Inventor's block, wanted state and the
  // animator's state, until `done` holds; false when it never did.
  bool Run(float seconds, const std::function<bool()>& done) {
    for (int f = 0; f < int(seconds / kFrame); ++f) {
      if (done()) return true;
      Frames(1, kFrame);
      if (f % 60 == 0) Note();
    }
    return done();
  }
  void Note() {
    const engine::Animator* anim = inventor->GetComponent<engine::Animator>();
    std::string shown = "none";
    for (const char* s : {"Idle", "Walking", "Working"})
      if (anim && anim->GetCurrentAnimatorStateInfo().IsName(s)) shown = s;
    trace += "block " + std::to_string(inventor->currentBlock) + " " + StateName(inventor->animState) + " / " + shown +
             (inventor->onHelpPath ? " help path" : "") + "\n";
    blocksSeen.insert(inventor->currentBlock);
    if (inventor->presentState != ANIMSTATES::NONE && shown != StateName(inventor->presentState))
      mismatches += "shown " + shown + " for " + StateName(inventor->presentState) + "\n";
  }
  float DistanceTo(Vector3 p) const { return Vector3::Distance(inventor->transform()->position(), {p.x, 0, p.z}); }

  InventorMovement* inventor = nullptr;
  GameObject* sniper = nullptr;
  std::string trace, mismatches;
  std::set<int> blocksSeen;
};

TEST_F(InventorHomeRunTest, ItWandersWorksAlongTheRouteFollowsADraggedBuildingAndWandersAfterFinishNow) {
  StartWith(9);  // its next level takes 320 s, longer than the walk
  ASSERT_TRUE(sniper);
  // Wandering: it pauses, walks and comes into other blocks.
  inventor->changeBlockChance = inventor->chanceToChangeBlock = 0.6f;
  bool paused = false;
  Run(120, [&] {
    paused = paused || inventor->animState == ANIMSTATES::IDLE;
    return paused && blocksSeen.size() >= 2;
  });
  EXPECT_GE(blocksSeen.size(), 2u) << trace;
  EXPECT_TRUE(paused) << trace;
  EXPECT_EQ(mismatches, "") << trace;

  // From block 1, an upgrade of the Sniper in block 2, started from its panel.
  ASSERT_TRUE(Run(30, [&] { return !inventor->onHelpPath; })) << trace;
  inventor->transform()->SetPosition({6, 0, 20});
  inventor->currentBlock = 1;
  inventor->CreatingTooManyWayPoints();
  Tap(sniper);
  testing_support::PressOnScreen(Jobs()->upgradeBtn);
  testing_support::PressOnScreen(Jobs()->upgradePanel->startUpgradeBtn);
  Frames(2, kFrame);
  ASSERT_TRUE(Jobs()->upgradeRoutineRunning);
  EXPECT_TRUE(inventor->upgrading);
  EXPECT_EQ(inventor->upgBlock, 2);
  bool walkedTheHelpPath = false;
  ASSERT_TRUE(Run(60, [&] {
    walkedTheHelpPath = walkedTheHelpPath || inventor->onHelpPath;
    return inventor->presentState == ANIMSTATES::WORKING;
  })) << trace;
  EXPECT_TRUE(walkedTheHelpPath) << trace;
  EXPECT_NEAR(DistanceTo(kSniperAt), inventor->roundTowerRange, 1e-3);
  ASSERT_TRUE(Run(inventor->maxTimeToRoundTower + 1, [&] { return inventor->rotation; })) << trace;
  EXPECT_EQ(inventor->Waypoints().size(), 17u) << "round the building";

  // Dragged to a cell of block 1: the work stops, and starts again there once it is let go.
  Tap(sniper);
  Drag(sniper, kNewCell);
  ASSERT_EQ(sniper->transform()->position(), kNewCell);
  EXPECT_FALSE(inventor->upgrading) << "stopped while it is moved";
  TapNothing();
  EXPECT_TRUE(inventor->upgrading);
  EXPECT_EQ(inventor->upgBlock, 1);
  EXPECT_EQ(inventor->posOfUpgObject, kNewCell);
  ASSERT_TRUE(Run(60, [&] { return inventor->presentState == ANIMSTATES::WORKING && !inventor->rotation; })) << trace;
  EXPECT_NEAR(DistanceTo(kNewCell), inventor->roundTowerRange, 1e-3);

  // Finish now: the job ends and it wanders again, with whole pauses.
  Tap(sniper);
  testing_support::PressOnScreen(Jobs()->finishBtn);
  testing_support::PressOnScreen(Manager()->modalDialog->btn1);
  Frames(3, kFrame);
  EXPECT_FALSE(Jobs()->upgradeRoutineRunning);
  EXPECT_FALSE(inventor->upgrading);
  EXPECT_EQ(inventor->waitAtTheEndPrivate, inventor->waitAtTheEnd);
  ASSERT_TRUE(Run(60, [&] { return inventor->animState == ANIMSTATES::IDLE; })) << trace;
  EXPECT_EQ(mismatches, "") << trace;
}

TEST_F(InventorHomeRunTest, AJobResumedFromTheRecordSendsItToWorkButAMinesNever) {
  for (const bool mine : {false, true}) {
    SCOPED_TRACE(mine ? "a Mine" : "a Sniper");
    if (mine) Restart();
    StartWith(3, true, mine);
    ASSERT_TRUE(sniper);
    ASSERT_TRUE(Jobs()->upgradeRoutineRunning);
    EXPECT_EQ(inventor->upgrading, !mine);
    if (mine) continue;
    EXPECT_EQ(inventor->upgBlock, 2);
    ASSERT_TRUE(Run(60, [&] { return inventor->presentState == ANIMSTATES::WORKING; })) << trace;
    EXPECT_NEAR(DistanceTo(kSniperAt), inventor->roundTowerRange, 1e-3);
  }
}

TEST_F(InventorHomeRunTest, ABuildingUnderWorkOutsideEveryBlockIsMovedToTheFreeCellNearestTheViewFirst) {
  StartWith(3, true, false, {45, 0, 0});
  ASSERT_FALSE(sniper) << "moved from where the record had it";
  GameObject* moved = Jobs()->objectBeingUpgraded.get();
  ASSERT_TRUE(moved);
  bool onACell = false;
  for (const auto& cell : Manager()->grids)
    onACell =
        onACell || (cell && Vector3::Distance(cell->transform()->position(), moved->transform()->position()) < 1e-3f);
  EXPECT_TRUE(onACell);
  EXPECT_GE(inventor->upgBlock, 1);
  EXPECT_EQ(inventor->posOfUpgObject, moved->transform()->position());
  EXPECT_FALSE(engine::LogBook::HasId("wJzF7jX3CM"));
}

}  // namespace
