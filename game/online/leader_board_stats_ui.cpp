/*
 * Lists the two text references of the leaderboard display as component fields and registers the
 * class as a component.
 */
#include "game/online/leader_board_stats_ui.h"

#include "engine/object/fields.h"
#include "engine/object/type_registry.h"
#include "engine/ui/text.h"

namespace game {

void LeaderBoardStatsUI::Fields(engine::FieldList<LeaderBoardStatsUI>& f) {
  REDOUBT_FIELD(f, pointsText);
  REDOUBT_FIELD(f, possitionText);
}

REDOUBT_COMPONENT(LeaderBoardStatsUI)

}  // namespace game
