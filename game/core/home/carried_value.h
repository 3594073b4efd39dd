#pragma once
// A value that a component of this subsystem saves or shows on behalf of a component of a
// subsystem above it, which this code cannot name. The owner's side binds `get` and `set` when
// the scene is made; while they are unbound, or `get` has nothing (the owner is not in the game
// yet, or not in the scene), `kept` stands in for the owner, so a value read from a record is
// written back unchanged.
#include <functional>
#include <optional>

namespace game {

template <class T>
struct CarriedValue {
  std::function<std::optional<T>()> get;
  std::function<void(const T&)> set;
  T kept{};

  T Value() const {
    std::optional<T> owned = get ? get() : std::nullopt;
    return owned ? *owned : kept;
  }
  // Hands a loaded value to the owner (and keeps it).
  void Give(const T& value) {
    kept = value;
    if (set) set(value);
  }
};

}  // namespace game
