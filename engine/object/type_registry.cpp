/*
 * Keeps one table of component types and uses it to load components from JSON, save them and call
 * their operations by name. A look-up starts at the component's own type and climbs through the
 * bases, returning the type that owns the match. That owner's self function then turns the
 * Component pointer into the class pointer the field or method code expects, so the two must be
 * used together.
 */
#include "engine/object/type_registry.h"

#include <map>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/object/method_arg.h"
#include "engine/services/log.h"

namespace engine {
namespace {

struct Registry {
  std::map<std::string, TypeInfo> byName;
  // Points into byName, which works because a std::map never moves its entries as others are
  // added.
  std::unordered_map<std::type_index, const TypeInfo*> byType;
  std::set<std::string> warnedKeys;
};

// Made on first use, because types register during static initialisation, whose order across
// source files is not fixed. It is never deleted, so it outlives other statics.
Registry& R() {
  static Registry* r = new Registry();
  return *r;
}

}  // namespace

// The base is looked up at each call rather than at registration, so a derived type may register
// before its base. An unregistered base ends the chain.
const TypeInfo* TypeInfo::base() const { return baseType == typeid(void) ? nullptr : TypeRegistry::ForType(baseType); }

// A type's own fields are searched before its bases', so a field hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(const std::string& field, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (const FieldInfo& f : t->fields)
      if (f.name == field) {
        if (owner) *owner = t;
        return &f;
      }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (const MethodInfo& m : t->methods)
      if (m.name == method) {
        if (owner) *owner = t;
        return &m;
      }
  return nullptr;
}

bool TypeInfo::IsA(const std::string& typeName) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (t->name == typeName) return true;
  return false;
}

bool TypeRegistry::Insert(TypeInfo info) {
  auto& r = R();
  // Copied first, as info is moved from below and the name is still needed as key and in the
  // error. On a duplicate name the first registration stays.
  std::string name = info.name;
  auto [it, inserted] = r.byName.emplace(name, std::move(info));
  if (!inserted) {
    LogError("Component type registered twice: " + name);
    return false;
  }
  r.byType[it->second.type] = &it->second;
  return true;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto& r = R();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::ForType(std::type_index type) {
  auto& r = R();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [name, info] : R().byName) out.push_back(name);
  return out;
}

void TypeRegistry::ReadComponent(Component* c, const Json& values, LoadContext& ctx) {
  const TypeInfo* type = c->typeInfo();
  if (!type || !values.is_object()) return;
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (it.key() == "type" || it.key() == "enabled") continue;
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = type->FindField(it.key(), &owner);
    if (!f) {
      std::string key = type->name + "." + it.key();
      if (R().warnedKeys.insert(key).second) ctx.Warn("unknown field " + key);
      continue;
    }
    const std::string_view before = ctx.field;
    // Names the field for the length of its read, then puts the former name back, so nested reads
    // do not lose the outer one.
    ctx.field = it.key();
    f->read(owner->self(c), it.value(), ctx);
    ctx.field = before;
  }
  // Applied after the loop, so whatever enabling sets off finds the loaded fields in place.
  if (values.contains("enabled") && values["enabled"].is_boolean()) c->SetEnabled(values["enabled"].get<bool>());
}

Json TypeRegistry::WriteComponent(const Component* c, SaveContext& ctx) {
  Json out = Json::object();
  const TypeInfo* type = c->typeInfo();
  if (!type) return out;
  out["type"] = type->name;
  if (!c->enabled()) out["enabled"] = false;
  // Base fields first, so a derived type's file reads top-down.
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = type; t; t = t->base()) chain.insert(chain.begin(), t);
  for (const TypeInfo* t : chain)
    for (const FieldInfo& f : t->fields) out[f.name] = f.write(t->self(const_cast<Component*>(c)), ctx);
  return out;
}

bool TypeRegistry::CallMethod(Component* c, const std::string& method, const MethodArg& arg) {
  const TypeInfo* type = c ? c->typeInfo() : nullptr;
  const TypeInfo* owner = nullptr;
  const MethodInfo* m = type ? type->FindMethod(method, &owner) : nullptr;
  if (!m) {
    LogError("No operation \"" + method + "\" on " + (type ? type->name : std::string("an unregistered component")));
    return false;
  }
  m->call(owner->self(c), arg);
  return true;
}

bool TypeRegistry::CallMethod(Component* c, const std::string& method) { return CallMethod(c, method, MethodArg{}); }

namespace detail {

GameObject* MethodArgObject(const MethodArg& a) { return a.object.get(); }

// Null gives empty text, and other values give their JSON form, so the number 5 becomes "5".
std::string MethodArgText(const MethodArg& a) {
  return a.value.is_string() ? a.value.get<std::string>() : (a.value.is_null() ? std::string() : a.value.dump());
}

bool MethodArgBool(const MethodArg& a) {
  return a.value.is_boolean() ? a.value.get<bool>() : (a.value.is_number() && a.value.get<double>() != 0);
}

double MethodArgNumber(const MethodArg& a) { return a.value.is_number() ? a.value.get<double>() : 0; }

}  // namespace detail

}  // namespace engine
