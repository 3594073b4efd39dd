#pragma once
// The loaded scenes, their root objects, and the life-cycle bookkeeping of every component:
// awakening, enabling, starting, the per-frame calls and destruction at the end of the frame.
// Costs grow with what changes, not with what exists: a per-frame call visits only the components
// whose type overrides it (in the order they woke), and a root leaves its scene's list in constant
// time (the list closes its gaps the next time someone reads it).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;

class Scene {
 public:
  int handle() const { return handle_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  // The root objects in scene order.
  const std::vector<Transform*>& rootTransforms() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return int(rootTransforms().size()); }

 private:
  friend class World;
  void AddRoot(Transform* t);
  void RemoveRoot(Transform* t);
  void CloseGaps() const;
  int handle_ = 0;
  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = true;
  // A removed root leaves a gap; each root knows its index, so removal needs no search.
  mutable std::vector<Transform*> roots_;
  mutable size_t gaps_ = 0;
};

class World {
 public:
  // Scenes in load order. The set of objects kept across loads is a scene of its own, listed apart.
  static Scene* CreateScene(const std::string& name, int buildIndex);
  static const std::vector<Scene*>& loadedScenes();
  static Scene* keptAcrossLoads();
  static Scene* activeScene();
  static void SetActiveScene(Scene* scene);
  static Scene* FindScene(int handle);
  static Scene* FindSceneByName(const std::string& name);
  // Destroys the scene's objects at once (with their disable and destroy calls) and drops it.
  static void UnloadScene(Scene* scene);
  // Where new root objects go: the active scene unless a loader chose another.
  static Scene* creationScene();
  static void SetCreationScene(Scene* scene);

  // While a batch is open, new components wait; closing the last batch awakens and enables them
  // in creation order, so a loaded scene's references are all resolved before any Awake.
  static void BeginBatch();
  static void EndBatch();

  // Frame phases, called by the runtime in the documented order.
  static void RunStarts();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();
  static void ProcessDestroyQueue();
  static void SendApplicationFocus(bool hasFocus);
  static void SendApplicationPause(bool paused);
  static void SendApplicationQuit();
  // Destroys every object, the kept ones too (quit, or a test's reset).
  static void DestroyEverything();
  static void ResetForTests();

  // Bumped whenever objects are added, removed, moved, reordered, (de)activated or marked for
  // destruction, so a module can keep a derived list and rebuild it only after a change.
  static uint64_t hierarchyVersion();
  // Bumped with the hierarchy version and also when a component is enabled or disabled or an
  // object's tag changes, and never reset: a search by tag or type cached with it holds until
  // it moves.
  static uint64_t lookupVersion();
  static void TagChanged();

  // Bookkeeping used by GameObject and Transform. Adopt places a new object (whose only component
  // is its transform) and adds the transform as ComponentAdded would.
  static void Adopt(GameObject* object, Transform* parent);
  static void Reparent(GameObject* object, Transform* newParent);
  // The root list of the object's scene. After changing its order, call SiblingsReordered.
  static std::vector<Transform*>& RootsOf(GameObject* object);
  static void SiblingsReordered(GameObject* object);
  // The object's index among its scene's roots (it must be a root).
  static int RootIndexOf(const GameObject* object);
  static void ComponentAdded(Component* component);
  static void RefreshActive(GameObject* object);
  static void EnableChanged(Component* component);
  static void MarkForDestroy(Object* object, float delay);
  static void MoveToKept(GameObject* root);
  static bool Started(const Component* c);
  static bool Awoken(const Component* c);

 private:
  static void Enable(Component* c);
  static void Disable(Component* c);
  static void Awaken(Component* c);
  static void Activate(Component* c);
  static void WakeOrQueue(Component* c);
  static void StopOwnedCalls(Component* c);
  static void DestroyObjectNow(GameObject* go);
  static void DestroyRoots(Scene* scene);
  static void DestroyComponentNow(Component* c);
  static void SetSceneOfTree(GameObject* go, int handle);
};

}  // namespace engine
