#pragma once
// A clean engine for the tween, panel, widget and sound tests: a 1280 x 720 screen, one finger
// at a time and no music player, plus helpers to build a scene from JSON text and to reach its objects.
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
#include "game/core/audio/music_player.h"
#include "tests/support/engine_fixture.h"

namespace core_anim_test {

class AnimTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Input::SetMultiTouchEnabled(false);
  }

  static double Now() { return engine::Time::realtimeAsDouble(); }
};

// A screen-space canvas holding the given objects.
inline std::string CanvasWith(const std::string& children) {
  return R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1280, 720] } ],
              "children": [ )" +
         children + " ] }";
}

}  // namespace core_anim_test
