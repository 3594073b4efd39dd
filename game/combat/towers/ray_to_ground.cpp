/*
 * Answers two separate questions about a building's present position: whether the ground suits it,
 * and whether another building is too close. CheckGround splits by kind, rays for ordinary
 * buildings and a distance test against path segments for a Mine. The Mine's test remembers its
 * last searched position and answer, and on a drop it may also move the object, so CheckGround is
 * not a pure query.
 */
#include "game/combat/towers/ray_to_ground.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/combat/towers/tower.h"

namespace game {

using engine::Vector3;

void RayToGround::Fields(engine::FieldList<RayToGround>& f) {
  REDOUBT_FIELD(f, lastPos);
  REDOUBT_FIELD(f, lastAnswer);
}

namespace {

// Offsets in x and z, row by row; index 4 is the building's centre.
constexpr float kProbeOffsets[9][2] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};

bool IsMineObject(const engine::GameObject* go) {
  const Tower* tower = go->GetComponent<Tower>();
  return tower && tower->towerType == TOWER_TYPES::TOWER8;
}

// The angle in radians between two directions; 0 when either has no length.
float AngleBetween(Vector3 a, Vector3 b) {
  const float lengths = a.magnitude() * b.magnitude();
  if (lengths <= 0) return 0;
  const float cosine = Vector3::Dot(a, b) / lengths;
  // Rounding can push the cosine slightly past 1 or -1, where acos would give NaN, hence the
  // clamp.
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine)));
}

}  // namespace

bool RayToGround::IsMine() const { return IsMineObject(gameObject()); }

bool RayToGround::CheckGround(bool moveEnded) {
  return IsMine() ? CheckPathForMine(moveEnded) : CheckGroundForBuilding();
}

bool RayToGround::CheckGroundForBuilding() {
  const Vector3 at = transform()->position();
  bool suits = true;
  for (size_t i = 0; i < 9; ++i) {
    laser[i] = at + Vector3(kProbeOffsets[i][0], 0.5f, kProbeOffsets[i][1]);
    engine::RaycastHit hit;
    laserBool[i] = engine::Physics::Raycast(laser[i], Vector3::down(), hit, 1, engine::Physics::AllLayers) &&
                   hit.collider && hit.collider->gameObject()->CompareTag("Grid");
    objectHit = hit;
    // The loop goes on after a failed ray, so the nine points and verdicts are from the same
    // check. objectHit ends up with the last ray's hit.
    suits = suits && laserBool[i];
  }
  return suits;
}

bool RayToGround::CheckPathForMine(bool moveEnded) {
  engine::Transform* mine = transform();
  const Vector3 at = mine->position();
  // A zero lastPos stands for no check yet. It changes only with a full search, so small steps add
  // up: after two steps of 0.15 in one direction the Mine is 0.3 away and is searched again.
  if (Vector3::Distance(at, lastPos) < 0.2f && lastPos != Vector3::zero() && !moveEnded) return lastAnswer;

  // The nearest waypoint of all paths, a path's first one excepted; the earliest wins a tie.
  const std::vector<Vector3>* path = nullptr;
  size_t k = 0;
  float nearest = 10000;
  for (const std::vector<Vector3>& p : pathPoints)
    for (size_t w = 1; w < p.size(); ++w)
      if (const float d = Vector3::Distance(at, p[w]); d < nearest) {
        nearest = d;
        path = &p;
        k = w;
      }
  bool suits = false;
  if (path) {
    const std::vector<Vector3>& p = *path;
    const Vector3 v = at - p[k];
    // The search starts at waypoint 1, so k is at least 1 and k - 1 exists.
    size_t e = k - 1;
    // Takes the neighbour whose direction from p[k] is closer to the Mine's; the last waypoint has
    // just the previous one, which also wins a tie.
    if (k + 1 < p.size() && AngleBetween(v, p[k + 1] - p[k]) < AngleBetween(v, p[k - 1] - p[k])) e = k + 1;
    const Vector3 s = p[e] - p[k];
    if (v.magnitude() == 0) {
      suits = true;
    } else {
      const float h = (at.y - p[k].y) * (at.y - p[k].y);
      const float toFarEnd = Vector3::Distance(at, p[e]);
      // Measured from p[e]: on a segment 10 long, r may reach 11, which is 1 past p[k].
      const float r = std::sqrt(toFarEnd * toFarEnd - h);
      const float sideways = std::sin(AngleBetween(v, s)) * v.magnitude();
      // On flat ground, with p[k] at (0, 0, 0), p[e] at (10, 0, 0) and the Mine at (3, 0, 0.5),
      // sideways and d are 0.5, so it suits.
      const float d = std::sqrt(sideways * sideways - h);
      // A negative value under a root gives NaN: the reach test lets it pass, the distance test fails.
      suits = !(r > s.magnitude() + 1) && d < 1;
      if (suits && moveEnded) {
        const float fromNear = v.magnitude();
        // Each height is weighted by the distance to the other waypoint, so the nearer one counts
        // more: 2 from a waypoint at height 0 and 6 from one at height 4 gives 8 / 8 + 0.01 =
        // 1.01.
        const float height = (fromNear * p[e].y + toFarEnd * p[k].y) / (toFarEnd + fromNear) + 0.01f;
        mine->SetPosition({at.x, height, at.z});
      }
    }
  }
  // Holds the position before the height was adjusted.
  lastPos = at;
  lastAnswer = suits;
  return suits;
}

bool RayToGround::OnObject() const {
  if (IsMine()) return false;
  const Vector3 at = transform()->position();
  for (engine::Collider* c : engine::Physics::OverlapBox(at, Vector3(2.55f, 2.55f, 2.55f))) {
    const engine::GameObject* other = c->gameObject();
    if (!other->CompareTag("Defense") && !other->CompareTag("Teleport")) continue;
    if (other == gameObject() || IsMineObject(other)) continue;
    const Vector3 there = other->transform()->position();
    // Both tests must hold: a building whose centre is 3 away counts only when its collider also
    // reaches into the box.
    if (std::fabs(there.x - at.x) < 3.5f && std::fabs(there.z - at.z) < 3.5f) return true;
  }
  return false;
}

REDOUBT_COMPONENT(RayToGround)

}  // namespace game
