#include "engine/physics/contacts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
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

// A pair is keyed by its colliders' instance ids, lower first (in the high half), so ordering keys
// orders pairs by creation.
using Key = uint64_t;

Key KeyOf(int first, int second) { return (uint64_t(uint32_t(first)) << 32) | uint32_t(second); }
int FirstOf(Key key) { return int(uint32_t(key >> 32)); }
int SecondOf(Key key) { return int(uint32_t(key)); }

struct Pair {
  Ref<Collider> a, b;
  Kind kind;
  uint64_t seenStep = 0;  // the last step that found the pair touching
};

struct Found {
  Key key;
  Kind kind;
  Ref<Collider> a, b;
  shapes::Contact contact;  // collisions only: normal from b toward a
};

// A collider as the step sees it. One that has not moved or changed since the last step is still:
// its pairs with other still colliders cannot have changed, so they are carried over untested and
// unvisited; only the pairs of moved and vanished colliders are looked at for their end.
struct Entry {
  Collider* collider;
  int id;
  const shapes::Shape* shape;  // the collider's placed shape
  Vector3 lo, hi;
  Rigidbody* body;
  bool trigger, kinematic;
  bool unmoved;  // its placed shape is as it was at the last step
  bool still = false;
};

// The still colliders' boxes in square cells over the ground (x and z), kept between steps and
// changed only where colliders start or stop standing still, so a moved collider meets only the
// still ones near it however large the field. A box over too many cells (the terrain) is kept
// aside and tried against every moved collider.
constexpr double kCell = 4;
constexpr double kMaxCells = 256;

struct CellEntry {
  int slot;  // the collider's entry in StillGrid::entries
  Vector3 lo, hi;
  int u0 = 0, v0 = 0;  // the cell of lo (in the grid only)
};

struct Placed {
  int id;
  int slot = 0;
  int u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // its cells
  bool aside = false;
};

struct StillGrid {
  std::unordered_map<uint64_t, std::vector<CellEntry>> cells;
  std::vector<Placed> placed;  // in instance id order
  std::vector<CellEntry> aside;
  // A still collider's entry stays as it was placed while it stays still.
  std::vector<Entry> entries;
  std::vector<int> freeSlots;
  std::vector<Placed> next;  // reused
};

struct State {
  std::unordered_map<Key, Pair> current;
  std::unordered_map<int, std::vector<Key>> pairsOf;  // each collider's keys in `current`
  std::vector<Entry> live;                            // the last step's colliders, in instance id order
  StillGrid grid;
  uint64_t step = 0;
  // Reused between steps.
  std::vector<Entry> next;
  std::vector<int> gone, movers, stills;
  std::vector<Found> found;
  std::vector<Key> ended;
};

State& S() {
  static auto* state = new State();
  return *state;
}

void Link(State& s, Key key) {
  s.pairsOf[FirstOf(key)].push_back(key);
  s.pairsOf[SecondOf(key)].push_back(key);
}

void UnlinkSide(State& s, int id, Key key) {
  auto it = s.pairsOf.find(id);
  if (it == s.pairsOf.end()) return;
  auto& keys = it->second;
  keys.erase(std::find(keys.begin(), keys.end(), key));
  if (keys.empty()) s.pairsOf.erase(it);
}

void Unlink(State& s, Key key) {
  UnlinkSide(s, FirstOf(key), key);
  UnlinkSide(s, SecondOf(key), key);
}

bool Finite(Vector3 lo, Vector3 hi) {
  return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z) && std::isfinite(hi.x) &&
         std::isfinite(hi.y) && std::isfinite(hi.z);
}

// The shape itself is compared by the collider when it places itself.
bool SameAsBefore(const Entry& now, const Entry& before) {
  return now.collider == before.collider && now.body == before.body && now.trigger == before.trigger &&
         now.kinematic == before.kinematic;
}

template <class X, class Y>
bool Touch(const X& x, const Y& y) {
  return x.lo.x <= y.hi.x && x.hi.x >= y.lo.x && x.lo.y <= y.hi.y && x.hi.y >= y.lo.y && x.lo.z <= y.hi.z &&
         x.hi.z >= y.lo.z;
}

// Triggers need a rigid body on either side (kinematic ones count); solid contacts need a body
// that moves by itself. Colliders of one body never touch each other.
bool Qualifies(const Entry& x, const Entry& y, Kind& kind) {
  if (x.body && x.body == y.body) return false;
  if (x.trigger || y.trigger) {
    kind = Kind::Trigger;
    return x.body || y.body;
  }
  kind = Kind::Collision;
  return (x.body && !x.kinematic) || (y.body && !y.kinematic);
}

// The axis along which the boxes overlap least for how far apart they stand (units in lanes along
// one axis overlap each other on it): the one whose boxes' summed size is smallest against the
// spread of their centres. Every pair is checked in full afterwards, so the axis changes only the
// work, never the pairs found.
int SweepAxis(const std::vector<Entry>& live, const std::vector<int>& which) {
  if (which.size() < 2) return 0;
  int best = 0;
  float bestRatio = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const Entry& first = live[size_t(which[0])];
    float lo = (first.lo[axis] + first.hi[axis]) * 0.5f, hi = lo, sizes = 0;
    for (int i : which) {
      const Entry& e = live[size_t(i)];
      const float centre = (e.lo[axis] + e.hi[axis]) * 0.5f;
      lo = std::min(lo, centre);
      hi = std::max(hi, centre);
      sizes += e.hi[axis] - e.lo[axis];
    }
    const float ratio = hi > lo ? sizes / (hi - lo) : std::numeric_limits<float>::infinity();
    if (axis == 0 || ratio < bestRatio) best = axis, bestRatio = ratio;
  }
  return best;
}

// This step's colliders, each marked still when it stands as it stood in the last step; `gone`
// lists the last step's colliders that are no longer among them.
void Gather(State& s) {
  s.next.clear();
  for (auto& [id, c] : Collider::All()) {
    if (!c->participates()) continue;
    const bool moved = c->Place();
    const shapes::Shape& shape = c->placedShape();
    if (shape.kind == shapes::Shape::Kind::None) continue;
    const Vector3 lo = c->placedMin(), hi = c->placedMax();
    if (!Finite(lo, hi)) continue;
    Rigidbody* body = c->attachedRigidbody();
    s.next.push_back({c, id, &shape, lo, hi, body, c->isTrigger, body && body->isKinematic, !moved});
  }
  s.gone.clear();
  size_t p = 0;
  for (size_t n = 0; p < s.live.size() && n < s.next.size();) {
    if (s.live[p].id < s.next[n].id) {
      s.gone.push_back(s.live[p++].id);
    } else if (s.next[n].id < s.live[p].id) {
      ++n;
    } else {
      s.next[n].still = s.next[n].unmoved && SameAsBefore(s.next[n], s.live[p]);
      ++p, ++n;
    }
  }
  for (; p < s.live.size(); ++p) s.gone.push_back(s.live[p].id);
  std::swap(s.live, s.next);
}

void Test(State& s, const Entry& x, const Entry& y) {
  Kind kind;
  if (!Touch(x, y) || !Qualifies(x, y, kind)) return;
  const bool xFirst = x.id < y.id;
  const Entry& first = xFirst ? x : y;
  const Entry& second = xFirst ? y : x;
  const Key key = KeyOf(first.id, second.id);
  shapes::Contact contact;
  if (!shapes::Overlap(*first.shape, *second.shape, kind == Kind::Collision ? &contact : nullptr)) return;
  auto it = s.current.find(key);
  if (it != s.current.end() && it->second.kind == kind) {
    it->second.seenStep = s.step;
    return;
  }
  s.found.push_back({key, kind, first.collider, second.collider, contact});
}

// The cells a box covers; false when they are too many (or too far out) to list.
bool CellsOf(Vector3 lo, Vector3 hi, Placed& p) {
  const double u0 = std::floor(double(lo.x) / kCell), v0 = std::floor(double(lo.z) / kCell);
  const double u1 = std::floor(double(hi.x) / kCell), v1 = std::floor(double(hi.z) / kCell);
  if (!(std::fabs(u0) < 1e8 && std::fabs(v0) < 1e8 && std::fabs(u1) < 1e8 && std::fabs(v1) < 1e8)) return false;
  if ((u1 - u0 + 1) * (v1 - v0 + 1) > kMaxCells) return false;
  p.u0 = int(u0), p.v0 = int(v0), p.u1 = int(u1), p.v1 = int(v1);
  return true;
}

uint64_t CellKey(int u, int v) { return (uint64_t(uint32_t(u)) << 32) | uint32_t(v); }

Placed PlaceStill(StillGrid& g, const Entry& e) {
  Placed p{e.id};
  if (g.freeSlots.empty()) {
    p.slot = int(g.entries.size());
    g.entries.push_back(e);
  } else {
    p.slot = g.freeSlots.back();
    g.freeSlots.pop_back();
    g.entries[size_t(p.slot)] = e;
  }
  if (!CellsOf(e.lo, e.hi, p)) {
    p.aside = true;
    g.aside.push_back({p.slot, e.lo, e.hi});
    return p;
  }
  const CellEntry entry{p.slot, e.lo, e.hi, p.u0, p.v0};
  for (int u = p.u0; u <= p.u1; ++u)
    for (int v = p.v0; v <= p.v1; ++v) g.cells[CellKey(u, v)].push_back(entry);
  return p;
}

void UnplaceStill(StillGrid& g, const Placed& p) {
  g.freeSlots.push_back(p.slot);
  const auto drop = [&](std::vector<CellEntry>& list) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].slot == p.slot) {
        list[i] = list.back();
        list.pop_back();
        return;
      }
  };
  if (p.aside) {
    drop(g.aside);
    return;
  }
  for (int u = p.u0; u <= p.u1; ++u)
    for (int v = p.v0; v <= p.v1; ++v) drop(g.cells[CellKey(u, v)]);
}

// The grid holds this step's still colliders. One that stayed still kept its box, so only those
// that started or stopped standing still are placed or taken out.
void UpdateGrid(State& s) {
  StillGrid& g = s.grid;
  g.next.clear();
  size_t k = 0;
  for (int i : s.stills) {
    const Entry& e = s.live[size_t(i)];
    while (k < g.placed.size() && g.placed[k].id < e.id) UnplaceStill(g, g.placed[k++]);
    if (k < g.placed.size() && g.placed[k].id == e.id)
      g.next.push_back(g.placed[k++]);
    else
      g.next.push_back(PlaceStill(g, e));
  }
  while (k < g.placed.size()) UnplaceStill(g, g.placed[k++]);
  std::swap(g.placed, g.next);
}

// The pairs with a moved collider on at least one side: a sweep along one axis over the moved
// colliders, and the grid of still ones for each moved collider, each pair tested once: in the
// cell where the two boxes' overlap starts.
void FindTouching(State& s) {
  s.found.clear();
  s.movers.clear();
  s.stills.clear();
  for (size_t i = 0; i < s.live.size(); ++i) (s.live[i].still ? s.stills : s.movers).push_back(int(i));
  UpdateGrid(s);
  if (s.movers.empty()) return;
  const int axis = SweepAxis(s.live, s.movers);
  const auto lo = [&](int i) { return s.live[size_t(i)].lo[axis]; };
  std::sort(s.movers.begin(), s.movers.end(), [&](int p, int q) { return lo(p) < lo(q) || (lo(p) == lo(q) && p < q); });
  // Moved against moved.
  for (size_t p = 0; p < s.movers.size(); ++p) {
    const float reach = s.live[size_t(s.movers[p])].hi[axis];
    for (size_t q = p + 1; q < s.movers.size() && lo(s.movers[q]) <= reach; ++q)
      Test(s, s.live[size_t(s.movers[p])], s.live[size_t(s.movers[q])]);
  }
  // Moved against still.
  const StillGrid& g = s.grid;
  for (int m : s.movers) {
    const Entry& e = s.live[size_t(m)];
    Placed cells{};
    if (!CellsOf(e.lo, e.hi, cells)) {
      for (int still : s.stills) Test(s, e, s.live[size_t(still)]);
      continue;
    }
    for (const CellEntry& c : g.aside)
      if (Touch(e, c)) Test(s, e, g.entries[size_t(c.slot)]);
    for (int u = cells.u0; u <= cells.u1; ++u)
      for (int v = cells.v0; v <= cells.v1; ++v) {
        const auto it = g.cells.find(CellKey(u, v));
        if (it == g.cells.end()) continue;
        // The cell of the larger lo is the larger of the two cells.
        for (const CellEntry& c : it->second)
          if (std::max(cells.u0, c.u0) == u && std::max(cells.v0, c.v0) == v && Touch(e, c))
            Test(s, e, g.entries[size_t(c.slot)]);
      }
  }
  std::sort(s.found.begin(), s.found.end(), [](const Found& p, const Found& q) { return p.key < q.key; });
}

// The components an object had when its call began (a call may add or remove some), in lists kept
// between calls, one for each call under way: a call may step the physics again.
class ComponentsAsCalled {
 public:
  explicit ComponentsAsCalled(const GameObject& go) {
    auto& pool = Pool();
    if (Depth() == pool.size()) pool.push_back(std::make_unique<std::vector<Ref<Component>>>());
    list_ = pool[Depth()++].get();
    list_->assign(go.components().begin(), go.components().end());
  }
  ~ComponentsAsCalled() {
    list_->clear();
    --Depth();
  }
  ComponentsAsCalled(const ComponentsAsCalled&) = delete;
  ComponentsAsCalled& operator=(const ComponentsAsCalled&) = delete;
  const std::vector<Ref<Component>>& list() const { return *list_; }

 private:
  static std::vector<std::unique_ptr<std::vector<Ref<Component>>>>& Pool() {
    static auto* pool = new std::vector<std::unique_ptr<std::vector<Ref<Component>>>>();
    return *pool;
  }
  static size_t& Depth() {
    static size_t depth = 0;
    return depth;
  }
  std::vector<Ref<Component>>* list_;
};

// Calls `call` on every component of the collider's object and, when its rigid body sits on
// another object, of that object too. Inactive and dying objects hear nothing.
template <class F>
void Deliver(const Ref<Collider>& side, const Ref<Collider>& other, const char* what, F&& call) {
  Collider* self = side.get();
  if (!self || !other) return;
  Rigidbody* body = self->attachedRigidbody();
  Ref<GameObject> recipients[2] = {self->gameObject(), nullptr};
  if (body && body->gameObject() != self->gameObject()) recipients[1] = body->gameObject();
  for (auto& ref : recipients) {
    GameObject* go = ref.get();
    if (!go) continue;
    const ComponentsAsCalled components(*go);
    for (auto& cref : components.list()) {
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

// The collider's pairs that this step did not find touching.
void CollectEnded(State& s, int id) {
  auto it = s.pairsOf.find(id);
  if (it == s.pairsOf.end()) return;
  for (Key key : it->second)
    if (auto pair = s.current.find(key); pair != s.current.end() && pair->second.seenStep != s.step)
      s.ended.push_back(key);
}

void End(Key key) {
  State& s = S();
  auto it = s.current.find(key);
  if (it == s.current.end()) return;
  Pair pair = it->second;
  s.current.erase(it);
  Unlink(s, key);
  if (pair.kind == Kind::Trigger) SendTrigger(pair, false);
}

// A collider that left, or is gone, counts as moved when it comes back: the pairs it missed
// meanwhile are looked for again.
void MarkMoved(int colliderId) {
  auto& live = S().live;
  auto it = std::lower_bound(live.begin(), live.end(), colliderId, [](const Entry& e, int id) { return e.id < id; });
  if (it != live.end() && it->id == colliderId) it->collider = nullptr;
}

// Ends the pairs with the collider on either side, in key order.
void EndPairsOf(int id) {
  State& s = S();
  auto it = s.pairsOf.find(id);
  if (it == s.pairsOf.end()) return;
  std::vector<Key> keys = it->second;
  std::sort(keys.begin(), keys.end());
  for (Key key : keys) End(key);
}

}  // namespace

void Contacts::Step() {
  State& s = S();
  ++s.step;
  Gather(s);
  FindTouching(s);
  // Exits first: pairs that no longer touch, or that changed between trigger and solid. A pair of
  // two still colliders stays; every other pair has a moved or vanished side.
  s.ended.clear();
  for (int i : s.movers) CollectEnded(s, s.live[size_t(i)].id);
  for (int id : s.gone) CollectEnded(s, id);
  std::sort(s.ended.begin(), s.ended.end());
  s.ended.erase(std::unique(s.ended.begin(), s.ended.end()), s.ended.end());
  const std::vector<Key> ended = s.ended;  // a call may step the physics again
  for (Key key : ended) End(key);
  // Then the new pairs. A call may already have switched one of them off.
  const std::vector<Found> found = std::move(s.found);
  s.found.clear();
  for (const Found& f : found) {
    if (s.current.count(f.key) || !f.a || !f.b || !f.a->participates() || !f.b->participates()) continue;
    Pair pair{f.a, f.b, f.kind, s.step};
    s.current.emplace(f.key, pair);
    Link(s, f.key);
    if (f.kind == Kind::Trigger)
      SendTrigger(pair, true);
    else
      SendCollision(pair, f.contact);
  }
}

void Contacts::ColliderLeft(Collider* collider) {
  const int id = collider->GetInstanceID();
  MarkMoved(id);
  EndPairsOf(id);
}

void Contacts::Forget(int colliderId) {
  MarkMoved(colliderId);
  State& s = S();
  auto it = s.pairsOf.find(colliderId);
  if (it == s.pairsOf.end()) return;
  const std::vector<Key> keys = it->second;
  for (Key key : keys) {
    s.current.erase(key);
    Unlink(s, key);
  }
}

void Contacts::Clear() {
  State& s = S();
  s.current.clear();
  s.pairsOf.clear();
  s.live.clear();
  s.grid = StillGrid();
}

}  // namespace engine
