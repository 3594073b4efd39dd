#pragma once
// A clean engine for each test: every static store of the engine and the game is put back to its
// start-up state before and after the test (the resets registered in engine/services/test_resets.h),
// so there are no objects, scenes or routines, time is at zero and the log is empty; the scene
// loader reads the shipped assets/ folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/rect_transform.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs frames of `dt` seconds each.
  void Frames(int n, float dt = 1.0f / 60.0f);
  // Uses a fixture asset folder under tests/fixtures (scenes, templates, build list).
  void UseFixtureAssets(const std::string& folder);

  // Builds a scene of that name from {"objects": [...]} text and makes it the active one.
  engine::Scene* Build(const std::string& sceneName, const std::string& sceneJson);

 public:
  // An object by its path from the scene root, active or not.
  engine::GameObject* Get(const std::string& path);
  template <class T>
  T* Get(const std::string& path) {
    engine::GameObject* go = Get(path);
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (!c) ADD_FAILURE() << path << " lacks the component";
    return c;
  }
  // The screen position of the centre of a UI object's rectangle.
  engine::Vector2 Centre(const std::string& path);
};

}  // namespace testing_support
