#pragma once
// A clean engine for the tween, panel, widget and sound tests: a 1280 x 720 screen, reset input
// and no music player, plus helpers to build a scene from JSON text and to reach its objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "game/core/music_player.h"
#include "tests/support/engine_fixture.h"

namespace core_anim_test {

class AnimTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Reset();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Reset();
  }

  // Builds a scene of that name from {"objects": [...]} text and makes it the active one.
  engine::Scene* Build(const std::string& sceneName, const std::string& sceneJson) {
    engine::Scene* scene = engine::World::CreateScene(sceneName, -1);
    engine::World::SetActiveScene(scene);
    engine::SceneLoader::BuildScene(engine::Json::parse(sceneJson), scene, "test scene " + sceneName);
    return scene;
  }
  // An object by its path from the scene root, active or not.
  static engine::GameObject* Get(const std::string& path) {
    for (engine::GameObject* go : engine::GameObject::AllObjects(true))
      if (go->transform()->path() == path) return go;
    ADD_FAILURE() << "no object " << path;
    return nullptr;
  }
  template <class T>
  static T* Get(const std::string& path) {
    engine::GameObject* go = Get(path);
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (!c) ADD_FAILURE() << path << " lacks the component";
    return c;
  }
  static double Now() { return engine::Time::realtimeAsDouble(); }

 private:
  static void Reset() {
    engine::Input::ResetForTests();
    engine::Input::SetMultiTouchEnabled(false);
    engine::EventSystem::ResetForTests();
    engine::Screen::SetSize(1280, 720);
    game::MusicPlayer::ResetForTests();
  }
};

// A screen-space canvas holding the given objects.
inline std::string CanvasWith(const std::string& children) {
  return R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1280, 720] } ],
              "children": [ )" +
         children + " ] }";
}

}  // namespace core_anim_test
