// The back key on the home scene with nothing open: the quit panel, which the key closes again;
// before the sixth experience point or while a tutorial plays it does nothing. (Dialogs, panels
// and the map close first: tests/game/map_dialog/map_owns_screen_test.cpp.)
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/tutorial_manager.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/application.h"
#include "game/map/exp_points_manager.h"
#include "tests/game/periphery/periphery_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class BackKeyTest : public periphery_test::PeripheryTest {
 protected:
  // A tutorial overlay with a one-stage lesson playing.
  static void PlayATutorial() {
    const std::string assets = engine::SceneLoader::assetsRoot();
    engine::SceneLoader::SetAssetsRoot((testing_support::SourceDir() / "tests/fixtures/tutorial").string());
    engine::GameObject* overlay =
        engine::SceneLoader::BuildObject(engine::Json::parse(R"({ "name": "Overlay", "components": [
                                   { "type": "TutorialManager", "tutorialFile": "lessons.json" } ] })"),
                                         nullptr, "test overlay");
    engine::SceneLoader::SetAssetsRoot(assets);
    auto* manager = overlay->GetComponent<engine::TutorialManager>();
    manager->StartTutorial(1);
    ASSERT_TRUE(manager->IsPlaying());
  }
};

TEST_F(BackKeyTest, WithNothingOpenItShowsTheQuitPanelAndThenClosesIt) {
  StartCampaign();
  ASSERT_FALSE(Shown("Canvas/QuitPanel"));
  PressBackKey();
  EXPECT_TRUE(Shown("Canvas/QuitPanel"));
  PressBackKey();
  EXPECT_FALSE(Shown("Canvas/QuitPanel"));

  // The settings panel, opened from the quit panel, closes first.
  OpenSettings();
  PressBackKey();
  EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
  EXPECT_FALSE(Shown("Canvas/QuitPanel"));
}

TEST_F(BackKeyTest, DoesNothingBeforeTheSixthPointOrWhileATutorialPlays) {
  struct Case {
    const char* name;
    std::function<void()> before;
  };
  const Case cases[] = {
      {"five experience points",
       [] { engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true)->expPoints = 5; }},
      {"a tutorial playing", [] { PlayATutorial(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartCampaign();
    c.before();
    Frames(2);
    PressBackKey();
    EXPECT_FALSE(Shown("Canvas/QuitPanel"));
  }
}

TEST_F(BackKeyTest, QuitPanelsQuitButtonSavesAndQuits) {
  StartCampaign();
  PressBackKey();
  ASSERT_FALSE(engine::Application::quitRequested());
  Click("Canvas/QuitPanel/Dialog/QuitBtn");
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_TRUE(Manager()->sceneIsSaved);
}

}  // namespace
