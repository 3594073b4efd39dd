#pragma once
// What the map's files share about its 60 territory buttons: the event base's territory and the
// look-up of one button's part in a per-territory list.
#include <cstddef>
#include <vector>

#include "engine/object/object.h"

namespace game::map_buttons {

// The territory that holds the event base.
constexpr int kEventBase = 4;

// The entry of a per-territory list, or nullptr when the list is shorter or the object is gone.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int n) {
  return n >= 0 && size_t(n) < list.size() ? list[size_t(n)].get() : nullptr;
}

}  // namespace game::map_buttons
