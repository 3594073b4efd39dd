#pragma once
// Loading and unloading scenes by name or build index, alone or additively, at once or over a
// few frames with a progress value. Loads asked for during a frame happen at its end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

// The progress of an asynchronous load or unload: 0 to 0.9 while loading, then done (1).
class AsyncOperation {
 public:
  float progress = 0;
  bool isDone = false;
  // While false, a load stops at 0.9 and the scene is not built.
  bool allowSceneActivation = true;
  bool IsDone() const { return isDone; }
};

class SceneManager {
 public:
  // Reads assets/scenes/build.json: {"scenes": [...], "sceneryCount": N, "sceneryName": "Territory"}.
  static bool LoadBuildList(const std::string& assetsRoot);
  static int sceneCountInBuildSettings();
  static std::string NameOfBuildIndex(int buildIndex);  // empty when out of range
  static int BuildIndexOf(const std::string& name);     // -1 when not in the list

  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

  static Scene* GetActiveScene();
  // The active scene's name; empty while there is none.
  static std::string GetActiveSceneName();
  static bool SetActiveScene(Scene* scene);
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(const std::string& name);

  // Called when a scene has been built (after its Awake calls) and before its Start calls.
  using SceneLoaded = std::function<void(Scene*, LoadSceneMode)>;
  static int AddSceneLoaded(SceneLoaded callback);
  static void RemoveSceneLoaded(int key);

  // The runtime's end-of-frame step: advances pending loads and unloads.
  static void ProcessPending();
  // Loads a scene immediately (the headless runner's first scene, tests).
  static bool LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static bool HasPending();
  static void ResetForTests();
};

}  // namespace engine
