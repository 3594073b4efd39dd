#include "engine/physics/contacts.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/services/log.h"

namespace engine {
namespace {

enum class Kind { Trigger, Collision };

// A pair is keyed by its colliders' instance ids, lower first, so every walk over pairs runs in
// creation order.
using Key = std::pair<int, int>;

struct Pair {
  Ref<Collider> a, b;
  Kind kind;
};

struct Found {
  Key key;
  Kind kind;
  Ref<Collider> a, b;
  shapes::Contact contact;  // collisions only: normal from b toward a
};

struct Entry {
  Collider* collider;
  shapes::Shape shape;
  Bounds box;
  Rigidbody* body;
};

std::map<Key, Pair>& Current() {
  static auto* pairs = new std::map<Key, Pair>();
  return *pairs;
}

bool Finite(const Bounds& b) {
  Vector3 lo = b.min(), hi = b.max();
  return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z) && std::isfinite(hi.x) &&
         std::isfinite(hi.y) && std::isfinite(hi.z);
}

// Triggers need a rigid body on either side (kinematic ones count); solid contacts need a body
// that moves by itself. Colliders of one body never touch each other.
bool Qualifies(const Entry& x, const Entry& y, Kind& kind) {
  if (x.body && x.body == y.body) return false;
  if (x.collider->isTrigger || y.collider->isTrigger) {
    kind = Kind::Trigger;
    return x.body || y.body;
  }
  kind = Kind::Collision;
  return (x.body && !x.body->isKinematic) || (y.body && !y.body->isKinematic);
}

// The axis along which the boxes overlap least for how far apart they stand (units in lanes along
// one axis overlap each other on it): the one whose boxes' summed size is smallest against the
// spread of their centres. Every pair is checked in full afterwards, so the axis changes only the
// work, never the pairs found.
int SweepAxis(const std::vector<Entry>& live) {
  if (live.size() < 2) return 0;
  int best = 0;
  float bestRatio = 0;
  for (int axis = 0; axis < 3; ++axis) {
    float lo = live[0].box.center[axis], hi = lo, sizes = 0;
    for (const Entry& e : live) {
      const float centre = e.box.center[axis];
      lo = std::min(lo, centre);
      hi = std::max(hi, centre);
      sizes += e.box.size()[axis];
    }
    const float ratio = hi > lo ? sizes / (hi - lo) : std::numeric_limits<float>::infinity();
    if (axis == 0 || ratio < bestRatio) best = axis, bestRatio = ratio;
  }
  return best;
}

std::vector<Found> FindTouching() {
  std::vector<Entry> live;
  for (auto& [id, c] : Collider::All()) {
    if (!c->participates()) continue;
    shapes::Shape shape = c->WorldShape();
    Bounds box = shapes::BoundsOf(shape);
    if (shape.kind == shapes::Shape::Kind::None || !Finite(box)) continue;
    live.push_back({c, std::move(shape), box, c->attachedRigidbody()});
  }
  // Sweep along one axis: only boxes that meet on it are looked at more closely.
  const int axis = SweepAxis(live);
  std::vector<size_t> order(live.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t p, size_t q) { return live[p].box.min()[axis] < live[q].box.min()[axis]; });
  std::vector<Found> found;
  for (size_t p = 0; p < order.size(); ++p) {
    const Entry& x = live[order[p]];
    float reach = x.box.max()[axis];
    for (size_t q = p + 1; q < order.size(); ++q) {
      const Entry& y = live[order[q]];
      if (y.box.min()[axis] > reach) break;
      Kind kind;
      if (!x.box.Intersects(y.box) || !Qualifies(x, y, kind)) continue;
      bool xFirst = x.collider->GetInstanceID() < y.collider->GetInstanceID();
      const Entry& first = xFirst ? x : y;
      const Entry& second = xFirst ? y : x;
      shapes::Contact contact;
      if (!shapes::Overlap(first.shape, second.shape, kind == Kind::Collision ? &contact : nullptr)) continue;
      found.push_back({{first.collider->GetInstanceID(), second.collider->GetInstanceID()},
                       kind,
                       first.collider,
                       second.collider,
                       contact});
    }
  }
  std::sort(found.begin(), found.end(), [](const Found& p, const Found& q) { return p.key < q.key; });
  return found;
}

// Calls `call` on every component of the collider's object and, when its rigid body sits on
// another object, of that object too. Inactive and dying objects hear nothing.
template <class F>
void Deliver(const Ref<Collider>& side, const Ref<Collider>& other, const char* what, F&& call) {
  Collider* self = side.get();
  if (!self || !other) return;
  Rigidbody* body = self->attachedRigidbody();
  std::vector<Ref<GameObject>> recipients{self->gameObject()};
  if (body && body->gameObject() != self->gameObject()) recipients.push_back(body->gameObject());
  for (auto& ref : recipients) {
    GameObject* go = ref.get();
    if (!go) continue;
    std::vector<Ref<Component>> components(go->components().begin(), go->components().end());
    for (auto& cref : components) {
      Component* c = cref.get();
      if (!c || !other || !ref || !go->activeInHierarchy() || go->isDestroying() || c->isDestroying() ||
          !World::Awoken(c))
        continue;
      try {
        call(c, *other.get());
      } catch (const std::exception& e) {
        LogError(std::string(what) + " of " + c->typeName() + " on \"" + c->name() + "\" threw: " + e.what());
      }
    }
  }
}

void SendTrigger(const Pair& p, bool enter) {
  const char* what = enter ? "OnTriggerEnter" : "OnTriggerExit";
  auto call = [enter](Component* c, Collider& other) {
    if (enter)
      c->OnTriggerEnter(other);
    else
      c->OnTriggerExit(other);
  };
  Deliver(p.a, p.b, what, call);
  Deliver(p.b, p.a, what, call);
}

Vector3 VelocityOf(const Rigidbody* body) { return body && !body->isKinematic ? body->velocity : Vector3::zero(); }

Collision MakeCollision(Collider& self, Collider& other, const shapes::Contact& contact, Vector3 normal) {
  Collision c;
  Rigidbody* otherBody = other.attachedRigidbody();
  c.gameObject = other.gameObject();
  c.collider = &other;
  c.rigidbody = otherBody;
  c.transform = otherBody ? otherBody->transform() : other.transform();
  c.relativeVelocity = VelocityOf(otherBody) - VelocityOf(self.attachedRigidbody());
  c.contacts.push_back({contact.point, normal, &self, &other});
  return c;
}

void SendCollision(const Pair& p, const shapes::Contact& contact) {
  auto to = [&](const Ref<Collider>& self, const Ref<Collider>& other, Vector3 normal) {
    if (!self || !other) return;
    Collision collision = MakeCollision(*self.get(), *other.get(), contact, normal);
    Deliver(self, other, "OnCollisionEnter", [&](Component* c, Collider&) { c->OnCollisionEnter(collision); });
  };
  to(p.a, p.b, contact.normal);
  to(p.b, p.a, -contact.normal);
}

void End(const Key& key) {
  auto& current = Current();
  auto it = current.find(key);
  if (it == current.end()) return;
  Pair pair = it->second;
  current.erase(it);
  if (pair.kind == Kind::Trigger) SendTrigger(pair, false);
}

}  // namespace

void Contacts::Step() {
  std::vector<Found> found = FindTouching();
  auto& current = Current();
  // Exits first: pairs that no longer touch, or that changed between trigger and solid.
  // `found` is sorted by key and holds each pair once.
  std::vector<Key> ended;
  for (auto& [key, pair] : current) {
    auto it = std::lower_bound(found.begin(), found.end(), key, [](const Found& f, const Key& k) { return f.key < k; });
    if (it == found.end() || it->key != key || it->kind != pair.kind) ended.push_back(key);
  }
  for (const Key& key : ended) End(key);
  // Then the new pairs. A call may already have switched one of them off.
  for (const Found& f : found) {
    if (current.count(f.key) || !f.a || !f.b || !f.a->participates() || !f.b->participates()) continue;
    Pair pair{f.a, f.b, f.kind};
    current[f.key] = pair;
    if (f.kind == Kind::Trigger)
      SendTrigger(pair, true);
    else
      SendCollision(pair, f.contact);
  }
}

void Contacts::ColliderLeft(Collider* collider) {
  int id = collider->GetInstanceID();
  std::vector<Key> keys;
  for (auto& [key, pair] : Current())
    if (key.first == id || key.second == id) keys.push_back(key);
  for (const Key& key : keys) End(key);
}

void Contacts::Forget(int colliderId) {
  auto& current = Current();
  for (auto it = current.begin(); it != current.end();)
    it = it->first.first == colliderId || it->first.second == colliderId ? current.erase(it) : std::next(it);
}

void Contacts::Clear() { Current().clear(); }

}  // namespace engine
