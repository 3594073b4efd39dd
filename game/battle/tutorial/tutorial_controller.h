#pragma once
// The game's own logic around the tutorial overlay, one on the object "TutorialObj" of "MainScene"
// (main tutorials in tmManager, story tutorials in tmManagerStory) and one of "EnemyScene" (battle
// tutorials in tmManager).
//
// - Progress: the key-value int "Tutorial<id>Done" holding 1 marks tutorial id done; a missing
//   key or any other value is not done. Only SavePlayerDataWhenTutorialDone writes it, with 1.
// - Start of "MainScene": with id 6 not done and more than 6 experience points, DisableTutorial;
//   else, with id 6 not done, LateStart re-enters the main tutorial at a stage derived from the
//   game state (one second later, unless a tutorial plays or there are more than 5 points).
// - The other subsystems' events reach it through the link interfaces it implements: the first
//   attack's stage waits (ContinueAfter*, acting only at stages 7, 15, 20 of battle tutorial 0),
//   the discovery routines (each a frame later, only once id 6 is done and its own id is not),
//   the load's and the map's re-entries, the first build hooks.
// - Stage events call the rest by name: the skip hooks of main tutorial 1 (SkipStages, one frame
//   later), the bindings that write run-time objects into stages, PauseGame, ReloadScene,
//   CheckToStartMultiplayerTutorial, DisableTutorial and the lock operations (false makes the
//   group's buttons non-interactive and switches its scroll views, colliders or touch components
//   off; true gives them back).
// - Missing scene objects are logged with their id; the operation then binds nothing further.
#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "game/combat/units/tutorial_links.h"
#include "game/core/home/tutorial_overlay_links.h"
#include "game/map/place_towers_tutorial_links.h"

namespace engine {
class Button;
class Collider;
class FocusCameraOnItem;
class GameObject;
class MobileTouchCamera;
class RectTransform;
class ScrollRect;
class TouchInputController;
class TutorialManager;
}  // namespace engine

namespace game {

class MapDialogueUI;
class SaveLoadManager;
class SendWarrObj;
class TroopFactory;

class TutorialController : public engine::Component,
                           public TutorialLessons,
                           public TutorialOverlays,
                           public PlaceTowersTutorial {
 public:
  using ButtonRef = engine::Ref<engine::Button>;

  // Overlay managers and collaborators (scene references).
  engine::Ref<engine::TutorialManager> tmManager, tmManagerStory;
  engine::Ref<engine::FocusCameraOnItem> focusCameraOnItem;
  engine::Ref<SaveLoadManager> saveLoadManager;
  engine::Ref<TroopFactory> troopFactory;
  engine::Ref<engine::TouchInputController> touchInputController;
  engine::Ref<engine::MobileTouchCamera> mobileTouchCamera;
  engine::Ref<MapDialogueUI> mapDialogueUI;
  engine::Ref<engine::GameObject> mapHolderPanel;

  // The home scene's bar.
  ButtonRef troopsBtn, achievementsBtn, statsBtn, settingsBtn, mapBtn, logBtn, troopFactoryBtn, buildBtn, placeBtn,
      expPointsBtn, pcResourceBarBtn, coinResourceBarBtn, titResourceBarBtn, outTroopsBarBtn, onlinePlayerMapBtn,
      setHomeBtn, leaderboardStatsBtn, protectionTimerBtn, regularRewardBtn, goOnlineBtn, playerStrengthBtn;
  // The map's later buttons.
  ButtonRef homeBtn, colonyBtn, findMultiBtn;
  // The troop factory panel.
  ButtonRef TFOutsideAreaBtn, TFCloseButton, increaseFactoryCapacBtn, increasePreparationCapacBtn, produceTroop1Btn,
      produceTroop2Btn, produceTroop3Btn, produceTroop4Btn, produceTroop5Btn, produceArtilleryBtn, produceHealingBtn,
      addTroop1Btn, addTroop2Btn, addTroop3Btn, addTroop4Btn, addTroop5Btn, addArtilleryBtn, addHealingBtn,
      removeTroop1Btn, removeTroop2Btn, removeTroop3Btn, removeTroop4Btn, removeTroop5Btn, removeArtilleryBtn,
      removeHealingBtn, switchPanFaBtn, switchPanPreparBtn;
  engine::Ref<engine::ScrollRect> factoryScrollRect, preparationScrollRect;
  // The building command panel and the upgrade panel.
  ButtonRef CPCloseButton, CPInfoBtn, CPCancelBtn, CPCollectBtn, CPFinishBtn, CPUpgradeBtn;
  ButtonRef UPOutsideAreaBtn, UPCloseButton, upgradeBtn, instantBtn;
  // The modal dialog and the place menu.
  ButtonRef MDOutsideAreaBtn, MDCloseBtn, btn1, btn2;
  ButtonRef PMOutsideAreaBtn, randomBtn, presetsBtn;
  // The hero panel.
  engine::Ref<engine::ScrollRect> HPScrollRect;
  ButtonRef HPOutsideAreaBtn, HPHeroMainBtn1, HPHeroMainBtn2, HPHeroMainBtn3, HPSelectHero2Btn, HPSelectHero3Btn,
      HPUpgInfoHero1Btn, HPUpgInfoHero2Btn, HPUpgInfoHero3Btn;
  // The battle scene.
  ButtonRef enemyHomeBtn, attackButton, rescueBtn;

  // Filled at run time.
  engine::Ref<engine::GameObject> artilleryDefenseTarget;
  engine::Ref<SendWarrObj> sendWarrObj;
  engine::Ref<engine::Collider> teleportCollider, titMineCollider;

  static void Fields(engine::FieldList<TutorialController>& f);
  static void Methods(engine::MethodList<TutorialController>& m);

  // The controller of the loaded scenes; nullptr when none.
  static TutorialController* InScene();

  void Awake() override;
  void Start() override;

  // TutorialOverlays.
  engine::TutorialManager* Tutorials() const override;
  engine::TutorialManager* StoryTutorials() const override;

  // Records.
  static bool IsTutorialDone(int tutorialId);
  void SavePlayerDataWhenTutorialDone(int tutorialId);

  // Re-entries of the main tutorial (the place-towers one 0.2 s later).
  void CheckIfShouldRunTeleportTutorialAgain() override;
  void CheckIfShouldRunPlaceTowersTutorialAgain() override;

  // The discovery routines: a frame later, the story tutorial when its id is not done and id 6 is.
  void DiscoverCannonTutorial();
  void DiscoverMachineGunTutorial();
  void DiscoverHowitzerTutorial();
  void DiscoverThunderTutorial();
  void DiscoverLaserTutorial();
  void DiscoverMineTutorial();
  void DiscoverTauntTowerTutorial();
  void DiscoverGoldAndTitStorageTutorial();
  void DiscoverEnBoosterTutorial();
  void DiscoverDronTutorial();
  void DiscoverShieldGenTutorial();
  void MissHitTutorial();
  void IceAceTutorial();
  void SandCastleTutorial();

  // TutorialLessons.
  void ContinueAfterArtillery() override;
  void ContinueAfterTroopInjury() override;
  void ContinueAfterDefenseDestroyed() override;
  void StartDiscoveryTutorial(std::string_view routine) override;

  // Stage events.
  // One frame later, jumps the playing tutorial skipAmount stages past tutorial tutorialID's current one.
  void SkipStages(int tutorialID, int skipAmount);
  void SkipRobotProduceStages();
  void SkipAbilityProduceStage();
  void SkipFactoryLoadStages();
  void SkipTerritoryBuying();
  void AssignSniperGO();
  void AssignPubPickable();
  void AssignPlaceMenuFirstBtn(int forStageIndex);
  void AssignEnemySceneTargets();
  void PauseGame(bool pause);
  void PlayNextStage();
  void ReloadScene();
  void CheckToStartMultiplayerTutorial();
  void DisableTutorial();

  // Locks: false locks, true unlocks.
  void HandleTutorialStoryEvents(bool value);
  void HandleMainSceneBtns(bool value) override;
  void HandleMapLaterButtons(bool value);
  void HandleAllTerritoryButtons(bool value);
  void HandleTroopFactoryPanel(bool value);
  void HandleCommandPanelBtns(bool value);
  void HandleUpgradePanelBtns(bool value);
  void HandleModalDialogue(bool value);
  void HandleMapDialogue(bool value);
  void HandlePlaceMenu(bool value);
  void HandleHeroMenu(bool value);
  void HandleTeleportCollider(bool value);
  void HandleTitMineCollider(bool value);
  void HandleAllPickableColliders(bool value);
  void HandleEnemySceneBtns(bool value);
  void HandleSendWarr1Btn(bool value);

 private:
  engine::Routine LateStart();
  engine::Routine PlaceTowersAgain();
  engine::Routine StartStory(int index, int tutorialId);
  engine::Routine SkipLater(int tutorialID, int skipAmount);
  void StartMain(int index);
  void JumpMain(int stage);
  void ContinueAtStage(int stage);
  void SwitchTouchCamera(bool value);
};

}  // namespace game
