#include "engine/object/fields.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"

namespace engine {

void LoadContext::Warn(const std::string& message) const {
  std::string at = where;
  if (GameObject* go = object.get()) at += " object \"" + go->transform()->path() + "\"";
  if (!field.empty()) at += " field " + std::string(field);
  LogWarning(at.empty() ? message : at + ": " + message);
}

void LoadContext::ResolveAll() const {
  // A fix-up may add further fix-ups (nested loads); run until none are left.
  auto& list = *fixups;
  for (size_t i = 0; i < list.size(); ++i) {
    auto f = std::move(list[i]);
    f();
  }
  list.clear();
}

void ReadFields(const std::vector<FieldInfo>& fields, void* self, const Json& j, LoadContext& ctx) {
  for (const FieldInfo& f : fields) {
    auto it = j.find(f.name);
    if (it != j.end()) f.read(self, *it, ctx);
  }
}

Json WriteFields(const std::vector<FieldInfo>& fields, const void* self, SaveContext& ctx) {
  Json out = Json::object();
  for (const FieldInfo& f : fields) out[f.name] = f.write(self, ctx);
  return out;
}

namespace detail {

bool ReadFloats(const Json& j, float* out, size_t n, LoadContext& ctx) {
  if (j.is_array()) {
    for (size_t i = 0; i < n && i < j.size(); ++i)
      if (j[i].is_number()) out[i] = float(j[i].get<double>());
    return true;
  }
  if (j.is_object()) {
    static const char* keys[] = {"x", "y", "z", "w"};
    for (size_t i = 0; i < n; ++i)
      if (auto it = j.find(keys[i]); it != j.end() && it->is_number()) out[i] = float(it->get<double>());
    return true;
  }
  ctx.Warn("expected a list of numbers");
  return false;
}

Json WriteFloats(const float* in, size_t n) {
  Json out = Json::array();
  for (size_t i = 0; i < n; ++i) out.push_back(double(in[i]));
  return out;
}

GameObject* ResolveRefTarget(const Json& j, const LoadContext& ctx, std::string* componentName) {
  if (componentName && j.contains("component") && j["component"].is_string())
    *componentName = j["component"].get<std::string>();
  if (auto id = j.find("id"); id != j.end() && id->is_number_integer()) {
    Object* o = Object::FindByInstanceID(id->get<int>());
    GameObject* go = GameObjectOf(o);
    if (!go) ctx.Warn("reference to a missing object " + j.dump());
    return go;
  }
  auto ref = j.find("ref");
  if (ref == j.end() || !ref->is_string()) {
    ctx.Warn("bad reference " + j.dump());
    return nullptr;
  }
  GameObject* go = ctx.Resolve(ref->get<std::string>());
  if (!go) ctx.Warn("reference to a missing object \"" + ref->get<std::string>() + "\"");
  return go;
}

Component* FindComponentByName(GameObject* go, const std::string& typeName) {
  for (Component* c : go->components())
    if (c->typeInfo() && c->typeInfo()->IsA(typeName)) return c;
  return nullptr;
}

Json WriteRef(const GameObject* go, const Component* c, SaveContext& ctx) {
  Json out = ctx.refFor ? ctx.refFor(go) : Json{{"id", go->GetInstanceID()}};
  if (c && c->typeInfo() && !dynamic_cast<const Transform*>(c)) out["component"] = c->typeInfo()->name;
  return out;
}

GameObject* GameObjectOf(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}

Transform* TransformOf(GameObject* go) { return go ? go->transform() : nullptr; }

}  // namespace detail

void FieldCodec<Quaternion>::Read(Quaternion& v, const Json& j, LoadContext& ctx) {
  if (j.is_object() && j.contains("euler")) {
    Vector3 e;
    detail::ReadFloats(j["euler"], &e.x, 3, ctx);
    v = Quaternion::Euler(e);
  } else {
    detail::ReadFloats(j, &v.x, 4, ctx);
    v = v.normalized();
  }
}

void FieldCodec<Color>::Read(Color& v, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    if (!TryParseHtmlString(j.get<std::string>(), v)) ctx.Warn("bad colour " + j.dump());
    return;
  }
  if (j.is_array() && j.size() == 3) v.a = 1;
  detail::ReadFloats(j, &v.r, 4, ctx);
}

}  // namespace engine
