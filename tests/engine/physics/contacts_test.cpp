#include <gtest/gtest.h>

#include <functional>

#include "engine/frame/runtime.h"
#include "engine/object/world.h"
#include "tests/engine/physics/physics_test_util.h"

using namespace engine;
using physics_test::collisions;
using physics_test::ContactLog;
using physics_test::PhysicsTest;
using Calls = std::vector<std::string>;

namespace {

class Contacts : public PhysicsTest {
 protected:
  // A tower with a kinematic body on its root, its weapon's log beside it, and three nested range
  // rings, each a trigger sphere on a child object (outermost first); a unit with a kinematic
  // body and a box, moved by setting its position.
  void BuildTowerAndUnit(Vector3 unitAt) {
    tower = Make("Tower", Vector3::zero());
    Body(tower, true);
    tower->AddComponent<ContactLog>();
    for (float r : {9.0f, 6.0f, 3.0f}) Sphere(Make("Ring" + std::to_string(int(r)), {}, tower->transform()), r, true);
    unit = Make("Unit", unitAt);
    Body(unit, true);
    Box(unit, {1, 1, 1});
    unit->AddComponent<ContactLog>();
  }
  Calls TowerCalls() {
    Calls out;
    for (const std::string& c : TakeCalls())
      if (c.rfind("Tower ", 0) == 0) out.push_back(c);
    return out;
  }
  // The innermost ring.
  SphereCollider* Ring() { return tower->transform()->Find("Ring3")->gameObject()->GetComponent<SphereCollider>(); }
  GameObject* tower = nullptr;
  GameObject* unit = nullptr;
};

TEST_F(Contacts, AUnitWalkingThroughNestedRingsEntersAndLeavesEachOnce) {
  BuildTowerAndUnit({-12, 0, 0});
  for (int i = 0; i <= 48; ++i) {
    unit->transform()->SetPosition({-12.0f + 0.5f * float(i), 0, 0});
    Step();
  }
  // Each ring pair speaks ring side first (the rings are older), then the unit's side.
  EXPECT_EQ(TakeCalls(), (Calls{"Tower enter Unit", "Unit enter Ring9", "Tower enter Unit", "Unit enter Ring6",
                                "Tower enter Unit", "Unit enter Ring3", "Tower exit Unit", "Unit exit Ring3",
                                "Tower exit Unit", "Unit exit Ring6", "Tower exit Unit", "Unit exit Ring9"}));
}

// A unit crossing a ring on a diagonal, with a rest inside (both then stand still): one enter
// and one exit wherever the two stand on the field, across cell borders and negative places,
// and whatever their sizes, up to boxes too large to be placed in cells.
TEST_F(Contacts, OneEnterAndOneExitWhereverAndHoweverLargeTheCollidersAre) {
  struct Case {
    Vector3 ringAt;
    float radius;
    float unitSize;
  } cases[] = {
      {{-2, 0, -2}, 9, 1}, {{-3001, 4, 777}, 9, 1}, {{40, 0, -40}, 30, 1}, {{0, 0, 0}, 3000, 1}, {{5, 0, 5}, 2, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ring at " << c.ringAt.x << ", " << c.ringAt.y << ", " << c.ringAt.z
                                    << " radius " << c.radius << " unit " << c.unitSize);
    Runtime::ResetForTests();
    TakeCalls();
    GameObject* ring = Make("Ring", c.ringAt);
    Body(ring, true);
    Sphere(ring, c.radius, true);
    ring->AddComponent<ContactLog>();
    const float reach = c.radius + c.unitSize + 2;
    GameObject* walker = Make("Unit", c.ringAt - Vector3(reach, 0, reach));
    Body(walker, true);
    Box(walker, {c.unitSize, c.unitSize, c.unitSize});
    walker->AddComponent<ContactLog>();
    for (int i = 0; i <= 40; ++i) {
      const float along = -reach + 2 * reach * float(i) / 40;
      walker->transform()->SetPosition(c.ringAt + Vector3(along, 0, along));
      Step(i == 20 ? 4 : 1);
    }
    EXPECT_EQ(TakeCalls(), (Calls{"Ring enter Unit", "Unit enter Ring", "Ring exit Unit", "Unit exit Ring"}));
  }
}

TEST_F(Contacts, PairsChangingInOneStepGoInCreationOrderAndRunsRepeat) {
  auto run = [&] {
    BuildTowerAndUnit({-20, 0, 0});
    Step();
    unit->transform()->SetPosition(Vector3::zero());  // into all three rings at once
    Step();
    Step();  // staying inside says nothing
    unit->transform()->SetPosition({20, 0, 0});
    Step();
    return TakeCalls();
  };
  Calls first = run();
  EXPECT_EQ(first, (Calls{"Tower enter Unit", "Unit enter Ring9", "Tower enter Unit", "Unit enter Ring6",
                          "Tower enter Unit", "Unit enter Ring3", "Tower exit Unit", "Unit exit Ring9",
                          "Tower exit Unit", "Unit exit Ring6", "Tower exit Unit", "Unit exit Ring3"}));
  Runtime::ResetForTests();
  EXPECT_EQ(run(), first);
}

TEST_F(Contacts, LeavingThePhysicsWorldSendsOneExit) {
  struct Case {
    const char* how;
    std::function<void(GameObject*)> leave;
    Calls unitHears;  // only a unit that stays active hears its own exit
  } cases[] = {
      {"destroyed", [](GameObject* u) { Destroy(u); }, {}},
      {"deactivated", [](GameObject* u) { u->SetActive(false); }, {}},
      {"collider disabled",
       [](GameObject* u) { u->GetComponent<BoxCollider>()->SetEnabled(false); },
       {"Unit exit Ring3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Runtime::ResetForTests();
    BuildTowerAndUnit({0, 0, 0});
    // Only the innermost ring, so that one exit is expected.
    Destroy(tower->transform()->GetChild(0)->gameObject());
    Destroy(tower->transform()->GetChild(1)->gameObject());
    Step();
    EXPECT_EQ(TakeCalls(), (Calls{"Tower enter Unit", "Unit enter Ring3"}));
    c.leave(unit);
    Step();
    Step();
    Calls expected{"Tower exit Unit"};
    expected.insert(expected.end(), c.unitHears.begin(), c.unitHears.end());
    EXPECT_EQ(TakeCalls(), expected);
  }
  // Coming back is a new contact.
  unit->GetComponent<BoxCollider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(TowerCalls(), Calls{"Tower enter Unit"});
}

// Pairs of colliders that stand still are not tested again each step, and their shapes are kept:
// a change of shape, of a parent's place, of scale, trigger flag or body must still end or start
// their contact.
TEST_F(Contacts, ContactsOfStillCollidersFollowChangesMadeInPlace) {
  struct Case {
    const char* how;
    std::function<void(SphereCollider*)> change;
    Calls towerHears;
  } cases[] = {
      {"the tower moves away",
       [](SphereCollider* ring) {
         ring->transform()->parent()->SetPosition({50, 0, 0});
       },
       {"Tower exit Unit"}},
      {"the ring is scaled down",
       [](SphereCollider* ring) {
         ring->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
       },
       {"Tower exit Unit"}},
      {"the ring stops being a trigger", [](SphereCollider* ring) { ring->isTrigger = false; }, {"Tower exit Unit"}},
      {"the ring shrinks", [](SphereCollider* ring) { ring->radius = 1; }, {"Tower exit Unit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Runtime::ResetForTests();
    BuildTowerAndUnit({2, 0, 0});
    Destroy(tower->transform()->GetChild(0)->gameObject());
    Destroy(tower->transform()->GetChild(1)->gameObject());
    Step();
    EXPECT_EQ(TowerCalls(), Calls{"Tower enter Unit"});
    Step(3);
    EXPECT_EQ(TowerCalls(), Calls{});
    c.change(Ring());
    Step(2);
    EXPECT_EQ(TowerCalls(), c.towerHears);
  }
  // Grown back in place (after the last case), the ring touches the still unit again.
  Ring()->radius = 3;
  Step();
  EXPECT_EQ(TowerCalls(), Calls{"Tower enter Unit"});
}

// A weapon that kills whatever enters its range.
class Killer : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    physics_test::calls.push_back("kill " + other.name());
    other.gameObject()->SetActive(false);
  }
};

TEST_F(Contacts, ACallThatSwitchesTheOtherSideOffEndsItsContactsAtOnce) {
  BuildTowerAndUnit({-20, 0, 0});
  tower->AddComponent<Killer>();
  Step();
  unit->transform()->SetPosition(Vector3::zero());
  Step();
  // The first ring's enter kills the unit: its exit follows at once and the inner rings never
  // see it.
  EXPECT_EQ(TakeCalls(), (Calls{"Tower enter Unit", "kill Unit", "Tower exit Unit"}));
}

TEST_F(Contacts, TriggersNeedARigidBodyOnOneSide) {
  GameObject* zone = Make("Zone", Vector3::zero());
  Sphere(zone, 2, true);
  zone->AddComponent<ContactLog>();
  GameObject* crate = Make("Crate", Vector3::zero());
  Box(crate, {1, 1, 1});
  Step();
  EXPECT_TRUE(TakeCalls().empty());
  Body(crate, true);
  Step();
  EXPECT_EQ(TakeCalls(), Calls{"Zone enter Crate"});
}

TEST_F(Contacts, AFallingBodyHitsTheGroundOnceWithItsContact) {
  GameObject* ground = Make("Ground", {0, -0.5f, 0});
  Box(ground, {20, 1, 20});
  ground->AddComponent<ContactLog>();
  GameObject* ball = Make("Ball", {0.25f, 2, -0.5f});
  Sphere(ball, 0.5f);
  Rigidbody* body = Body(ball, false);
  ball->AddComponent<ContactLog>();
  // A kinematic body resting inside the ground makes no collision.
  GameObject* post = Make("Post", {5, 0, 5});
  Sphere(post, 0.5f);
  Body(post, true);

  Step();
  const float dt = Time::fixedDeltaTime();
  EXPECT_FLOAT_EQ(body->velocity.y, -9.81f * dt);
  EXPECT_FLOAT_EQ(ball->transform()->position().y, 2 - 9.81f * dt * dt);
  EXPECT_EQ(post->transform()->position(), Vector3(5, 0, 5));
  for (int i = 0; i < 100 && collisions.empty(); ++i) Step();
  EXPECT_EQ(TakeCalls(), (Calls{"Ground hit Ball", "Ball hit Ground"}));
  ASSERT_EQ(collisions.size(), 2u);
  const Collision& onGround = collisions[0];  // the ground is older: its side first
  const Collision& onBall = collisions[1];
  EXPECT_EQ(onBall.gameObject.get(), ground);
  EXPECT_EQ(onBall.collider.get(), ground->GetComponent<BoxCollider>());
  EXPECT_FALSE(onBall.rigidbody);
  EXPECT_EQ(onBall.transform.get(), ground->transform());
  ASSERT_EQ(onBall.contactCount(), 1);
  EXPECT_FLOAT_EQ(onBall.contacts[0].point.x, 0.25f);
  EXPECT_FLOAT_EQ(onBall.contacts[0].point.y, 0.0f);
  EXPECT_FLOAT_EQ(onBall.contacts[0].point.z, -0.5f);
  EXPECT_EQ(onBall.GetContact(0).normal, Vector3::up());
  EXPECT_FLOAT_EQ(onBall.relativeVelocity.y, -body->velocity.y);
  EXPECT_EQ(onGround.gameObject.get(), ball);
  EXPECT_EQ(onGround.rigidbody.get(), body);
  EXPECT_EQ(onGround.contacts[0].normal, Vector3::down());
  // No response: the ball sinks on through the ground without a second call.
  Step(10);
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_LT(ball->transform()->position().y, 0.0f);
}

}  // namespace
