// The controller's records, the home scene's start with its re-entries of the main tutorial, the
// discovery routines and the stage events that start, stop or pause tutorials.
#include "game/battle/tutorial/tutorial_controller.h"

#include <string>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "game/base/army/troop_factory.h"
#include "game/battle/send_warr_obj.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_types.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/core/stores/scene_names.h"
#include "game/core/stores/tutorial_progress.h"
#include "game/map/map_dialogue_ui.h"
#include "game/map/territory_script.h"

namespace game {

REDOUBT_COMPONENT(TutorialController)

void TutorialController::Fields(engine::FieldList<TutorialController>& f) {
  REDOUBT_FIELD(f, tmManager);
  REDOUBT_FIELD(f, tmManagerStory);
  REDOUBT_FIELD(f, focusCameraOnItem);
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, troopFactory);
  REDOUBT_FIELD(f, touchInputController);
  REDOUBT_FIELD(f, mobileTouchCamera);
  REDOUBT_FIELD(f, mapDialogueUI);
  REDOUBT_FIELD(f, mapHolderPanel);
  REDOUBT_FIELD(f, troopsBtn);
  REDOUBT_FIELD(f, achievementsBtn);
  REDOUBT_FIELD(f, statsBtn);
  REDOUBT_FIELD(f, settingsBtn);
  REDOUBT_FIELD(f, mapBtn);
  REDOUBT_FIELD(f, logBtn);
  REDOUBT_FIELD(f, troopFactoryBtn);
  REDOUBT_FIELD(f, buildBtn);
  REDOUBT_FIELD(f, placeBtn);
  REDOUBT_FIELD(f, expPointsBtn);
  REDOUBT_FIELD(f, pcResourceBarBtn);
  REDOUBT_FIELD(f, coinResourceBarBtn);
  REDOUBT_FIELD(f, titResourceBarBtn);
  REDOUBT_FIELD(f, outTroopsBarBtn);
  REDOUBT_FIELD(f, onlinePlayerMapBtn);
  REDOUBT_FIELD(f, setHomeBtn);
  REDOUBT_FIELD(f, leaderboardStatsBtn);
  REDOUBT_FIELD(f, protectionTimerBtn);
  REDOUBT_FIELD(f, regularRewardBtn);
  REDOUBT_FIELD(f, goOnlineBtn);
  REDOUBT_FIELD(f, playerStrengthBtn);
  REDOUBT_FIELD(f, homeBtn);
  REDOUBT_FIELD(f, colonyBtn);
  REDOUBT_FIELD(f, findMultiBtn);
  REDOUBT_FIELD(f, TFOutsideAreaBtn);
  REDOUBT_FIELD(f, TFCloseButton);
  REDOUBT_FIELD(f, increaseFactoryCapacBtn);
  REDOUBT_FIELD(f, increasePreparationCapacBtn);
  REDOUBT_FIELD(f, produceTroop1Btn);
  REDOUBT_FIELD(f, produceTroop2Btn);
  REDOUBT_FIELD(f, produceTroop3Btn);
  REDOUBT_FIELD(f, produceTroop4Btn);
  REDOUBT_FIELD(f, produceTroop5Btn);
  REDOUBT_FIELD(f, produceArtilleryBtn);
  REDOUBT_FIELD(f, produceHealingBtn);
  REDOUBT_FIELD(f, addTroop1Btn);
  REDOUBT_FIELD(f, addTroop2Btn);
  REDOUBT_FIELD(f, addTroop3Btn);
  REDOUBT_FIELD(f, addTroop4Btn);
  REDOUBT_FIELD(f, addTroop5Btn);
  REDOUBT_FIELD(f, addArtilleryBtn);
  REDOUBT_FIELD(f, addHealingBtn);
  REDOUBT_FIELD(f, removeTroop1Btn);
  REDOUBT_FIELD(f, removeTroop2Btn);
  REDOUBT_FIELD(f, removeTroop3Btn);
  REDOUBT_FIELD(f, removeTroop4Btn);
  REDOUBT_FIELD(f, removeTroop5Btn);
  REDOUBT_FIELD(f, removeArtilleryBtn);
  REDOUBT_FIELD(f, removeHealingBtn);
  REDOUBT_FIELD(f, switchPanFaBtn);
  REDOUBT_FIELD(f, switchPanPreparBtn);
  REDOUBT_FIELD(f, factoryScrollRect);
  REDOUBT_FIELD(f, preparationScrollRect);
  REDOUBT_FIELD(f, CPCloseButton);
  REDOUBT_FIELD(f, CPInfoBtn);
  REDOUBT_FIELD(f, CPCancelBtn);
  REDOUBT_FIELD(f, CPCollectBtn);
  REDOUBT_FIELD(f, CPFinishBtn);
  REDOUBT_FIELD(f, CPUpgradeBtn);
  REDOUBT_FIELD(f, UPOutsideAreaBtn);
  REDOUBT_FIELD(f, UPCloseButton);
  REDOUBT_FIELD(f, upgradeBtn);
  REDOUBT_FIELD(f, instantBtn);
  REDOUBT_FIELD(f, MDOutsideAreaBtn);
  REDOUBT_FIELD(f, MDCloseBtn);
  REDOUBT_FIELD(f, btn1);
  REDOUBT_FIELD(f, btn2);
  REDOUBT_FIELD(f, PMOutsideAreaBtn);
  REDOUBT_FIELD(f, randomBtn);
  REDOUBT_FIELD(f, presetsBtn);
  REDOUBT_FIELD(f, HPScrollRect);
  REDOUBT_FIELD(f, HPOutsideAreaBtn);
  REDOUBT_FIELD(f, HPHeroMainBtn1);
  REDOUBT_FIELD(f, HPHeroMainBtn2);
  REDOUBT_FIELD(f, HPHeroMainBtn3);
  REDOUBT_FIELD(f, HPSelectHero2Btn);
  REDOUBT_FIELD(f, HPSelectHero3Btn);
  REDOUBT_FIELD(f, HPUpgInfoHero1Btn);
  REDOUBT_FIELD(f, HPUpgInfoHero2Btn);
  REDOUBT_FIELD(f, HPUpgInfoHero3Btn);
  REDOUBT_FIELD(f, enemyHomeBtn);
  REDOUBT_FIELD(f, attackButton);
  REDOUBT_FIELD(f, rescueBtn);
}

void TutorialController::Methods(engine::MethodList<TutorialController>& m) {
  REDOUBT_METHOD(m, SavePlayerDataWhenTutorialDone);
  REDOUBT_METHOD(m, CheckIfShouldRunTeleportTutorialAgain);
  REDOUBT_METHOD(m, CheckIfShouldRunPlaceTowersTutorialAgain);
  REDOUBT_METHOD(m, DiscoverCannonTutorial);
  REDOUBT_METHOD(m, DiscoverMachineGunTutorial);
  REDOUBT_METHOD(m, DiscoverHowitzerTutorial);
  REDOUBT_METHOD(m, DiscoverThunderTutorial);
  REDOUBT_METHOD(m, DiscoverLaserTutorial);
  REDOUBT_METHOD(m, DiscoverMineTutorial);
  REDOUBT_METHOD(m, DiscoverTauntTowerTutorial);
  REDOUBT_METHOD(m, DiscoverGoldAndTitStorageTutorial);
  REDOUBT_METHOD(m, DiscoverEnBoosterTutorial);
  REDOUBT_METHOD(m, DiscoverDronTutorial);
  REDOUBT_METHOD(m, DiscoverShieldGenTutorial);
  REDOUBT_METHOD(m, MissHitTutorial);
  REDOUBT_METHOD(m, IceAceTutorial);
  REDOUBT_METHOD(m, SandCastleTutorial);
  REDOUBT_METHOD(m, ContinueAfterArtillery);
  REDOUBT_METHOD(m, ContinueAfterTroopInjury);
  REDOUBT_METHOD(m, ContinueAfterDefenseDestroyed);
  REDOUBT_METHOD(m, SkipRobotProduceStages);
  REDOUBT_METHOD(m, SkipAbilityProduceStage);
  REDOUBT_METHOD(m, SkipFactoryLoadStages);
  REDOUBT_METHOD(m, SkipTerritoryBuying);
  REDOUBT_METHOD(m, AssignSniperGO);
  REDOUBT_METHOD(m, AssignPubPickable);
  REDOUBT_METHOD(m, AssignPlaceMenuFirstBtn);
  REDOUBT_METHOD(m, AssignEnemySceneTargets);
  REDOUBT_METHOD(m, PauseGame);
  REDOUBT_METHOD(m, PlayNextStage);
  REDOUBT_METHOD(m, ReloadScene);
  REDOUBT_METHOD(m, CheckToStartMultiplayerTutorial);
  REDOUBT_METHOD(m, DisableTutorial);
  REDOUBT_METHOD(m, HandleTutorialStoryEvents);
  REDOUBT_METHOD(m, HandleMainSceneBtns);
  REDOUBT_METHOD(m, HandleMapLaterButtons);
  REDOUBT_METHOD(m, HandleAllTerritoryButtons);
  REDOUBT_METHOD(m, HandleTroopFactoryPanel);
  REDOUBT_METHOD(m, HandleCommandPanelBtns);
  REDOUBT_METHOD(m, HandleUpgradePanelBtns);
  REDOUBT_METHOD(m, HandleModalDialogue);
  REDOUBT_METHOD(m, HandleMapDialogue);
  REDOUBT_METHOD(m, HandlePlaceMenu);
  REDOUBT_METHOD(m, HandleHeroMenu);
  REDOUBT_METHOD(m, HandleTeleportCollider);
  REDOUBT_METHOD(m, HandleTitMineCollider);
  REDOUBT_METHOD(m, HandleAllPickableColliders);
  REDOUBT_METHOD(m, HandleEnemySceneBtns);
  REDOUBT_METHOD(m, HandleSendWarr1Btn);
}

namespace {

constexpr int kMainFinished = 6;  // the id that ends the main tutorial for good

bool Done(int tutorialId) { return TutorialController::IsTutorialDone(tutorialId); }

// A missing manager counts as no buildings at all, so the checks below treat it like a base where
// nothing has been built.
int Count(const SaveLoadManager* manager, TOWER_TYPES kind) { return manager ? manager->towersCount[size_t(kind)] : 0; }

// A missing factory counts as nothing ready, which leaves the army's tutorial at its first stage.
int Ready(const TroopFactory* factory, TROOP_TYPES type) { return factory ? factory->GetReadyCount(type) : 0; }

// The Sniper among the buildings tagged "Defense": every building but the Teleport carries that
// tag, and the Titanium Mine, built first, would otherwise be found in its place.
engine::GameObject* FirstSniper(const SaveLoadManager* manager) {
  // The name comes from the manager's first tower entry. "Tower 1" stands in when the manager is
  // missing or that entry is empty.
  const std::string name = manager && !manager->towerNames[0].empty() ? manager->towerNames[0] : "Tower 1";
  for (engine::GameObject* defense : engine::GameObject::FindGameObjectsWithTag("Defense"))
    if (defense->name() == name) return defense;
  // Null when no building carries the name, so each caller has to check the result before using
  // it.
  return nullptr;
}

}  // namespace

// ---- records ----

bool TutorialController::IsTutorialDone(int tutorialId) { return TutorialProgress::IsDone(tutorialId); }

void TutorialController::SavePlayerDataWhenTutorialDone(int tutorialId) { TutorialProgress::Record(tutorialId); }

// ---- the scene's start ----

TutorialController* TutorialController::InScene() { return engine::GameObject::FindObjectOfType<TutorialController>(); }

// The factory keeps a function and not a value, so the question is answered anew each time it is
// asked. The function holds its own reference to the overlay and answers false when that is empty.
void TutorialController::Awake() {
  // While a main tutorial plays every unit is produced in a second.
  if (troopFactory) troopFactory->tutorialIsPlaying = [overlay = tmManager] { return overlay && overlay->IsPlaying(); };
}

// The controller's reference stays the owner's; the caller gets a plain pointer, which is null
// when no overlay is linked.
engine::TutorialManager* TutorialController::Tutorials() const { return tmManager.get(); }

engine::TutorialManager* TutorialController::StoryTutorials() const { return tmManagerStory.get(); }

void TutorialController::Start() {
  // Outside the home scene nothing is started or recorded, though Awake has run there too.
  if (engine::SceneManager::GetActiveSceneName() != scene_names::kMain) return;
  if (Done(kMainFinished)) return;
  // Without a save manager the player counts as having no points and takes the path of a new
  // player.
  const int points = saveLoadManager ? saveLoadManager->expPoints() : 0;
  // More than 6 points end the main tutorial at once. LateStart in turn gives up above 5, so a
  // player with exactly 6 points gets neither: nothing is recorded and nothing starts.
  if (points > 6)
    DisableTutorial();
  else
    StartCoroutine(LateStart());
}

// The index is the tutorial's place in the overlay and differs from the id in the records. Index 7
// is guarded by id 19, index 3 by id 4 and index 5 by id 6, so a change to one number does not
// carry over to the other.
void TutorialController::StartMain(int index) {
  if (tmManager) tmManager->StartTutorial(index);
}

// Takes no tutorial index, so it acts on the one that is running. StartMain has to be called
// before it.
void TutorialController::JumpMain(int stage) {
  if (tmManager) tmManager->JumpToStage(stage);
}

// Works out from the records, the buildings and the troops where a player who left in the middle
// should go on. It picks a tutorial first and then, where the state shows progress, a later stage
// of it.
engine::Routine TutorialController::LateStart() {
  co_await engine::WaitForSeconds(1);
  // Checked after the wait, because a tutorial may have been started during that second, and
  // starting another would throw away its progress.
  if (tmManager && tmManager->IsPlaying()) co_return;
  // The points are read again after the wait and may differ from those Start saw.
  if (saveLoadManager && saveLoadManager->expPoints() > 5) co_return;
  SaveLoadManager* manager = saveLoadManager.get();

  // The Teleport stands but the Titanium Mine was never built: its tutorial again. A start below
  // replaces it.
  if (Count(manager, TOWER_TYPES::TELEPORT) > 0 && Count(manager, TOWER_TYPES::TitaniumMine) == 0 && !Done(19))
    StartMain(7);

  // The army's tutorial, placed by what the factory already holds.
  if (Done(0) && Done(19) && (!Done(1) || !Done(2))) {
    // Starts at the first stage; the jumps below move on from there. When no case matches, for
    // instance with 3 robots ready and none loaded, it stays at the beginning.
    StartMain(1);
    const TroopFactory* factory = troopFactory.get();
    // Troops already loaded outweigh everything still in the factory: 8 loaded go to stage 23, any
    // other number above 0 to stage 14.
    const int loaded = factory ? factory->OutTroopCount() : 0;
    const int robots = Ready(factory, TROOP_TYPES::TROOP1);
    // The order of the two robot cases matters. With 4 robots, 1 bomb and 0 healers both
    // conditions hold and the first wins with stage 7. Stage 14 needs both kinds present and at
    // least one of them exactly 1, such as 1 and 1. With 2 and 2 neither holds.
    const int bombs = Ready(factory, TROOP_TYPES::TROOP5), healers = Ready(factory, TROOP_TYPES::TROOP6);
    if (loaded != 0)
      JumpMain(loaded == 8 ? 23 : 14);
    else if (robots == 4 && (bombs == 0 || healers == 0))
      JumpMain(7);
    else if (robots == 4 && (bombs == 1 || healers == 1))
      JumpMain(14);
  }

  // The rest depends on saved progress. Without a game to load the routine ends here, and a
  // tutorial started above keeps running.
  if (!SaveLoad::CanLoadGame()) co_return;
  // An absent territory reads as -1, which matches neither territory branch below and so starts
  // nothing there.
  const int territory = PlayerData::GetInt(player_data_keys::kTerritoryNum, -1);
  // A missing manager gives false, which leads into the first branch below, where only the records
  // decide.
  const bool sniperUnlocked = manager && manager->isBuildingDiscovered(manager->terrIdsToUnlockTowers[0]);
  const int snipers = Count(manager, TOWER_TYPES::TOWER1);
  // Divides the players by whether a Sniper is still to be placed. One who has it, or cannot have
  // it yet, goes by the records alone; one who could build it but has none goes by the territory.
  if (!sniperUnlocked || snipers >= 1) {
    if (Done(3) && !Done(4)) {
      StartMain(3);
      // The Sniper is looked up after the start, so when it is not found the tutorial still runs,
      // from its first stage.
      engine::GameObject* sniper = FirstSniper(manager);
      // The tower's level shows how far the upgrade went: level 1 means it is finished and leads
      // to stage 8, level 0 with the upgrade running to stage 5. Level 0 with no upgrade needs no
      // jump.
      if (const Tower* tower = sniper ? sniper->GetComponent<Tower>() : nullptr) {
        if (tower->level == 1)
          JumpMain(8);
        else if (tower->level == 0 && tower->upgrading)
          JumpMain(5);
      }
    } else if (Done(4) && (!Done(5) || !Done(6))) {
      // Covers a player past the upgrade who lacks id 5 or id 6. No stage is skipped here.
      StartMain(4);
    }
  } else if (territory == 1) {
    // On territory 1 without a Sniper the towers have to be placed again, so the placing tutorial
    // starts unless id 6 already closed the main tutorial.
    if (!Done(6)) StartMain(5);
  } else if (territory == 0) {
    if (!Done(3)) StartMain(2);
  }
}

void TutorialController::CheckIfShouldRunTeleportTutorialAgain() {
  // Both tests are needed: the record alone would restart it for a player whose Teleport already
  // stands, and the count alone for one who has finished it.
  if (Count(saveLoadManager.get(), TOWER_TYPES::TELEPORT) == 0 && !Done(0)) StartMain(0);
}

// Returns at once; the decision falls in the routine, after its wait.
void TutorialController::CheckIfShouldRunPlaceTowersTutorialAgain() { StartCoroutine(PlaceTowersAgain()); }

engine::Routine TutorialController::PlaceTowersAgain() {
  co_await engine::WaitForSeconds(0.2f);
  // The conditions are read after the wait, so they describe the base as it is then. Only a player
  // between id 5 and id 6 on territory 1 goes on.
  if (!(Done(5) && !Done(6) && PlayerData::GetInt(player_data_keys::kTerritoryNum, -1) == 1)) co_return;
  engine::GameObject* teleport = engine::GameObject::FindWithTag("Teleport");
  engine::GameObject* defense = FirstSniper(saveLoadManager.get());
  // Started before the buildings are checked, so a missing one is logged while the tutorial still
  // plays from its first stage.
  StartMain(5);
  if (!teleport || !defense) {
    engine::LogException(
        engine::GameError("mOtsvVm20g - Teleport or Sniper has not been found. Tutorial will not work properly!"));
    co_return;
  }
  // The tower pool parks the buildings it did not place at exactly this height.
  auto placed = [](const engine::GameObject* go) { return go->transform()->position().y != -50; };
  // The Sniper decides first: when it is still parked no stage is skipped, even if the Teleport
  // already stands.
  if (!placed(defense)) co_return;
  // With the Sniper placed, the Teleport sets how far to skip: 7 when both stand, 4 when only the
  // Sniper does.
  SkipStages(5, placed(teleport) ? 7 : 4);
}

// ---- discovery ----

engine::Routine TutorialController::StartStory(int index, int tutorialId) {
  // The records are read one frame after the request. A request that fails the test is dropped and
  // not kept for later, so a discovery made before the main tutorial is finished starts nothing.
  co_await engine::WaitForNextFrame();
  if (!Done(tutorialId) && Done(kMainFinished) && tmManagerStory) tmManagerStory->StartTutorial(index);
}

// Each pair is the story overlay's index and the record's id. Down to the shield generator the id
// is the index plus 8, so 0 goes with 8 and 10 with 18.
void TutorialController::DiscoverCannonTutorial() { StartCoroutine(StartStory(0, 8)); }
void TutorialController::DiscoverMachineGunTutorial() { StartCoroutine(StartStory(1, 9)); }
void TutorialController::DiscoverHowitzerTutorial() { StartCoroutine(StartStory(2, 10)); }
void TutorialController::DiscoverThunderTutorial() { StartCoroutine(StartStory(3, 11)); }
void TutorialController::DiscoverLaserTutorial() { StartCoroutine(StartStory(4, 12)); }
void TutorialController::DiscoverMineTutorial() { StartCoroutine(StartStory(5, 13)); }
void TutorialController::DiscoverTauntTowerTutorial() { StartCoroutine(StartStory(6, 14)); }
void TutorialController::DiscoverGoldAndTitStorageTutorial() { StartCoroutine(StartStory(7, 15)); }
void TutorialController::DiscoverEnBoosterTutorial() { StartCoroutine(StartStory(8, 16)); }
void TutorialController::DiscoverDronTutorial() { StartCoroutine(StartStory(9, 17)); }
void TutorialController::DiscoverShieldGenTutorial() { StartCoroutine(StartStory(10, 18)); }
// From here the id is the index plus 10, so 11 goes with 21. Id 19 is taken by a main tutorial, so
// the earlier rule cannot simply be carried on.
void TutorialController::MissHitTutorial() { StartCoroutine(StartStory(11, 21)); }
void TutorialController::IceAceTutorial() { StartCoroutine(StartStory(12, 22)); }
void TutorialController::SandCastleTutorial() { StartCoroutine(StartStory(13, 23)); }

// Lets a caller choose a discovery by text. The names must match exactly, case included, and a new
// routine can be reached this way only after it gets a row in the table.
void TutorialController::StartDiscoveryTutorial(std::string_view routine) {
  static const std::pair<std::string_view, void (TutorialController::*)()> kRoutines[] = {
      {"DiscoverCannonTutorial", &TutorialController::DiscoverCannonTutorial},
      {"DiscoverMachineGunTutorial", &TutorialController::DiscoverMachineGunTutorial},
      {"DiscoverHowitzerTutorial", &TutorialController::DiscoverHowitzerTutorial},
      {"DiscoverThunderTutorial", &TutorialController::DiscoverThunderTutorial},
      {"DiscoverLaserTutorial", &TutorialController::DiscoverLaserTutorial},
      {"DiscoverMineTutorial", &TutorialController::DiscoverMineTutorial},
      {"DiscoverTauntTowerTutorial", &TutorialController::DiscoverTauntTowerTutorial},
      {"DiscoverGoldAndTitStorageTutorial", &TutorialController::DiscoverGoldAndTitStorageTutorial},
      {"DiscoverEnBoosterTutorial", &TutorialController::DiscoverEnBoosterTutorial},
      {"DiscoverDronTutorial", &TutorialController::DiscoverDronTutorial},
      {"DiscoverShieldGenTutorial", &TutorialController::DiscoverShieldGenTutorial},
      {"MissHitTutorial", &TutorialController::MissHitTutorial},
      {"IceAceTutorial", &TutorialController::IceAceTutorial},
      {"SandCastleTutorial", &TutorialController::SandCastleTutorial},
  };
  // The first match is called and ends the search. A name not in the table falls through without a
  // start or a log entry.
  for (const auto& [name, start] : kRoutines)
    if (name == routine) return (this->*start)();
}

// ---- starts, stops and pauses asked by stages ----

void TutorialController::PauseGame(bool pause) { engine::Time::timeScale = pause ? 0.0001f : 1.0f; }

void TutorialController::PlayNextStage() {
  // Game events may ask for the next stage at any time; without a running main tutorial the
  // request is ignored.
  if (tmManager && tmManager->IsPlaying()) tmManager->NextStage();
}

void TutorialController::ReloadScene() { engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName()); }

void TutorialController::CheckToStartMultiplayerTutorial() {
  // Id 7 keeps it from starting twice, and id 6 keeps it out of the main tutorial's way.
  // Multiplayer must also be allowed by the save manager, which is therefore checked for null
  // before it is read.
  if (Done(7) || !Done(kMainFinished) || !saveLoadManager || !saveLoadManager->allowMultiplayerBool) return;
  // The save manager's reference has to be cast before findMultiActive can be read. An empty or
  // different component gives null and ends the check.
  const auto* map = engine::ComponentCast<TerritoryScript>(saveLoadManager->territoryScript.get());
  if (!map || !map->findMultiActive) return;
  // Starts only while the leaderboard button is really visible, its parents included. The
  // overlay's index 6 belongs to id 7 in the records.
  if (leaderboardStatsBtn && leaderboardStatsBtn->gameObject()->activeInHierarchy()) StartMain(6);
}

void TutorialController::DisableTutorial() {
  // The range includes id 6, so the next Start returns at its second check and does not come here
  // again. It also covers the discoveries from 8 to 14, while 15 and above stay unrecorded and can
  // still play.
  for (int id = 0; id <= 14; ++id) SavePlayerDataWhenTutorialDone(id);
  // The records are written before the stop, so whatever reacts to the stop already finds the main
  // tutorial finished.
  if (tmManager && tmManager->IsPlaying()) tmManager->StopTutorial();
  // From here on the calls do not ask which stage was playing, so the outcome is the same after a
  // stopped tutorial and when none ran.
  SwitchTouchCamera(true);
  if (saveLoadManager) saveLoadManager->askForMultiplayer();
  HandleMainSceneBtns(true);
  HandleTroopFactoryPanel(true);
  HandleCommandPanelBtns(true);
  HandleUpgradePanelBtns(true);
  HandleModalDialogue(true);
  HandlePlaceMenu(true);
  HandleTeleportCollider(true);
  HandleTitMineCollider(true);
}

}  // namespace game
