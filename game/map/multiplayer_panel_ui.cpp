/*
 * Lists the opponent panel's widgets and its two price limits for the scene data; the panel has no
 * behaviour of its own.
 */
#include "game/map/multiplayer_panel_ui.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

REDOUBT_COMPONENT(MultiplayerPanelUI)

void MultiplayerPanelUI::Fields(engine::FieldList<MultiplayerPanelUI>& f) {
  REDOUBT_FIELD(f, mainPanel);
  REDOUBT_FIELD(f, priceInfoObj);
  REDOUBT_FIELD(f, playerNameVal);
  REDOUBT_FIELD(f, expVal);
  REDOUBT_FIELD(f, pointsVal);
  REDOUBT_FIELD(f, playerStrengthVal);
  REDOUBT_FIELD(f, basesCountVal);
  REDOUBT_FIELD(f, priceText);
  REDOUBT_FIELD(f, timeText);
  REDOUBT_FIELD(f, playerUnderProtection);
  REDOUBT_FIELD(f, findNewPlayer);
  REDOUBT_FIELD(f, attackButton);
  // The two limits are the only plain numbers listed; currentPrice stays out because it is
  // computed while the game runs.
  REDOUBT_FIELD(f, findNewPlayerMinPrice);
  REDOUBT_FIELD(f, findNewPlayerMaxPrice);
}

}  // namespace game
