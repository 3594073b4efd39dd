// The colony panel's list: one row per colony, by leaderboard position, with its income.
#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/home/save_load_manager.h"
#include "game/map/colony_coins_manager.h"
#include "game/map/colony_panel_manager.h"
#include "game/map/territory_script.h"

namespace game {

namespace {

// Finds the label by child name; a row without that child, or a child without a Text component, is
// skipped quietly, so row layouts may differ.
void SetLabel(engine::GameObject* row, std::string_view child, const std::string& value) {
  engine::Transform* label = row->transform()->Find(child);
  engine::Text* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (text) text->text = value;
}

}  // namespace

void TerritoryScript::AssignColonyPanel() {
  // Every row is hidden first, so rows left from a longer list don't stay on screen when there are
  // fewer colonies now.
  for (const auto& row : colonyItems)
    if (row) row->SetActive(false);
  // Sorts the member list itself, so indexes into colonyInfo change here; colonies with equal
  // positions keep their earlier order.
  std::stable_sort(colonyInfo.begin(), colonyInfo.end(),
                   [](const Colony& a, const Colony& b) { return a.LeaderboardPosition < b.LeaderboardPosition; });
  // Without a manager the totals stay 0 and the groups empty, and the rows are still drawn.
  ColonyCoinsManager* income =
      colonyCoinsManager ? colonyCoinsManager.get() : engine::GameObject::FindObjectOfType<ColonyCoinsManager>(true);
  const int fullCoins = income ? income->FullCoins() : 0;
  const int fullTitanium = income ? income->FullTitanium() : 0;
  const colony_income::Groups groups = income ? income->GroupsOf() : colony_income::Groups{};

  // As many rows as there are row objects, and never more than 20.
  const int rows = std::min({int(colonyInfo.size()), 20, int(colonyItems.size())});
  for (int r = 1; r <= rows; ++r) {
    engine::GameObject* row = colonyItems[size_t(r - 1)].get();
    // An empty slot uses up its number: if slot 2 is empty, the second colony isn't shown and the
    // third still reads "3.".
    if (!row) continue;
    const Colony& colony = colonyInfo[size_t(r - 1)];
    row->SetActive(true);
    SetLabel(row, "SerialNumberText", std::to_string(r) + ".");
    SetLabel(row, "EnemyNameText", colony.EnemyName);
    SetLabel(row, "PositionText", std::to_string(colony.LeaderboardPosition));
    SetLabel(row, "TerritoryNameText", colony.TerritoryName);
    SetLabel(row, "CoinsText", std::to_string(colony_income::RowIncome(r, fullCoins, groups)));
    SetLabel(row, "TitText", std::to_string(colony_income::RowIncome(r, fullTitanium, groups)));
  }
  // The count is the loop's limit, so it includes empty slots that were skipped.
  if (income && income->colonyPanelManager) income->colonyPanelManager->colonyItemPanCount = rows;
  if (income) income->RefreshTexts();
}

}  // namespace game
