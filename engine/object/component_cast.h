#pragma once
// What dynamic_cast<T*>(c) gives for a component, worked out once per concrete class and then
// read from a table. The answer depends on nothing but the object's class, and a dynamic_cast
// between the shared libraries compares class names character by character, which the per-frame
// component look-ups cannot afford.
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/object/component.h"

namespace engine {

template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  struct Answer {
    bool is = false;
    std::ptrdiff_t offset = 0;  // from the Component part to the T part
  };
  static std::unordered_map<const std::type_info*, Answer> known;
  const std::type_info* type = &typeid(*c);
  auto it = known.find(type);
  if (it == known.end()) {
    Answer a;
    if (T* t = dynamic_cast<T*>(c)) {
      a.is = true;
      a.offset = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
    }
    it = known.emplace(type, a).first;
  }
  return it->second.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second.offset) : nullptr;
}

}  // namespace engine
