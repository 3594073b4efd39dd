/*
 * Turns physics callbacks into lines of text that tests compare as whole ordered sequences. An
 * object reports only if a test gives it a ContactLog; each test then moves objects, calls Step
 * and takes what was written. The two lists are globals shared by the log and the fixture, so
 * SetUp empties them for each test.
 */
#pragma once
// Small helpers for the physics tests: a fixture with physics reset, objects with colliders, and
// a component that writes down every physics call it receives.
#include <string>
#include <utility>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/time/time.h"
#include "tests/support/engine_fixture.h"

namespace physics_test {

// "<receiver> enter <other collider's object>", "... exit ...", "... hit ...".
inline std::vector<std::string> calls;
// Holds a copy for each "hit" line, in the same order. TakeCalls leaves this list alone, so
// contact details can still be read after the text was taken.
inline std::vector<engine::Collision> collisions;

class ContactLog : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(const engine::Collision& c) override {
    calls.push_back(name() + " hit " + c.gameObject->name());
    collisions.push_back(c);
  }

 private:
  void Note(const char* what, engine::Collider& other) { calls.push_back(name() + " " + what + " " + other.name()); }
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
    collisions.clear();
  }
  // One frame holding exactly one physics step.
  void Step(int n = 1) { Frames(n, engine::Time::fixedDeltaTime()); }
  // Hands over the lines and leaves an empty list, so the next check sees only what came after
  // this one.
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  static engine::GameObject* Make(const std::string& name, engine::Vector3 position,
                                  engine::Transform* parent = nullptr) {
    auto* go = parent ? engine::GameObject::Create(name, parent) : engine::GameObject::Create(name);
    // Set after parenting and in world space: a child made at {3, 0, 0} under a parent at {3, 0,
    // 0} stays at x 3, not 6.
    go->transform()->SetPosition(position);
    return go;
  }
  static engine::BoxCollider* Box(engine::GameObject* go, engine::Vector3 size, bool trigger = false) {
    auto* c = go->AddComponent<engine::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  static engine::SphereCollider* Sphere(engine::GameObject* go, float radius, bool trigger = false) {
    auto* c = go->AddComponent<engine::SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  static engine::Rigidbody* Body(engine::GameObject* go, bool kinematic) {
    auto* b = go->AddComponent<engine::Rigidbody>();
    b->isKinematic = kinematic;
    return b;
  }
};

}  // namespace physics_test
