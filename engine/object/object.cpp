#include "engine/object/object.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

using Slot = detail::ObjectSlot;

// Instance ids are handed out in increasing order and never reused, so the (id, slot) pairs appended
// at registration stay sorted by id and an id is found by binary search. A departing object leaves
// its pair behind (its slot no longer holds that id); the stale pairs are swept out once they
// outnumber the live ones, so registering and unregistering cost no allocation per object.
struct IdEntry {
  int id;
  uint32_t slot;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
  std::vector<uint32_t> freeSlots;
  std::vector<IdEntry> byId;
  int nextId = 1;
  size_t live = 0;
};

Table& T() {
  static Table* table = new Table();  // never destroyed: objects may outlive static teardown
  return *table;
}

bool Holds(const Table& t, const IdEntry& e) {
  const Object* o = t.slots[e.slot].object;
  return o && o->GetInstanceID() == e.id;
}

void SweepStaleIds(Table& t) {
  std::erase_if(t.byId, [&](const IdEntry& e) { return !Holds(t, e); });
}

}  // namespace

Object::Object() { ObjectTable::Register(this); }
Object::~Object() { ObjectTable::Unregister(this); }

Object* Object::FindByInstanceID(int id) {
  auto& t = T();
  auto it = std::lower_bound(t.byId.begin(), t.byId.end(), id, [](const IdEntry& e, int v) { return e.id < v; });
  if (it == t.byId.end() || it->id != id || !Holds(t, *it)) return nullptr;
  return t.slots[it->slot].object;
}

size_t Object::LiveCount() { return T().live; }

void ObjectTable::Register(Object* object) {
  auto& t = T();
  uint32_t slot;
  if (!t.freeSlots.empty()) {
    slot = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot = uint32_t(t.slots.size());
    t.slots.emplace_back();
    detail::objectSlots = t.slots.data();
    detail::objectSlotCount = uint32_t(t.slots.size());
  }
  t.slots[slot].object = object;
  object->slot_ = slot;
  object->generation_ = t.slots[slot].generation;
  object->instanceId_ = t.nextId++;
  if (t.byId.size() >= 2 * t.live + 64) SweepStaleIds(t);
  t.byId.push_back({object->instanceId_, slot});
  ++t.live;
}

void ObjectTable::Unregister(Object* object) {
  auto& t = T();
  if (object->slot_ == 0) return;
  Slot& s = t.slots[object->slot_];
  s.object = nullptr;
  ++s.generation;  // every handle to the old occupant now misses
  t.freeSlots.push_back(object->slot_);
  object->slot_ = 0;
  --t.live;
}

}  // namespace engine
