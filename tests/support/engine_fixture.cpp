#include "tests/support/engine_fixture.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/input/input.h"
#include "engine/object/layers.h"
#include "engine/physics/physics.h"
#include "engine/platform/local_notifications.h"
#include "engine/render/material.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/render/screen_resolution.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/time/runtime.h"
#include "engine/ui/event_system.h"
#include "tests/support/test_paths.h"

namespace testing_support {

void EngineTest::SetUp() {
  engine::Runtime::ResetForTests();
  engine::Input::ResetForTests();
  engine::EventSystem::ResetForTests();
  engine::Application::ResetForTests();
  engine::LogBook::Clear();
  engine::Physics::ResetForTests();
  engine::LocalNotifications::ResetForTests();
  engine::Materials::ResetForTests();
  engine::QualitySettings::ResetForTests();
  engine::ScreenResolution::ResetForTests();
  engine::AudioClips::ResetForTests();
  engine::AudioLog::Clear();
  engine::SceneLoader::SetAssetsRoot(AssetsDir().string());
  engine::Screen::SetSize(1280, 720);
}

void EngineTest::TearDown() { engine::Runtime::ResetForTests(); }

void EngineTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine::Runtime::Frame(dt);
}

void EngineTest::UseFixtureAssets(const std::string& folder) {
  std::string root = (SourceDir() / "tests" / "fixtures" / folder).string();
  engine::SceneLoader::SetAssetsRoot(root);
  engine::SceneManager::LoadBuildList(root);
  engine::Layers::Load(AssetsDir().string() + "/project.json");
}

engine::Scene* EngineTest::Build(const std::string& sceneName, const std::string& sceneJson) {
  engine::Scene* scene = engine::World::CreateScene(sceneName, -1);
  engine::World::SetActiveScene(scene);
  engine::SceneLoader::BuildScene(engine::Json::parse(sceneJson), scene, "test scene " + sceneName);
  return scene;
}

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
