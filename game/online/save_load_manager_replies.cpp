// The handlers of the progress reply's parts: losses, colonies, relayed defence replays and the
// current opponent, and the two follow-up requests that tell the server what was taken over.
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/fields.h"
#include "game/core/home/save_load_manager.h"
#include "game/map/colony_coins_manager.h"
#include "game/map/territory_script.h"
#include "game/net/server_reply.h"
#include "game/online/shown_map.h"

namespace game {

namespace {

// A whole number and nothing else; nullopt for any other text.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void SaveLoadManager::ReplyFields(engine::FieldList<SaveLoadManager>& f) { REDOUBT_FIELD(f, percentageCoinsReward); }

void SaveLoadManager::PointLostTerr(std::string_view) {}

void SaveLoadManager::UpdateOwnerInternal(const std::map<int, std::string>&) {}

void SaveLoadManager::UpdateInternalColonies(std::string_view colonyPart) {
  TerritoryScript* map = ShownMap(*this);
  if (!map) return;
  map->colonyInfo.clear();
  const auto items = ServerReply::Split(colonyPart, ServerReply::kItemSeparator);
  for (const std::string& item : items.value_or(std::vector<std::string>{})) {
    const auto fields = ServerReply::Split(item, ServerReply::kFieldSeparator);
    if (!fields || fields->size() != 3) continue;
    const std::optional<int> territory = WholeNumber((*fields)[1]);
    const std::optional<int> position = WholeNumber((*fields)[2]);
    // A territory the map does not have, or a position that is no number, names no colony.
    if (!territory || *territory < 0 || size_t(*territory) >= map->terrNames.size() || !position) continue;
    map->colonyInfo.push_back({(*fields)[0], map->terrNames[size_t(*territory)], *position});
  }
  // The income is counted once the player's leaderboard position is known.
  if (leaderboardPosition == 0)
    leaderboardPosNullRecallColonyCoins = true;
  else
    RecountColonyIncome();
}

void SaveLoadManager::FigthReplayHandler(std::string_view) {}

void SaveLoadManager::CurrentEnemyHandler(std::string_view) {}

int64_t SaveLoadManager::CalculateMultiEnemyStrength(std::string_view) const { return 0; }

engine::Routine SaveLoadManager::ClearColoniesLog(std::string) { co_return; }

engine::Routine SaveLoadManager::DeleteFiles(std::string) { co_return; }

}  // namespace game
