// The add-building routine, one for the fourteen kinds. Two paths:
// - free placement, while the scene holds fewer buildings of the kind than the home territory's
//   record: a pool building of the asked level goes on the nearest free cell, with no price, no
//   timer and no count limit, and the territory's records are refreshed from the scene;
// - first build otherwise: refused ("oneUpgOnly") while a building job runs or another first build
//   is under way, refused ("maxCountReached") at the kind's maximum or when the pool would hand out
//   no building; then the level-0 titanium price is paid through the wallet, the building drops
//   onto the nearest free cell (a Mine onto the nearest free attack-path point), and its
//   first-build job starts. Titanium paid for a building the pool then fails to hand out, or that
//   finds no room left, is given back, so no price is ever kept without a building.
// No building is ever put at the zero position (the searches' answer for no room).
// Every way out of the routine of an Energy Booster hands the known booster the scene's buildings.
#include <string>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/platform/touch_camera.h"
#include "engine/services/log.h"
#include "game/base/jobs/upgrades.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/units/battle_reports.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/territory_records_links.h"
#include "game/core/home/tutorial_overlay_links.h"
#include "game/core/language/language_manager.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

engine::Routine SaveLoadManager::AddBuilding(int towerType, int level) {
  if (!IsTowerType(towerType)) co_return;
  const TOWER_TYPES kind = TOWER_TYPES(towerType);
  const size_t k = size_t(towerType);
  const bool isBooster = kind == TOWER_TYPES::TOWER10;
  auto jobs = [this] { return engine::ComponentCast<Upgrades>(upgrades.get()); };
  auto warn = [this](const char* key) {
    if (warningText) warningText->ShowWarning(LanguageManager::getString(key), WarningText::kRed);
  };
  // A new building of the kind from the pool, put in place, named, wired and counted.
  // None when no room is left for it: nothing ever stands at the zero position.
  auto placeNew = [this, kind, k, towerType, level]() -> engine::GameObject* {
    const engine::Vector3 at = kind == TOWER_TYPES::TOWER8 ? newMinePos() : newItemPos();
    if (at == engine::Vector3{}) return nullptr;
    TowerModelManager* pool = TowerModelManager::i.get();
    engine::GameObject* building = pool ? pool->InstantiateTowerWithProperModel(kind, level, -1) : nullptr;
    if (!building) return nullptr;
    // The pool shows the level's model; the building itself is told its level here.
    if (Tower* tower = building->GetComponent<Tower>(); tower && tower->Level() != level) tower->SetLevel(level);
    building->transform()->SetPosition(at);
    building->SetName(towerNames[k]);
    WireBuilding(building, towerType);
    if (buildMenu) buildMenu->SetActive(false);
    ++towersCount[k];
    if (kind == TOWER_TYPES::TELEPORT && teleportManager) teleportManager->SetTeleport();
    // While a main tutorial plays the camera follows a new Sniper, Teleport or Titanium Mine.
    if ((kind == TOWER_TYPES::TOWER1 || kind == TOWER_TYPES::TELEPORT || kind == TOWER_TYPES::TitaniumMine) &&
        TutorialOverlays::TutorialPlaying())
      if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera"))
        if (auto* focus = camera->GetComponent<engine::FocusCameraOnItem>()) focus->FocusCameraOnTransform(building);
    return building;
  };
  auto drop = [](engine::GameObject* building) {
    TowerModelManager* pool = TowerModelManager::i.get();
    return pool ? pool->StartCoroutine(pool->TowerTerrainPopUpAnim(building)) : engine::Coroutine();
  };

  if (kind == TOWER_TYPES::TELEPORT) teleportIsBuild = true;

  if (towersCount[k] < howManyTowers(towerType)) {
    if (Upgrades* job = jobs()) job->HideCommandPanel(true);
    engine::Ref<engine::GameObject> building = placeNew();
    if (!building) {
      co_await engine::WaitForNextFrame();
      if (isBooster) BoostTowersNearEnergyBooster();
      co_return;
    }
    helperTowers.push_back(building);
    if (TerritoryRecords* map = Territories()) map->ActualizationOfTerritoryInfo();
    co_await drop(building.get());
    co_await engine::WaitForNextFrame();
    if (isBooster) BoostTowersNearEnergyBooster();
    co_return;
  }

  if ((Territories() && !Territories()->CanUpgrade(nullptr)) || firstBuildUnderWay) {
    warn("oneUpgOnly");
    if (isBooster) BoostTowersNearEnergyBooster();
    co_return;
  }
  const bool poolFull =
      TowerModelManager::i && TowerModelManager::InPool() && !TowerModelManager::i->IsAllowedToBeBuild(kind);
  if (towersCount[k] >= towersMaxCount[k] || poolFull) {
    warn("maxCountReached");
    if (isBooster) BoostTowersNearEnergyBooster();
    co_return;
  }
  if (!resourcesScript) {
    if (isBooster) BoostTowersNearEnergyBooster();
    co_return;
  }

  firstBuildUnderWay = true;
  const int price = jobs() ? jobs()->Price(kind, 0) : 0;
  co_await resourcesScript->Check(0, 0, -price, 0);
  if (!resourcesScript->enoughTitanium) {
    firstBuildUnderWay = false;
    if (isBooster) BoostTowersNearEnergyBooster();
    co_return;
  }
  engine::Ref<engine::GameObject> building = placeNew();
  if (!building) {
    resourcesScript->Add(0, 0, price, 0, true);
    engine::LogException(engine::GameError("Hb3QyN7wKd - No building of tower type " + std::to_string(towerType) +
                                           " could be placed; its titanium is given back."));
    firstBuildUnderWay = false;
    if (isBooster) BoostTowersNearEnergyBooster();
    co_return;
  }
  if (kind != TOWER_TYPES::TELEPORT) HideBuildExclamation();
  helperTowers.push_back(building);
  co_await drop(building.get());

  if (Upgrades* first = building ? jobs() : nullptr) {
    first->StartCoroutine(first->StartUpgrade(building.get(), first->UpgTime(kind, 0), std::nullopt, 0, 0,
                                              first->ExpPoints(kind, 0), false, true));
    // The next first build waits until this job holds the records (or has ended).
    engine::Ref<Upgrades> job(first);
    co_await engine::WaitUntil([building, job] {
      const Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
      return !job || !tower || tower->upgrading || !job->upgradeRoutineRunning;
    });
  }
  firstBuildUnderWay = false;
  if (isBooster) BoostTowersNearEnergyBooster();
}

}  // namespace game
