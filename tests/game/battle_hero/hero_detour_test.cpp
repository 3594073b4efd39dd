// The hero's straight steps round buildings: a real building template in the way, and buildings
// that lead the detours round for ever.
#include <gtest/gtest.h>

#include "engine/object/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "tests/game/battle_hero/hero_fixture.h"
#include "tests/support/test_paths.h"

namespace battle_hero_test {
namespace {

using engine::Vector3;
using STATES = game::HeroMovement::STATES;
using game::hero::PlannedStep;

class HeroDetourTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    engine::Layers::Load((testing_support::AssetsDir() / "project.json").string());
    WalkIn();
  }
  // Orders a straight walk from `from`, facing +x, and takes the decision.
  void Order(Vector3 from, Vector3 to) {
    movement->transform()->SetPosition(from);
    movement->transform()->SetRotation(engine::Quaternion::LookRotation({1, 0, 0}));
    movement->SetState(STATES::SLEEPING);
    movement->InsertNextState(0, PlannedStep::MoveToPoint(to));
    movement->NextState();
  }
  // A 2 x 2 building body, raised off the ground as the templates' bodies are.
  static void Building(Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create("Building");
    go->SetLayer(engine::Layers::NameToLayer("Inventor"));
    go->transform()->SetPosition(at);
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->center = {0, 1.6f, 0};
    box->size = {2, 2, 2};
  }
};

TEST_F(HeroDetourTest, TheHeroWalksRoundARealBuildingOnTheGround) {
  // The Sniper's template: its body box is 3 x 3 over the ground, from 0.6 up.
  ASSERT_TRUE(engine::SceneLoader::Instantiate("buildings/Tower1", {20, 0, 10}, engine::Quaternion::identity()));
  Frames(1, kFrame);
  const Vector3 target{30, 0, 10.5f};
  Order({10, 0, 10.5f}, target);
  // The corner nearest the hit (18.5, 10.5), (18.5, 11.5), pushed 1.2 outward along its diagonal:
  // 18.5 - 1.2 / sqrt(2) = 17.6515 and 11.5 + 0.8485 = 12.3485.
  ASSERT_FALSE(movement->nextStates.empty());
  const PlannedStep corner = movement->State() == STATES::MOVE_TO_POINT
                                 ? PlannedStep::MoveToPoint(movement->PosToMove())
                                 : movement->nextStates.front();
  EXPECT_NEAR(corner.point.x, 17.6515f, 1e-3);
  EXPECT_NEAR(corner.point.y, 0, 1e-4);
  EXPECT_NEAR(corner.point.z, 12.3485f, 1e-3);

  bool entered = false;
  for (int i = 0; i < 1500 && Vector3::Distance(HeroAt(), target) > 0.05f; ++i) {
    Frames(1, kFrame);
    const Vector3 at = HeroAt();
    entered = entered || (at.x > 18.5f && at.x < 21.5f && at.z > 8.5f && at.z < 11.5f);
  }
  EXPECT_LT(Vector3::Distance(HeroAt(), target), 0.05f);
  EXPECT_FALSE(entered) << "the hero walked through the building";
}

TEST_F(HeroDetourTest, MoreThanEightDetoursInOneDecisionDropTheStep) {
  // A closed ring of buildings round the hero, with corners pushed so far out that the way to each
  // crosses the ring again: every detour needs another.
  for (int i = -2; i <= 2; ++i) {
    Building({100 + 2.0f * i, 0, 96});
    Building({100 + 2.0f * i, 0, 104});
    if (i > -2 && i < 2) {
      Building({96, 0, 100 + 2.0f * i});
      Building({104, 0, 100 + 2.0f * i});
    }
  }
  movement->BuildCorr = 30;
  Frames(1, kFrame);
  engine::LogBook::Clear();
  const Vector3 start{100, 0, 100};
  Order(start, {120, 0, 100});
  int logged = 0;
  for (const engine::LogEntry& entry : engine::LogBook::Entries())
    logged += entry.message.rfind("Wd3kYs9pTb", 0) == 0 ? 1 : 0;
  EXPECT_GT(logged, 0);
  for (const PlannedStep& step : movement->nextStates) EXPECT_NE(step.kind, STATES::MOVE_TO_POINT);
  EXPECT_NE(movement->State(), STATES::MOVE_TO_POINT);
  Frames(10, kFrame);
  EXPECT_EQ(HeroAt(), start) << "no walk out through the ring";
}

}  // namespace
}  // namespace battle_hero_test
