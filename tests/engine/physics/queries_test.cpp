#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/plane.h"
#include "tests/engine/physics/physics_test_util.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class Queries : public PhysicsTest {
 protected:
  // Along +z from the origin: a trigger sphere on "Shield Raycast" (10) at z 3, a solid box on
  // Default at z 5, a solid box on "Tower" (11) at z 7.
  void SetUp() override {
    PhysicsTest::SetUp();
    dome = Make("Dome", {0, 0, 3});
    dome->SetLayer(10);
    Sphere(dome, 0.5f, true);
    wall = Make("Wall", {0, 0, 5});
    Box(wall, {1, 1, 1});
    tower = Make("Tower", {0, 0, 7});
    tower->SetLayer(11);
    Box(tower, {1, 1, 1});
  }
  GameObject *dome, *wall, *tower;
};

TEST_F(Queries, RaycastHonoursLayerMaskAndTriggerChoice) {
  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    bool globalTriggers;
    const char* expected;  // nullptr: no hit
    float distance;
  } cases[] = {
      {Physics::AllLayers, QueryTriggerInteraction::Collide, false, "Dome", 2.5f},
      {Physics::AllLayers, QueryTriggerInteraction::Ignore, true, "Wall", 4.5f},
      {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, "Dome", 2.5f},
      {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false, "Wall", 4.5f},
      {1 << 11, QueryTriggerInteraction::Collide, true, "Tower", 6.5f},
      {(1 << 10) | (1 << 11), QueryTriggerInteraction::Ignore, true, "Tower", 6.5f},
      {1 << 8, QueryTriggerInteraction::Collide, true, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mask ") + std::to_string(c.mask) + " triggers " + std::to_string(int(c.triggers)));
    Physics::queriesHitTriggers = c.globalTriggers;
    RaycastHit hit;
    bool found = Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    EXPECT_FLOAT_EQ(hit.distance, c.distance);
    EXPECT_FLOAT_EQ(hit.point.z, c.distance);
    EXPECT_EQ(hit.normal, Vector3::back());
  }
  // The length limit cuts the ray short of everything.
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 2.4f));
  // The default mask skips "Ignore Raycast".
  dome->SetLayer(2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero(), Vector3::forward()), hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
}

TEST_F(Queries, OnlyCollidersThatTakePartAreSeen) {
  auto firstHit = [] {
    RaycastHit hit;
    return Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, Physics::AllLayers,
                            QueryTriggerInteraction::Ignore)
               ? hit.collider->gameObject()->name()
               : std::string("none");
  };
  wall->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(firstHit(), "Tower");
  wall->GetComponent<BoxCollider>()->SetEnabled(true);
  wall->SetActive(false);
  EXPECT_EQ(firstHit(), "Tower");
  wall->SetActive(true);
  EXPECT_EQ(firstHit(), "Wall");
  Destroy(wall);  // marked for the end of the frame: already out of the queries
  EXPECT_EQ(firstHit(), "Tower");
}

TEST_F(Queries, HitNamesTheAttachedRigidBodyAndItsTransform) {
  // A building whose collider sits on a child model, with the rigid body on the root.
  GameObject* building = Make("Building", {3, 0, 0});
  Body(building, true);
  GameObject* model = Make("Model", {3, 0, 0}, building->transform());
  Box(model, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::right(), hit, 10));
  EXPECT_EQ(hit.collider.get(), model->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody.get(), building->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform.get(), building->transform());
  EXPECT_EQ(hit.gameObject(), building);
  EXPECT_FLOAT_EQ(hit.distance, 2.0f);
  EXPECT_EQ(hit.normal, Vector3::left());
  // Without a body the hit's transform is the collider's own.
  Destroy(building->GetComponent<Rigidbody>());
  Step();
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::right(), hit, 10));
  EXPECT_FALSE(hit.rigidbody);
  EXPECT_EQ(hit.transform.get(), model->transform());
  // A kept hit turns null once its collider is gone.
  Destroy(model);
  Step();
  EXPECT_FALSE(hit.collider);
  EXPECT_EQ(hit.gameObject(), nullptr);
}

TEST_F(Queries, ARayStartingInsideAColliderPassesThroughIt) {
  // The ground probe of a building: from a point inside its own box, 1 unit down onto the grid.
  GameObject* grid = Make("Grid", {0, -0.5f, 0});
  grid->SetTag("Grid");
  Box(grid, {10, 1, 10});
  GameObject* building = Make("Building", {0, 1, 0});
  Box(building, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0.5f, 0), Vector3::down(), hit, 1));
  EXPECT_TRUE(hit.collider->CompareTag("Grid"));
  EXPECT_FLOAT_EQ(hit.distance, 0.5f);
  // From above, the same probe finds the building itself.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 2.5f, 0), Vector3::down(), hit, 1));
  EXPECT_EQ(hit.collider->gameObject(), building);
}

TEST_F(Queries, RaycastAllListsEveryHitNearestFirst) {
  auto hits = Physics::RaycastAll(Vector3(0, 0, 10), Vector3::back(), 100, Physics::AllLayers,
                                  QueryTriggerInteraction::Collide);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject(), tower);
  EXPECT_EQ(hits[1].collider->gameObject(), wall);
  EXPECT_EQ(hits[2].collider->gameObject(), dome);
  EXPECT_FLOAT_EQ(hits[2].distance, 6.5f);
}

TEST_F(Queries, RotatedScaledBoxesAndCapsules) {
  // A 1 x 1 x 4 box scaled by 2 and turned 90 degrees about y lies along x: 8 long, 2 wide.
  GameObject* beam = Make("Beam", {0, 10, 0});
  beam->transform()->SetLocalScale({2, 2, 2});
  beam->transform()->SetEulerAngles({0, 90, 0});
  Box(beam, {1, 1, 4});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(3.9f, 20, 0), Vector3::down(), hit));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 20, 1.1f), Vector3::down(), 100.0f));
  Bounds b = beam->GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.extents.x, 4.0f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);
  EXPECT_TRUE(b.Contains(b.max()));  // faces belong to the box
  EXPECT_FALSE(b.Contains(b.max() + Vector3(0, 0, 1e-3f)));

  // A capsule lying along x: radius 0.5, 3 long from end to end.
  GameObject* pipe = Make("Pipe", {0, 30, 0});
  auto* capsule = pipe->AddComponent<CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 3;
  capsule->direction = 0;
  ASSERT_TRUE(Physics::Raycast(Vector3(-5, 30, 0), Vector3::right(), hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.9f, 35, 0), Vector3::down(), hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

TEST_F(Queries, OverlapBoxAndSphere) {
  // Touching counts: this box's faces lie at z 3.5, where the dome ends, and 4.5, where the wall
  // begins.
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject()->name());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 4}, {0.5f, 0.5f, 0.5f})), (Names{"Dome", "Wall"}));
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 3.9f}, {0.5f, 0.5f, 0.5f})), Names{"Dome"});
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 5}, {2.55f, 2.55f, 2.55f})), (Names{"Dome", "Wall", "Tower"}));
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 5}, {2.55f, 2.55f, 2.55f}, Quaternion::identity(), 1 << 11)),
            Names{"Tower"});
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 5}, {2.55f, 2.55f, 2.55f}, Quaternion::identity(), Physics::AllLayers,
                                      QueryTriggerInteraction::Ignore)),
            (Names{"Wall", "Tower"}));
  // A thin box beside the wall, turned 45 degrees so that its corner reaches it.
  Vector3 beside(1.2f, 0, 5);
  EXPECT_TRUE(Physics::OverlapBox(beside, {0.5f, 0.5f, 0.5f}).empty());
  EXPECT_EQ(names(Physics::OverlapBox(beside, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 45, 0))), Names{"Wall"});
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 6}, 0.6f)), (Names{"Wall", "Tower"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 2, 6}, 0.6f).empty());
}

TEST(PlaneTest, RayIntersectionAndClosestPoint) {
  Plane ground(Vector3::up(), Vector3(0, 2, 0));
  EXPECT_FLOAT_EQ(ground.distance, -2.0f);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 7, 1}), 5.0f);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, -1, 1}), -3.0f);
  EXPECT_EQ(ground.ClosestPointOnPlane({5, 7, 1}), Vector3(5, 2, 1));
  float enter = -1;
  EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, Vector3(3, -4, 0)), enter));
  EXPECT_FLOAT_EQ(enter, 10.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::up()), enter));  // behind the origin
  EXPECT_FLOAT_EQ(enter, -8.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::right()), enter));  // parallel
  EXPECT_FLOAT_EQ(enter, 0.0f);
  // An edge of a block as a vertical wall: the +x ray from a point inside crosses it.
  Plane wall(Vector3::Cross(Vector3(0, 0, 4), Vector3::up()), Vector3(3, 0, 0));
  EXPECT_TRUE(wall.Raycast(Ray({1, 0, 2}, Vector3::right()), enter));
  EXPECT_FLOAT_EQ(enter, 2.0f);
}

}  // namespace
