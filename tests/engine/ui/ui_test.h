#pragma once
// A clean engine with the input and the event system reset, a 1280 x 720 screen, and helpers to
// build a UI scene from JSON text and to tap at a point.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/frame/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

class UiTest : public testing_support::EngineTest {
 public:
  void Build(const std::string& sceneJson) {
    engine::SceneLoader::BuildScene(engine::Json::parse(sceneJson), engine::World::CreateScene("UiTest", -1), "test");
  }
  // A press and a release: two frames.
  void Tap(engine::Vector2 p) {
    engine::InputFeed::Tap(p.x, p.y);
    Frames(2);
  }
};
