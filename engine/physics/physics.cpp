/*
 * Runs scene queries by brute force over the colliders and drives the physics step. A query first
 * filters by participation, layer and trigger setting, then tests the remaining colliders one by
 * one, with no spatial index in between. The shorter overloads build a ray or a throwaway hit and
 * forward to the full ones. Gravity and the global trigger setting are static state, read at the
 * time of each step or query.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shapes.h"
#include "engine/services/test_resets.h"

namespace engine {

Vector3 Physics::gravity = {0, -9.81f, 0};
bool Physics::queriesHitTriggers = true;

namespace {

bool Seen(const Collider* c, int layerMask, QueryTriggerInteraction triggers) {
  // Masking with 31 keeps the shift within the bits of an int. A collider on layer 2 tests bit 4,
  // which DefaultRaycastLayers leaves out.
  if (!c->participates() || !(layerMask & (1 << (c->gameObject()->layer() & 31)))) return false;
  if (!c->isTrigger) return true;
  if (triggers == QueryTriggerInteraction::UseGlobal) return Physics::queriesHitTriggers;
  return triggers == QueryTriggerInteraction::Collide;
}

// Colliders in creation order, so ties and lists come out the same way every run.
std::vector<Collider*> Candidates(int layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  for (auto& [id, c] : Collider::All())
    if (Seen(c, layerMask, triggers)) out.push_back(c);
  return out;
}

std::vector<Collider*> Overlapping(const shapes::Shape& query, int layerMask, QueryTriggerInteraction triggers) {
  Bounds area = shapes::BoundsOf(query);
  std::vector<Collider*> out;
  for (Collider* c : Candidates(layerMask, triggers)) {
    shapes::Shape shape = c->WorldShape();
    // The bounds comparison comes first so that the exact shape test is skipped for colliders that
    // are clearly apart.
    if (shapes::BoundsOf(shape).Intersects(area) && shapes::Overlap(query, shape)) out.push_back(c);
  }
  return out;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  bool found = false;
  for (Collider* c : Candidates(layerMask, triggers)) {
    RaycastHit candidate;
    float limit = found ? hit.distance : maxDistance;
    // Once something is hit, its distance becomes the limit for the rest. The strict comparison
    // lets the earlier collider win a tie: distances 5, 3 and 3 in creation order keep the second.
    // `hit` is left untouched when nothing is found.
    if (c->Raycast(ray, candidate, limit) && (!found || candidate.distance < hit.distance)) {
      hit = candidate;
      found = true;
    }
  }
  return found;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  for (Collider* c : Candidates(layerMask, triggers)) {
    RaycastHit hit;
    // Each collider adds at most one hit, and the limit stays at maxDistance because farther hits
    // are wanted too.
    if (c->Raycast(ray, hit, maxDistance)) hits.push_back(hit);
  }
  // The sort must be stable, or hits at equal distance would lose their creation order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, const Quaternion& orientation,
                                           int layerMask, QueryTriggerInteraction triggers) {
  const Vector3 axes[3] = {orientation * Vector3::right(), orientation * Vector3::up(),
                           orientation * Vector3::forward()};
  // A negative half size counts as its positive value, so (-1, 2, 3) asks about the same box as
  // (1, 2, 3).
  Vector3 half(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
  return Overlapping(shapes::Shape::Box(center, axes, half), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  return Overlapping(shapes::Shape::Sphere(position, std::fabs(radius)), layerMask, triggers);
}

void Physics::Simulate(float step) {
  // Bodies move before contacts are looked for, so enter and exit calls reflect the positions
  // reached in this step rather than the previous ones.
  Rigidbody::Integrate(step, gravity);
  Contacts::Step();
}

void Physics::ResetForTests() {
  // These values repeat the initial ones at the top of the file and must change together with
  // them. Contacts are cleared as well, or pairs left from one test could send exits in the next.
  gravity = {0, -9.81f, 0};
  queriesHitTriggers = true;
  Contacts::Clear();
}
REDOUBT_REGISTER_TEST_RESET(Physics::ResetForTests);

}  // namespace engine
