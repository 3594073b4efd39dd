#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and a list of components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/object/component.h"
#include "engine/object/component_cast.h"
#include "engine/object/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // A new, active, empty object at the root of the active scene.
  static GameObject* Create(std::string name = "New Game Object");
  // As Create, but under `parent` (keeping a zero local pose).
  static GameObject* Create(std::string name, Transform* parent);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  Transform* transform() const { return transform_; }
  Scene* scene() const;

  template <class T>
  T* AddComponent() {
    auto* c = new T();
    Attach(c, nullptr, PhasesOverriddenBy<T>());
    return c;
  }
  // Adds a registered component by type name; nullptr when no such type exists.
  Component* AddComponent(const std::string& typeName);
  // Adds a component made elsewhere (the scene loader), taking ownership. Without a type record it
  // is visited in every per-frame call.
  void AddComponentInstance(Component* c, const TypeInfo* type);
  const std::vector<Component*>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (Component* c : components_)
      if (auto* t = ComponentCast<T>(c); t && !c->isDestroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = ComponentCast<T>(c); t && !c->isDestroying()) out.push_back(t);
    return out;
  }
  Component* GetComponentByTypeName(std::string_view typeName) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Global look-ups over all loaded scenes and the objects kept across loads. Only active
  // objects are found. `Find` also takes a path of names joined by "/".
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Every object of every loaded scene, depth first in scene order.
  static std::vector<GameObject*> AllObjects(bool includeInactive);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : AllObjects(includeInactive))
      if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : AllObjects(includeInactive))
      for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
  }

  ~GameObject() override;

 private:
  friend class World;
  friend class Transform;
  GameObject() = default;
  // `phases`: the calls the component's class overrides, when no type record says it.
  void Attach(Component* c, const TypeInfo* type, uint8_t phases = kAllPhases);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int sceneHandle_ = 0;
  Transform* transform_ = nullptr;
  std::vector<Component*> components_;  // owned; components_[0] is the transform
};

// Destruction happens at the end of the frame, or once `delay` seconds of game time have passed.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Moves a root object (or the root of the given object) to the set of objects kept across loads.
void DontDestroyOnLoad(GameObject* object);

// ---- template bodies ----

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (Component* c : components_)
    if (auto* t = ComponentCast<T>(c); t && !c->isDestroying()) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (Transform* child : transform_->children()) {
    child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
