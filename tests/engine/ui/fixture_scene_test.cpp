// A scene file with a button bound in data to a game operation that changes a label.
#include <string>

#include "engine/object/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test.h"

using namespace engine;

namespace {

class LabelSetter : public Component {
 public:
  Ref<Text> label;
  static void Fields(FieldList<LabelSetter>& f) { REDOUBT_FIELD(f, label); }
  static void Methods(MethodList<LabelSetter>& m) { REDOUBT_METHOD(m, SetLabel); }
  void SetLabel(const std::string& text) {
    if (label) label->text = text;
  }
};
REDOUBT_COMPONENT(LabelSetter)

class FixtureSceneTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    UseFixtureAssets("ui");
    ASSERT_TRUE(SceneManager::LoadSceneNow("UiFixture"));
    Frames(1);
    EXPECT_EQ(LogBook::Count(LogLevel::Warning) + LogBook::Count(LogLevel::Error), 0u);
  }
  const std::string& Label() { return Get<Text>("Canvas/Label")->text; }
};

TEST_F(FixtureSceneTest, ClickingTheButtonByPathRunsTheOperationBoundInTheSceneFile) {
  EXPECT_EQ(Label(), "waiting");
  std::string why;
  ASSERT_TRUE(EventSystem::Click("Canvas/OkButton", &why)) << why;
  EXPECT_EQ(Label(), "clicked");
}

TEST_F(FixtureSceneTest, ATapOnTheButtonsCaptionReachesTheSameButton) {
  // The template's 240 x 80 button sits 40 units in from the bottom-right corner; at 1280 x 720 a
  // unit of the 1920 x 1080 layout is two thirds of a pixel.
  Rect r = RectTransform::Of(Get("Canvas/OkButton"))->screenRect();
  const float unit = 2.0f / 3.0f;
  EXPECT_NEAR(r.x + r.width, 1280 - 40 * unit, 1e-3f);
  EXPECT_NEAR(r.y, 40 * unit, 1e-3f);
  EXPECT_NEAR(r.width, 240 * unit, 1e-3f);
  EXPECT_EQ(EventSystem::Raycast(r.center())->name(), "Caption");
  Tap({r.x + 10, r.y + 10});
  EXPECT_EQ(Label(), "clicked");
}

}  // namespace
