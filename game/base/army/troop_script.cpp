/*
 * Shows, for each unit kind, how many units wait in the factory and how many are loaded, and
 * forwards the add and remove presses to the factory. The handlers write no label themselves: the
 * new counts come back through the factory's OnValueChange event, which OnEnable subscribes to and
 * OnDisable leaves. The factory holds all the counts, and this menu keeps only its subscription.
 */
#include "game/base/army/troop_script.h"

#include <string>

#include "engine/object/type_registry.h"
#include "engine/ui/text.h"
#include "game/base/army/troop_factory.h"
#include "game/base/army/troop_factory_script.h"
#include "game/base/army/troop_panel_ui.h"
#include "game/battle/artillery.h"
#include "game/battle/healing_level.h"
#include "game/core/audio/music_player.h"
#include "game/core/language/language_manager.h"

namespace game {

REDOUBT_COMPONENT(TroopScript)

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void TroopScript::Fields(engine::FieldList<TroopScript>& f) {
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, troopFactory);
  REDOUBT_FIELD(f, troopFactoryScript);
  REDOUBT_FIELD(f, artillery);
  REDOUBT_FIELD(f, healingLevel);
  REDOUBT_FIELD(f, panels);
  REDOUBT_FIELD(f, artilleryPanelUI);
  REDOUBT_FIELD(f, healingPanelUI);
  REDOUBT_FIELD(f, loadCapacityText);
}

void TroopScript::Methods(engine::MethodList<TroopScript>& m) {
  REDOUBT_METHOD(m, OnAddBtnClicked);
  REDOUBT_METHOD(m, OnRemoveBtnClicked);
  REDOUBT_METHOD(m, OnValueChange);
}

TroopPanelUI* TroopScript::RowOf(TROOP_TYPES type) const {
  const int kind = int(type);
  // A list shorter than five rows yields nullptr for the kinds beyond its end, and both loops over
  // the kinds skip those.
  if (kind >= 0 && kind <= 4) return size_t(kind) < panels.size() ? panels[kind].get() : nullptr;
  if (type == TROOP_TYPES::TROOP5) return artilleryPanelUI.get();
  if (type == TROOP_TYPES::TROOP6) return healingPanelUI.get();
  return nullptr;
}

void TroopScript::OnEnable() {
  if (!troopFactory) return;
  for (int kind = 0; kind <= 6; ++kind)
    if (TroopPanelUI* row = RowOf(TROOP_TYPES(kind)))
      SetText(row->unitSize, std::to_string(troopFactory->UnitSize(TROOP_TYPES(kind))));
  engine::Ref<TroopScript> self(this);
  // Remembers which factory issued the key, so that OnDisable removes it there even if
  // troopFactory has been changed meanwhile.
  subscribedTo_ = troopFactory;
  valueChangeKey_ = troopFactory->OnValueChange.Add([self] {
    if (self) self->OnValueChange();
  });
  // Draws the counts once, since changes made while hidden were not received.
  OnValueChange();
}

void TroopScript::OnDisable() {
  if (!subscribedTo_) return;
  subscribedTo_->OnValueChange.Remove(valueChangeKey_);
  subscribedTo_ = nullptr;
}

// Also called directly after a load capacity purchase, which changes the limit in the capacity
// line but none of the lists.
void TroopScript::OnValueChange() {
  TroopFactory* factory = troopFactory.get();
  if (!factory) return;
  for (int kind = 0; kind <= 6; ++kind) {
    TroopPanelUI* row = RowOf(TROOP_TYPES(kind));
    if (!row) continue;
    SetText(row->avaiableText, std::to_string(factory->GetReadyCount(TROOP_TYPES(kind))));
    SetText(row->readyText, std::to_string(factory->GetOutCount(TROOP_TYPES(kind))));
  }
  SetText(loadCapacityText, LanguageManager::getString("loadCapacity") + std::to_string(factory->OutTroopCount()) +
                                "/" + std::to_string(factory->maxLoadCapacity));
  // The resource bar is brought up to date from here, so it follows the same events as the rows.
  factory->UpdateOutTroopsResourceBar();
}

void TroopScript::OnAddBtnClicked(int troop) {
  if (troopFactory) troopFactory->ReadyToOutTroop(TROOP_TYPES(troop));
  MusicPlayer::PlayButtonClickedSound();
}

void TroopScript::OnRemoveBtnClicked(int troop) {
  if (troopFactory) troopFactory->OutToReadyTroop(TROOP_TYPES(troop));
  MusicPlayer::PlayButtonClickedSound();
}

}  // namespace game
