/*
 * Checks how local and world poses convert through a parent, what reparenting preserves, and how
 * objects are found by path, name and tag. Each test builds a small hierarchy on the engine
 * fixture and compares it with figures that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testing_support::EngineTest {};

TEST_F(TransformTest, WorldPoseFollowsParentsAndPointsRoundTrip) {
  Transform* parent = GameObject::Create("P")->transform();
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  Transform* child = GameObject::Create("C", parent)->transform();
  child->SetLocalPosition({0, 0, 1});
  // Yaw 90 turns the local (0, 0, 1) into (1, 0, 0), scale doubles it to (2, 0, 0), and the
  // parent's position adds 10.
  ExpectNear(child->position(), {12, 0, 0});
  ExpectNear(child->forward(), {1, 0, 0});
  ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
  child->SetPosition({10, 4, 0});
  // The world offset (0, 4, 0) lies on the yaw axis, so only the scale matters: 4 / 2 = 2.
  ExpectNear(child->localPosition(), {0, 2, 0});
  // The target is a world point 5 ahead along z, so the parent's yaw must be cancelled out.
  child->LookAt(Vector3(10, 4, 5));
  ExpectNear(child->forward(), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPose) {
  Transform* a = GameObject::Create("A")->transform();
  a->SetPosition({5, 0, 0});
  Transform* b = GameObject::Create("B")->transform();
  b->SetPosition({1, 1, 1});
  b->SetParent(a);
  ExpectNear(b->position(), {1, 1, 1});
  // The world position is kept, so the local one becomes 1 - 5 = -4 on x.
  ExpectNear(b->localPosition(), {-4, 1, 1});
  Transform* c = GameObject::Create("C")->transform();
  c->SetLocalPosition({1, 0, 0});
  c->SetParent(a, false);
  // With false the local position stays (1, 0, 0), and the world position moves to 5 + 1 = 6.
  ExpectNear(c->position(), {6, 0, 0});
  a->SetParent(c);  // a cycle is refused
  EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(TransformTest, ChildrenOrderPathsAndLookups) {
  GameObject* root = GameObject::Create("Root");
  GameObject* x = GameObject::Create("X", root->transform());
  GameObject* y = GameObject::Create("Y", root->transform());
  GameObject* deep = GameObject::Create("Deep", y->transform());
  deep->SetTag("Defense");
  EXPECT_EQ(root->transform()->GetChild(1), y->transform());
  y->transform()->SetSiblingIndex(0);
  EXPECT_EQ(root->transform()->GetChild(0), y->transform());
  EXPECT_EQ(x->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(root->transform()->Find("Y/Deep"), deep->transform());
  EXPECT_EQ(root->transform()->FindDeep("Deep"), deep->transform());
  EXPECT_EQ(deep->transform()->path(), "Root/Y/Deep");
  EXPECT_EQ(GameObject::Find("Root/Y/Deep"), deep);
  EXPECT_EQ(GameObject::Find("Deep"), deep);
  EXPECT_EQ(GameObject::FindWithTag("Defense"), deep);
  y->SetActive(false);  // look-ups see active objects only
  EXPECT_EQ(GameObject::Find("Deep"), nullptr);
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Defense").empty());
  EXPECT_EQ(GameObject::AllObjects(true).size(), 4u);
  // Root and X remain: Deep's own flag is still on, but its inactive parent Y hides it.
  EXPECT_EQ(GameObject::AllObjects(false).size(), 2u);
}

}  // namespace
