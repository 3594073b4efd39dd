/*
 * Builds game objects, attaches their components, and searches the loaded scenes for objects by
 * name, path or tag. An object owns its components and, through its transform, its child objects,
 * so deleting one deletes the whole subtree. Scene membership, activation and delayed destruction
 * are handed to World, which is told after the object's own state is set. The global searches walk
 * each scene's roots depth first and skip inactive subtrees unless asked otherwise.
 */
#include "engine/object/game_object.h"

#include <functional>

#include "engine/object/tree_changes.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/services/log.h"

namespace engine {

namespace {

// Looked up once it is registered rather than hashed for every object made.
const TypeInfo* TransformType() {
  static const TypeInfo* type = nullptr;
  // A failed lookup is not kept: while Transform is unregistered, each call asks the registry
  // again.
  if (!type) type = TypeRegistry::ForType(typeid(Transform));
  return type;
}

}  // namespace

GameObject* GameObject::Create(std::string name) { return Create(std::move(name), nullptr); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto* go = new GameObject();
  go->name_ = std::move(name);
  auto* t = new Transform();
  t->gameObject_ = go;
  // The transform is wired by hand, not through Attach, so World::ComponentAdded is not called for
  // it here.
  t->typeInfo_ = TransformType();
  t->phases_ = PhasesOverriddenBy<Transform>();
  go->transform_ = t;
  go->components_.reserve(4);  // room for the few components most objects carry, in one allocation
  go->components_.push_back(t);
  // Comes last, so World receives an object that already has its transform in components_[0].
  World::Adopt(go, parent);
  return go;
}

GameObject::~GameObject() {
  // Children first; each child's destructor removes nothing from us, we own the list.
  for (Transform* child : transform_->children_) {
    // Cutting the link first leaves the dying child no pointer to a parent that is itself being
    // destroyed.
    child->parent_ = nullptr;
    delete child->gameObject();
  }
  transform_->children_.clear();
  // Reverse order deletes the transform, components_[0], last, so the other components'
  // destructors run while it still exists.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) delete *it;
}

void GameObject::SetActive(bool value) {
  // Compares the object's own flag, so a change under an inactive parent is still recorded.
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  tree_changes::Tell(this);  // a layout group places its active children
  World::RefreshActive(this);
}

Scene* GameObject::scene() const { return World::FindScene(sceneHandle_); }

// The passed `phases` count only when neither the caller nor the registry supplies a type record.
// World is told last, once owner, type and phases are set.
void GameObject::Attach(Component* c, const TypeInfo* type, uint8_t phases) {
  c->gameObject_ = this;
  c->typeInfo_ = type ? type : TypeRegistry::ForType(typeid(*c));
  // A type record describes the component's exact class only when it was looked up by that class.
  c->phases_ = type ? type->phases : (c->typeInfo_ ? c->typeInfo_->phases : phases);
  components_.push_back(c);
  World::ComponentAdded(c);
}

Component* GameObject::AddComponent(const std::string& typeName) {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  // A registered type without a create function fails just like an unknown name.
  if (!type || !type->create) {
    LogError("Unknown component type " + typeName);
    return nullptr;
  }
  Component* c = type->create();
  Attach(c, type);
  return c;
}

void GameObject::AddComponentInstance(Component* c, const TypeInfo* type) { Attach(c, type); }

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  for (Component* c : components_)
    if (c->typeInfo() && c->typeInfo()->IsA(std::string(typeName))) return c;
  return nullptr;
}

namespace {

// An inactive object ends its branch, so active-only results need no check of the descendants.
void Collect(GameObject* go, bool includeInactive, std::vector<GameObject*>& out) {
  if (!includeInactive && !go->activeInHierarchy()) return;
  out.push_back(go);
  for (Transform* t : go->transform()->children()) Collect(t->gameObject(), includeInactive, out);
}

// Parents are tested before children, and the walk stops at the first match without building a
// list.
template <class F>
GameObject* FirstInTree(GameObject* go, F&& match) {
  if (!go->activeInHierarchy()) return nullptr;
  if (match(go)) return go;
  for (Transform* t : go->transform()->children())
    if (GameObject* found = FirstInTree(t->gameObject(), match)) return found;
  return nullptr;
}

// Kept objects come last, so a match in a loaded scene wins over one kept across loads.
std::vector<Scene*> ScenesInOrder() {
  std::vector<Scene*> scenes = World::loadedScenes();
  scenes.push_back(World::keptAcrossLoads());
  return scenes;
}

}  // namespace

std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
  std::vector<GameObject*> out;
  for (Scene* s : ScenesInOrder())
    for (Transform* root : s->rootTransforms()) Collect(root->gameObject(), includeInactive, out);
  return out;
}

// With "A/B/C", roots named "A" are asked for "B/C"; if one lacks it, the next root named "A" is
// tried. Text with a slash is always a path, so a name containing one is not matched whole.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    // A path: the first name is a root object, the rest walks its children.
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (Scene* s : ScenesInOrder())
      for (Transform* root : s->rootTransforms())
        if (root->gameObject()->activeInHierarchy() && root->gameObject()->name() == rootName)
          if (Transform* t = root->Find(nameOrPath.substr(slash + 1)); t && t->gameObject()->activeInHierarchy())
            return t->gameObject();
    return nullptr;
  }
  for (Scene* s : ScenesInOrder())
    for (Transform* root : s->rootTransforms())
      if (GameObject* g = FirstInTree(root->gameObject(), [&](GameObject* o) { return o->name() == nameOrPath; }))
        return g;
  return nullptr;
}

// Order is by tree, not depth: a tagged grandchild of the first root wins over a tagged second
// root.
GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (Scene* s : ScenesInOrder())
    for (Transform* root : s->rootTransforms())
      if (GameObject* g = FirstInTree(root->gameObject(), [&](GameObject* o) { return o->tag() == tag; })) return g;
  return nullptr;
}

void GameObject::SetTag(std::string tag) {
  // An unchanged tag returns early, so it does not make cached searches such as FoundOnce run
  // again.
  if (tag == tag_) return;
  tag_ = std::move(tag);
  World::TagChanged();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : AllObjects(false))
    if (go->tag() == tag) out.push_back(go);
  return out;
}

// Only marks the object, so pointers to it stay usable until World carries out the destruction.
void Destroy(GameObject* object, float delay) { World::MarkForDestroy(object, delay); }
void Destroy(Component* component, float delay) { World::MarkForDestroy(component, delay); }
void DontDestroyOnLoad(GameObject* object) {
  if (object) World::MoveToKept(object);
}

}  // namespace engine
