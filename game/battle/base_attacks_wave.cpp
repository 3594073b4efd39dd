// The attack wave itself: the scene prepared, the group sent, the end booked.
#include <cmath>
#include <string>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/jobs/building_ui.h"
#include "game/base/jobs/upgrades.h"
#include "game/battle/base_attacks.h"
#include "game/battle/enemy_finish_zone.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/send_warr_obj.h"
#include "game/battle/send_warr_obj_manager.h"
#include "game/battle/tutorial/tutorial_controller.h"
#include "game/battle/victory_defeat_ui.h"
#include "game/combat/paths/path.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/units/unit_tags.h"
#include "game/combat/units/warrior.h"
#include "game/core/audio/music_player.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/settings_links.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/territory_numbers.h"
#include "game/core/stores/tutorial_progress.h"
#include "game/core/ui/container_cleaner.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/ui/fade_script.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/territory_script.h"

namespace game {

namespace {

constexpr int kAfterWaveTutorial = 4;  // its place in the main tutorials

SaveLoadManager* Manager() { return engine::GameObject::FindObjectOfType<SaveLoadManager>(true); }

void DestroyTagged(const char* tag) {
  for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(tag)) engine::Destroy(object);
}

void Hide(const engine::Ref<engine::GameObject>& object) {
  if (object) object->SetActive(false);
}

template <class T>
T* Loaded() {
  return engine::GameObject::FindObjectOfType<T>();
}

// A building under upgrade shows how far its job has come, or no bar once no time is left.
void ShowUpgradeBar(Tower& tower) {
  BuildingUI* ui = tower.GetComponentInChildren<BuildingUI>(true);
  if (!ui) return;
  const float total = tower.upgTotalTime;
  const float left = Upgrades::TimeLeftOf(total, tower.upgStartTime, engine::Clock::Now());
  if (ui->upgSlider) ui->upgSlider->SetActive(left > 0);
  if (left <= 0) return;
  // The fill is the part already done: a job of 600 seconds with 150 left shows 0.75. The test of
  // total keeps the division away from 0.
  if (ui->upgSliderFillImg && total > 0) ui->upgSliderFillImg->SetFillAmount((total - left) / total);
  // Rounded up, so the last 0.4 seconds read as 1 and not as 0 while the bar is still shown.
  if (ui->upgSliderTimeLeft)
    ui->upgSliderTimeLeft->text = ConvertSecondsToString::SecToString(int32_t(std::ceil(left)));
}

}  // namespace

// ---- preparing ----

engine::Routine BaseAttacks::UnderAttack() {
  // Runs from the accepted wave to the first unit. The order matters: the base is saved, the group
  // chosen, the buildings rebuilt, the recording started, and only then does EnemyAttacking send
  // anyone.
  if (fadeScript) {
    fadeScript->FadeIn();
    engine::Ref<FadeScript> fade = fadeScript;
    // The wait also ends when the fade object is gone; otherwise the wave would hang here with its
    // flag raised.
    co_await engine::WaitUntil([fade] { return !fade || fade->isDone; });
  }
  underAttack = false;
  PlayerData::SetInt(player_data_keys::kTerritoryNumDurGame, 1);
  TerritoryScript* map = TerritoryScript::InScene();
  if (map && map->onHomeBase) {
    // The base is saved first because ReloadScene, and later EndOfAttack, rebuild it from the
    // record; changes not yet saved would be lost.
    if (SaveLoadManager* manager = Manager()) manager->SaveScene();
    if (auto* pool = engine::GameObject::FindObjectOfType<TowerModelManager>(true)) pool->DeactivateAllTowers();
  } else {
    SwitchToHomeTerritory();
    // One frame passes after the home scenery is requested, so the group is not chosen and the
    // buildings are not rebuilt in the frame that asked for the load.
    co_await engine::WaitForNextFrame();
    SettingsApplied::settingsApplied = false;  // the home scenery gets the stored settings
  }

  // Must be true before EnemyAttacking starts, since its loops stop as soon as this flag is false,
  // and EnemyDestroyed counts only while it is set.
  underAttack = true;
  MusicPlayer::PlayBattleMusic();
  // Update kept adding time while the dialog was open and the screen faded; that time does not
  // count toward the next check.
  timer = 0;
  if (auto* scenery = engine::GameObject::FindObjectOfType<SendWarrObjManager>()) Hide(scenery->deers);
  SetRightGroup();
  ReloadScene();
  // Without a handle yet, the hiding is left to Update, which does it once the Inventor has been
  // found.
  if (inventor)
    inventor->SetActive(false);
  else
    inventorToDisable = true;

  if (fadeScript) fadeScript->FadeOut();
  co_await engine::WaitForSeconds(1);
  // The recording starts before the first unit is sent, so SendOne can report each troop to a
  // battle already begun.
  if (InstantiateWarrior* attack = Attack(); attack && attack->Recorder()) attack->Recorder()->StartOfBattle(true);
  StartCoroutine(EnemyAttacking());
}

void BaseAttacks::SwitchToHomeTerritory() {
  TerritoryScript* map = TerritoryScript::InScene();
  const int home = map ? map->homeTerritory : territory_numbers::Home();
  PlayerData::SetInt(player_data_keys::kTerritoryNum, home);
  SaveLoadManager* manager = Manager();
  if (manager) manager->SaveScene();
  if (auto* pool = engine::GameObject::FindObjectOfType<TowerModelManager>(true)) pool->DeactivateAllTowers();
  // The old scenery is unloaded by name and the home one is added beside the main scene, which
  // stays loaded; this component and its coroutine go on running.
  if (engine::Scene* shown = engine::SceneManager::GetSceneAt(1)) engine::SceneManager::UnloadSceneAsync(shown->name());
  if (map) map->CheckMapStatus();
  engine::SceneManager::LoadScene(home + territory_numbers::kFirstSceneryBuildIndex, engine::LoadSceneMode::Additive);
  PlayerData::SetInt(player_data_keys::kTerritoryNumOldToSer, home);
  if (map) {
    // Update draws checks only where the current territory equals the home one, so the map's own
    // numbers have to follow the change of scenery.
    map->currentTerritory = home;
    for (auto* control : {&map->BuildButton, &map->PlaceButton, &map->setHomeButton, &map->mapHolderPanel,
                          &map->onlinePlayerMapBtn, &map->colonyButton})
      Hide(*control);
    if (map->homeButton) map->homeButton->gameObject()->SetActive(false);
    map->onHomeBase = true;
  }
  // Counts from the territory just left must not carry over to the home base.
  if (manager) manager->towersCount = {};
}

void BaseAttacks::ReloadScene() {
  if (SaveLoadManager* manager = Manager()) manager->LoadGameIfExist(true, false);
  towersInScene.clear();
  // Buildings replaced by the reload can still be found by tag while their destruction is pending.
  // They are left out, so towersInScene holds just the rebuilt ones, which SendOne uses as the
  // permitted targets.
  for (const char* tag : {unit_tags::kDefense, unit_tags::kTeleport})
    for (engine::GameObject* building : engine::GameObject::FindGameObjectsWithTag(tag))
      if (Tower* tower = building->GetComponent<Tower>(); tower && !building->isDestroying())
        towersInScene.emplace_back(tower);
  for (const auto& tower : towersInScene) {
    if (tower && tower->upgrading) ShowUpgradeBar(*tower);
    if (tower && tower->towerType == TOWER_TYPES::TOWER8)
      if (auto* mine = tower->GetComponent<MineScript>()) mine->StartOfBattle();
  }
}

// ---- sending ----

Path* BaseAttacks::RandomPath() {
  // Send points without a path are dropped before the draw, so each remaining one is equally
  // likely. SendOne calls this for every unit, so units of one block can take different paths.
  InstantiateWarrior* attack = Attack();
  if (!attack) return nullptr;
  std::vector<Path*> paths;
  for (const auto& point : attack->sendWarrObj)
    if (point && point->path) paths.push_back(point->path.get());
  if (paths.empty()) return nullptr;
  return paths[size_t(engine::Random::Range(0, int(paths.size())))];
}

const engine::TemplateRef& BaseAttacks::TemplateOf(TROOP_TYPES kind) const {
  switch (kind) {
    case TROOP_TYPES::TROOP2: return troop2Template;
    case TROOP_TYPES::TROOP3: return troop3Template;
    case TROOP_TYPES::TROOP4: return troop4Template;
    case TROOP_TYPES::DRON: return dronTemplate;
    // TROOP1 and any kind without its own case share the first template.
    default: return troop1Template;
  }
}

engine::Routine BaseAttacks::EnemyAttacking() {
  // Cleared before the early exit below, so EndOfAttack cannot count attackers of an earlier wave
  // as losses.
  for (auto& kindSent : sent_) kindSent.clear();
  if (!RandomPath()) {
    engine::LogException(
        engine::GameError("Zp4vRc8sLm - The home territory has no attack path to send a wave along; the wave ends."));
    // Has to be set before EndOfAttack, which reads it to leave after the base is rebuilt and
    // before rewards or losses are booked.
    silentEnd_ = true;
    EndOfAttack(true);
    co_return;
  }
  // A copy, because the coroutine sleeps between units and activeGroup is a public member that can
  // change meanwhile.
  const AttackingGroup group = activeGroup;
  // Items 15 and 16 holding 2 and 500 give a pause of 2.5 seconds.
  const float pause = float(group.size() > 16 ? group[15] : 0) + float(group.size() > 16 ? group[16] : 0) / 1000.0f;
  for (TROOP_TYPES kind : troopOrder) {
    const size_t k = size_t(kind);
    const int count = k < group.size() ? group[k] : 0;
    // The flag is tested again for each unit, since the wave can end during any of the waits.
    for (int i = 0; i < count && underAttack; ++i) {
      SendOne(kind, TemplateOf(kind));
      // This wait follows the last unit of a block too, so with 0.5 here and a pause of 2.5 the
      // next block starts 3 seconds later. A kind with a count of 0 sends nobody but still takes
      // its pause.
      co_await engine::WaitForSeconds(intervalBetweenEachTroop);
    }
    if (!underAttack) co_return;
    co_await engine::WaitForSeconds(pause);
  }
}

void BaseAttacks::SendOne(TROOP_TYPES kind, const engine::TemplateRef& troopTemplate) {
  InstantiateWarrior* attack = Attack();
  Path* path = RandomPath();
  if (!attack || !path) return;
  Warrior* troop = attack->SpawnTroop(troopTemplate.name, path, Level(kind));
  if (!troop) return;
  // The handle is kept so that EndOfAttack can tell destroyed attackers from living ones.
  sent_[size_t(kind)].emplace_back(troop);
  if (BattleRecording* recorder = attack->Recorder())
    recorder->newTroopSend(troop->gameObject(), troop->transform()->position());
  // Its targets are the wave's buildings only; the spawner already left out what the kind never attacks.
  std::erase_if(troop->targets, [this](const engine::Ref<Tower>& target) {
    for (const auto& tower : towersInScene)
      if (tower && tower == target.get()) return false;
    return true;
  });
}

// ---- the end ----

void BaseAttacks::EndOfAttack(bool win) {
  // Both flags are cleared further down, so a second call for the same wave does nothing and the
  // result is booked once.
  if (!underAttack && !underAttackOnlineupdate) return;
  for (engine::GameObject* unit : engine::GameObject::FindGameObjectsWithTag(unit_tags::kWarrior))
    if (auto* troop = unit->GetComponent<Warrior>()) {
      // The units are stopped and their pending timed calls cancelled first, so they do not act
      // while the battle is taken down.
      troop->SetState(Warrior::STATES::SLEEPING);
      troop->CancelInvoke();
    }
  ShowWaveControls(false);
  if (auto* container = Loaded<ContainerCleaner>()) container->Clean();
  if (!tutorialAttack) PlayerData::SetInt(player_data_keys::kUnderAttack, 0);
  destroyedEnemies = 0;

  if (auto* recorder = Loaded<BattleRecordEnd>()) {
    recorder->EndOfReplay();
    recorder->WriteToLog(!win, PlayerData::GetInt(player_data_keys::kTerritoryNum, -1), true,
                         "Attacking group level: " + std::to_string(activeGroupIndex));
  }
  // The attackers lost per kind: those already destroyed; the others go now.
  std::array<int, 5> lost{};
  // An empty handle is a loss; a living unit is destroyed now and not counted. Of 5 sent with 2
  // handles empty, lost is 2 and 3 are removed. A unit already being destroyed is neither counted
  // nor destroyed again.
  for (size_t kind = 0; kind < sent_.size(); ++kind)
    for (const auto& troop : sent_[kind]) {
      if (!troop)
        ++lost[kind];
      else if (!troop->gameObject()->isDestroying())
        engine::Destroy(troop->gameObject());
    }
  for (auto& kindSent : sent_) kindSent.clear();
  if (InstantiateWarrior* attack = Attack())
    for (TROOP_TYPES kind : {TROOP_TYPES::TROOP1, TROOP_TYPES::TROOP2, TROOP_TYPES::TROOP3, TROOP_TYPES::TROOP4,
                             TROOP_TYPES::DRON, TROOP_TYPES::HERO})
      attack->troopsInPlay[kind].clear();

  // From here EnemyDestroyed ignores removals, and a sending coroutine still asleep stops when it
  // wakes.
  underAttack = false;
  underAttackOnlineupdate = false;
  // The battle's buildings, ruins and shots go before the record is loaded, or the old buildings
  // would stand among the rebuilt ones.
  for (const char* tag : {unit_tags::kDefense, unit_tags::kTeleport, "DestroyedTw", "Shot"}) DestroyTagged(tag);
  towersInScene.clear();
  SaveLoadManager* manager = Manager();
  if (manager) {
    manager->LoadGameIfExist(false, true);
    manager->StartHomeScene();
    if (auto* jobs = engine::ComponentCast<Upgrades>(manager->upgrades.get())) jobs->initialize = false;
  }

  // Placed after the rebuild, so a tutorial or silent wave also gives the base back and skips only
  // the booking. Both flags are reset here so that the next normal wave pays again.
  if (tutorialAttack || silentEnd_) {
    // After the tutorial's wave its next lesson, main tutorial 4, follows.
    if (tutorialAttack && !TutorialProgress::IsDone(5))
      if (TutorialController* tutorial = TutorialController::InScene(); tutorial && tutorial->tmManager)
        tutorial->tmManager->StartTutorial(kAfterWaveTutorial);
    tutorialAttack = silentEnd_ = false;
    return;
  }
  ResourcesScript* wallet = manager ? manager->resourcesScript.get() : nullptr;
  InstantiateWarrior* attack = Attack();
  VictoryDefeatUI* screen = attack ? attack->victoryDefeatUI.get() : nullptr;
  if (win) {
    if (wallet) wallet->Add(eventualCoinReward, eventualDiamondReward, eventualTitReward, eventualPartsReward, false);
    // A win means that the whole group was destroyed, so the screen shows the group's own counts
    // instead of the tally in lost.
    const AttackingGroup& g = activeGroup;
    auto count = [&g](size_t kind) { return kind < g.size() ? g[kind] : 0; };
    if (screen)
      screen->VictoryDefeatScreenConstructor(true, {}, count(0), count(1), count(2), count(3), count(4), 0, "",
                                             eventualCoinReward, eventualTitReward, eventualPartsReward,
                                             eventualDiamondReward);
    if (manager && manager->achievementsManager) manager->achievementsManager->OnHomeBaseDefend();
  } else {
    // Whole hundreds are taken before multiplying: 250 coins lose 2 * 20 = 40, and 99 lose
    // nothing. Without a wallet both losses are 0.
    const int coins = wallet ? wallet->coins : 0, titanium = wallet ? wallet->titanium : 0;
    // 20 for every full 100 held.
    const int coinLoss = coins / 100 * 20, titaniumLoss = titanium / 100 * 20;
    if (wallet) wallet->Add(-coinLoss, 0, -titaniumLoss, 0, false);
    if (screen)
      screen->VictoryDefeatScreenConstructor(true, {}, lost[0], lost[1], lost[2], lost[3], lost[4], 0, "", -coinLoss,
                                             -titaniumLoss, 0, 0);
  }
  tutorialAttack = false;
}

// ---- the tutorial's wave ----

void BaseAttacks::SendTutorialAttackingGroup() {
  // Set before UnderAttack runs, because SetRightGroup reads it to take tutorialGroup instead of
  // choosing by experience.
  tutorialAttack = true;
  // The camera shows where the wave will come from.
  if (const Path* path = RandomPath(); path && !path->Waypoints.empty() && path->Waypoints[0])
    if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera"))
      if (auto* focus = camera->GetComponent<engine::FocusCameraOnItem>())
        focus->FocusCameraOnTransform(path->Waypoints[0].get());
  underAttackOnlineupdate = true;
  StartCoroutine(UnderAttack());
}

}  // namespace game
