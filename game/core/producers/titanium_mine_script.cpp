/*
 * Accrues titanium in currentMineProgress over time and moves whole units of it into the wallet on
 * collection. Producing gates both ways of adding: Update adds one frame's share, Credit a whole
 * span of seconds after a start or a regained focus. Collecting in full re-arms the icon that
 * Update shows. OnDestroy stores the amount under the key that Start reads back.
 */
#include "game/core/producers/titanium_mine_script.h"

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
#include "game/core/home/save_load_manager.h"
#include "game/core/home/time_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/producers/building_links.h"
#include "game/core/producers/collect_icon_links.h"
#include "game/core/producers/producer_clock.h"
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

REDOUBT_COMPONENT(TitaniumMineScript)

void TitaniumMineScript::SendTitaniumPieces(engine::GameObject* from, int count) {
  if (from) CoinCollectEffectManager::InstantiateTit3dParticles(count, from->transform()->position());
}

void TitaniumMineScript::Fields(engine::FieldList<TitaniumMineScript>& f) {
  REDOUBT_FIELD(f, resourcesScript);
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, numberOfTitaniumPerHour);
  REDOUBT_FIELD(f, titaniumMineMaxCapacityByLvl);
  REDOUBT_FIELD(f, titMineStorageCapacity);
  REDOUBT_FIELD(f, pileThreshold);
}

void TitaniumMineScript::Methods(engine::MethodList<TitaniumMineScript>& m) { REDOUBT_METHOD(m, CollectTitanium); }

// Searches only for references still unset, so repeated calls are cheap once both are found and a
// failed search is tried again on the next call.
void TitaniumMineScript::FindReferences() {
  if (!resourcesScript) resourcesScript = engine::GameObject::FindObjectOfType<ResourcesScript>();
  if (!saveLoadManager) saveLoadManager = engine::GameObject::FindObjectOfType<SaveLoadManager>();
}

// A Mine without a ProducerBuilding counts as level 0. `out` is filled only when the result is
// true.
bool TitaniumMineScript::Producing(Production& out) {
  if (!titaniumMine) return false;
  const ProducerBuilding* building = titaniumMine->GetComponent<ProducerBuilding>();
  if (building && building->BeingUpgraded()) return false;
  const int level = building ? building->BuildingLevel() : 0;
  // The shorter table decides: with 10 rates and 8 capacities, levels 0 to 7 produce.
  if (level < 0 || level >= int(numberOfTitaniumPerHour.size()) || level >= int(titaniumMineMaxCapacityByLvl.size())) {
    if (level != loggedLevel_)
      engine::LogException(engine::GameError("Tn4RxW8cLm - The Titanium Mine's level " + std::to_string(level) +
                                             " has no rate or capacity; it produces nothing."));
    loggedLevel_ = level;
    return false;
  }
  // A usable level clears the memory, so a bad level that comes back later is logged again.
  loggedLevel_ = -1;
  out.rate = float(numberOfTitaniumPerHour[size_t(level)]);
  out.limit = float(titaniumMineMaxCapacityByLvl[size_t(level)]);
  return true;
}

// The whole span is paid at the current level's rate, and a zero or negative span adds nothing.
// With rate 120 and limit 500, 1800 seconds add 60, so 300 becomes 360 and 470 stops at 500.
void TitaniumMineScript::Credit(double seconds) {
  Production p;
  if (seconds <= 0 || !Producing(p)) return;
  currentMineProgress = std::min(p.limit, Sound(currentMineProgress + double(p.rate) * seconds / 3600));
}

// With 50.7 held, a wallet at 980 and a capacity of 1000, 20 are booked and 30.7 stay in the Mine.
// With enough room 50 are booked and the Mine restarts at 0, dropping the fraction.
void TitaniumMineScript::CollectTitanium() {
  if (!titaniumMine) return;
  if (deselectPicked) deselectPicked();
  FindReferences();
  if (!resourcesScript) return;

  ResourcesScript& wallet = *resourcesScript;
  const int capacity = wallet.ReturnTitaniumCapacity(0, 0);
  auto storageFull = [&] {
    if (wallet.warningText)
      wallet.warningText->ShowWarning(LanguageManager::getString("titStorageFull"), WarningText::kRed);
  };
  // A full wallet ends the call here, before the sound and particles, and the Mine keeps its
  // amount.
  if (wallet.titanium >= capacity) {
    storageFull();
    return;
  }
  const int whole = int(std::floor(currentMineProgress));
  int booked = whole;
  if (wallet.titanium + whole > capacity) {
    storageFull();
    booked = capacity - wallet.titanium;
    if (titaniumParticles) titaniumParticles(titaniumMine.get(), 20);
  } else if (titaniumParticles) {
    // A table shorter than three steps counts the missing steps as 0.
    auto step = [&](size_t i) { return i < pileThreshold.size() ? float(pileThreshold[i]) : 0.0f; };
    titaniumParticles(titaniumMine.get(), CollectParticleCount(whole, step(1), step(2)));
  }
  MusicPlayer::PlayCoinCollectSound();
  ResourcesScript::waitForTit = true;
  wallet.Add(0, 0, booked, 0, false);
  // A partial collection returns before the icon is hidden and re-armed, because there is still
  // titanium to collect.
  if (booked < whole) {
    currentMineProgress = Sound(double(currentMineProgress) - booked);  // the rest and the icon stay
    return;
  }
  if (CollectIcon* overlay = titaniumMine->GetComponent<CollectIcon>()) overlay->HideCollectImg();
  readyToShowCollectImg = true;
  currentMineProgress = 0;
}

// The amount is written with its fraction; rounding happens on reading, where 12.5 becomes 12 and
// 13.5 becomes 14.
engine::Json TitaniumMineScript::Serialize() const { return {{"TitaniumHoldCoins", currentMineProgress}}; }

// A missing or non-numeric amount leaves the current one unchanged. The Mine is looked up again in
// either case, replacing the earlier reference.
void TitaniumMineScript::Deserialize(const engine::Json& section) {
  if (section.is_object()) {
    const auto held = section.find("TitaniumHoldCoins");
    if (held != section.end() && held->is_number())
      currentMineProgress = Sound(std::nearbyint(held->get<double>()));  // a whole number, halves to even
  }
  titaniumMine = engine::GameObject::Find("Titanium Mine");
}

// Gives the first regained focus a real moment to count from.
void TitaniumMineScript::Awake() { dateFocusOff = engine::Clock::Now(); }

void TitaniumMineScript::Start() {
  FindReferences();
  // Loading must come before Credit, because it overwrites the amount that Credit adds to. Credit
  // in turn needs titaniumMine to be set already, otherwise the time away adds nothing.
  currentMineProgress = Sound(PlayerData::GetFloat(player_data_keys::kCurrentMineProgress, 0));
  const TimeManager* timeManager = saveLoadManager ? saveLoadManager->timeManager.get() : nullptr;
  if (!timeManager) timeManager = engine::GameObject::FindObjectOfType<TimeManager>();
  if (timeManager) Credit(SecondsAwaySince(timeManager->quitTime));
}

void TitaniumMineScript::Update() {
  if (!titaniumMine)
    if (const TowerModels* pool = TowerModels::bound.get())
      if (engine::GameObject* building = pool->PlayersTitaniumMine()) titaniumMine = building;
  Production p;
  if (!Producing(p)) return;
  // The frame's share is added after this test, so the amount can pass the limit briefly until the
  // next Update trims it. The trimming frame produces nothing.
  if (currentMineProgress > p.limit) {
    currentMineProgress = p.limit;
    return;
  }
  currentMineProgress += p.rate * engine::Time::deltaTime() / 3600;
  // With a limit of 500 the icon appears at 5. Clearing the flag keeps later frames from showing
  // it again.
  if (readyToShowCollectImg && currentMineProgress >= p.limit / 100) {
    readyToShowCollectImg = false;
    if (CollectIcon* overlay = titaniumMine->GetComponent<CollectIcon>()) overlay->ShowCollectImg();
  }
}

void TitaniumMineScript::OnApplicationFocus(bool hasFocus) {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  // Credit must read the old stamp before it is renewed below. Renewing it on gain and loss alike
  // keeps two gains in a row from paying the same span twice.
  if (hasFocus) Credit(SecondsAwaySince(dateFocusOff));
  dateFocusOff = engine::Clock::Now();
}

void TitaniumMineScript::OnDestroy() {
  PlayerData::SetFloat(player_data_keys::kCurrentMineProgress, currentMineProgress);
}

}  // namespace game
