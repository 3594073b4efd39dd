/*
 * Slides the colony panel along y between its rest at 0 and the top edge of its frame. OnEnable
 * and HidePanel just raise flags; Update does the moving and settles them, with panelShowed
 * telling it which of the two ways is open. Start sizes the list area from the row count.
 */
#include "game/map/colony_panel_manager.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

REDOUBT_COMPONENT(ColonyPanelManager)

void ColonyPanelManager::Fields(engine::FieldList<ColonyPanelManager>& f) {
  REDOUBT_FIELD(f, colonyParentRT);
  REDOUBT_FIELD(f, colonyMainPanelRT);
  REDOUBT_FIELD(f, colonyGridPanelRT);
  REDOUBT_FIELD(f, scrollPanGridLayoutGroup);
  REDOUBT_FIELD(f, panelScrollSpeed);
  REDOUBT_FIELD(f, colonyCount);
  REDOUBT_FIELD(f, coinsPerHour);
  REDOUBT_FIELD(f, titPerHour);
  REDOUBT_FIELD(f, storedCoins);
  REDOUBT_FIELD(f, storedTit);
  REDOUBT_FIELD(f, collectColButton);
  REDOUBT_FIELD(f, cellSizeY);
}

void ColonyPanelManager::Methods(engine::MethodList<ColonyPanelManager>& m) { REDOUBT_METHOD(m, HidePanel); }

void ColonyPanelManager::OnEnable() { showPanel = true; }

void ColonyPanelManager::Start() {
  // -1 means the count was never set. The log does not end Start: the clamp below turns the count
  // into 0 rows.
  if (colonyItemPanCount == -1)
    engine::LogException(engine::GameError("wBgHRMfpWS - ColonyItemPanCount variable has not been set!"));
  if (!colonyGridPanelRT) return;
  // With 3 rows, cells of 140 and a spacing of 10 the height is (140 + 10) * 3 = 450.
  const float spacing = scrollPanGridLayoutGroup ? scrollPanGridLayoutGroup->spacing.y : 0;
  // No rows in use (or the count never set) leaves an empty list area, never a negative one.
  const float height = (cellSizeY + spacing) * float(std::max(colonyItemPanCount, 0));
  colonyGridPanelRT->SetSizeDelta({colonyGridPanelRT->sizeDelta().x, height});
}

void ColonyPanelManager::HidePanel() { hidePanel = true; }

void ColonyPanelManager::Update() {
  if (!colonyMainPanelRT) return;
  const float step = panelScrollSpeed * engine::Time::deltaTime();
  engine::Vector2 pos = colonyMainPanelRT->anchoredPosition();
  if (showPanel && !panelShowed) {
    // The clamp lands on exactly 0, which the == test below depends on: at 3000 units a second and
    // a frame of 0.02 s the step is 60, so a panel at 40 stops at 0 instead of passing to -20.
    pos.y = pos.y > 0 ? std::max(0.0f, pos.y - step) : std::min(0.0f, pos.y + step);
    colonyMainPanelRT->SetAnchoredPosition(pos);
    if (pos.y == 0) {
      panelShowed = true;
      showPanel = false;
      hidePanel = false;
    }
  } else if (hidePanel && panelShowed) {
    // Without a frame given, the panel's own rectangle is the frame it slides out of.
    const engine::RectTransform* frame =
        colonyParentRT ? colonyParentRT.get() : gameObject()->GetComponent<engine::RectTransform>();
    const float top = frame ? frame->rect().height : 0;
    pos.y = pos.y < top ? std::min(top, pos.y + step) : std::max(top, pos.y - step);
    colonyMainPanelRT->SetAnchoredPosition(pos);
    if (pos.y == top) {
      // With the flags back to false, the next OnEnable finds panelShowed clear and the panel
      // slides in again.
      gameObject()->SetActive(false);
      panelShowed = false;
      showPanel = false;
      hidePanel = false;
    }
  }
}

}  // namespace game
