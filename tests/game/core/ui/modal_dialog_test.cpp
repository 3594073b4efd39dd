// The scene's modal dialog, as the real template builds it: ids, closing, and the question order
// that every caller follows.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "tests/game/core/ui/core_ui_fixture.h"

namespace {

using core_ui_test::CoreUiTest;
using game::ModalDialogUI;

class ModalDialogTest : public CoreUiTest {
 protected:
  void SetUp() override {
    CoreUiTest::SetUp();
    Build("MainScene", R"({ "objects": [ )" + core_ui_test::CanvasWith(R"({ "template": "ui/ModalDialog" })") + " ] }");
    dialog = Get<ModalDialogUI>("Canvas/ModalDialog");
  }
  bool Open() { return dialog->mainPanel->activeSelf(); }
  bool Click(const std::string& part) {
    std::string whyNot;
    bool clicked = engine::EventSystem::Click("Canvas/ModalDialog/MainPanel/" + part, &whyNot);
    if (!clicked) engine::Log("not clicked: " + whyNot);
    return clicked;
  }

  ModalDialogUI* dialog = nullptr;
};

TEST_F(ModalDialogTest, StartsClosedWithNoId) {
  EXPECT_EQ(dialog->indexPanelIdentifier, -1);
  EXPECT_FALSE(Open());
  ASSERT_TRUE(dialog->title && dialog->desc && dialog->btn1Text && dialog->btn2Text);
  ASSERT_TRUE(dialog->btn1 && dialog->btn2 && dialog->closeBtn && dialog->outsideArea);
}

// Only the shown id or the wildcard -2 closes the dialog; a second show replaces the first.
TEST_F(ModalDialogTest, ClosesOnlyWithItsOwnIdOrTheWildcard) {
  dialog->ShowDialog(2);
  dialog->CloseDialog(5);
  EXPECT_TRUE(Open());
  EXPECT_EQ(dialog->indexPanelIdentifier, 2);
  dialog->CloseDialog(-2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(dialog->indexPanelIdentifier, -1);

  dialog->ShowDialog(6);
  dialog->ShowDialog(8);
  EXPECT_EQ(dialog->indexPanelIdentifier, 8);
  dialog->CloseDialog(6);  // a late close of the replaced question
  EXPECT_TRUE(Open());
  EXPECT_EQ(dialog->indexPanelIdentifier, 8);
  dialog->CloseDialog(8);
  EXPECT_FALSE(Open());
  EXPECT_EQ(dialog->indexPanelIdentifier, -1);

  dialog->CloseDialog(-1);  // nothing shown: nothing changes
  EXPECT_FALSE(Open());
  EXPECT_EQ(dialog->indexPanelIdentifier, -1);
}

// A one-button notice, answered, then a two-button question: the reset takes the old answers away
// and brings the hidden button back.
TEST_F(ModalDialogTest, EachQuestionStartsFromAReset) {
  int okClicks = 0;
  dialog->ResetDialog();
  dialog->title->text = "No internet";
  dialog->btn1Text->text = "OK";
  dialog->btn2->gameObject()->SetActive(false);
  dialog->closeBtn->gameObject()->SetActive(false);
  dialog->btn1->onClick.AddListener([&] {
    dialog->CloseDialog(8);
    ++okClicks;
  });
  dialog->ShowDialog(8);
  Frames(1);
  EXPECT_FALSE(Click("Dialog/Btn2"));
  ASSERT_TRUE(Click("Dialog/Btn1"));
  EXPECT_EQ(okClicks, 1);
  EXPECT_FALSE(Open());

  int answers = 0;
  dialog->ResetDialog();
  EXPECT_TRUE(dialog->btn2->gameObject()->activeSelf());
  EXPECT_TRUE(dialog->closeBtn->gameObject()->activeSelf());
  for (engine::Button* b : {dialog->btn1.get(), dialog->btn2.get(), dialog->closeBtn.get(), dialog->outsideArea.get()})
    b->onClick.AddListener([&] {
      dialog->CloseDialog(5);
      ++answers;
    });
  dialog->ShowDialog(5);
  Frames(1);
  ASSERT_TRUE(Click("OutsideArea"));
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(okClicks, 1);  // the earlier notice's listener is gone
  EXPECT_FALSE(Open());
  EXPECT_EQ(dialog->indexPanelIdentifier, -1);
}

// Scene buttons can close the dialog by binding its operation, and the id never comes from data.
TEST_F(ModalDialogTest, SceneDataCanBindCloseButNotSetTheId) {
  Build("LoadingScene", R"({ "objects": [ )" + core_ui_test::CanvasWith(R"(
      { "template": "ui/ModalDialog", "name": "Dialog2",
        "components": [ { "type": "ModalDialogUI", "indexPanelIdentifier": 3 } ],
        "overrides": { "MainPanel/Dialog/CloseBtn": { "components": [ { "type": "Button", "onClick": [
            { "ref": "Canvas/Dialog2", "component": "ModalDialogUI", "method": "CloseDialog", "arg": -2 } ] } ] } } })") +
                            " ] }");
  auto* second = Get<ModalDialogUI>("Canvas/Dialog2");
  EXPECT_EQ(second->indexPanelIdentifier, -1);
  second->ShowDialog(13);
  Frames(1);
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/Dialog2/MainPanel/Dialog/CloseBtn"));
  EXPECT_EQ(second->indexPanelIdentifier, -1);
  EXPECT_FALSE(second->mainPanel->activeSelf());
}

}  // namespace
