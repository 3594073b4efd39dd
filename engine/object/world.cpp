/*
 * Runs the life of objects and components: it places them in scenes and trees, wakes them, makes
 * their per-frame calls and destroys them. A new component gets Awake and OnEnable at once, or at
 * the end of an open batch; RunStarts then calls Start, and the update calls reach only started
 * components. Destruction is requested through MarkForDestroy and carried out by
 * ProcessDestroyQueue. The work lists hold Ref handles, which are checked before use because
 * component code may destroy other components. All state is shared without locks, so calls must
 * come from one thread.
 */
#include "engine/object/world.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/object/game_object.h"
#include "engine/object/tree_changes.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"
#include "engine/time/time.h"

namespace engine {
namespace {

struct PendingDestroy {
  Ref<Object> target;
  double due;
};

// One list per per-frame or application call, of the awoken components whose type overrides it,
// in the order they woke: the order of the calls.
enum PhaseList { kFixedList, kUpdateList, kLateList, kFocusList, kPauseList, kQuitList, kPhaseLists };
// Indexed by PhaseList, so the two must keep the same order.
constexpr uint8_t kPhaseOfList[kPhaseLists] = {kFixedUpdatePhase, kUpdatePhase, kLateUpdatePhase,
                                               kFocusPhase,       kPausePhase,  kQuitPhase};

struct WorldState {
  std::vector<Scene*> scenes;
  Scene* kept = nullptr;
  Scene* active = nullptr;
  Scene* creation = nullptr;
  int nextHandle = 1;
  int batchDepth = 0;
  uint64_t hierarchyVersion = 0;
  std::vector<Ref<Component>> waitingForBatch;
  std::vector<Ref<Component>> phases[kPhaseLists];
  bool phasesHaveDead = false;  // a component was destroyed since the lists were last compacted
  std::vector<Ref<Component>> pendingStart;
  std::vector<PendingDestroy> destroyQueue;
};

WorldState& W() {
  static WorldState* w = new WorldState();
  return *w;
}

// Runs one life-cycle call; a throwing component is logged and the frame goes on.
template <class F>
void Call(Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogError(std::string(what) + " of " + c->typeName() + " on \"" + c->name() + "\" threw: " + e.what());
  }
}

// Visits a tree depth first; `f` must not change the hierarchy.
template <class F>
void ForEachInTree(GameObject* go, const F& f) {
  f(go);
  for (Transform* t : go->transform()->children()) ForEachInTree(t->gameObject(), f);
}

// Kept apart from the world's state so that a reset never brings an old value back.
uint64_t lookupCounter = 0;

// A change to the tree moves both counters. A changed tag or enabled flag moves only
// lookupCounter, since it can alter what a look-up finds but not the tree.
void HierarchyChanged() {
  ++W().hierarchyVersion;
  ++lookupCounter;
}

Scene* EnsureScene();

// The scene whose root list holds (or would hold) the object.
Scene* SceneOf(GameObject* object) {
  Scene* s = object->scene();
  return s ? s : EnsureScene();
}

}  // namespace

// enabledCalled_ makes OnEnable and OnDisable alternate. It is set before the call, so enabling
// again from inside OnEnable does nothing.
void World::Enable(Component* c) {
  if (c->enabledCalled_ || !c->enabled()) return;
  c->enabledCalled_ = true;
  Call(c, "OnEnable", [&] { c->OnEnable(); });
  // A component enabled, disabled and enabled again before RunStarts is queued twice; started_
  // keeps Start to one call.
  if (!c->started_) W().pendingStart.push_back(c);
}

void World::Disable(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  Call(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::Awaken(Component* c) {
  if (c->awoken_) return;
  c->awoken_ = true;
  // Listed before Awake runs, so a component woken from inside this Awake comes after this one in
  // the per-frame order.
  for (int list = 0; list < kPhaseLists; ++list)
    if (c->phases_ & kPhaseOfList[list]) W().phases[list].push_back(c);
  Call(c, "Awake", [&] { c->Awake(); });
}

void World::Activate(Component* c) {
  // Awake may destroy the component or deactivate its object, so both are checked again before
  // OnEnable.
  Ref<Component> ref(c);
  Awaken(c);
  if (ref && c->gameObject()->activeInHierarchy()) Enable(c);
}

void World::SetSceneOfTree(GameObject* go, int handle) {
  ForEachInTree(go, [&](GameObject* g) { g->sceneHandle_ = handle; });
}

void World::DestroyObjectNow(GameObject* go) {
  HierarchyChanged();
  tree_changes::Tell(go);
  // Disable the whole tree first, then tell every component it is being destroyed. Only the
  // components there at the start are visited (one added by these calls never woke, as the tree is
  // inactive), by index, as an addition may move the list.
  std::vector<GameObject*> tree;
  ForEachInTree(go, [&](GameObject* g) { tree.push_back(g); });
  std::vector<size_t> counts;
  counts.reserve(tree.size());
  for (GameObject* g : tree) {
    g->activeInHierarchy_ = false;
    counts.push_back(g->components_.size());
    for (size_t i = 0; i < counts.back(); ++i) {
      Component* c = g->components_[i];
      Disable(c);
      StopOwnedCalls(c);
    }
  }
  for (size_t k = 0; k < tree.size(); ++k)
    for (size_t i = 0; i < counts[k]; ++i)
      if (Component* c = tree[k]->components_[i]; c->awoken_) Call(c, "OnDestroy", [&] { c->OnDestroy(); });
  if (Transform* p = go->transform()->parent()) {
    p->RemoveChild(go->transform());
  } else {
    SceneOf(go)->RemoveRoot(go->transform());
  }
  // The phase lists are only marked here and compacted in ProcessDestroyQueue, as a per-frame loop
  // may be walking them by index.
  W().phasesHaveDead = true;
  // Counted a second time, because the calls above may have cached look-ups while the object was
  // still in the tree.
  HierarchyChanged();
  delete go;
}

void World::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject();
  if (dynamic_cast<Transform*>(c)) {
    LogWarning("A transform cannot be removed from its object");
    return;
  }
  Disable(c);
  StopOwnedCalls(c);
  if (c->awoken_) Call(c, "OnDestroy", [&] { c->OnDestroy(); });
  // Leaves the object's list before the listeners are told, so a fresh look-up no longer finds it.
  // The delete comes last because TellStructure still passes the pointer.
  auto& list = go->components_;
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
  W().phasesHaveDead = true;
  HierarchyChanged();
  tree_changes::TellStructure(go, c);
  tree_changes::Tell(go);
  delete c;
}

// Readers get a list without null entries; removals leave gaps that are closed here, on the next
// read.
const std::vector<Transform*>& Scene::rootTransforms() const {
  if (gaps_ > 0) CloseGaps();
  return roots_;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (Transform* t : rootTransforms()) out.push_back(t->gameObject());
  return out;
}

void Scene::AddRoot(Transform* t) {
  t->rootIndex_ = int(roots_.size());
  roots_.push_back(t);
}

// Uses the stored index instead of a search, and leaves a null in the middle so the other roots
// keep their indices. Removing B from A, B, C leaves A, null, C, with C still at 2.
void Scene::RemoveRoot(Transform* t) {
  // An index of -1 becomes a huge unsigned number and fails the range check below.
  const auto i = size_t(t->rootIndex_);
  t->rootIndex_ = -1;
  if (i >= roots_.size() || roots_[i] != t) return;  // not one of ours
  if (i + 1 == roots_.size()) {
    roots_.pop_back();
  } else {
    roots_[i] = nullptr;
    ++gaps_;
  }
}

// Keeps the order of the roots and renumbers all of them, so it also repairs the indices after a
// reorder that left no gaps.
void Scene::CloseGaps() const {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), nullptr), roots_.end());
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootIndex_ = int(i);
  gaps_ = 0;
}

Scene* World::CreateScene(const std::string& name, int buildIndex) {
  auto& w = W();
  auto* s = new Scene();
  s->handle_ = w.nextHandle++;
  s->name_ = name;
  s->buildIndex_ = buildIndex;
  w.scenes.push_back(s);
  if (!w.active) w.active = s;
  HierarchyChanged();
  return s;
}

const std::vector<Scene*>& World::loadedScenes() { return W().scenes; }

// Made on first use and kept out of the list of loaded scenes. Its handle of -1 cannot clash with
// the others, which count up from 1.
Scene* World::keptAcrossLoads() {
  auto& w = W();
  if (!w.kept) {
    w.kept = new Scene();
    w.kept->handle_ = -1;
    w.kept->name_ = "DontDestroyOnLoad";
  }
  return w.kept;
}

Scene* World::activeScene() { return W().active; }
void World::SetActiveScene(Scene* scene) { W().active = scene; }

Scene* World::FindScene(int handle) {
  auto& w = W();
  if (w.kept && handle == w.kept->handle_) return w.kept;
  for (Scene* s : w.scenes)
    if (s->handle_ == handle) return s;
  return nullptr;
}

Scene* World::FindSceneByName(const std::string& name) {
  for (Scene* s : W().scenes)
    if (s->name_ == name) return s;
  return nullptr;
}

void World::DestroyRoots(Scene* scene) {
  // From the last root back, so each leaves the list without a gap.
  auto& roots = scene->roots_;
  // Looks at the list afresh each round, so roots created by the destroyed objects' own calls are
  // destroyed too.
  while (!roots.empty()) {
    if (Transform* t = roots.back()) {
      DestroyObjectNow(t->gameObject());
    } else {
      // A gap left by an earlier removal reaches the end once the roots behind it are gone; gaps_
      // must drop with it to stay the number of nulls.
      roots.pop_back();
      --scene->gaps_;
    }
  }
}

void World::UnloadScene(Scene* scene) {
  auto& w = W();
  if (!scene || scene == w.kept) return;
  // The objects go first, as unlinking each root still edits the scene's list.
  DestroyRoots(scene);
  w.scenes.erase(std::remove(w.scenes.begin(), w.scenes.end(), scene), w.scenes.end());
  HierarchyChanged();
  // Falls back to the oldest remaining scene, or to none, in which case EnsureScene makes one when
  // it is next needed.
  if (w.active == scene) w.active = w.scenes.empty() ? nullptr : w.scenes.front();
  if (w.creation == scene) w.creation = nullptr;
  scene->loaded_ = false;
  delete scene;
}

namespace {
Scene* EnsureScene() {
  auto& w = W();
  if (!w.active) w.active = World::CreateScene("Untitled", -1);
  return w.active;
}

}  // namespace

Scene* World::creationScene() { return W().creation ? W().creation : EnsureScene(); }
void World::SetCreationScene(Scene* scene) { W().creation = scene; }

void World::BeginBatch() { ++W().batchDepth; }

// Batches nest, and only the outermost end wakes the waiting components.
void World::EndBatch() {
  auto& w = W();
  if (--w.batchDepth > 0) return;
  // Also brings the depth back to zero after an unmatched EndBatch. With the depth at zero, a
  // component added during the calls below wakes at once unless the caller opens another batch.
  w.batchDepth = 0;
  // Awake and OnEnable may create more objects; they join the end of the list.
  for (size_t i = 0; i < w.waitingForBatch.size(); ++i) {
    Component* c = w.waitingForBatch[i].get();
    // Components on inactive objects are dropped here; RefreshActive wakes them when the object
    // becomes active.
    if (c && c->gameObject()->activeInHierarchy()) Activate(c);
  }
  w.waitingForBatch.clear();
}

void World::RunStarts() {
  auto& w = W();
  // Start may enable further components, which queue up in pendingStart; the loop repeats until
  // none are left, so they start in the same pass. Moving the list out keeps those additions from
  // disturbing the walk.
  while (!w.pendingStart.empty()) {
    auto list = std::move(w.pendingStart);
    w.pendingStart.clear();
    for (auto& ref : list) {
      Component* c = ref.get();
      // A component that is inactive now loses its entry, and Enable queues it again later because
      // started_ is still false.
      if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      Call(c, "Start", [&] { c->Start(); });
    }
  }
}

namespace {
template <class F>
void ForEachStarted(PhaseList phase, const char* what, F&& f) {
  auto& list = W().phases[phase];
  // The count is fixed at the start, so components woken during the calls wait for the next run.
  // Walking by index stays valid when such an addition moves the list.
  size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i].get();
    if (c && World::Started(c) && c->isActiveAndEnabled()) Call(c, what, [&] { f(c); });
  }
}
}  // namespace

void World::RunFixedUpdate() {
  ForEachStarted(kFixedList, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}
void World::RunUpdate() {
  ForEachStarted(kUpdateList, "Update", [](Component* c) { c->Update(); });
}
void World::RunLateUpdate() {
  ForEachStarted(kLateList, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

void World::SendApplicationFocus(bool hasFocus) {
  ForEachStarted(kFocusList, "OnApplicationFocus", [&](Component* c) { c->OnApplicationFocus(hasFocus); });
}
void World::SendApplicationPause(bool paused) {
  ForEachStarted(kPauseList, "OnApplicationPause", [&](Component* c) { c->OnApplicationPause(paused); });
}
// Unlike the other application calls, this one also reaches components that are disabled or have
// not started, as long as their object is active.
void World::SendApplicationQuit() {
  auto& list = W().phases[kQuitList];
  size_t count = list.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = list[i].get(); c && c->gameObject()->activeInHierarchy())
      Call(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

void World::ProcessDestroyQueue() {
  auto& w = W();
  // Destroying may mark more objects that are due at once, so further rounds handle them in the
  // same pass. The limit of 16 stops an endless chain; what remains waits for the next call.
  for (int round = 0; round < 16; ++round) {
    double now = Time::timeAsDouble();
    std::vector<Ref<Object>> due;
    auto& q = w.destroyQueue;
    // The due targets are copied out before any is destroyed, as their calls may add to the queue.
    for (auto& e : q)
      if (e.due <= now) due.push_back(e.target);
    q.erase(std::remove_if(q.begin(), q.end(), [&](const PendingDestroy& e) { return e.due <= now || !e.target; }),
            q.end());
    if (due.empty()) break;
    for (auto& ref : due) {
      Object* o = ref.get();
      if (!o) continue;  // already gone with its parent
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyObjectNow(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(c);
      }
    }
  }
  // Must not be reached from inside a per-frame call, since removing entries would shift the list
  // under the loop in ForEachStarted. The order of the remaining components is kept.
  if (!std::exchange(w.phasesHaveDead, false)) return;
  for (auto& list : w.phases)
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Component>& r) { return !r; }), list.end());
}

void World::DestroyEverything() {
  auto& w = W();
  w.destroyQueue.clear();
  while (!w.scenes.empty()) UnloadScene(w.scenes.back());
  // The kept scene is emptied but not deleted, so pointers to it stay valid.
  if (w.kept) DestroyRoots(w.kept);
  for (auto& list : w.phases) list.clear();
  w.phasesHaveDead = false;
  w.pendingStart.clear();
  w.waitingForBatch.clear();
  w.active = w.creation = nullptr;
}

void World::ResetForTests() {
  DestroyEverything();
  W().batchDepth = 0;
}
REDOUBT_REGISTER_TEST_RESET(World::ResetForTests, TestResetRank::Objects);

uint64_t World::hierarchyVersion() { return W().hierarchyVersion; }
uint64_t World::lookupVersion() { return lookupCounter; }
void World::TagChanged() { ++lookupCounter; }

// Links a new object under its parent, or as a root of the creation scene when parent is null.
// Scene and activity are set before WakeOrQueue, which decides by that activity whether to wake
// the transform.
void World::Adopt(GameObject* object, Transform* parent) {
  HierarchyChanged();
  if (parent) {
    object->transform_->parent_ = parent;
    object->transform_->Changed();
    parent->children_.push_back(object->transform_);
    object->sceneHandle_ = parent->gameObject()->sceneHandle_;
    object->activeInHierarchy_ = object->activeSelf_ && parent->gameObject()->activeInHierarchy_;
  } else {
    Scene* s = creationScene();
    s->AddRoot(object->transform_);
    object->sceneHandle_ = s->handle_;
    object->activeInHierarchy_ = object->activeSelf_;
  }
  // One word to the layout covers the new object and its transform.
  tree_changes::TellStructure(object, object->transform_);
  tree_changes::Tell(object);
  WakeOrQueue(object->transform_);
}

// Hands out the live list, not a copy. Whoever reorders it must call SiblingsReordered afterwards,
// or the stored root indices no longer match.
std::vector<Transform*>& World::RootsOf(GameObject* object) {
  Scene* s = SceneOf(object);
  s->rootTransforms();  // closes the gaps
  return s->roots_;
}

void World::SiblingsReordered(GameObject* object) {
  HierarchyChanged();
  tree_changes::Tell(object);
  if (!object->transform_->parent_) SceneOf(object)->CloseGaps();
}

// Gives -1 for an object that is not a root.
int World::RootIndexOf(const GameObject* object) {
  SceneOf(const_cast<GameObject*>(object))->rootTransforms();  // numbers the roots afresh
  return object->transform_->rootIndex_;
}

// Does not check for cycles; Transform::SetParent does so before calling.
void World::Reparent(GameObject* object, Transform* newParent) {
  HierarchyChanged();
  tree_changes::Tell(object);  // the old tree's layout, and below the new parent's
  Transform* t = object->transform_;
  if (t->parent_) {
    t->parent_->RemoveChild(t);
  } else {
    SceneOf(object)->RemoveRoot(t);
  }
  t->parent_ = newParent;
  t->Changed();
  if (newParent) {
    newParent->children_.push_back(t);
    SetSceneOfTree(object, newParent->gameObject()->sceneHandle_);
  } else {
    // The object still has its old scene handle, so it becomes a root of the scene it was already
    // in.
    SceneOf(object)->AddRoot(t);
  }
  tree_changes::TellStructure(object, nullptr);
  tree_changes::Tell(object);
  // Comes last because it may run component code, which then finds the new links in place.
  RefreshActive(object);
}

void World::ComponentAdded(Component* c) {
  HierarchyChanged();
  tree_changes::TellStructure(c->gameObject(), c);
  tree_changes::Tell(c->gameObject());
  WakeOrQueue(c);
}

// A component added to an inactive object outside a batch is not recorded anywhere here;
// RefreshActive finds it through its object later.
void World::WakeOrQueue(Component* c) {
  auto& w = W();
  if (w.batchDepth > 0) {
    w.waitingForBatch.push_back(c);
    return;
  }
  if (c->gameObject()->activeInHierarchy()) Activate(c);
}

// Routines and timed calls are looked up only for a component that ever had one.
void World::StopOwnedCalls(Component* c) {
  if (c->startedRoutines_) Routines::StopAll(c);
  if (c->invoked_) Routines::CancelInvoke(c, nullptr);
}

void World::RefreshActive(GameObject* go) {
  Transform* p = go->transform_->parent_;
  // An object is active only if its own flag is set and its parent is active, so activeSelf_ true
  // under an inactive parent gives false.
  bool now = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  if (now != go->activeInHierarchy_) {
    HierarchyChanged();
    go->activeInHierarchy_ = now;
    tree_changes::Tell(go);
    // While a batch is open, waking waits for its end; going inactive takes effect at once. A
    // component added by one of these calls was woken or queued as it was added.
    const size_t count = go->components_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = go->components_[i];
      if (!now) {
        Disable(c);
        // Going inactive stops routines but leaves timed calls running; StopOwnedCalls, used on
        // destruction, ends both.
        if (c->startedRoutines_) Routines::StopAll(c);
      } else if (W().batchDepth == 0) {
        Activate(c);
      }
    }
  }
  // Walks a copy of the children, as the calls made on the way down may change the hierarchy.
  for (Transform* child : std::vector<Transform*>(go->transform_->children_)) RefreshActive(child->gameObject());
}

void World::EnableChanged(Component* c) {
  ++lookupCounter;
  tree_changes::Tell(c->gameObject());
  // A component that has not woken, or whose object is inactive, gets no call now; Activate reads
  // the enabled flag when its turn comes.
  if (!c->awoken_ || !c->gameObject()->activeInHierarchy()) return;
  if (c->enabled())
    Enable(c);
  else
    Disable(c);
}

void World::MarkForDestroy(Object* object, float delay) {
  if (!object) return;
  HierarchyChanged();
  // Without a delay the destroying flags are set at once, though deletion waits for
  // ProcessDestroyQueue. With a delay nothing is flagged, and the object carries on as usual until
  // it is due.
  if (delay <= 0) {
    // A component is told of before its flag is set, so the layout's look-up right after skips it;
    // a tree after all its flags are set.
    if (auto* c = dynamic_cast<Component*>(object)) tree_changes::TellStructure(c->gameObject(), c);
    object->destroying_ = true;
    if (auto* c = dynamic_cast<Component*>(object)) tree_changes::Tell(c->gameObject());
    if (auto* go = dynamic_cast<GameObject*>(object)) tree_changes::Tell(go);
    if (auto* go = dynamic_cast<GameObject*>(object)) {
      ForEachInTree(go, [](GameObject* g) {
        for (Component* c : g->components()) c->destroying_ = true;
      });
      tree_changes::TellStructure(go, nullptr);
    }
  }
  // A delay of 2 asked for at time 10 is due at 12; a negative delay counts as 0.
  W().destroyQueue.push_back({object, Time::timeAsDouble() + std::max(0.0f, delay)});
}

// Moves the whole tree from its root, even when called for an object deep inside it.
void World::MoveToKept(GameObject* object) {
  GameObject* root = object->transform_->root()->gameObject();
  Scene* kept = keptAcrossLoads();
  if (root->sceneHandle_ == kept->handle_) return;
  HierarchyChanged();
  tree_changes::Tell(root);
  // Must come before SetSceneOfTree, as the old scene is found through the object.
  SceneOf(root)->RemoveRoot(root->transform_);
  kept->AddRoot(root->transform_);
  SetSceneOfTree(root, kept->handle_);
}

}  // namespace engine

namespace engine {
bool World::Started(const Component* c) { return c->started_; }
bool World::Awoken(const Component* c) { return c->awoken_; }
}  // namespace engine
