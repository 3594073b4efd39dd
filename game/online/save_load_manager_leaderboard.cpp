// The leaderboard part of the progress reply and the home scene's leaderboard panel.
#include <string_view>

#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/core/home/save_load_manager.h"

namespace game {

void SaveLoadManager::LeaderboardFields(engine::FieldList<SaveLoadManager>& f) {
  REDOUBT_FIELD(f, leaderboardStatsUI);
  REDOUBT_FIELD(f, currentPositionUI);
  REDOUBT_FIELD(f, topPlayersUI);
  REDOUBT_FIELD(f, currentLeaderboardStats);
  REDOUBT_FIELD(f, topLeaderboardStats);
}

void SaveLoadManager::LeaderboardFromDatabase(std::string_view) {}

void SaveLoadManager::AssignLeaderboard() {}

void SaveLoadManager::ResetLeaderboardScroll() {}

}  // namespace game
