/*
 * Moves data between JSON and component fields, driven by lists of FieldInfo. Plain values are
 * converted at once by the FieldCodec readers and writers. References to objects are queued by
 * DeferRef and assigned when ResolveAll runs, since the target may not exist while its referrer is
 * being read. Bad input is reported through LoadContext::Warn and loading goes on, in most cases
 * with the old value kept.
 */
#include "engine/object/fields.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/json_box.h"
#include "engine/services/log.h"

namespace engine {

void LoadContext::Warn(const std::string& message) const {
  std::string at = where;
  // The object is fetched through its reference at this moment, because a deferred warning may
  // come after it is gone; the path is then left out.
  if (GameObject* go = object.get()) at += " object \"" + go->transform()->path() + "\"";
  if (!field.empty()) at += " field " + std::string(field);
  LogWarning(at.empty() ? message : at + ": " + message);
}

void LoadContext::ResolveAll() const {
  // A fix-up may add further fix-ups (nested loads); run until none are left.
  auto& list = *fixups;
  // The size is read again on every pass, so fix-ups appended by a running one are reached too.
  for (size_t i = 0; i < list.size(); ++i) {
    // The entry is moved out before it runs, so the running function does not sit in a list that
    // it may itself extend.
    auto f = std::move(list[i]);
    f();
  }
  list.clear();
}

// A field absent from the JSON keeps its current value, which is how defaults survive, and JSON
// keys without a field are ignored. Fields are read in list order, not JSON order. self must be
// the object type the list describes.
void ReadFields(const std::vector<FieldInfo>& fields, void* self, const Json& j, LoadContext& ctx) {
  for (const FieldInfo& f : fields) {
    auto it = j.find(f.name);
    if (it != j.end()) f.read(self, *it, ctx);
  }
}

Json FieldInfo::write(const void* self, SaveContext& ctx) const {
  Json out;
  writeTo(self, out, ctx);
  return out;
}

Json WriteFields(const std::vector<FieldInfo>& fields, const void* self, SaveContext& ctx) {
  Json out;
  WriteFieldsTo(fields, self, out, ctx);
  return out;
}

void WriteFieldsTo(const std::vector<FieldInfo>& fields, const void* self, Json& out, SaveContext& ctx) {
  // Starting from an empty object makes a type without fields save as {} and not as null.
  out = Json::object();
  // Indexing creates the member, and the field then writes straight into it without a temporary.
  for (const FieldInfo& f : fields) f.writeTo(self, out[f.name], ctx);
}

namespace detail {

bool JsonIsNull(const Json& j) { return j.is_null(); }
bool JsonIsBool(const Json& j) { return j.is_boolean(); }
bool JsonIsNumber(const Json& j) { return j.is_number(); }
bool JsonIsFloat(const Json& j) { return j.is_number_float(); }
bool JsonIsString(const Json& j) { return j.is_string(); }
bool JsonIsArray(const Json& j) { return j.is_array(); }
bool JsonIsObject(const Json& j) { return j.is_object(); }
// The getters throw on a value of the wrong kind, so test with the matching JsonIs function first.
bool JsonBool(const Json& j) { return j.get<bool>(); }
double JsonDouble(const Json& j) { return j.get<double>(); }
int64_t JsonInt64(const Json& j) { return j.get<int64_t>(); }
size_t JsonSize(const Json& j) { return j.size(); }
// Indexing a const array has no range check, so i must be below JsonSize(j).
const Json& JsonAt(const Json& j, size_t i) { return j[i]; }
// Only for objects: key() throws when iterating an array.
void JsonForEachMember(const Json& j, const std::function<void(const std::string& key, const Json& value)>& f) {
  for (auto it = j.begin(); it != j.end(); ++it) f(it.key(), it.value());
}

void JsonSetNull(Json& out) { out = nullptr; }
void JsonSetBool(Json& out, bool v) { out = v; }
void JsonSetInt64(Json& out, int64_t v) { out = v; }
void JsonSetUint64(Json& out, uint64_t v) { out = v; }
void JsonSetDouble(Json& out, double v) { out = v; }
void JsonSetArray(Json& out) { out = Json::array(); }
void JsonSetObject(Json& out) { out = Json::object(); }
// The new element starts as null for the caller to fill. The reference holds only until the next
// append, which may move the elements.
Json& JsonAppend(Json& array) {
  array.push_back(nullptr);
  return array.back();
}
Json& JsonMember(Json& object, const std::string& key) { return object[key]; }

// Overwrites just the entries that are present and numeric: [1, "a", 3] read over (7, 8, 9) gives
// (1, 8, 3). Extra entries are ignored. True means the shape was acceptable, not that all n values
// were found.
bool ReadFloats(const Json& j, float* out, size_t n, LoadContext& ctx) {
  if (j.is_array()) {
    for (size_t i = 0; i < n && i < j.size(); ++i)
      if (j[i].is_number()) out[i] = float(j[i].get<double>());
    return true;
  }
  if (j.is_object()) {
    // Only four keys exist, so n must not exceed 4.
    static const char* keys[] = {"x", "y", "z", "w"};
    for (size_t i = 0; i < n; ++i)
      if (auto it = j.find(keys[i]); it != j.end() && it->is_number()) out[i] = float(it->get<double>());
    return true;
  }
  ctx.Warn("expected a list of numbers");
  return false;
}

void WriteFloats(const float* in, size_t n, Json& out) {
  out = Json::array();
  for (size_t i = 0; i < n; ++i) out.push_back(double(in[i]));
}

// An integer id takes priority, and if it finds nothing there is no second try with "ref".
// componentName may be null, and it is left untouched when the reference names no component.
GameObject* ResolveRefTarget(const Json& j, const LoadContext& ctx, std::string* componentName) {
  if (componentName)
    if (auto c = j.find("component"); c != j.end() && c->is_string()) *componentName = c->get_ref<const std::string&>();
  if (auto id = j.find("id"); id != j.end() && id->is_number_integer()) {
    Object* o = Object::FindByInstanceID(id->get<int>());
    // The id may belong to an object or to one of its components; either leads to the object.
    GameObject* go = GameObjectOf(o);
    if (!go) ctx.Warn("reference to a missing object " + j.dump());
    return go;
  }
  auto ref = j.find("ref");
  if (ref == j.end() || !ref->is_string()) {
    ctx.Warn("bad reference " + j.dump());
    return nullptr;
  }
  const std::string& path = ref->get_ref<const std::string&>();
  GameObject* go = ctx.Resolve(path);
  if (!go) ctx.Warn("reference to a missing object \"" + path + "\"");
  return go;
}

// Returns the first match in component order, passing over components without a registered type.
// go must not be null.
Component* FindComponentByName(GameObject* go, const std::string& typeName) {
  for (Component* c : go->components())
    if (c->typeInfo() && c->typeInfo()->IsA(typeName)) return c;
  return nullptr;
}

Json WriteRef(const GameObject* go, const Component* c, SaveContext& ctx) {
  Json out;
  WriteRefTo(go, c, out, ctx);
  return out;
}

void WriteRefTo(const GameObject* go, const Component* c, Json& out, SaveContext& ctx) {
  // The context can supply its own form of reference. Otherwise the instance id is written, which
  // ResolveRefTarget reads back, and go must then not be null.
  out = ctx.refFor ? ctx.refFor(go) : Json{{"id", go->GetInstanceID()}};
  // A Transform is written as a plain object reference, without a component name.
  if (c && c->typeInfo() && !dynamic_cast<const Transform*>(c)) out["component"] = c->typeInfo()->name;
}

namespace {

// The common reference, a path with perhaps a component type before or after it, read when the
// reference is and kept as two texts until the fix-up, rather than as a copy of its JSON.
struct PathRef {
  std::string path;
  std::string component;
  // Tells a reference without a component from one whose component text is empty.
  bool hasComponent = false;
  bool componentFirst = false;

  // The reference as written, for a message.
  Json AsWritten() const {
    Json j = Json::object();
    if (hasComponent && componentFirst) j["component"] = component;
    j["ref"] = path;
    if (hasComponent && !componentFirst) j["component"] = component;
    return j;
  }
};

// Accepts only text values under "ref" and "component", with "ref" required. Anything else, such
// as {"id": 12}, gives nullopt and takes the general route that copies the JSON.
std::optional<PathRef> ReadPathRef(const Json& j) {
  PathRef r;
  bool hasPath = false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it->is_string()) return std::nullopt;
    if (it.key() == "ref") {
      r.path = it->get_ref<const std::string&>();
      hasPath = true;
    } else if (it.key() == "component") {
      r.component = it->get_ref<const std::string&>();
      r.hasComponent = true;
      // True when "ref" has not been met yet, so AsWritten can add the members in the same order.
      r.componentFirst = !hasPath;
    } else {
      return std::nullopt;
    }
  }
  if (!hasPath) return std::nullopt;
  return r;
}

}  // namespace

// Checks the shape now but looks up the target later. assign gets a non-null object and a
// component name that may be empty, and returns false if the object has no fitting component,
// which leads to a warning.
void DeferRef(const Json& j, LoadContext& ctx,
              std::function<bool(GameObject* go, const std::string& componentName)> assign) {
  if (!j.is_object() || !(j.contains("ref") || j.contains("id"))) return ctx.Warn("expected a reference");
  // The same steps as ResolveRefTarget takes for such a reference.
  if (std::optional<PathRef> r = ReadPathRef(j)) {
    // The context is captured by value because the loader moves on to other fields before this
    // runs, and a late warning must still name this one.
    ctx.Defer([r = std::move(*r), ctx, assign = std::move(assign)] {
      GameObject* go = ctx.Resolve(r.path);
      if (!go) return ctx.Warn("reference to a missing object \"" + r.path + "\"");
      if (!assign(go, r.component)) ctx.Warn("reference " + r.AsWritten().dump() + " has no such component");
    });
    return;
  }
  // The JSON is copied, since the caller's document need not last until the fix-ups run.
  ctx.Defer([copy = j, ctx, assign = std::move(assign)] {
    std::string comp;
    GameObject* go = ResolveRefTarget(copy, ctx, &comp);
    if (!go) return;
    if (!assign(go, comp)) ctx.Warn("reference " + copy.dump() + " has no such component");
  });
}

// Null input gives null, because dynamic_cast passes it through. A component not attached to an
// object gives null as well.
GameObject* GameObjectOf(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}

Transform* TransformOf(GameObject* go) { return go ? go->transform() : nullptr; }

}  // namespace detail

// Null clears the text, while any other kind of value warns and leaves it as it was.
void FieldCodec<std::string>::Read(std::string& v, const Json& j, LoadContext& ctx) {
  if (j.is_string())
    v = j.get<std::string>();
  else if (j.is_null())
    v.clear();
  else
    ctx.Warn("expected a text");
}
void FieldCodec<std::string>::Write(const std::string& v, Json& out, SaveContext&) { out = v; }

void FieldCodec<Json>::Read(Json& v, const Json& j, LoadContext&) { v = j; }
void FieldCodec<Json>::Write(const Json& v, Json& out, SaveContext&) { out = v; }
void FieldCodec<JsonBox>::Read(JsonBox& v, const Json& j, LoadContext&) { *v = j; }
void FieldCodec<JsonBox>::Write(const JsonBox& v, Json& out, SaveContext&) { out = *v; }

// Takes "Door" or {"template": "Door"} alike, and null empties the name.
void FieldCodec<TemplateRef>::Read(TemplateRef& v, const Json& j, LoadContext& ctx) {
  if (j.is_string())
    v.name = j.get<std::string>();
  else if (j.is_object() && j.contains("template") && j["template"].is_string())
    v.name = j["template"].get<std::string>();
  else if (j.is_null())
    v.name.clear();
  else
    ctx.Warn("expected a template name");
}
void FieldCodec<TemplateRef>::Write(const TemplateRef& v, Json& out, SaveContext&) {
  // An empty name is saved as null, which Read turns back into an empty name.
  out = v.name.empty() ? Json() : Json{{"template", v.name}};
}

void FieldCodec<Quaternion>::Read(Quaternion& v, const Json& j, LoadContext& ctx) {
  if (j.is_object() && j.contains("euler")) {
    // Angles missing from the list stay 0, so {"euler": [0, 90]} is a plain quarter turn about y.
    Vector3 e;
    detail::ReadFloats(j["euler"], &e.x, 3, ctx);
    v = Quaternion::Euler(e);
  } else {
    detail::ReadFloats(j, &v.x, 4, ctx);
    // Written numbers are rarely of exact unit length, which the rotation code relies on. Four
    // zeros become the identity.
    v = v.normalized();
  }
}

void FieldCodec<Color>::Read(Color& v, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    if (!TryParseHtmlString(j.get<std::string>(), v)) ctx.Warn("bad colour " + j.dump());
    return;
  }
  // Three numbers mean an opaque colour. Without this line the alpha already in v would remain, as
  // ReadFloats leaves missing entries alone.
  if (j.is_array() && j.size() == 3) v.a = 1;
  detail::ReadFloats(j, &v.r, 4, ctx);
}

}  // namespace engine
