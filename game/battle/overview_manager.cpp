/*
 * Fills the labels of the home scene's overview panel from the territory map and the attack waves.
 * Enabling the panel picks and writes the attacking group once, while Update rewrites the times
 * and chances, which can change while the panel is open. The panel, the map and the waves are
 * checked before use, so a missing one leaves its labels as they were. The number formatting lives
 * in the static text methods.
 */
#include "game/battle/overview_manager.h"

#include <string>

#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "game/battle/base_attacks.h"
#include "game/battle/overview_panel_ui.h"
#include "game/core/language/language_manager.h"
#include "game/map/territory_script.h"

namespace game {

REDOUBT_COMPONENT(OverviewManager)

namespace {

constexpr size_t kKinds = 5;  // TROOP1 to TROOP4 and DRON: counts at 0..4, levels at 5..9

// A label that is not assigned is skipped, so a panel may leave some out.
void Set(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void OverviewManager::Fields(engine::FieldList<OverviewManager>& f) {
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, overviewPanelUI);
  REDOUBT_FIELD(f, territoryScript);
  REDOUBT_FIELD(f, baseAttacks);
}

// The group is written only here, so a change while the panel stays open shows at the next
// opening. The times are left to the first Update.
void OverviewManager::OnEnable() {
  runUpdate = true;
  WriteChances();
  WriteGroup();
}

void OverviewManager::OnDisable() { runUpdate = false; }

void OverviewManager::Update() {
  if (!runUpdate) return;
  WriteTimes();
  WriteChances();
}

void OverviewManager::WriteChances() {
  if (!overviewPanelUI) return;
  if (territoryScript)
    Set(overviewPanelUI->terrInvPercText, TerritoryChanceText(territoryScript->keepTerritoryPercentage));
  if (baseAttacks) Set(overviewPanelUI->baseInvPercText, AttackChanceText(baseAttacks->attckPercentage));
}

// Each time needs its own source: without a map or without the waves, only that label is skipped.
void OverviewManager::WriteTimes() {
  if (!overviewPanelUI) return;
  if (const TerritoryScript* map = territoryScript.get())
    Set(overviewPanelUI->terrInvTimeText,
        map->checkLostTerritory
            ? TimeToCheckText(map->checkLostTerritoryInterval, map->timer, map->numberOfPassedLostTerrChecks)
            : LanguageManager::getString("none"));
  if (const BaseAttacks* waves = baseAttacks.get())
    Set(overviewPanelUI->baseInvTimeText,
        TimeToCheckText(waves->enemyAttackInterval, waves->timer, waves->numberOfPassedAttChecks));
}

void OverviewManager::WriteGroup() {
  if (!overviewPanelUI || !baseAttacks) return;
  // Must run before activeGroup is read, or the panel would show the previous choice.
  baseAttacks->SetRightGroup();
  const AttackingGroup& group = baseAttacks->activeGroup;
  if (group.size() < 2 * kKinds)
    engine::LogException(engine::GameError("Ow4KeT9bZs - The attacking group has " + std::to_string(group.size()) +
                                           " items, fewer than its counts and levels; the rest shows 0."));
  // Reads 0 past the end, so a short group is logged but still shown. With 7 items, kinds 2 to 4
  // have no stored level and show level 1.
  auto item = [&group](size_t i) { return i < group.size() ? group[i] : 0; };
  const OverviewPanelUI& ui = *overviewPanelUI;
  const engine::Ref<engine::Text> counts[kKinds] = {ui.warr1CountText, ui.warr2CountText, ui.warr3CountText,
                                                    ui.warr4CountText, ui.dronCountText};
  const engine::Ref<engine::Text> levels[kKinds] = {ui.warr1LvlText, ui.warr2LvlText, ui.warr3LvlText, ui.warr4LvlText,
                                                    ui.dronLvlText};
  // Counts and levels sit kKinds apart: k = 2 reads its count at index 2 and its level at index 7,
  // and a stored level of 3 is shown as 4.
  for (size_t k = 0; k < kKinds; ++k) {
    Set(counts[k], std::to_string(item(k)) + "x");
    Set(levels[k], LanguageManager::getString("level") + std::to_string(item(kKinds + k) + 1));
  }
  Set(ui.strategy, baseAttacks->currentStrategy);
}

}  // namespace game
