// The event base: the first stage asks before the fight (dialog 14), a later stage starts at
// once, the retreat stays usable in every stage, and no troop can be sent while the stage manager
// holds them.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/battle/set_up_enemy_scene.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/map/event_stage_manager.h"
#include "tests/game/battle_attack/attack_fixture.h"
#include "tests/support/press_on_screen.h"

namespace battle_attack_test {
namespace {

// The event base's set-up (without a game-state record it builds nothing), its stage manager and
// the dialog, under the canvas.
constexpr const char* kEventBase = R"(,
  { "name": "EventStageManager", "components": [ { "type": "EventStageManager" } ] },
  { "name": "SetUpEnemyScene", "components": [ { "type": "SetUpEnemyScene", "isEventBase": true,
      "eventStageManager": { "ref": "EventStageManager", "component": "EventStageManager" } } ] },
  { "name": "RetreatButton", "components": [ { "type": "Button" } ] },
  { "name": "DialogCanvas", "components": [ { "type": "Canvas" } ],
    "children": [ { "template": "ui/ModalDialog", "name": "ModalDialog" } ] })";

// Brings one TROOP1 unit to an event base whose stage each test chooses. Start() builds the scene
// and links the set-up, the stage manager and the dialog to the two attack scripts; the tests then
// press real widgets and read the outcome from the same objects.
class EventBaseAttackTest : public AttackTest {
 protected:
  // The stage and all links are set before the two frames run, so the scripts already find them on
  // their first update. `stage` 1 is the one that asks first.
  void Start(int stage) {
    Make("EnemyScene", {0}, kEventBase);
    setUp = Get<game::SetUpEnemyScene>("SetUpEnemyScene");
    stages = Get<game::EventStageManager>("EventStageManager");
    dialog = Get<game::ModalDialogUI>("DialogCanvas/ModalDialog");
    stages->currentStage = stage;
    attack->setUpEnemyScene = setUp;
    attackScript->setUpEnemyScene = setUp;
    attackScript->modalDialog = dialog;
    attackScript->rescueButton = Get("RetreatButton");
    // Each text is its own key in angle brackets, so an expectation shows exactly which key
    // reached which label.
    for (const char* key : {"stEventAttackTit", "stEventAttackDesc1", "stEventAttackDesc2", "stEventAttackDesc3",
                            "stEventAttackBtn1", "stEventAttackBtn2", "stEventSendTroop"})
      game::LanguageManager::Strings->emplace(key, std::string("<") + key + ">");
    Frames(2, kFrame);
  }
  game::SetUpEnemyScene* setUp = nullptr;
  game::EventStageManager* stages = nullptr;
  game::ModalDialogUI* dialog = nullptr;
};

// Attack() only opens the dialog here; the fight itself starts from the press on its second
// button.
TEST_F(EventBaseAttackTest, TheFirstStageAsksBeforeTheFight) {
  Start(1);
  attackScript->Attack();
  ASSERT_EQ(dialog->indexPanelIdentifier, 14);
  EXPECT_EQ(dialog->title->text, "<stEventAttackTit>");
  // The three descriptions are joined by a line that holds a single space.
  EXPECT_EQ(dialog->desc->text, "<stEventAttackDesc1>\n \n<stEventAttackDesc2>\n \n<stEventAttackDesc3>");
  EXPECT_EQ(dialog->btn2Text->text, "<stEventAttackBtn2>");
  EXPECT_TRUE(Get("AttackButton")->activeSelf()) << "not before the answer";
  // No frame runs after the press, so closing the dialog, hiding the attack button and placing the
  // markers must all happen within the click.
  testing_support::PressOnScreen(dialog->btn2);
  EXPECT_EQ(dialog->indexPanelIdentifier, game::ModalDialogUI::kNoDialog);
  EXPECT_FALSE(Get("AttackButton")->activeSelf());
  // One marker for each of PathA and PathB.
  EXPECT_EQ(attack->waypointIndicatorInstances.size(), 2u);
  EXPECT_TRUE(Get<engine::Button>("RetreatButton")->interactable) << "the player can always leave";
}

TEST_F(EventBaseAttackTest, ALaterStageStartsAtOnce) {
  Start(2);
  attackScript->Attack();
  EXPECT_EQ(dialog->indexPanelIdentifier, game::ModalDialogUI::kNoDialog);
  EXPECT_FALSE(Get("AttackButton")->activeSelf());
  EXPECT_TRUE(Get<engine::Button>("RetreatButton")->interactable) << "the player can always leave";
}

// The buttons are readied with CheckButtonStatus() instead of Attack(), which in stage 1 would
// stop at the dialog.
TEST_F(EventBaseAttackTest, NoTroopLeavesWhileTheStageHoldsThem) {
  Start(1);
  attack->CheckButtonStatus();
  stages->troopsStoped = true;
  testing_support::PressOnScreen(Widget(0)->sendTroopBtn1);
  // The notice proves that the tap arrived and was refused; a dead button would also send nothing
  // but would leave the text empty.
  EXPECT_EQ(Get<engine::Text>("Warning")->text, "<stEventSendTroop>");
  EXPECT_TRUE(Units(game::TROOP_TYPES::TROOP1).empty());
  // The refused unit stays in stock: one brought, one still waiting, and the battle does not count
  // as begun.
  EXPECT_EQ(attack->outTroops1, 1);
  EXPECT_FALSE(attack->firstSend);
}

}  // namespace
}  // namespace battle_attack_test
