// The tutorial overlay: stages play in order and a start replaces the playing tutorial, a jump
// past the end stops it, stage events call operations by name (a missing one reported once and
// skipped), an unreadable file leaves the manager empty, the language switches the pop-up's text,
// arrows take targets at run time, the trigger is pressed where it is drawn, and the pop-up covers
// what lies beneath it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/method_arg.h"
#include "engine/object/type_registry.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/press_on_screen.h"
#include "tests/support/test_paths.h"

namespace {

using engine::TutorialManager;
using testing_support::PressOnScreen;

// Records the arguments stage events pass.
class TutorialProbe : public engine::Component {
 public:
  std::vector<int> calls;
  void Record(int value) { calls.push_back(value); }
  static void Methods(engine::MethodList<TutorialProbe>& m) { REDOUBT_METHOD(m, Record); }
};
REDOUBT_COMPONENT(TutorialProbe)

int Logged(const std::string& id) {
  int n = 0;
  for (const auto& e : engine::LogBook::Entries())
    if (e.message.rfind(id, 0) == 0) ++n;
  return n;
}

class TutorialManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneLoader::SetAssetsRoot((testing_support::SourceDir() / "tests" / "fixtures" / "tutorial").string());
  }

  TutorialManager* BuildScene(const std::string& file = "lessons.json") {
    Build("MainScene", R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [0, 10, -10], "euler": [45, 0, 0] },
        "components": [ { "type": "Camera", "fieldOfView": 60 } ] },
      { "name": "Tower", "transform": { "position": [3, 0, 2] } },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ],
        "children": [
          { "name": "Build", "rect": { "anchor": "top-left", "size": [200, 80], "pos": [40, -40] },
            "components": [ { "type": "Image" }, { "type": "Button" } ] },
          { "name": "Map", "rect": { "anchor": "top-right", "size": [200, 80], "pos": [-40, -40] },
            "components": [ { "type": "Image" }, { "type": "Button" } ] },
          { "name": "Panel", "active": false, "rect": { "anchor": "center", "size": [600, 400] },
            "components": [ { "type": "Image" } ],
            "children": [ { "name": "Close", "rect": { "anchor": "top-right", "size": [80, 80] },
                            "components": [ { "type": "Image" }, { "type": "Button" } ] } ] } ] },
      { "name": "Probe", "components": [ { "type": "TutorialProbe" } ] },
      { "name": "Overlay", "components": [ { "type": "TutorialManager", "tutorialFile": ")" +
                           file + R"(" } ] } ] })");
    Frames(1);
    return Get("Overlay")->GetComponent<TutorialManager>();
  }

  std::vector<int>& ProbeCalls() { return Get("Probe")->GetComponent<TutorialProbe>()->calls; }
  engine::Button* SceneButton(const std::string& path) { return Get(path)->GetComponent<engine::Button>(); }
  static std::string PopupText(TutorialManager* m) {
    engine::Transform* t = engine::GameObject::Find("TutorialOverlay/Popup/Text")->transform();
    EXPECT_TRUE(m->IsPlaying());
    return t->gameObject()->GetComponent<engine::Text>()->text;
  }
};

TEST_F(TutorialManagerTest, PlaysStagesInOrderUntilTheLastOrAStop) {
  TutorialManager* m = BuildScene();
  ASSERT_EQ(m->tutorials().size(), 4u);
  EXPECT_FALSE(m->IsPlaying());
  m->NextStage();  // nothing plays: nothing happens
  m->JumpToStage(1);
  m->StopTutorial();
  EXPECT_FALSE(m->IsPlaying());

  m->StartTutorial(0);
  EXPECT_EQ(m->playingTutorial(), 0);
  EXPECT_EQ(m->CurrentStage(0), 0);
  EXPECT_EQ(PopupText(m), "Welcome, commander.");
  m->NextStage();
  EXPECT_EQ(m->CurrentStage(0), 1);
  m->JumpToStage(0);
  EXPECT_EQ(m->CurrentStage(0), 0);
  m->JumpToStage(2);
  EXPECT_EQ(PopupText(m), "Well done.");
  m->NextStage();  // past the last stage: done, not a fault
  EXPECT_FALSE(m->IsPlaying());
  EXPECT_EQ(m->CurrentStage(0), -1);
  EXPECT_EQ(Logged("SmLXHoQ5p0"), 0);

  m->StartTutorial(1);
  m->StopTutorial();
  EXPECT_FALSE(m->IsPlaying());
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("TutorialOverlay"), nullptr) << "a stopped tutorial shows nothing";

  m->StartTutorial(4);  // no such tutorial
  EXPECT_FALSE(m->IsPlaying());
  EXPECT_EQ(Logged("V6O36T0Q5k"), 1);
}

TEST_F(TutorialManagerTest, AStartReplacesThePlayingTutorial) {
  TutorialManager* m = BuildScene();
  m->StartTutorial(0);
  m->NextStage();  // stage 1 waits for the Build button
  m->StartTutorial(1);
  EXPECT_EQ(m->playingTutorial(), 1);
  EXPECT_EQ(m->CurrentStage(0), -1);
  EXPECT_EQ(m->CurrentStage(1), 0);
  Frames(1);
  EXPECT_EQ(PopupText(m), "Another lesson.");
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<engine::Text>().size(), 1u) << "one pop-up shows";

  // The replaced tutorial's trigger no longer moves anything.
  ASSERT_TRUE(PressOnScreen(SceneButton("Canvas/Build")));
  EXPECT_EQ(m->playingTutorial(), 1);
  EXPECT_EQ(m->CurrentStage(1), 0);
}

TEST_F(TutorialManagerTest, AJumpPastTheLastStageStopsTheTutorial) {
  TutorialManager* m = BuildScene();
  for (int stage : {3, 99, -1}) {
    SCOPED_TRACE(stage);
    engine::LogBook::Clear();
    m->StartTutorial(0);
    m->JumpToStage(stage);
    EXPECT_FALSE(m->IsPlaying());
    EXPECT_EQ(m->CurrentStage(0), -1);
    EXPECT_EQ(Logged("SmLXHoQ5p0"), 1);
  }
}

TEST_F(TutorialManagerTest, StageEventsCallTheNamedOperationWithItsArgument) {
  TutorialManager* m = BuildScene();
  m->StartTutorial(0);
  EXPECT_EQ(ProbeCalls(), (std::vector<int>{10}));
  m->NextStage();  // stage 0's end, then stage 1's start
  EXPECT_EQ(ProbeCalls(), (std::vector<int>{10, 11, 20}));
  m->JumpToStage(2);  // a jump does not end stage 1
  EXPECT_EQ(ProbeCalls(), (std::vector<int>{10, 11, 20}));

  // A stage event may move its own tutorial on: stage 0 of "Jumper" jumps to stage 2.
  m->StartTutorial(2);
  EXPECT_EQ(m->CurrentStage(2), 2);
  EXPECT_EQ(PopupText(m), "Jumped here.");
}

TEST_F(TutorialManagerTest, AMissingObjectOrOperationIsReportedOnceAndSkipped) {
  TutorialManager* m = BuildScene();
  for (int round = 0; round < 2; ++round) {
    m->StartTutorial(0);
    m->NextStage();
  }
  // Stage 1 names the missing "Ghost" and an operation the probe lacks, then a good call.
  EXPECT_EQ(ProbeCalls(), (std::vector<int>{10, 11, 20, 10, 11, 20}));
  EXPECT_EQ(Logged("aadUVFtzVt"), 2);
  std::vector<std::string> reports;
  for (const auto& e : engine::LogBook::Entries())
    if (e.message.rfind("aadUVFtzVt", 0) == 0) reports.push_back(e.message);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("Tutorial 0 (Welcome)"), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("stage 1"), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("\"Ghost\""), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find("Vanish"), std::string::npos) << reports[1];
  EXPECT_TRUE(m->IsPlaying());
}

TEST_F(TutorialManagerTest, AnUnreadableFileLeavesTheManagerEmpty) {
  for (const char* file : {"missing.json", "truncated.json", "no_list.json", "../tutorials/lessons.json", ""}) {
    SCOPED_TRACE(file);
    engine::LogBook::Clear();
    TutorialManager* m = BuildScene(file);
    EXPECT_TRUE(m->tutorials().empty());
    EXPECT_EQ(Logged("sfOQI9fSvG"), 1);
    m->StartTutorial(0);
    EXPECT_FALSE(m->IsPlaying());
    engine::Destroy(Get("Overlay"));
    Frames(1);
  }
}

TEST_F(TutorialManagerTest, SetLanguageSwitchesThePopupText) {
  TutorialManager* m = BuildScene();
  m->StartTutorial(0);
  EXPECT_EQ(PopupText(m), "Welcome, commander.");
  // As the game's language setting calls it: by name, with the language's index.
  engine::TypeRegistry::CallMethod(m, "SetLanguage", engine::MethodArg{engine::Json(1), {}});
  EXPECT_EQ(PopupText(m), "Vítej, veliteli.");
  EXPECT_EQ(engine::GameObject::Find("TutorialOverlay/Popup/Button/Text")->GetComponent<engine::Text>()->text, "Další");
  m->NextStage();
  EXPECT_EQ(PopupText(m), "Stiskni Stavět.");
  m->SetLanguage(7);  // no such language: unchanged
  EXPECT_EQ(PopupText(m), "Stiskni Stavět.");
  m->SetLanguage(0);
  EXPECT_EQ(PopupText(m), "Press Build.");
}

TEST_F(TutorialManagerTest, ArrowsTakeTheirTargetAtRunTime) {
  TutorialManager* m = BuildScene();
  m->SetArrowTarget(0, 1, Get("Tower"));  // before stage 1 plays
  m->StartTutorial(0);
  Frames(1);
  ASSERT_EQ(m->arrowsOnScreen().size(), 1u);
  const engine::Vector3 tower = engine::Camera::main()->WorldToScreenPoint(Get("Tower")->transform()->position());
  EXPECT_EQ(m->arrowsOnScreen()[0].target, "Tower");
  EXPECT_NEAR(m->arrowsOnScreen()[0].tip.x, tower.x, 0.5f);
  EXPECT_NEAR(m->arrowsOnScreen()[0].tip.y, tower.y, 0.5f);
  EXPECT_GT(m->arrowsOnScreen()[0].tail.y, m->arrowsOnScreen()[0].tip.y) << "it comes from above";

  // Pointed at the playing stage: at once, and at a UI element's edge.
  m->SetArrowTarget(0, 0, Get("Canvas/Map"));
  ASSERT_EQ(m->arrowsOnScreen().size(), 1u);
  const engine::Rect map = engine::RectTransform::Of(Get("Canvas/Map"))->screenRect();
  EXPECT_EQ(m->arrowsOnScreen()[0].target, "Map");
  EXPECT_NEAR(m->arrowsOnScreen()[0].tip.x, map.x + map.width / 2, 0.5f);
  EXPECT_NEAR(m->arrowsOnScreen()[0].tip.y, map.y + map.height, 0.5f);

  m->NextStage();
  Frames(1);
  ASSERT_EQ(m->arrowsOnScreen().size(), 1u);
  EXPECT_EQ(m->arrowsOnScreen()[0].target, "Tower") << "the handed-over target wins over the file's";
  EXPECT_EQ(m->Describe()["arrows"][0]["target"], "Tower");
}

TEST_F(TutorialManagerTest, TheTriggerPressedWhereItIsDrawnAdvancesTheStage) {
  TutorialManager* m = BuildScene();
  m->StartTutorial(0);
  Frames(1);
  // The highlight box lies round the Build button.
  const engine::Rect build = engine::RectTransform::Of(Get("Canvas/Build"))->screenRect();
  const engine::Rect box =
      engine::RectTransform::Of(engine::GameObject::Find("TutorialOverlay/Highlight0"))->screenRect();
  EXPECT_LT(box.x, build.x);
  EXPECT_GT(box.x + box.width, build.x + build.width);
  EXPECT_LT(box.y, build.y);
  EXPECT_GT(box.y + box.height, build.y + build.height);

  ASSERT_TRUE(PressOnScreen(m->popupButton()));  // the pop-up's own button
  EXPECT_EQ(m->CurrentStage(0), 1);
  Frames(1);
  EXPECT_EQ(m->popupButton(), nullptr) << "stage 1 waits for a scene button";
  ASSERT_TRUE(PressOnScreen(SceneButton("Canvas/Map")));
  EXPECT_EQ(m->CurrentStage(0), 1);
  ASSERT_TRUE(PressOnScreen(SceneButton("Canvas/Build")));
  EXPECT_EQ(m->CurrentStage(0), 2);

  // A trigger handed to the playing stage at run time.
  m->SetTrigger(0, 2, SceneButton("Canvas/Map"));
  Frames(1);
  ASSERT_TRUE(PressOnScreen(SceneButton("Canvas/Map")));
  EXPECT_FALSE(m->IsPlaying());
}

// The pop-up is a panel of its own: a press on it does not reach a button it covers.
TEST_F(TutorialManagerTest, ThePopupKeepsPressesFromTheButtonsItCovers) {
  TutorialManager* m = BuildScene();
  m->StartTutorial(3);
  Frames(1);
  std::string whyNot;
  EXPECT_FALSE(engine::UiClick(Get("Canvas/Map"), &whyNot));
  EXPECT_NE(whyNot.find("TutorialOverlay"), std::string::npos) << whyNot;
  ASSERT_TRUE(PressOnScreen(m->popupButton()));
  EXPECT_FALSE(m->IsPlaying());
  Frames(1);
  EXPECT_TRUE(PressOnScreen(SceneButton("Canvas/Map")));
}

// A stage may name the button of a panel the player opens later: it is found once the panel shows.
TEST_F(TutorialManagerTest, APanelOpenedDuringTheStageGivesItsTriggerAndArrow) {
  TutorialManager* m = BuildScene("later.json");
  m->StartTutorial(0);
  Frames(2);
  EXPECT_TRUE(m->arrowsOnScreen().empty());
  EXPECT_TRUE(m->Describe()["trigger"].is_null());

  Get("Canvas/Panel")->SetActive(true);
  Frames(1);
  ASSERT_EQ(m->arrowsOnScreen().size(), 1u);
  EXPECT_EQ(m->arrowsOnScreen()[0].target, "Close");
  EXPECT_TRUE(engine::GameObject::Find("TutorialOverlay/Highlight0")->activeSelf());
  ASSERT_TRUE(PressOnScreen(SceneButton("Canvas/Panel/Close")));
  EXPECT_EQ(m->CurrentStage(0), 1);
}

// A menu that binds its buttons anew clears the trigger's listeners; the stage still ends on a press.
TEST_F(TutorialManagerTest, ATriggerWhoseListenersTheGameClearsStillEndsTheStage) {
  TutorialManager* m = BuildScene();
  m->StartTutorial(0);
  m->NextStage();
  ASSERT_EQ(m->CurrentStage(0), 1);
  SceneButton("Canvas/Build")->onClick.RemoveAllListeners();
  Frames(1);
  ASSERT_TRUE(PressOnScreen(SceneButton("Canvas/Build")));
  EXPECT_EQ(m->CurrentStage(0), 2);
}

}  // namespace
