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
//
// This header only declares `Json`: the codecs below reach JSON values through the small set of
// functions in `detail`, defined in fields.cpp, so the many files that list fields do not parse the
// JSON library. A codec writes into the value it is given (`Write(v, out, ctx)`), which the caller
// owns.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
class JsonBox;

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
  std::function<void(const void* self, Json& out, SaveContext& ctx)> writeTo;
  // The field's saved form.
  Json write(const void* self, SaveContext& ctx) const;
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
                    [member](const void* self, Json& out, SaveContext& ctx) {
                      FieldCodec<V>::Write(static_cast<const S*>(self)->*member, out, ctx);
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
void WriteFieldsTo(const std::vector<FieldInfo>& fields, const void* self, Json& out, SaveContext& ctx);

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

// ---- the JSON operations the codecs use ----

namespace detail {
bool JsonIsNull(const Json& j);
bool JsonIsBool(const Json& j);
bool JsonIsNumber(const Json& j);
bool JsonIsFloat(const Json& j);
bool JsonIsString(const Json& j);
bool JsonIsArray(const Json& j);
bool JsonIsObject(const Json& j);
bool JsonBool(const Json& j);
double JsonDouble(const Json& j);
int64_t JsonInt64(const Json& j);
size_t JsonSize(const Json& j);
const Json& JsonAt(const Json& j, size_t i);
void JsonForEachMember(const Json& j, const std::function<void(const std::string& key, const Json& value)>& f);

void JsonSetNull(Json& out);
void JsonSetBool(Json& out, bool v);
void JsonSetInt64(Json& out, int64_t v);
void JsonSetUint64(Json& out, uint64_t v);
void JsonSetDouble(Json& out, double v);
// Makes `out` an empty array or object.
void JsonSetArray(Json& out);
void JsonSetObject(Json& out);
// A new null element at the end of an array, or the member `key` of an object.
Json& JsonAppend(Json& array);
Json& JsonMember(Json& object, const std::string& key);

bool ReadFloats(const Json& j, float* out, size_t n, LoadContext& ctx);
void WriteFloats(const float* in, size_t n, Json& out);
}  // namespace detail

// ---- value codecs ----

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_enum_v<V>>> {
  static void Read(V& v, const Json& j, LoadContext& ctx) {
    using namespace detail;
    if constexpr (std::is_same_v<V, bool>) {
      if (JsonIsBool(j))
        v = JsonBool(j);
      else if (JsonIsNumber(j))
        v = JsonDouble(j) != 0;
      else
        ctx.Warn("expected a boolean");
    } else {
      if (JsonIsNumber(j)) {
        if constexpr (std::is_enum_v<V>)
          v = V(JsonInt64(j));
        else if constexpr (std::is_integral_v<V>)
          v = V(JsonIsFloat(j) ? int64_t(JsonDouble(j)) : JsonInt64(j));
        else
          v = V(JsonDouble(j));
      } else if (JsonIsBool(j)) {
        v = V(JsonBool(j) ? 1 : 0);
      } else {
        ctx.Warn("expected a number");
      }
    }
  }
  static void Write(const V& v, Json& out, SaveContext&) {
    using namespace detail;
    if constexpr (std::is_enum_v<V>)
      JsonSetInt64(out, int64_t(v));
    else if constexpr (std::is_same_v<V, bool>)
      JsonSetBool(out, v);
    else if constexpr (std::is_floating_point_v<V>)
      JsonSetDouble(out, double(v));
    else if constexpr (std::is_signed_v<V>)
      JsonSetInt64(out, int64_t(v));
    else
      JsonSetUint64(out, uint64_t(v));
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& v, const Json& j, LoadContext& ctx);
  static void Write(const std::string& v, Json& out, SaveContext&);
};

template <>
struct FieldCodec<Json> {
  static void Read(Json& v, const Json& j, LoadContext&);
  static void Write(const Json& v, Json& out, SaveContext&);
};

template <>
struct FieldCodec<JsonBox> {
  static void Read(JsonBox& v, const Json& j, LoadContext&);
  static void Write(const JsonBox& v, Json& out, SaveContext&);
};

template <>
struct FieldCodec<TemplateRef> {
  static void Read(TemplateRef& v, const Json& j, LoadContext& ctx);
  static void Write(const TemplateRef& v, Json& out, SaveContext&);
};

template <>
struct FieldCodec<Vector2> {
  static void Read(Vector2& v, const Json& j, LoadContext& ctx) { detail::ReadFloats(j, &v.x, 2, ctx); }
  static void Write(const Vector2& v, Json& out, SaveContext&) { detail::WriteFloats(&v.x, 2, out); }
};
template <>
struct FieldCodec<Vector3> {
  static void Read(Vector3& v, const Json& j, LoadContext& ctx) { detail::ReadFloats(j, &v.x, 3, ctx); }
  static void Write(const Vector3& v, Json& out, SaveContext&) { detail::WriteFloats(&v.x, 3, out); }
};
template <>
struct FieldCodec<Vector4> {
  static void Read(Vector4& v, const Json& j, LoadContext& ctx) { detail::ReadFloats(j, &v.x, 4, ctx); }
  static void Write(const Vector4& v, Json& out, SaveContext&) { detail::WriteFloats(&v.x, 4, out); }
};
template <>
struct FieldCodec<Quaternion> {
  // Either [x, y, z, w] or { "euler": [x, y, z] }.
  static void Read(Quaternion& v, const Json& j, LoadContext& ctx);
  static void Write(const Quaternion& v, Json& out, SaveContext&) { detail::WriteFloats(&v.x, 4, out); }
};
template <>
struct FieldCodec<Color> {
  // Either [r, g, b] / [r, g, b, a] in 0..1 or an HTML text "#RRGGBB".
  static void Read(Color& v, const Json& j, LoadContext& ctx);
  static void Write(const Color& v, Json& out, SaveContext&) { detail::WriteFloats(&v.r, 4, out); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static void Read(std::vector<V>& v, const Json& j, LoadContext& ctx) {
    if (!detail::JsonIsArray(j)) {
      if (!detail::JsonIsNull(j)) ctx.Warn("expected a list");
      return;
    }
    v.clear();
    v.resize(detail::JsonSize(j));
    for (size_t i = 0; i < v.size(); ++i) FieldCodec<V>::Read(v[i], detail::JsonAt(j, i), ctx);
  }
  static void Write(const std::vector<V>& v, Json& out, SaveContext& ctx) {
    detail::JsonSetArray(out);
    for (const V& e : v) FieldCodec<V>::Write(e, detail::JsonAppend(out), ctx);
  }
};

template <class V, size_t N>
struct FieldCodec<std::array<V, N>> {
  static void Read(std::array<V, N>& v, const Json& j, LoadContext& ctx) {
    if (!detail::JsonIsArray(j)) return ctx.Warn("expected a list");
    for (size_t i = 0; i < N && i < detail::JsonSize(j); ++i) FieldCodec<V>::Read(v[i], detail::JsonAt(j, i), ctx);
  }
  static void Write(const std::array<V, N>& v, Json& out, SaveContext& ctx) {
    detail::JsonSetArray(out);
    for (const V& e : v) FieldCodec<V>::Write(e, detail::JsonAppend(out), ctx);
  }
};

template <class V>
struct FieldCodec<std::map<std::string, V>> {
  static void Read(std::map<std::string, V>& v, const Json& j, LoadContext& ctx) {
    if (!detail::JsonIsObject(j)) return ctx.Warn("expected an object");
    v.clear();
    detail::JsonForEachMember(
        j, [&](const std::string& key, const Json& value) { FieldCodec<V>::Read(v[key], value, ctx); });
  }
  static void Write(const std::map<std::string, V>& v, Json& out, SaveContext& ctx) {
    detail::JsonSetObject(out);
    for (auto& [k, e] : v) FieldCodec<V>::Write(e, detail::JsonMember(out, k), ctx);
  }
};

template <HasFields S>
struct FieldCodec<S> {
  static void Read(S& v, const Json& j, LoadContext& ctx) {
    if (!detail::JsonIsObject(j)) return ctx.Warn("expected an object");
    ReadFields(FieldsOf<S>(), &v, j, ctx);
  }
  static void Write(const S& v, Json& out, SaveContext& ctx) { WriteFieldsTo(FieldsOf<S>(), &v, out, ctx); }
};

// References to objects: { "ref": "path/from/root" } with an optional "component": "Type";
// { "id": N } names a live object by instance id (used when copying trees).
namespace detail {
GameObject* ResolveRefTarget(const Json& j, const LoadContext& ctx, std::string* componentName);
Component* FindComponentByName(GameObject* go, const std::string& typeName);
Json WriteRef(const GameObject* go, const Component* c, SaveContext& ctx);
void WriteRefTo(const GameObject* go, const Component* c, Json& out, SaveContext& ctx);
// Checks that `j` is a reference and, once every object of the load exists, finds its target and
// hands it to `assign`, which answers whether the target has the wanted component.
void DeferRef(const Json& j, LoadContext& ctx,
              std::function<bool(GameObject* go, const std::string& componentName)> assign);
GameObject* GameObjectOf(Object* o);
Transform* TransformOf(GameObject* go);
}  // namespace detail

template <class T>
T* ResolveComponentOn(GameObject* go, const std::string& typeName);

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& v, const Json& j, LoadContext& ctx) {
    if (detail::JsonIsNull(j)) {
      v.reset();
      return;
    }
    Ref<T>* field = &v;
    detail::DeferRef(j, ctx, [field](GameObject* go, const std::string& componentName) {
      T* target = ResolveComponentOn<T>(go, componentName);
      *field = target;
      return target != nullptr;
    });
  }
  static void Write(const Ref<T>& v, Json& out, SaveContext& ctx);
};

}  // namespace engine
