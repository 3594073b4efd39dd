#pragma once
// Finds a component of one exact registered type by comparing type records, which is much
// cheaper than the dynamic_cast of GetComponent. The UI's walks over every object each frame use
// it for the UI's own final classes (RectTransform, Canvas, CanvasGroup, RectMask2D).
#include <typeinfo>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"

namespace engine {

template <class T>
bool IsExactly(const Component* c) {
  static_assert(std::is_final_v<T>, "only a final class has no subclasses to miss");
  static const TypeInfo* type = TypeRegistry::ForType(typeid(T));
  return c->typeInfo() == type && !c->isDestroying();
}

template <class T>
T* ExactComponent(const GameObject* go) {
  if (!go) return nullptr;
  for (Component* c : go->components())
    if (IsExactly<T>(c)) return static_cast<T*>(c);
  return nullptr;
}

}  // namespace engine
