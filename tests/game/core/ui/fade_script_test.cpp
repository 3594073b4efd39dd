// The full-screen fade, as the real template builds it. Frames of 1/16 s: a cover step is then
// 5/16 alpha and the 0.5 s wait is exactly eight frames.
#include <string>

#include "engine/ui/image.h"
#include "game/core/ui/fade_script.h"
#include "tests/game/core/ui/core_ui_fixture.h"

namespace {

using core_ui_test::CoreUiTest;
using game::FadeScript;

constexpr float kFrame = 1.0f / 16;

class FadeScriptTest : public CoreUiTest {
 protected:
  // The fade as a scene holds it, its image starting at this alpha.
  FadeScript* BuildFade(float startAlpha) {
    Build("MainScene", R"({ "objects": [ )" +
                           core_ui_test::CanvasWith(R"({ "template": "ui/Fade",
        "components": [ { "type": "Image", "color": [0, 0, 0, )" +
                                                    std::to_string(startAlpha) + "] } ] }") +
                           " ] }");
    fade = Get<FadeScript>("Canvas/Fade");
    return fade;
  }
  float Alpha() { return fade->fadeImage->color.a; }
  bool CoverTakesTaps() { return engine::EventSystem::Raycast({640, 360}) == fade->gameObject(); }

  FadeScript* fade = nullptr;
};

TEST_F(FadeScriptTest, ClearSceneIsDoneOnItsFirstFrame) {
  BuildFade(0);
  EXPECT_FALSE(fade->isDone);
  Frames(1, kFrame);
  EXPECT_TRUE(fade->isDone);
  EXPECT_FALSE(CoverTakesTaps());
}

TEST_F(FadeScriptTest, CoveredSceneStaysCoveredUntilFadeOut) {
  BuildFade(1);
  Frames(40, kFrame);
  EXPECT_EQ(Alpha(), 1);
  EXPECT_FALSE(fade->isDone);
  EXPECT_TRUE(CoverTakesTaps());
  fade->FadeOut();
  EXPECT_GT(FramesUntil([&] { return fade->isDone; }, kFrame), 0);
  EXPECT_EQ(Alpha(), 0);
}

// A cover starts at once and reports done on the frame after the image is opaque; a clear right
// after it waits 0.5 s and then takes as long as the cover.
TEST_F(FadeScriptTest, FadeInThenFadeOut) {
  BuildFade(0);
  Frames(1, kFrame);
  fade->FadeIn();
  EXPECT_FALSE(fade->isDone);
  const float cover[] = {0.3125f, 0.625f, 0.9375f, 1};
  for (float alpha : cover) {
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(Alpha(), alpha);
    EXPECT_FALSE(fade->isDone);
  }
  Frames(1, kFrame);
  EXPECT_TRUE(fade->isDone);
  EXPECT_TRUE(CoverTakesTaps());

  fade->FadeOut();
  EXPECT_FALSE(fade->isDone);
  Frames(7, kFrame);
  EXPECT_EQ(Alpha(), 1);
  EXPECT_FALSE(fade->isDone);
  const float clear[] = {0.6875f, 0.375f, 0.0625f, 0};
  for (float alpha : clear) {
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(Alpha(), alpha);
    EXPECT_FALSE(fade->isDone);
  }
  Frames(1, kFrame);
  EXPECT_TRUE(fade->isDone);
  EXPECT_FALSE(CoverTakesTaps());
}

}  // namespace
