#pragma once
// A clean engine with the shipped language files, no device preferences, no language table, a
// 1280 x 720 screen and reset input, plus helpers to build a named scene from JSON text (which may
// instantiate the real templates under assets/templates) and to find its objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/application.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/language/language_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace core_ui_test {

class CoreUiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::SetStreamingAssetsPath((testing_support::AssetsDir() / "streaming").string());
  }

  // Runs frames of dt until the condition holds; the number of frames run, or -1 after maxFrames.
  int FramesUntil(const std::function<bool()>& condition, float dt, int maxFrames = 1000) {
    for (int n = 1; n <= maxFrames; ++n) {
      Frames(1, dt);
      if (condition()) return n;
    }
    return -1;
  }
  // Log entries (at any level) whose message contains the text.
  static size_t LogCount(const std::string& text) {
    size_t n = 0;
    for (const auto& e : engine::LogBook::Entries())
      if (e.message.find(text) != std::string::npos) ++n;
    return n;
  }
  // The position in the log of the first entry containing the text, or -1.
  static int LogIndex(const std::string& text) {
    const auto& entries = engine::LogBook::Entries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].message.find(text) != std::string::npos) return int(i);
    return -1;
  }
};

// A canvas holding the given objects, as the scenes hold the shared templates.
inline std::string CanvasWith(const std::string& children) {
  return R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1920, 1080] } ],
              "children": [ )" +
         children + " ] }";
}

}  // namespace core_ui_test
