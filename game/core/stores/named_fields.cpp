/*
 * Reaches component fields by name through the type registry, so no component header is needed.
 * FindOn or Find picks a component. Read and Write then take one of two ways: a component kept as
 * raw data is served from its JSON value map, a typed one through the field description that
 * FieldOf looks up.
 */
#include "game/core/stores/named_fields.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/scene/unknown_component.h"

namespace game::named_fields {

namespace {

// On success `owner` is the type whose self() must convert the component before the field's
// accessors may use it. A null component simply gives no field.
const engine::FieldInfo* FieldOf(const engine::Component* component, const std::string& name,
                                 const engine::TypeInfo** owner) {
  const engine::TypeInfo* type = component ? component->typeInfo() : nullptr;
  return type ? type->FindField(name, owner) : nullptr;
}

}  // namespace

engine::Component* FindOn(const engine::GameObject* object, std::string_view typeName) {
  if (!object) return nullptr;
  for (engine::Component* c : object->components()) {
    // A component under destruction is passed over, so a later one of the same type can still be
    // found.
    if (c->isDestroying()) continue;
    if (auto* unknown = dynamic_cast<engine::UnknownComponent*>(c)) {
      // Raw data matches on its exact type name only, while a typed component is asked through
      // IsA.
      if (unknown->type == typeName) return c;
    } else if (c->typeInfo() && c->typeInfo()->IsA(std::string(typeName))) {
      return c;
    }
  }
  return nullptr;
}

engine::Component* Find(std::string_view typeName) {
  for (engine::GameObject* go : engine::GameObject::AllObjects(true))
    if (engine::Component* c = FindOn(go, typeName)) return c;
  return nullptr;
}

std::optional<engine::Json> Read(const engine::Component* component, const std::string& name) {
  // The cast of a null component gives null, so null falls through to FieldOf and ends as nothing.
  if (auto* unknown = dynamic_cast<const engine::UnknownComponent*>(component)) {
    auto it = unknown->values.find(name);
    if (it == unknown->values.end()) return std::nullopt;
    return *it;
  }
  const engine::TypeInfo* owner = nullptr;
  const engine::FieldInfo* field = FieldOf(component, name, &owner);
  if (!field) return std::nullopt;
  engine::SaveContext ctx;
  return field->write(owner->self(const_cast<engine::Component*>(component)), ctx);
}

long long ReadInt(const engine::Component* component, const std::string& name, long long fallback) {
  const std::optional<engine::Json> value = Read(component, name);
  return value ? engine::JsonToInt64(*value, fallback) : fallback;
}

bool Write(engine::Component* component, const std::string& name, const engine::Json& value,
           const std::map<std::string, engine::GameObject*>& objects) {
  if (auto* unknown = dynamic_cast<engine::UnknownComponent*>(component)) {
    // The value is kept in its saved form, and an unknown name is added; `objects` plays no part
    // here.
    unknown->values[name] = value;
    return true;
  }
  const engine::TypeInfo* owner = nullptr;
  const engine::FieldInfo* field = FieldOf(component, name, &owner);
  if (!field) return false;
  engine::LoadContext ctx = engine::LoadContext().WithResolver([&objects](const std::string& key) {
    auto it = objects.find(key);
    return it == objects.end() ? nullptr : it->second;
  });
  // The accessors are named from the JSON side: read takes the JSON into the field. ResolveAll
  // must follow it, while `objects` is still alive, and a key absent there resolves to nullptr.
  field->read(owner->self(component), value, ctx);
  ctx.ResolveAll();
  return true;
}

}  // namespace game::named_fields
