// The hero's state machine on a virtual clock: the entry walk, the decision step's turns and
// walks, far targets, and the joystick driven through the pad's pointer events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input_feed.h"
#include "game/battle/instantiate_warrior.h"
#include "tests/game/battle_hero/hero_fixture.h"

namespace battle_hero_test {
namespace {

using engine::InputFeed;
using engine::Vector3;
using STATES = game::HeroMovement::STATES;
using game::hero::PlannedStep;

// The walk is sampled once a frame and a value is stored only when it differs from the last one
// stored, so both lists hold transitions, not frames. FOLLOW_PATH and "Walk" can therefore appear
// twice, once on each side of the turn.
TEST_F(HeroTest, TheEntryWalkTurnsAtW1AndEndsAtW2ReadyForOrders) {
  std::vector<STATES> states;
  std::vector<std::string> triggers;
  float farthestX = 0, farthestZ = 0;
  // The cap of 1000 frames makes a walk that never ends fail in the comparisons below instead of
  // hanging; the empty() test keeps back() off an empty vector.
  for (int i = 0; i < 1000 && (states.empty() || states.back() != STATES::SLEEPING); ++i) {
    Frames(1, kFrame);
    if (states.empty() || states.back() != movement->State()) states.push_back(movement->State());
    if (triggers.empty() || triggers.back() != movement->animCurTriggered)
      triggers.push_back(movement->animCurTriggered);
    farthestX = std::max(farthestX, HeroAt().x);
    farthestZ = std::max(farthestZ, HeroAt().z);
    // Checked on every frame of the walk, so controls that flash up briefly before the hero is
    // ready also fail.
    if (movement->State() != STATES::SLEEPING) {
      EXPECT_FALSE(Get("SelectButton")->activeSelf());
      EXPECT_FALSE(Get("Canvas/JoystickHolder")->activeSelf());
    }
  }
  EXPECT_EQ(states,
            (std::vector<STATES>{STATES::FOLLOW_PATH, STATES::LOOK_RIGHT, STATES::FOLLOW_PATH, STATES::SLEEPING}));
  EXPECT_EQ(triggers, (std::vector<std::string>{"Walk", "TurnRight", "Walk", "Idle"}));
  EXPECT_LT(Vector3::Distance(HeroAt(), {10, 0, 10}), 0.05f);
  EXPECT_LE(farthestX, 10.0f);  // never beyond a waypoint
  EXPECT_LE(farthestZ, 10.0f);
  EXPECT_TRUE(movement->firstPointReached);
  EXPECT_TRUE(Get("SelectButton")->activeSelf());
  EXPECT_TRUE(Get("Canvas/JoystickHolder")->activeSelf());
}

TEST_F(HeroTest, AStepAheadWalksAtOnceAndAnyOtherTurnsFirst) {
  WalkIn();
  struct Row {
    const char* what;
    Vector3 point;
    STATES state;
  } rows[] = {
      {"ahead", {20, 0, 10}, STATES::MOVE_TO_POINT},
      {"to the right (facing +x, right is -z)", {10, 0, 0}, STATES::LOOK_RIGHT},
      {"to the left", {10, 0, 20}, STATES::LOOK_LEFT},
      {"straight behind: the dot product with the right is 0", {0, 0, 10}, STATES::LOOK_LEFT},
      {"where it stands: facing, and there within the first step", {10, 0, 10}, STATES::SLEEPING},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts from the same pose, since the row before may have moved or turned the hero.
    // Facing +x, the offset to (10, 0, 0) is (0, 0, -10), whose dot product with the right (0, 0,
    // -1) is 10, hence LOOK_RIGHT; (10, 0, 20) gives -10, hence LOOK_LEFT.
    movement->transform()->SetPosition({10, 0, 10});
    movement->transform()->SetRotation(engine::Quaternion::LookRotation({1, 0, 0}));
    movement->SetState(STATES::SLEEPING);
    movement->InsertNextState(0, PlannedStep::MoveToPoint(row.point));
    movement->NextState();
    EXPECT_EQ(movement->State(), row.state);
    if (row.state == STATES::MOVE_TO_POINT) {
      // No frame runs between NextState and this check, so the 0.1 step is made inside NextState
      // itself.
      EXPECT_NEAR(HeroAt().x, 10.1f, 1e-4);  // the first step is taken
    }
    if (row.state == STATES::LOOK_LEFT || row.state == STATES::LOOK_RIGHT) {
      EXPECT_EQ(movement->RotateTarget(), row.point);
      EXPECT_EQ(movement->nextStates.size(), 1u);  // the walk waits behind the turn
      EXPECT_EQ(HeroAt(), (Vector3{10, 0, 10}));
    }
    // A walk left behind a turn would otherwise still be queued in the next row and make its size
    // 2 instead of 1.
    movement->ClearNextStates();
  }

  // Walking on from a path walk to a straight one keeps the running "Walk".
  movement->SetState(STATES::FOLLOW_PATH);
  // A marker no state sets: if either SetState below wrote a trigger, even "Walk" again, the
  // marker would be lost. The second call covers a straight walk followed by another.
  movement->animToTrigger = "kept";
  movement->SetState(STATES::MOVE_TO_POINT);
  movement->SetState(STATES::MOVE_TO_POINT);
  EXPECT_EQ(movement->animToTrigger, "kept");
}

TEST_F(HeroTest, AFarTowerBecomesTheTargetOnceWithin98HundredthsOfTheReach) {
  WalkIn();
  movement->selected = true;
  auto* sniper = Get<game::Tower>("Sniper");
  movement->FarTowerAttack(sniper);
  ASSERT_EQ(movement->State(), STATES::MOVE_TO_POINT);
  float takenAt = -1;
  for (int i = 0; i < 1000 && takenAt < 0; ++i) {
    // Measured before the frame runs, because the step taken in that frame would already have
    // changed the distance the decision was based on.
    const float before = Vector3::Distance(HeroAt(), {40, 0, 10});
    Frames(1, kFrame);
    if (attack->TowerToAttack() == sniper) takenAt = before;
  }
  // Taken in the frame that starts below 9.8, and the hero stops and faces it.
  EXPECT_LT(takenAt, 9.8f);
  // At 0.1 a frame, the first frame to start below 9.8 starts no lower than about 9.7; 1e-3 allows
  // for rounding. This bound also fails when the tower is never taken, as takenAt then stays -1.
  EXPECT_GT(takenAt, 9.8f - 0.1f - 1e-3f);
  EXPECT_EQ(movement->State(), STATES::SHOT_READY);
  EXPECT_TRUE(movement->nextStates.empty());
  EXPECT_FALSE(movement->farTowerToAttack);
}

// The pad's centre is (640, 360); its radius 100 pixels: pixel offsets become axes / 100.
void Hold(float degrees, float radius = 80) {
  // Degrees run from +x toward +z. Hold(40) puts the pointer near (701.3, 411.4), which gives axes
  // of about 0.61 and 0.51.
  const float r = degrees * 3.14159265f / 180;
  InputFeed::PointerMove(640 + radius * std::cos(r), 360 + radius * std::sin(r));
}

TEST_F(HeroTest, AJoystickTurnOfTenDegreesOrLessKeepsTheWalkAndMoreReplans) {
  WalkIn();
  movement->selected = true;
  InputFeed::PointerDown(720, 360);  // full right: +x, straight ahead
  Frames(1, kFrame);
  ASSERT_TRUE(movement->joystickMove);
  EXPECT_EQ(movement->State(), STATES::MOVE_TO_POINT);
  // The hero starts at x = 10, so the target lies about ten units ahead of it; the tolerance
  // leaves room for the first step.
  EXPECT_NEAR(movement->PosToMove().x, 20, 0.2f);

  Hold(9.5f);
  // The state is asserted in every frame, so a brief turn that falls back into walking cannot slip
  // through.
  for (int i = 0; i < 60; ++i) {
    Frames(1, kFrame);
    ASSERT_EQ(movement->State(), STATES::MOVE_TO_POINT) << "frame " << i;
  }
  EXPECT_GT(movement->PosToMove().x, 20.5f);  // the walk's target moved on, no new route

  // From 9.5 to 40 degrees is a change of 30.5, well past the ten-degree limit.
  Hold(40);
  Frames(1, kFrame);
  EXPECT_EQ(movement->State(), STATES::LOOK_LEFT);  // a new route, turning first toward +z
  const Vector3 aim = movement->RotateTarget();
  EXPECT_NEAR(std::atan2(aim.z - HeroAt().z, aim.x - HeroAt().x) * 180 / 3.14159265f, 40, 0.5f);

  // 0.698 radians is about 40 degrees, so the finger lifts where it was held and the release adds
  // no further turn.
  InputFeed::PointerUp(640 + 80 * std::cos(0.698f), 360 + 80 * std::sin(0.698f));
  Frames(1, kFrame);
  EXPECT_FALSE(movement->joystickMove);
  EXPECT_EQ(movement->State(), STATES::SLEEPING);
  EXPECT_TRUE(movement->nextStates.empty());
}

TEST_F(HeroTest, AJoystickAtRestAimsNowhereAndAReleaseWaitsForAnAbilitysHold) {
  WalkIn();
  movement->selected = true;
  const Vector3 before = HeroAt();
  InputFeed::PointerDown(640, 360);  // the very centre: both axes 0
  Frames(5, kFrame);
  EXPECT_EQ(movement->State(), STATES::SLEEPING);
  EXPECT_EQ(HeroAt(), before);
  // Normalising a zero-length direction can divide by zero, and a NaN here would spread into any
  // position computed from it.
  EXPECT_FALSE(std::isnan(movement->joystickDir.x));

  // The ability is set up by hand: its number, and a hold of half a second that the release has to
  // wait out.
  movement->actAbill = 1;
  movement->actAbillTimeInt = 0.5f;
  movement->InsertNextState(0, {STATES::ATTACKING, -1, 0, {}});
  movement->NextState();
  ASSERT_EQ(movement->State(), STATES::ATTACKING);
  InputFeed::PointerUp(640, 360);
  Frames(1, kFrame);
  EXPECT_EQ(movement->State(), STATES::ATTACKING);
  // With the frame before, 31 frames have passed since the attack began, enough to outlast the
  // hold; only then does the hero sleep and the ability number return to -1.
  Frames(30, kFrame);
  EXPECT_EQ(movement->State(), STATES::SLEEPING);
  EXPECT_EQ(movement->actAbill, -1);
}

TEST_F(HeroTest, ZuzoDadivaBlowsUpUnderTheContainerInsteadOfPlayingDeath) {
  attack->selectedHero = 2;
  // Called after selectedHero changes and before the walk, so the hero is already the chosen one
  // when it enters.
  attack->SetVariables();
  WalkIn();
  engine::GameObject* container = engine::GameObject::Create("Container");
  container->SetTag("Container");
  auto* control = engine::GameObject::Create("InstantiateWarriorManager")->AddComponent<game::InstantiateWarrior>();
  // The fields below are set after this frame, so nothing the new component does in its first
  // frame can overwrite them.
  Frames(1, kFrame);
  movement->sandCastleExplosion = {"effects/SandCastleExplosion"};
  movement->explosionHeight = 2;
  control->heroInst = movement->gameObject();
  // Kept from before the death, as the explosion must appear where she stood.
  const Vector3 at = HeroAt();
  // Only the manager's flag is raised; the hero's own heroDead, checked below, has to follow from
  // it.
  control->heroDead = true;
  Frames(2, kFrame);

  EXPECT_TRUE(movement->heroDead);
  EXPECT_NE(movement->animToTrigger, "Death") << "she has no death animation";
  ASSERT_EQ(container->transform()->childCount(), 1) << "the explosion, kept under the container";
  const Vector3 blast = container->transform()->GetChild(0)->position();
  EXPECT_NEAR(blast.x, at.x, 1e-4);
  // The height is the explosionHeight of 2 set above, while x and z are the hero's own.
  EXPECT_NEAR(blast.y, 2, 1e-4);
  EXPECT_NEAR(blast.z, at.z, 1e-4);
  EXPECT_FALSE(movement->gameObject()->activeSelf()) << "her body is gone";
}

}  // namespace
}  // namespace battle_hero_test
