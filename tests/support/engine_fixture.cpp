/*
 * Resets the engine around each test and gives tests the steps to drive it by hand: choose an
 * asset folder, build a scene from text, run frames and find objects by path.
 */
#include "tests/support/engine_fixture.h"

#include <nlohmann/json.hpp>

#include "engine/frame/runtime.h"
#include "engine/object/layers.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/json.h"
#include "engine/services/test_resets.h"
#include "tests/support/test_paths.h"

namespace testing_support {

void EngineTest::SetUp() {
  engine::TestResets::RunAll();
  engine::SceneLoader::SetAssetsRoot(AssetsDir().string());
}

void EngineTest::TearDown() { engine::TestResets::RunAll(); }

void EngineTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine::Runtime::Frame(dt);
}

// The scenes and the build list come from the fixture folder, but the layers still come from the
// shipped project.json.
void EngineTest::UseFixtureAssets(const std::string& folder) {
  std::string root = (SourceDir() / "tests" / "fixtures" / folder).string();
  engine::SceneLoader::SetAssetsRoot(root);
  engine::SceneManager::LoadBuildList(root);
  engine::Layers::Load(AssetsDir().string() + "/project.json");
}

engine::Scene* EngineTest::Build(const std::string& sceneName, const std::string& sceneJson) {
  engine::Scene* scene = engine::World::CreateScene(sceneName, -1);
  // Made active before its objects are built, so code that asks for the active scene while
  // building gets this one.
  engine::World::SetActiveScene(scene);
  engine::SceneLoader::BuildScene(engine::Json::parse(sceneJson), scene, "test scene " + sceneName);
  return scene;
}

// Returns the first match. A missing path is recorded as a failure without stopping the test, so
// callers have to expect null.
engine::GameObject* EngineTest::Get(const std::string& path) {
  for (engine::GameObject* go : engine::GameObject::AllObjects(true))
    if (go->transform()->path() == path) return go;
  ADD_FAILURE() << "no object " << path;
  return nullptr;
}

engine::Vector2 EngineTest::Centre(const std::string& path) {
  return engine::RectTransform::Of(Get(path))->screenRect().center();
}

}  // namespace testing_support
