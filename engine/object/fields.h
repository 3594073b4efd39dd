#pragma once
// Field reflection. A type lists its scene-settable fields once, declared in its header against
// fields_fwd.h and defined in its .cpp, one entry per line:
//
//   void Tower::Fields(FieldList<Tower>& f) {
//     REDOUBT_FIELD(f, healthByLevel);          // the key is the member's name
//     f("shotsPerMinute", &Tower::shotRate_);  // a key that differs from the member's name
//   }
//
// and the operations that scene data may call by name (click handlers, stage events) the same
// way, with REDOUBT_METHOD (type_registry.h):
//
//   void Tower::Methods(MethodList<Tower>& m) { REDOUBT_METHOD(m, Upgrade); }
//
// The scene loader, Instantiate and the tests all read these lists. Plain structs used as field
// values list their fields the same way. A value type with a codec of its own declares its
// FieldCodec specialization beside the type, so every file that sees the type sees the codec, and
// defines Read and Write in its .cpp.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/object.h"
#include "engine/object/template_ref.h"

namespace engine {

class GameObject;
class Component;
class Transform;

// Collects what a load needs after all objects exist: the references between them. Copies share
// the list of fix-ups; a nested context (a template inside a scene) has its own path resolver.
struct LoadContext {
  using Resolver = std::function<GameObject*(const std::string& path)>;
  std::shared_ptr<Resolver> resolver = std::make_shared<Resolver>();
  std::shared_ptr<std::vector<std::function<void()>>> fixups = std::make_shared<std::vector<std::function<void()>>>();
  std::string where;  // the file, for messages
  // The object and field being read: their path and name join a message only when one is written,
  // so a load builds no text per object. `field` points into the file's JSON, alive during the load.
  Ref<GameObject> object;
  std::string_view field;

  GameObject* Resolve(const std::string& path) const { return *resolver ? (*resolver)(path) : nullptr; }
  void Defer(std::function<void()> f) const { fixups->push_back(std::move(f)); }
  void Warn(const std::string& message) const;
  void ResolveAll() const;
  LoadContext WithResolver(Resolver r) const {
    LoadContext c = *this;
    c.resolver = std::make_shared<Resolver>(std::move(r));
    return c;
  }
};

// Turns a reference into its saved form; used when an object tree is copied.
struct SaveContext {
  std::function<Json(const GameObject*)> refFor;
};

struct FieldInfo {
  std::string name;
  std::function<void(void* self, const Json& value, LoadContext& ctx)> read;
  std::function<Json(const void* self, SaveContext& ctx)> write;
};

template <class S>
concept HasFields = requires(FieldList<S>& f) {
  S::Fields(f);
};

template <class S>
class FieldList {
 public:
  using Owner = S;
  explicit FieldList(std::vector<FieldInfo>& out) : out_(out) {}
  template <class V>
  FieldList& operator()(const char* name, V S::*member) {
    out_.push_back({name,
                    [member](void* self, const Json& j, LoadContext& ctx) {
                      FieldCodec<V>::Read(static_cast<S*>(self)->*member, j, ctx);
                    },
                    [member](const void* self, SaveContext& ctx) {
                      return FieldCodec<V>::Write(static_cast<const S*>(self)->*member, ctx);
                    }});
    return *this;
  }
  // A member inherited from a base class, listed among the component's own fields.
  template <class V, class B>
  requires(std::is_base_of_v<B, S> && !std::is_same_v<B, S>) FieldList& operator()(const char* name, V B::*member) {
    return (*this)(name, static_cast<V S::*>(member));
  }

 private:
  std::vector<FieldInfo>& out_;
};

// Lists a field under its member's own name: REDOUBT_FIELD(f, shotInterval) stands for
// f("shotInterval", &Tower::shotInterval).
#define REDOUBT_FIELD(list, member) (list)(#member, &std::remove_reference_t<decltype(list)>::Owner::member)

// Reads the listed fields of a plain struct from a JSON object (unknown keys are ignored).
void ReadFields(const std::vector<FieldInfo>& fields, void* self, const Json& j, LoadContext& ctx);
Json WriteFields(const std::vector<FieldInfo>& fields, const void* self, SaveContext& ctx);

template <HasFields S>
const std::vector<FieldInfo>& FieldsOf() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> out;
    FieldList<S> list(out);
    S::Fields(list);
    return out;
  }();
  return fields;
}

// ---- value codecs ----

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_enum_v<V>>> {
  static void Read(V& v, const Json& j, LoadContext& ctx) {
    if constexpr (std::is_same_v<V, bool>) {
      if (j.is_boolean())
        v = j.get<bool>();
      else if (j.is_number())
        v = j.get<double>() != 0;
      else
        ctx.Warn("expected a boolean");
    } else {
      if (j.is_number()) {
        if constexpr (std::is_enum_v<V>)
          v = V(j.get<int64_t>());
        else if constexpr (std::is_integral_v<V>)
          v = V(j.is_number_float() ? int64_t(j.get<double>()) : j.get<int64_t>());
        else
          v = V(j.get<double>());
      } else if (j.is_boolean()) {
        v = V(j.get<bool>() ? 1 : 0);
      } else {
        ctx.Warn("expected a number");
      }
    }
  }
  static Json Write(const V& v, SaveContext&) {
    if constexpr (std::is_enum_v<V>)
      return Json(int64_t(v));
    else if constexpr (std::is_same_v<V, float>)
      return Json(double(v));
    else
      return Json(v);
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& v, const Json& j, LoadContext& ctx) {
    if (j.is_string())
      v = j.get<std::string>();
    else if (j.is_null())
      v.clear();
    else
      ctx.Warn("expected a text");
  }
  static Json Write(const std::string& v, SaveContext&) { return Json(v); }
};

template <>
struct FieldCodec<Json> {
  static void Read(Json& v, const Json& j, LoadContext&) { v = j; }
  static Json Write(const Json& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<TemplateRef> {
  static void Read(TemplateRef& v, const Json& j, LoadContext& ctx) {
    if (j.is_string())
      v.name = j.get<std::string>();
    else if (j.is_object() && j.contains("template") && j["template"].is_string())
      v.name = j["template"].get<std::string>();
    else if (j.is_null())
      v.name.clear();
    else
      ctx.Warn("expected a template name");
  }
  static Json Write(const TemplateRef& v, SaveContext&) { return v.name.empty() ? Json() : Json{{"template", v.name}}; }
};

namespace detail {
bool ReadFloats(const Json& j, float* out, size_t n, LoadContext& ctx);
Json WriteFloats(const float* in, size_t n);
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
  static void Read(Vector2& v, const Json& j, LoadContext& ctx) { detail::ReadFloats(j, &v.x, 2, ctx); }
  static Json Write(const Vector2& v, SaveContext&) { return detail::WriteFloats(&v.x, 2); }
};
template <>
struct FieldCodec<Vector3> {
  static void Read(Vector3& v, const Json& j, LoadContext& ctx) { detail::ReadFloats(j, &v.x, 3, ctx); }
  static Json Write(const Vector3& v, SaveContext&) { return detail::WriteFloats(&v.x, 3); }
};
template <>
struct FieldCodec<Vector4> {
  static void Read(Vector4& v, const Json& j, LoadContext& ctx) { detail::ReadFloats(j, &v.x, 4, ctx); }
  static Json Write(const Vector4& v, SaveContext&) { return detail::WriteFloats(&v.x, 4); }
};
template <>
struct FieldCodec<Quaternion> {
  // Either [x, y, z, w] or { "euler": [x, y, z] }.
  static void Read(Quaternion& v, const Json& j, LoadContext& ctx);
  static Json Write(const Quaternion& v, SaveContext&) { return detail::WriteFloats(&v.x, 4); }
};
template <>
struct FieldCodec<Color> {
  // Either [r, g, b] / [r, g, b, a] in 0..1 or an HTML text "#RRGGBB".
  static void Read(Color& v, const Json& j, LoadContext& ctx);
  static Json Write(const Color& v, SaveContext&) { return detail::WriteFloats(&v.r, 4); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static void Read(std::vector<V>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) {
      if (!j.is_null()) ctx.Warn("expected a list");
      return;
    }
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<V>::Read(v[i], j[i], ctx);
  }
  static Json Write(const std::vector<V>& v, SaveContext& ctx) {
    Json out = Json::array();
    for (const V& e : v) out.push_back(FieldCodec<V>::Write(e, ctx));
    return out;
  }
};

template <class V, size_t N>
struct FieldCodec<std::array<V, N>> {
  static void Read(std::array<V, N>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Warn("expected a list");
    for (size_t i = 0; i < N && i < j.size(); ++i) FieldCodec<V>::Read(v[i], j[i], ctx);
  }
  static Json Write(const std::array<V, N>& v, SaveContext& ctx) {
    Json out = Json::array();
    for (const V& e : v) out.push_back(FieldCodec<V>::Write(e, ctx));
    return out;
  }
};

template <class V>
struct FieldCodec<std::map<std::string, V>> {
  static void Read(std::map<std::string, V>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Warn("expected an object");
    v.clear();
    for (auto it = j.begin(); it != j.end(); ++it) FieldCodec<V>::Read(v[it.key()], it.value(), ctx);
  }
  static Json Write(const std::map<std::string, V>& v, SaveContext& ctx) {
    Json out = Json::object();
    for (auto& [k, e] : v) out[k] = FieldCodec<V>::Write(e, ctx);
    return out;
  }
};

template <HasFields S>
struct FieldCodec<S> {
  static void Read(S& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Warn("expected an object");
    ReadFields(FieldsOf<S>(), &v, j, ctx);
  }
  static Json Write(const S& v, SaveContext& ctx) { return WriteFields(FieldsOf<S>(), &v, ctx); }
};

// References to objects: { "ref": "path/from/root" } with an optional "component": "Type";
// { "id": N } names a live object by instance id (used when copying trees).
namespace detail {
GameObject* ResolveRefTarget(const Json& j, const LoadContext& ctx, std::string* componentName);
Component* FindComponentByName(GameObject* go, const std::string& typeName);
Json WriteRef(const GameObject* go, const Component* c, SaveContext& ctx);
GameObject* GameObjectOf(Object* o);
Transform* TransformOf(GameObject* go);
}  // namespace detail

template <class T>
T* ResolveComponentOn(GameObject* go, const std::string& typeName);

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_object() || !(j.contains("ref") || j.contains("id"))) return ctx.Warn("expected a reference");
    Ref<T>* field = &v;
    ctx.Defer([field, copy = j, ctx] {
      std::string comp;
      GameObject* go = detail::ResolveRefTarget(copy, ctx, &comp);
      if (!go) return;
      T* target = ResolveComponentOn<T>(go, comp);
      if (!target) ctx.Warn("reference " + copy.dump() + " has no such component");
      *field = target;
    });
  }
  static Json Write(const Ref<T>& v, SaveContext& ctx);
};

}  // namespace engine
