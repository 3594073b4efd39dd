#pragma once
// The base of every engine object (game objects and components) and the handles that refer to
// them. A handle packs a slot index with the slot's generation, so a handle to a destroyed object
// resolves to nothing instead of dangling.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  // Marked for destruction at the end of this frame (still usable until then).
  bool isDestroying() const { return destroying_; }

  // Looks an object up by its instance id; nullptr when it no longer exists.
  static Object* FindByInstanceID(int id);
  static size_t LiveCount();

 private:
  friend class ObjectTable;
  friend class World;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  int instanceId_ = 0;
  bool destroying_ = false;
};

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// The slot array behind handles, visible here so that resolving a handle is inlined.
inline ObjectSlot* objectSlots = nullptr;
inline uint32_t objectSlotCount = 0;
}  // namespace detail

// The slot table behind handles. Slot 0 is never used, so a zero handle is null.
class ObjectTable {
 public:
  static Object* Lookup(uint32_t slot, uint32_t generation) {
    if (slot >= detail::objectSlotCount) return nullptr;
    const detail::ObjectSlot& s = detail::objectSlots[slot];
    return s.generation == generation ? s.object : nullptr;
  }
  static void Register(Object* object);
  static void Unregister(Object* object);
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) {
      slot_ = object->slot();
      generation_ = object->generation();
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    if (slot_ == 0) return nullptr;
    return static_cast<T*>(ObjectTable::Lookup(slot_, generation_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { slot_ = generation_ = 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
