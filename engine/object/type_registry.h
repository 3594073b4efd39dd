#pragma once
// The registry of component types: makes components by type name and knows their fields and the
// operations scene data may call. A component type registers itself once, in its .cpp:
//
//   REDOUBT_COMPONENT(Tower)                       // or
//   REDOUBT_COMPONENT_DERIVED(Tower, BaseOfUnit)   // inherits the base's fields and operations
#include <string>
#include <typeindex>
#include <vector>

#include "engine/object/fields.h"
#include "engine/object/game_object.h"

namespace engine {

// An argument passed to an operation from scene data (method_arg.h), read through these.
struct MethodArg;
namespace detail {
GameObject* MethodArgObject(const MethodArg& a);
std::string MethodArgText(const MethodArg& a);
bool MethodArgBool(const MethodArg& a);
double MethodArgNumber(const MethodArg& a);
}  // namespace detail

struct MethodInfo {
  std::string name;
  std::function<void(void* self, const MethodArg& arg)> call;
};

template <class C>
class MethodList {
 public:
  using Owner = C;
  explicit MethodList(std::vector<MethodInfo>& out) : out_(out) {}
  template <class R, class... A>
  requires(sizeof...(A) <= 1) MethodList& operator()(const char* name, R (C::*method)(A...)) {
    out_.push_back({name, [method](void* self, const MethodArg& arg) {
                      C* c = static_cast<C*>(self);
                      if constexpr (sizeof...(A) == 0) {
                        (void)arg;
                        (c->*method)();
                      } else {
                        (c->*method)(Convert<std::decay_t<A>...>(arg));
                      }
                    }});
    return *this;
  }

 private:
  template <class V>
  static V Convert(const MethodArg& a) {
    if constexpr (std::is_same_v<V, GameObject*>) {
      return detail::MethodArgObject(a);
    } else if constexpr (std::is_same_v<V, std::string>) {
      return detail::MethodArgText(a);
    } else if constexpr (std::is_same_v<V, bool>) {
      return detail::MethodArgBool(a);
    } else {
      static_assert(std::is_arithmetic_v<V>, "operations take no argument or one int, float, bool, text or object");
      return V(detail::MethodArgNumber(a));
    }
  }
  std::vector<MethodInfo>& out_;
};

// Lists an operation under its own name: REDOUBT_METHOD(m, Upgrade) stands for
// m("Upgrade", &Tower::Upgrade).
#define REDOUBT_METHOD(list, method) (list)(#method, &std::remove_reference_t<decltype(list)>::Owner::method)

template <class C>
concept HasMethods = requires(MethodList<C>& m) {
  C::Methods(m);
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);
  std::function<Component*()> create;
  void* (*self)(Component*) = nullptr;  // the component as its own class
  uint8_t phases = kAllPhases;          // the per-frame calls the type overrides
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const TypeInfo* base() const;
  // Finds a field or operation on this type or its bases, with the type that owns it.
  const FieldInfo* FindField(const std::string& field, const TypeInfo** owner = nullptr) const;
  const MethodInfo* FindMethod(const std::string& method, const TypeInfo** owner = nullptr) const;
  bool IsA(const std::string& typeName) const;
};

class TypeRegistry {
 public:
  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* ForType(std::type_index type);
  static std::vector<std::string> Names();

  template <class C, class Base = void>
  static bool Add(const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(C);
    if constexpr (!std::is_void_v<Base>) {
      static_assert(std::is_base_of_v<Base, C>);
      info.baseType = typeid(Base);
    }
    if constexpr (!std::is_abstract_v<C>) info.create = [] { return static_cast<Component*>(new C()); };
    info.self = [](Component* c) -> void* { return static_cast<C*>(c); };
    info.phases = PhasesOverriddenBy<C>();
    if constexpr (HasFields<C>) {
      FieldList<C> list(info.fields);
      C::Fields(list);
    }
    if constexpr (HasMethods<C>) {
      MethodList<C> list(info.methods);
      C::Methods(list);
    }
    return Insert(std::move(info));
  }

  // Reads the fields given in JSON onto a component; unknown keys are reported once per type.
  static void ReadComponent(Component* c, const Json& values, LoadContext& ctx);
  static Json WriteComponent(const Component* c, SaveContext& ctx);
  // Calls an operation by name; false (and a logged error) when it does not exist.
  static bool CallMethod(Component* c, const std::string& method, const MethodArg& arg);
  static bool CallMethod(Component* c, const std::string& method);

 private:
  static bool Insert(TypeInfo info);
};

// ---- template bodies that need complete types ----

template <class T>
T* ResolveComponentOn(GameObject* go, const std::string& typeName) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return go;
  } else {
    if (!typeName.empty()) return dynamic_cast<T*>(detail::FindComponentByName(go, typeName));
    return go->GetComponent<T>();
  }
}

template <class T>
void FieldCodec<Ref<T>>::Write(const Ref<T>& v, Json& out, SaveContext& ctx) {
  T* t = v.get();
  if (!t) return detail::JsonSetNull(out);
  if constexpr (std::is_same_v<T, GameObject>) {
    detail::WriteRefTo(t, nullptr, out, ctx);
  } else {
    detail::WriteRefTo(t->gameObject(), t, out, ctx);
  }
}

}  // namespace engine

#define REDOUBT_CONCAT_INNER(a, b) a##b
#define REDOUBT_CONCAT(a, b) REDOUBT_CONCAT_INNER(a, b)
#define REDOUBT_COMPONENT(Type) \
  [[maybe_unused]] static const bool REDOUBT_CONCAT(registered_, __LINE__) = ::engine::TypeRegistry::Add<Type>(#Type);
#define REDOUBT_COMPONENT_DERIVED(Type, Base)                                \
  [[maybe_unused]] static const bool REDOUBT_CONCAT(registered_, __LINE__) = \
      ::engine::TypeRegistry::Add<Type, Base>(#Type);
#define REDOUBT_COMPONENT_NAMED(Type, Name) \
  [[maybe_unused]] static const bool REDOUBT_CONCAT(registered_, __LINE__) = ::engine::TypeRegistry::Add<Type>(Name);
