/*
 * Turns requests to load or unload a scene into queue entries and carries them out when
 * ProcessPending runs, so a request made from game code doesn't tear down scenes in the middle of
 * that call. Both plain and asynchronous loads go through Enqueue; LoadSceneNow alone skips the
 * queue and builds on the spot. Either way Build does the actual work through World and
 * SceneLoader, then tells the registered callbacks. The build list, which maps indices to names,
 * must be read by LoadBuildList before loads by index can find anything.
 */
#include "engine/scene/scene_manager.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace {

// One queued request. The operation object is shared with the caller, who may drop it without
// cancelling the request. The parsed JSON is filled at stage 0 and has to survive until the build,
// which may be many frames later.
struct Pending {
  std::string name;
  LoadSceneMode mode;
  std::shared_ptr<AsyncOperation> op;
  bool unload = false;
  bool immediate = false;  // a plain LoadScene: read and built in one step
  std::optional<Json> parsed;
  int stage = 0;  // 0: asked, 1: read (progress 0.9)
};

struct ManagerState {
  std::vector<std::string> buildList;
  std::vector<Pending> pending;
  std::map<int, SceneManager::SceneLoaded> loadedCallbacks;
  int nextKey = 1;
};

// Created on first use, so it can be called during static initialisation, and never deleted, so it
// also outlasts other static objects at exit.
ManagerState& M() {
  static ManagerState* s = new ManagerState();
  return *s;
}

// A single load unloads the old scenes first, so callers must have the JSON parsed beforehand: a
// file that cannot be read then leaves the current scenes alone.
bool Build(const std::string& name, LoadSceneMode mode, const Json& parsed) {
  if (mode == LoadSceneMode::Single) {
    // Everything but the objects kept across loads goes.
    while (!World::loadedScenes().empty()) World::UnloadScene(World::loadedScenes().back());
  }
  // The index is -1 for a scene outside the build list; such a scene can still be loaded by name.
  Scene* scene = World::CreateScene(name, SceneManager::BuildIndexOf(name));
  // The new scene becomes active before its objects are built, so code awakened by BuildScene
  // already sees it as the active one.
  if (mode == LoadSceneMode::Single) World::SetActiveScene(scene);
  SceneLoader::BuildScene(parsed, scene, SceneLoader::SceneFile(name));
  // Iterates over a copy, because a callback may add or remove callbacks and would otherwise
  // invalidate the loop. One removed during the loop is still called this time, and one added
  // waits for the next scene.
  auto callbacks = M().loadedCallbacks;
  for (auto& [key, cb] : callbacks) cb(scene, mode);
  return true;
}

std::shared_ptr<AsyncOperation> Enqueue(const std::string& name, LoadSceneMode mode, bool unload,
                                        bool immediate = false) {
  auto op = std::make_shared<AsyncOperation>();
  Pending p;
  p.name = name;
  p.mode = mode;
  p.op = op;
  p.unload = unload;
  p.immediate = immediate;
  M().pending.push_back(std::move(p));
  return op;
}

}  // namespace

bool SceneManager::LoadBuildList(const std::string& assetsRoot) {
  const std::string file = assetsRoot + "/scenes/build.json";
  std::string error;
  std::optional<Json> read = ReadJsonFile(file, &error);
  // A failed read leaves the previous list untouched, since the list is cleared only after this
  // check.
  if (read && !(*read)["scenes"].is_array()) {
    read.reset();
    error = file + ": no \"scenes\" list";
  }
  if (!read) {
    LogError("Cannot read the scene list: " + error);
    return false;
  }
  const Json& j = *read;
  auto& list = M().buildList;
  list.clear();
  // An entry that is not a string keeps its place as an empty name, so the entries after it keep
  // their indices. The loads by index refuse an empty name.
  for (auto& n : j["scenes"]) list.push_back(n.is_string() ? n.get<std::string>() : std::string());
  // Read by kind, so a wrong kind of value is reported instead of throwing out of the start-up.
  const Json count = j.value("sceneryCount", Json(0));
  const Json stem = j.value("sceneryName", Json("Territory"));
  // The named scenes are already in the list here, so a bad scenery setting costs only the
  // sceneries and the result is still true.
  if (!count.is_number_integer() || !stem.is_string()) {
    LogError(file + ": \"sceneryCount\" must be a whole number and \"sceneryName\" a text; no sceneries listed");
    return true;
  }
  // Sceneries follow the named scenes: with 2 names and a count of 3, Territory0 to Territory2 get
  // indices 2 to 4. A count of zero or less adds none.
  for (int64_t i = 0; i < count.get<int64_t>(); ++i) list.push_back(stem.get<std::string>() + std::to_string(i));
  return true;
}

int SceneManager::sceneCountInBuildSettings() { return int(M().buildList.size()); }

std::string SceneManager::NameOfBuildIndex(int i) {
  auto& list = M().buildList;
  return i >= 0 && i < int(list.size()) ? list[i] : std::string();
}

// When a name occurs twice, the lowest index wins.
int SceneManager::BuildIndexOf(const std::string& name) {
  auto& list = M().buildList;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return int(i);
  return -1;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { Enqueue(name, mode, false, true); }

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  std::string name = NameOfBuildIndex(buildIndex);
  if (name.empty()) {
    LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not in the list");
    return;
  }
  LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  return Enqueue(name, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  std::string name = NameOfBuildIndex(buildIndex);
  if (name.empty()) {
    LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not in the list");
    return nullptr;
  }
  return LoadSceneAsync(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  if (!World::FindSceneByName(name)) {
    LogError("Scene to unload is not loaded: " + name);
    return nullptr;
  }
  // The mode is only a filler here: ProcessPending handles an unload before it looks at the mode.
  return Enqueue(name, LoadSceneMode::Additive, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  return UnloadSceneAsync(NameOfBuildIndex(buildIndex));
}

Scene* SceneManager::GetActiveScene() { return World::activeScene(); }

std::string SceneManager::GetActiveSceneName() {
  const Scene* active = World::activeScene();
  return active ? active->name() : std::string();
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded()) return false;
  World::SetActiveScene(scene);
  return true;
}

int SceneManager::sceneCount() { return int(World::loadedScenes().size()); }

Scene* SceneManager::GetSceneAt(int index) {
  auto& s = World::loadedScenes();
  return index >= 0 && index < int(s.size()) ? s[index] : nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) { return World::FindSceneByName(name); }

// Keys start at 1 and are not reused, even after ResetForTests, so an old key cannot remove a
// newer callback.
int SceneManager::AddSceneLoaded(SceneLoaded callback) {
  M().loadedCallbacks[M().nextKey] = std::move(callback);
  return M().nextKey++;
}

void SceneManager::RemoveSceneLoaded(int key) { M().loadedCallbacks.erase(key); }

bool SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  auto parsed = SceneLoader::ReadSceneFile(name);
  if (!parsed) return false;
  return Build(name, mode, *parsed);
}

bool SceneManager::HasPending() { return !M().pending.empty(); }

// Takes the whole queue out first, because Build runs game code that may enqueue more, which would
// invalidate a loop over the live queue. An ordinary asynchronous load reads in one call (0.9) and
// builds in the next (1).
void SceneManager::ProcessPending() {
  // Each operation moves one stage per frame: read the file (0.9), then build the scene (done).
  auto list = std::move(M().pending);
  M().pending.clear();
  std::vector<Pending> keep;
  for (auto& p : list) {
    if (p.unload) {
      // The scene may have gone since the request, for instance through a single load; the
      // operation still finishes.
      if (Scene* s = World::FindSceneByName(p.name)) World::UnloadScene(s);
      p.op->progress = 1;
      p.op->isDone = true;
      continue;
    }
    if (p.stage == 0) {
      p.parsed = SceneLoader::ReadSceneFile(p.name);
      if (!p.parsed) {
        LogError("Scene '" + p.name + "' couldn't be loaded");
        // A failed load is also marked done, so code waiting on it doesn't wait forever. Done
        // therefore means finished, not loaded.
        p.op->progress = 1;
        p.op->isDone = true;
        continue;
      }
      p.stage = 1;
      p.op->progress = 0.9f;
      if (!p.immediate) {
        keep.push_back(std::move(p));
        continue;
      }
    }
    // A held load keeps its parsed JSON and is checked again on each call, without blocking the
    // requests behind it.
    if (!p.op->allowSceneActivation) {
      keep.push_back(std::move(p));
      continue;
    }
    Build(p.name, p.mode, *p.parsed);
    p.op->progress = 1;
    p.op->isDone = true;
  }
  // Loads asked for while building come after the ones still waiting.
  for (auto& p : M().pending) keep.push_back(std::move(p));
  M().pending = std::move(keep);
}

// Operations dropped here never become done, and the build list stays loaded.
void SceneManager::ResetForTests() {
  M().pending.clear();
  M().loadedCallbacks.clear();
}
REDOUBT_REGISTER_TEST_RESET(SceneManager::ResetForTests);

}  // namespace engine
