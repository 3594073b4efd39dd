/*
 * Draws the factory menu's rows from the factory's counts, prices and times, and passes produce
 * presses back to it. OnEnable adds two listeners to the factory and OnDisable removes them with
 * the stored keys; a list change leads to SetUpValues, a production step to OnTimeChanged. RowOf
 * finds the row of a kind for both paths, and rows that are not set are skipped. SetUpValues also
 * empties the progress bars, so the row in production stays blank until the next step arrives.
 */
#include "game/base/army/troop_factory_script.h"

#include <cmath>
#include <string>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/army/factory_panel_ui.h"
#include "game/base/army/troop_factory.h"
#include "game/combat/units/artillery_level.h"
#include "game/combat/units/healing_level.h"
#include "game/combat/units/troop_levels.h"
#include "game/core/audio/music_player.h"
#include "game/core/home/territory_records_links.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/ui/number_text.h"
#include "game/core/ui/warning_text.h"

namespace game {

REDOUBT_COMPONENT(TroopFactoryScript)

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// Rounds up, so 0.4 seconds left still reads as 1 second.
std::string Duration(float seconds) { return ConvertSecondsToString::SecToString(int32_t(std::ceil(seconds))); }

}  // namespace

void TroopFactoryScript::Fields(engine::FieldList<TroopFactoryScript>& f) {
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, troopFactory);
  REDOUBT_FIELD(f, artillery);
  REDOUBT_FIELD(f, healingLevel);
  REDOUBT_FIELD(f, factoryCapacityText);
  REDOUBT_FIELD(f, troopFactoryPanels);
  REDOUBT_FIELD(f, artilleryFactoryPanel);
  REDOUBT_FIELD(f, healingFactoryPanel);
  REDOUBT_FIELD(f, panel);
  REDOUBT_FIELD(f, idxToUnlockDron);
  REDOUBT_FIELD(f, dronLockScreen);
  REDOUBT_FIELD(f, territoryScript);
  REDOUBT_FIELD(f, warningText);
}

void TroopFactoryScript::Methods(engine::MethodList<TroopFactoryScript>& m) {
  REDOUBT_METHOD(m, ProduceTroop);
  REDOUBT_METHOD(m, SetUpValues);
}

void TroopFactoryScript::OnEnable() {
  if (!troopFactory) return;
  engine::Ref<TroopFactoryScript> self(this);
  // Keeps the factory the two keys came from: troopFactory is a public field and could point to
  // another factory by the time OnDisable runs.
  subscribedTo_ = troopFactory;
  valueChangeKey_ = troopFactory->OnValueChange.Add([self] {
    if (self) self->SetUpValues();
  });
  timeChangeKey_ = troopFactory->OncurrentTroopUpdate.Add([self](TROOP_TYPES kind, float start, float left) {
    if (self) self->OnTimeChanged(kind, start, left);
  });
  // Changes made while the menu was hidden reached no listener here, so everything is drawn once
  // on showing.
  SetUpValues();
}

void TroopFactoryScript::OnDisable() {
  // Nothing is subscribed when OnEnable found no factory. Clearing the reference at the end makes
  // a repeated call do nothing.
  if (!subscribedTo_) return;
  subscribedTo_->OnValueChange.Remove(valueChangeKey_);
  subscribedTo_->OncurrentTroopUpdate.Remove(timeChangeKey_);
  subscribedTo_ = nullptr;
}

FactoryPanelUI* TroopFactoryScript::RowOf(TROOP_TYPES type) const {
  const int kind = int(type);
  // The list may hold fewer than five rows; a kind beyond its end gets nullptr, which the callers
  // skip.
  if (kind >= 0 && kind <= 4)
    return size_t(kind) < troopFactoryPanels.size() ? troopFactoryPanels[kind].get() : nullptr;
  if (type == TROOP_TYPES::TROOP5) return artilleryFactoryPanel.get();
  if (type == TROOP_TYPES::TROOP6) return healingFactoryPanel.get();
  return nullptr;
}

void TroopFactoryScript::SetUpValues() {
  // The drone's cover is set before the factory is tested, so it is right even without a factory.
  if (dronLockScreen) dronLockScreen->SetActive(!IsDronDiscovered(idxToUnlockDron));
  const TroopFactory* factory = troopFactory.get();
  if (!factory) return;
  // Only finished units count against the capacity shown; queued ones appear in their row's queue
  // number. A capacity purchase calls SetUpValues directly to renew this line.
  SetText(factoryCapacityText, LanguageManager::getString("factoryCapacity") +
                                   std::to_string(factory->ReadyTroopCount()) + "/" +
                                   std::to_string(factory->maxFactoryCapacity));
  for (int kind = 0; kind <= 6; ++kind) {
    const TROOP_TYPES type = TROOP_TYPES(kind);
    FactoryPanelUI* row = RowOf(type);
    if (!row) continue;
    SetText(row->unitSize, std::to_string(factory->UnitSize(type)));
    SetText(row->price, N0(factory->ProducePriceByLvl(type)));
    SetText(row->time, Duration(factory->ProduceTimeByLvl(type)));
    SetText(row->ready, std::to_string(factory->GetReadyCount(type)));
    SetText(row->queue, std::to_string(factory->GetQueueCount(type)));
  }
  ClearTimers();
}

// Fills the bar by the share of time used: a start time of 40 with 10 left gives (40 - 10) / 40 =
// 0.75. A kind without a row leaves panel as it was, so the row updated last takes the step.
void TroopFactoryScript::OnTimeChanged(TROOP_TYPES currentTroop, float startTime, float currentTime) {
  if (FactoryPanelUI* row = RowOf(currentTroop)) panel = row;
  FactoryPanelUI* row = panel.get();
  if (!row) return;
  // A unit without a production time is done at once.
  if (row->sliderFillImg)
    row->sliderFillImg->SetFillAmount(startTime > 0 ? (startTime - currentTime) / startTime : 1.0f);
  SetText(row->sliderTime, Duration(currentTime));
}

void TroopFactoryScript::ProduceTroop(int type) {
  // The press is checked against the map itself, because the cover is only brought up to date when
  // SetUpValues runs.
  if (TROOP_TYPES(type) == TROOP_TYPES::DRON && !IsDronDiscovered(idxToUnlockDron)) {
    if (warningText) warningText->ShowWarning(LanguageManager::getString("tfNotUnlocked"), WarningText::kGreen);
    return;
  }
  // The routine is started on the factory, not on this menu, which only hands over the kind.
  if (troopFactory) troopFactory->StartCoroutine(troopFactory->AddToQueue(TROOP_TYPES(type)));
  MusicPlayer::PlayButtonClickedSound();
}

int TroopFactoryScript::FindLevel(TROOP_TYPES troop) const {
  if (!troopFactory) return 0;
  return troopFactory->FindLevelOfTroop(
      troop, "cBxUrueb6j - There is no such troop while trying to find a level of troop to assign a proper unit size.");
}

bool TroopFactoryScript::IsDronDiscovered(int terrToDiscover) const {
  // A territoryScript that is not a TerritoryRecords counts as not owned, which keeps the drone
  // locked.
  const TerritoryRecords* map = engine::ComponentCast<TerritoryRecords>(territoryScript.get());
  return map && map->Owned(terrToDiscover);
}

void TroopFactoryScript::ClearTimers() {
  // The time goes with the fill, so a row whose production has ended shows no time left over.
  for (int kind = 0; kind <= 6; ++kind)
    if (FactoryPanelUI* row = RowOf(TROOP_TYPES(kind))) {
      if (row->sliderFillImg) row->sliderFillImg->SetFillAmount(0);
      SetText(row->sliderTime, "");
    }
}

}  // namespace game
