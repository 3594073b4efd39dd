// The tutorial controller's lock operations on the shipped scenes: each locks what its group names
// (a button stays shown but cannot be pressed; a collider or a touch component is switched off),
// leaves every other group's controls alone, and gives them all back when called with true.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/platform/touch_camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/battle/send_warr_obj.h"
#include "game/battle/tutorial/tutorial_controller.h"
#include "game/map/map_dialogue_ui.h"
#include "tests/game/battle_setup/set_up_fixture.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

using game::TutorialController;
using ButtonField = engine::Ref<engine::Button> TutorialController::*;
using Lock = void (TutorialController::*)(bool);

// Fields that stay empty in the shipped home scene: the power-cell counter and the loaded-troops
// count are no buttons here, and the command panel has no close button (it closes when the
// building is let go).
const std::vector<ButtonField> kNoObject = {&TutorialController::pcResourceBarBtn, &TutorialController::outTroopsBarBtn,
                                            &TutorialController::CPCloseButton};

// One row of the lock table. The name only labels failures, the lock is called with false and then
// true, and the buttons are member pointers that each test resolves against the controller of its
// own scene, so a row holds no scene object.
struct Group {
  const char* name;
  Lock lock;
  std::vector<ButtonField> buttons;
};

using T = TutorialController;
// Two of these 21 fields, pcResourceBarBtn and outTroopsBarBtn, are also in kNoObject, so they may
// be empty without failing the test. They stay listed because the lock is still expected to switch
// them if they are ever bound.
const std::vector<ButtonField> kBar = {
    &T::troopsBtn,        &T::achievementsBtn,     &T::statsBtn,           &T::settingsBtn,      &T::mapBtn,
    &T::logBtn,           &T::troopFactoryBtn,     &T::buildBtn,           &T::placeBtn,         &T::expPointsBtn,
    &T::pcResourceBarBtn, &T::coinResourceBarBtn,  &T::titResourceBarBtn,  &T::outTroopsBarBtn,  &T::onlinePlayerMapBtn,
    &T::setHomeBtn,       &T::leaderboardStatsBtn, &T::protectionTimerBtn, &T::regularRewardBtn, &T::goOnlineBtn,
    &T::playerStrengthBtn};
// Kept apart from kBar because two rows need it: one lock switches these three alone, and the
// story events switch them together with the bar.
const std::vector<ButtonField> kMapLater = {&T::homeBtn, &T::colonyBtn, &T::findMultiBtn};

// Takes pointers so that the lists are not copied into the initializer list. Order is kept and
// duplicates are not removed; with the 21 fields of kBar and the 3 of kMapLater the result has 24.
std::vector<ButtonField> Joined(std::initializer_list<const std::vector<ButtonField>*> parts) {
  std::vector<ButtonField> all;
  for (const auto* part : parts) all.insert(all.end(), part->begin(), part->end());
  return all;
}

// The table is built on the first call, when the lists above already exist, and then shared by the
// tests. That is sound across scenes because it holds member pointers, not buttons. A control
// added to a lock must be added to its row too, or the test reports it as a stranger that changed.
const std::vector<Group>& HomeGroups() {
  static const std::vector<Group> groups = {
      {"bar", &T::HandleMainSceneBtns, kBar},
      {"map's later buttons", &T::HandleMapLaterButtons, kMapLater},
      {"story events", &T::HandleTutorialStoryEvents, Joined({&kBar, &kMapLater})},
      {"troop factory",
       &T::HandleTroopFactoryPanel,
       {&T::TFOutsideAreaBtn,
        &T::TFCloseButton,
        &T::increaseFactoryCapacBtn,
        &T::increasePreparationCapacBtn,
        &T::produceTroop1Btn,
        &T::produceTroop2Btn,
        &T::produceTroop3Btn,
        &T::produceTroop4Btn,
        &T::produceTroop5Btn,
        &T::produceArtilleryBtn,
        &T::produceHealingBtn,
        &T::addTroop1Btn,
        &T::addTroop2Btn,
        &T::addTroop3Btn,
        &T::addTroop4Btn,
        &T::addTroop5Btn,
        &T::addArtilleryBtn,
        &T::addHealingBtn,
        &T::removeTroop1Btn,
        &T::removeTroop2Btn,
        &T::removeTroop3Btn,
        &T::removeTroop4Btn,
        &T::removeTroop5Btn,
        &T::removeArtilleryBtn,
        &T::removeHealingBtn,
        &T::switchPanFaBtn,
        &T::switchPanPreparBtn}},
      {"command panel",
       &T::HandleCommandPanelBtns,
       {&T::CPCloseButton, &T::CPInfoBtn, &T::CPCancelBtn, &T::CPCollectBtn, &T::CPFinishBtn, &T::CPUpgradeBtn}},
      {"upgrade panel",
       &T::HandleUpgradePanelBtns,
       {&T::UPOutsideAreaBtn, &T::UPCloseButton, &T::upgradeBtn, &T::instantBtn}},
      {"modal dialog", &T::HandleModalDialogue, {&T::MDOutsideAreaBtn, &T::MDCloseBtn, &T::btn1, &T::btn2}},
      {"place menu", &T::HandlePlaceMenu, {&T::PMOutsideAreaBtn, &T::randomBtn, &T::presetsBtn}},
      {"hero menu",
       &T::HandleHeroMenu,
       {&T::HPOutsideAreaBtn, &T::HPHeroMainBtn1, &T::HPHeroMainBtn2, &T::HPHeroMainBtn3, &T::HPSelectHero2Btn,
        &T::HPSelectHero3Btn, &T::HPUpgInfoHero1Btn, &T::HPUpgInfoHero2Btn, &T::HPUpgInfoHero3Btn}},
  };
  return groups;
}

// Every button of the scene, pressable or not.
std::map<engine::Button*, bool> Pressable() {
  // Keyed by the button's address, so two snapshots can be compared only while the same scene is
  // alive.
  std::map<engine::Button*, bool> state;
  for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>(true)) state[b] = b->interactable;
  return state;
}

// The counterpart of Pressable for visibility: it records each button object's own active flag, so
// the test can tell a locked button from a hidden one.
std::map<engine::Button*, bool> ShownState() {
  std::map<engine::Button*, bool> state;
  for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>(true))
    state[b] = b->gameObject()->activeSelf();
  return state;
}

class HomeLocksTest : public core_home_test::HomeTest {
 protected:
  // Builds the home with four extra objects for the collider test, and opens the map panel before
  // any test collects the territory buttons. Callers get the controller found in the finished
  // scene.
  TutorialController* MakeScene() {
    // The mine is the one object here without a tag, and it is also the one the lock for all
    // pickable buildings is expected to leave alone. The names are what the collider test searches
    // for.
    MakeHome(R"({ "name": "Teleport", "tag": "Teleport", "components": [ { "type": "BoxCollider" } ] },
                { "name": "Titanium Mine", "components": [ { "type": "BoxCollider" } ] },
                { "name": "Tower 1", "tag": "Defense", "components": [ { "type": "BoxCollider" } ] },
                { "name": "Tower 2", "tag": "Defense", "components": [ { "type": "BoxCollider" } ] })");
    // The territory buttons are switched only while the map shows them.
    Get("Canvas/MapHolder/MapPanel")->SetActive(true);
    return engine::GameObject::FindObjectOfType<TutorialController>();
  }
};

// Locking one group changes exactly its buttons; unlocking gives every button back.
TEST_F(HomeLocksTest, EachGroupLocksTheButtonsItNamesAndNoOthers) {
  TutorialController* controller = MakeScene();
  ASSERT_TRUE(controller);
  // Taken before the first lock and compared only after the last one, so a button hidden by any
  // group and not shown again is noticed at the end.
  const std::map<engine::Button*, bool> shown = ShownState();
  std::vector<engine::Button*> territories;
  for (engine::Button* b : controller->mapHolderPanel->GetComponentsInChildren<engine::Button>())
    territories.push_back(b);
  // Without this floor an empty list would let every territory loop below pass without checking
  // anything.
  ASSERT_GE(territories.size(), 20u);
  for (const Group& group : HomeGroups()) {
    SCOPED_TRACE(group.name);
    // A set, because membership is all that is asked of it below and a button reached through two
    // fields should count once.
    std::set<engine::Button*> named;
    for (ButtonField field : group.buttons) {
      engine::Button* button = (controller->*field).get();
      // Only the three fields of kNoObject may be empty. Any other empty field is reported, but
      // the loop goes on, so one run lists all unbound fields of a group.
      if (std::find(kNoObject.begin(), kNoObject.end(), field) == kNoObject.end()) {
        EXPECT_TRUE(button) << "a field of the group is not bound";
      }
      // Empty fields are left out, which keeps the unlock check below from dereferencing a null
      // button.
      if (button) named.insert(button);
    }
    // The story events also lock the territory buttons, which are not fields of the controller and
    // so cannot stand in the table.
    if (group.lock == &T::HandleTutorialStoryEvents) named.insert(territories.begin(), territories.end());

    // Taken afresh for each group, because a button outside the group may already be unpressable
    // and must then stay so.
    const std::map<engine::Button*, bool> before = Pressable();
    (controller->*group.lock)(false);
    for (const auto& [button, pressable] : Pressable()) {
      SCOPED_TRACE(button->gameObject()->name());
      // A named button must now be unpressable; any other must be as it was. For the troop
      // factory, produceTroop1Btn is expected false, while mapBtn is expected to have its earlier
      // value. Using at() also makes a button that first appears during the lock fail the test
      // instead of passing unnoticed.
      EXPECT_EQ(pressable, named.count(button) ? false : before.at(button));
    }
    (controller->*group.lock)(true);
    // Unlocking is held to a fixed result, not to the earlier state: a named button must end
    // pressable even if it was not so before the lock.
    for (engine::Button* button : named) EXPECT_TRUE(button->interactable);
  }
  // Territory buttons alone.
  controller->HandleAllTerritoryButtons(false);
  for (engine::Button* b : territories) EXPECT_FALSE(b->interactable);
  // The map button belongs to the bar, so it shows that this lock stays within the territories.
  EXPECT_TRUE(controller->mapBtn->interactable);
  controller->HandleAllTerritoryButtons(true);
  for (engine::Button* b : territories) EXPECT_TRUE(b->interactable);
  // Comparing whole maps also catches a button that was destroyed or created on the way, not just
  // a changed flag.
  EXPECT_EQ(ShownState(), shown) << "a lock never hides a button";
}

// The dialog's two buttons are reached through mapDialogueUI instead of fields of the controller,
// so they have no row in the table and are checked by hand here.
TEST_F(HomeLocksTest, TheMapDialogsButtonsAndTheTouchCameraFollowTheirLocks) {
  TutorialController* controller = MakeScene();
  ASSERT_TRUE(controller->mapDialogueUI);
  engine::Button* outside = controller->mapDialogueUI->outsideArea.get();
  engine::Button* close = controller->mapDialogueUI->closeBtn.get();
  ASSERT_TRUE(outside && close);
  controller->HandleMapDialogue(false);
  // Negating the "or" demands that both are locked; one button left pressable is enough to fail.
  EXPECT_FALSE(outside->interactable || close->interactable);
  controller->HandleMapDialogue(true);
  EXPECT_TRUE(outside->interactable && close->interactable);

  // The bar and the story events take the touch camera with them; no other group does.
  auto* input = engine::GameObject::FindObjectOfType<engine::TouchInputController>();
  auto* camera = engine::GameObject::FindObjectOfType<engine::MobileTouchCamera>();
  ASSERT_TRUE(input && camera);
  for (const Group& group : HomeGroups()) {
    SCOPED_TRACE(group.name);
    // Decided by the lock itself, not by the row's label, so renaming a row cannot change what is
    // expected.
    const bool takesCamera = group.lock == &T::HandleMainSceneBtns || group.lock == &T::HandleTutorialStoryEvents;
    (controller->*group.lock)(false);
    // For the bar this expects the input to be off, for the troop factory it expects it to stay
    // on.
    EXPECT_EQ(input->enabled(), !takesCamera);
    EXPECT_EQ(camera->enabled(), !takesCamera);
    (controller->*group.lock)(true);
    // Checked after every group, so the next one is known to start with both components switched
    // on.
    EXPECT_TRUE(input->enabled() && camera->enabled());
  }
}

// The Teleport's, the Titanium Mine's and all pickable buildings' colliders.
TEST_F(HomeLocksTest, TheColliderLocksSwitchTheirBuildingsColliders) {
  TutorialController* controller = MakeScene();
  // Looks the object up by name at each call and uses the result directly, so the names below must
  // match those built in MakeScene.
  auto collider = [](const char* name) { return engine::GameObject::Find(name)->GetComponent<engine::Collider>(); };
  const char* buildings[] = {"Teleport", "Titanium Mine", "Tower 1", "Tower 2"};
  // The set lists the buildings whose colliders the lock must switch off; those not in it must
  // stay on.
  struct Case {
    const char* what;
    Lock lock;
    std::set<std::string> switched;
  };
  const Case cases[] = {
      {"Teleport", &T::HandleTeleportCollider, {"Teleport"}},
      {"Titanium Mine", &T::HandleTitMineCollider, {"Titanium Mine"}},
      {"every pickable building", &T::HandleAllPickableColliders, {"Teleport", "Tower 1", "Tower 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (controller->*c.lock)(false);
    // All four buildings are checked for each lock. With the Teleport's lock, count gives 1 for
    // "Teleport", which expects its collider off, and 0 for the other three, which expects theirs
    // on.
    for (const char* name : buildings) EXPECT_EQ(collider(name)->enabled(), !c.switched.count(name)) << name;
    (controller->*c.lock)(true);
    for (const char* name : buildings) EXPECT_TRUE(collider(name)->enabled()) << name;
  }
}

// The battle scene's buttons and the first send button of the scenery's send widget.
class BattleLocksTest : public battle_setup_test::SetUpTest {};

// The territory and its base share one name and are written before the scene is loaded. The send
// button is checked on the widget, since the controller's lock reaches a control that the scenery
// makes at run time.
TEST_F(BattleLocksTest, TheBattleLocksSwitchTheBattleButtonsAndTheFirstSendButton) {
  WriteTerritory(1, "Dedirirov");
  WriteBase("Dedirirov", engine::Json::array({battle_setup_test::Layout(0, 0, 10, 10)}));
  ASSERT_TRUE(LoadShippedScene());
  Frames(2);  // the scenery makes its send widgets
  auto* controller = engine::GameObject::FindObjectOfType<TutorialController>();
  ASSERT_TRUE(controller);
  // Each pass locks and unlocks the whole group but looks at one button, and leaves the group
  // unlocked for the next pass.
  for (ButtonField field : {&T::enemyHomeBtn, &T::attackButton, &T::rescueBtn}) {
    engine::Button* button = (controller->*field).get();
    ASSERT_TRUE(button);
    controller->HandleEnemySceneBtns(false);
    EXPECT_FALSE(button->interactable);
    controller->HandleEnemySceneBtns(true);
    EXPECT_TRUE(button->interactable);
  }

  auto* widget = engine::GameObject::FindObjectOfType<game::SendWarrObj>();
  ASSERT_TRUE(widget) << "the scenery's send widget";
  // The second button is required as well, because it is the control that shows the lock stops at
  // the first.
  ASSERT_TRUE(widget->sendTroopBtn1 && widget->sendTroopBtn2);
  auto* focus = engine::GameObject::FindObjectOfType<engine::FocusCameraOnItem>();
  ASSERT_TRUE(focus);
  controller->HandleSendWarr1Btn(false);
  EXPECT_FALSE(widget->sendTroopBtn1->interactable);
  EXPECT_TRUE(widget->sendTroopBtn2->interactable) << "the first send button only";
  // This also fixes the starting point for the last check: no flight is under way yet, so the one
  // seen after unlocking was started by that call.
  EXPECT_FALSE(focus->isTransitionInProgress) << "locking does not move the camera";
  controller->HandleSendWarr1Btn(true);
  EXPECT_TRUE(widget->sendTroopBtn1->interactable);
  EXPECT_TRUE(focus->isTransitionInProgress) << "the camera flies to the widget";
}

}  // namespace
