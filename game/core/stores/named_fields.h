#pragma once
// Fields of components reached by name, for components of other subsystems that a caller may not
// include, or that the game does not have yet: the scene loader then keeps their raw field values
// (engine/scene/unknown_component.h), and these reads see those values as well.
//
// Values are in their saved form (the scene format). A reference inside a written value is
// {"ref": key}, where key names an entry of `objects`.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/json.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game::named_fields {

// The first component of that type name on a loaded object, active or not, whether the game has
// its code or only its data; nullptr when none.
engine::Component* Find(std::string_view typeName);
// The same on one object.
engine::Component* FindOn(const engine::GameObject* object, std::string_view typeName);

// A field's value; nothing when the component or the field is missing.
std::optional<engine::Json> Read(const engine::Component* component, const std::string& name);
// A whole-number field, or `fallback` when it is missing or not a number.
long long ReadInt(const engine::Component* component, const std::string& name, long long fallback);

// Writes a field; false when the component or the field is missing.
bool Write(engine::Component* component, const std::string& name, const engine::Json& value,
           const std::map<std::string, engine::GameObject*>& objects = {});

}  // namespace game::named_fields
