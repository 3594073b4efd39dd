#include "engine/object/object.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

using Slot = detail::ObjectSlot;

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
  std::vector<uint32_t> freeSlots;
  std::unordered_map<int, uint32_t> byId;
  int nextId = 1;
  size_t live = 0;
};

Table& T() {
  static Table* table = new Table();  // never destroyed: objects may outlive static teardown
  return *table;
}

}  // namespace

Object::Object() { ObjectTable::Register(this); }
Object::~Object() { ObjectTable::Unregister(this); }

Object* Object::FindByInstanceID(int id) {
  auto& t = T();
  auto it = t.byId.find(id);
  if (it == t.byId.end()) return nullptr;
  return t.slots[it->second].object;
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
  t.byId[object->instanceId_] = slot;
  ++t.live;
}

void ObjectTable::Unregister(Object* object) {
  auto& t = T();
  if (object->slot_ == 0) return;
  Slot& s = t.slots[object->slot_];
  s.object = nullptr;
  ++s.generation;  // every handle to the old occupant now misses
  t.freeSlots.push_back(object->slot_);
  t.byId.erase(object->instanceId_);
  object->slot_ = 0;
  --t.live;
}

}  // namespace engine
