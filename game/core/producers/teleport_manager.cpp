/*
 * Accrues coins over time at a rate that SetTeleport derives, holds them in currentCoins and hands
 * the whole part to the wallet on collection. ProducingLimit is the common gate: the frame step,
 * the scene start and the focus handler add coins only when it returns 0 or more. SetTeleport has
 * to run first, since it supplies the building, the level and the rate. The stored amount outlives
 * the scene through PlayerData: OnDestroy writes it and Start reads it back.
 */
#include "game/core/producers/teleport_manager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/core/audio/music_player.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/time_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/producers/building_links.h"
#include "game/core/producers/collect_icon_links.h"
#include "game/core/producers/producer_clock.h"
#include "game/core/producers/teleport_manager_links.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/coin_collect_effect_manager.h"
#include "game/core/wallet/resources_script.h"

namespace game {
namespace {

// A stored amount as the game keeps it: never below 0, never NaN.
float Sound(double amount) { return std::isfinite(amount) && amount > 0 ? float(amount) : 0.0f; }

}  // namespace

REDOUBT_COMPONENT(TeleportManager)

void TeleportManager::SendCoinPieces(engine::GameObject* from, int count) {
  if (from) CoinCollectEffectManager::InstantiateCoin3dParticles(count, from->transform()->position());
}

void TeleportManager::Fields(engine::FieldList<TeleportManager>& f) {
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, territoryScript);
  REDOUBT_FIELD(f, resourcesScript);
  REDOUBT_FIELD(f, achievementsManager);
  REDOUBT_FIELD(f, interestRateByLvl);
  REDOUBT_FIELD(f, teleportStorageCapacity);
  REDOUBT_FIELD(f, coinsPerOneTerritory);
}

void TeleportManager::Methods(engine::MethodList<TeleportManager>& m) {
  REDOUBT_METHOD(m, SetTeleport);
  REDOUBT_METHOD(m, CollectCoins);
}

void TeleportManager::FindReferences() {
  using engine::GameObject;
  if (!saveLoadManager) saveLoadManager = GameObject::FindObjectOfType<SaveLoadManager>();
  // The search is by interface, but the field holds a Component, so the result is cast across;
  // SetTeleport casts it back to count territories.
  if (!territoryScript)
    territoryScript = dynamic_cast<engine::Component*>(GameObject::FindObjectOfType<OwnedTerritories>());
  if (!resourcesScript) resourcesScript = GameObject::FindObjectOfType<ResourcesScript>();
  if (!achievementsManager) achievementsManager = GameObject::FindObjectOfType<AchievementsManager>();
}

void TeleportManager::SetTeleport() {
  FindReferences();
  teleportObj = engine::GameObject::Find("Teleport");
  if (teleportObj) {
    if (const ProducerBuilding* building = teleportObj->GetComponent<ProducerBuilding>())
      teleportLvl = building->BuildingLevel();
    teleport = teleportObj->GetComponent<CoinStore>();
  }
  // Without a map the count stays 0, and so does the hourly rate.
  numberOfOwningTerrs = 0;
  if (const auto* map = dynamic_cast<const OwnedTerritories*>(territoryScript.get()))
    numberOfOwningTerrs = map->OwnedTerritoryCount();

  const int levels = int(interestRateByLvl.size());
  // The level and the territory count are already updated here; only the rate and the two interest
  // values keep their earlier contents.
  if (teleportLvl < 0 || teleportLvl >= levels) {
    engine::LogException(engine::GameError("GyrcM72HLI - Teleport level is higher than expected!"));
    return;
  }
  const auto level = size_t(teleportLvl);
  // With 4 territories at 50 coins and an interest of 20 percent: 200 × 1.2 = 240 coins per hour.
  coinsPerHour = float(numberOfOwningTerrs * coinsPerOneTerritory) * (1 + interestRateByLvl[level] / 100);
  currentInterest = interestRateByLvl[level];
  // This is the gain over the present level, not the next level's total: a table of 10 and 25
  // gives 15 at level 0.
  futureInterest = teleportLvl + 1 < levels ? interestRateByLvl[level + 1] - interestRateByLvl[level] : 0;
}

// Callers test the sign, so a capacity of 0 still counts as running while -1 stops production. The
// level used is the one SetTeleport last read, whereas the upgrade state is asked of the building
// on every call.
float TeleportManager::ProducingLimit() {
  if (!teleportObj) return -1;
  if (const ProducerBuilding* building = teleportObj->GetComponent<ProducerBuilding>();
      building && building->BeingUpgraded())
    return -1;
  if (!teleport) return -1;
  const std::vector<float>& capacity = teleport->CapacityByLevel();
  if (teleportLvl < 0 || teleportLvl >= int(capacity.size())) {
    // Update asks every frame, so the level is remembered to keep the log to one entry; reaching a
    // valid level clears the memory, and a later failure is reported again.
    if (teleportLvl != loggedLevel_)
      engine::LogException(engine::GameError("Tm7QhK2pWd - The Teleport's level " + std::to_string(teleportLvl) +
                                             " has no coin capacity; it produces nothing."));
    loggedLevel_ = teleportLvl;
    return -1;
  }
  loggedLevel_ = -1;
  return capacity[size_t(teleportLvl)];
}

void TeleportManager::CollectCoins() {
  if (!teleport) SetTeleport();
  if (deselectPicked) deselectPicked();
  // SetTeleport is skipped when the link is already set, so the wallet and the achievements are
  // looked up here as well.
  FindReferences();
  if (!teleport || !resourcesScript) return;  // nothing stands to collect from

  ResourcesScript& wallet = *resourcesScript;
  const int coinCapacity = wallet.ReturnCoinsCapacity(0, 0);
  auto storageFull = [&] {
    if (wallet.warningText)
      wallet.warningText->ShowWarning(LanguageManager::getString("coinStorageFull"), WarningText::kRed);
  };
  if (wallet.coins >= coinCapacity) {
    storageFull();
    return;
  }
  const int whole = int(std::floor(currentCoins));
  int booked = whole;
  // With 950 coins in the wallet, a capacity of 1000 and 80 whole coins stored, 50 are booked and
  // 30 stay in the Teleport.
  if (wallet.coins + whole > coinCapacity) {
    storageFull();
    booked = coinCapacity - wallet.coins;
    if (coinParticles) coinParticles(teleportObj.get(), 20);
  } else if (coinParticles) {
    coinParticles(teleportObj.get(),
                  CollectParticleCount(whole, teleport->PileThreshold(1), teleport->PileThreshold(2)));
  }
  MusicPlayer::PlayCoinCollectSound();
  ResourcesScript::waitForCoins = true;
  wallet.Add(booked, 0, 0, 0, false);
  if (achievementsManager) achievementsManager->OnTeleportWithdraw(booked);
  if (booked < whole) {
    currentCoins = Sound(double(currentCoins) - booked);  // the rest stays, and so does the icon
    return;
  }
  if (teleportObj)
    if (CollectIcon* overlay = teleportObj->GetComponent<CollectIcon>()) overlay->HideCollectImg();
  currentCoins = 0;  // the fraction goes with the collection
}

engine::Json TeleportManager::Serialize() const { return {{"TeleportHoldCoins", currentCoins}}; }

// A section that is no object, or a missing or non-numeric entry, leaves currentCoins as it was.
void TeleportManager::Deserialize(const engine::Json& section) {
  if (!section.is_object()) return;
  const auto held = section.find("TeleportHoldCoins");
  // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  if (held != section.end() && held->is_number())
    currentCoins = Sound(std::nearbyint(held->get<double>()));  // a whole number, halves to even
}

// Gives the first focus gain a real moment to measure from, even if no focus loss came before it.
void TeleportManager::Awake() { dateFocusOff = engine::Clock::Now(); }

void TeleportManager::Start() {
  FindReferences();
  if (!teleportObj) SetTeleport();
  // The key-value amount replaces whatever currentCoins held before, so it must be read before the
  // time away is added.
  currentCoins = Sound(PlayerData::GetFloat(player_data_keys::kTeleportHoldCoins, 0));
  const TimeManager* timeManager = saveLoadManager ? saveLoadManager->timeManager.get() : nullptr;
  if (!timeManager) timeManager = engine::GameObject::FindObjectOfType<TimeManager>();
  if (!timeManager) return;
  const double away = SecondsAwaySince(timeManager->quitTime);
  const float limit = ProducingLimit();
  // At 240 coins per hour, 1800 seconds away add 120; with 30 stored and a limit of 100 the result
  // is 100. When nothing is credited the stored amount is not capped here, and Update cuts it once
  // production runs.
  if (away > 0 && limit >= 0) currentCoins = std::min(limit, Sound(currentCoins + double(coinsPerHour) * away / 3600));
}

void TeleportManager::Update() {
  const float limit = ProducingLimit();
  if (limit < 0) return;
  // A step may end slightly above the limit; the next frame then takes the other branch and sets
  // it back to the limit.
  if (currentCoins <= limit)
    currentCoins += coinsPerHour * engine::Time::deltaTime() / 3600;
  else
    currentCoins = limit;
}

void TeleportManager::OnApplicationFocus(bool hasFocus) {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  if (hasFocus) {
    const float limit = ProducingLimit();
    if (limit >= 0 && currentCoins <= limit)
      currentCoins =
          std::min(limit, Sound(currentCoins + double(coinsPerHour) * SecondsAwaySince(dateFocusOff) / 3600));
    else if (limit >= 0)
      currentCoins = limit;
  }
  // The stamp moves on loss and on gain alike, so each absence is credited once. It also moves
  // when production cannot run, so that time is not made up later.
  dateFocusOff = engine::Clock::Now();
}

void TeleportManager::OnDestroy() { PlayerData::SetFloat(player_data_keys::kTeleportHoldCoins, currentCoins); }

}  // namespace game
