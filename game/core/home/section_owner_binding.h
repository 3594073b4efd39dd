#pragma once
// For the sides of SaveLoadManager that bind their section owners: the usual owner, whose
// Serialize gives its section (null while it has none) and whose Deserialize takes it back. The
// functions hold a handle, so an owner destroyed meanwhile gives nothing and takes nothing.
// RefAs reads one of the manager's untyped scene references as the class its side knows.

#include <nlohmann/json.hpp>

#include "engine/object/component_cast.h"
#include "engine/object/object.h"
#include "engine/services/json.h"
#include "game/core/home/save_load_manager.h"

namespace game {

// The reference as a handle of the class; an empty one when it holds another component.
template <class T>
engine::Ref<T> RefAs(const engine::Ref<engine::Component>& ref) {
  return engine::Ref<T>(engine::ComponentCast<T>(ref.get()));
}

template <class Owner>
SaveLoadManager::SectionOwner SectionOwnerOf(const engine::Ref<Owner>& owner) {
  SaveLoadManager::SectionOwner bound;
  bound.serialize = [owner]() -> engine::Json { return owner ? owner->Serialize() : engine::Json(); };
  bound.deserialize = [owner](const engine::Json& section) {
    if (owner) owner->Deserialize(section);
  };
  return bound;
}

}  // namespace game
