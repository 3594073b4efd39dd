// The handlers of the progress reply's parts: losses, colonies, relayed defence replays and the
// current opponent, and the two follow-up requests that tell the server what was taken over.
//
// - A loss is charged once: a territory already among the map's lost territories of this session
//   costs nothing again, and the start-up's count ("LostOwningTerr") is not added (the server
//   keeps those losses until they are cleared, so the first loss log here lists them) but reset.
// - A relayed replay is stored only when its text is a replay object of at most 2 MB, its start
//   has the exact form and the history holds no line of that start and attacker; its file is named
//   from the parsed start alone.
// - An opponent part under seven items, or whose id or search time does not read, changes nothing.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/clock.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/combat/towers/tower_strength.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/map_section.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/ui/messenger.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/colony_coins_manager.h"
#include "game/map/enemy_controller.h"
#include "game/map/territory_script.h"
#include "game/net/game_server.h"
#include "game/net/server_reply.h"
#include "game/online/battle_history.h"
#include "game/online/identity.h"
#include "game/online/shown_map.h"

namespace game {

namespace {

// A defence-replay part this short carries no replays.
constexpr size_t kShortestReplayPart = 10;
// The largest replay text that is stored.
constexpr size_t kMaxReplayBytes = 2 * 1024 * 1024;
// The fields of a relayed replay record and of the opponent part before its tower items.
constexpr size_t kReplayFields = 5;
constexpr size_t kOpponentItems = 7;

// A whole number and nothing else; nullopt for any other text.
template <typename Int = int>
std::optional<Int> WholeNumber(std::string_view text) {
  Int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string> Items(std::string_view text, char separator) {
  return ServerReply::Split(text, separator).value_or(std::vector<std::string>{});
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A replay file's text: one JSON object with its list of battle events.
bool IsReplayText(std::string_view text) {
  if (text.size() > kMaxReplayBytes) return false;
  std::optional<engine::Json> replay = engine::ParseJsonText(text, "relayed replay", nullptr);
  if (!replay) return false;
  auto events = replay->find("LogInfos");
  return events != replay->end() && events->is_array();
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<int64_t>::max() : sum;
}

}  // namespace

void SaveLoadManager::ReplyFields(engine::FieldList<SaveLoadManager>& f) { REDOUBT_FIELD(f, percentageCoinsReward); }

// ---- the loss log ----

void SaveLoadManager::PointLostTerr(std::string_view lossLog) {
  TerritoryScript* map = ShownMap(*this);
  const std::vector<std::string> items = Items(lossLog, ServerReply::kItemSeparator);
  std::map<int, std::string> lostMap;
  bool colonyLost = false;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == "LostColonies") {
      colonyLost = true;
      if (ColonyCoinsManager* income = map ? map->colonyCoinsManager.get() : nullptr;
          income || (income = engine::GameObject::FindObjectOfType<ColonyCoinsManager>(true)))
        income->lastExpPoints = float(expPoints());
    } else if (items[i] == "LostTerritory" && i + 2 < items.size()) {
      const std::optional<int> territory = WholeNumber(items[i + 1]);
      if (territory && map && map->Record(*territory)) lostMap.emplace(*territory, items[i + 2]);
      i += 2;
    }
  }

  // The start-up's losses come again in this log while the server keeps them.
  PlayerData::SetInt(player_data_keys::kLostOwningTerr, 0);
  // A loss reported again in this session has been charged already.
  int newLosses = 0;
  for (const auto& [territory, holder] : lostMap) {
    const bool known = map && std::any_of(map->lostTerritories.begin(), map->lostTerritories.end(),
                                          [t = territory](const auto& lost) { return lost.first == t; });
    if (!known) ++newLosses;
  }

  if (map) {
    map->EnemyLostCoins = 0;
    map->EnemyLostTerr = 0;
  }
  if (newLosses > 0 && map) {
    int64_t sum = 0;
    for (int n = 0; n < newLosses; ++n) {
      const int coins = resourcesScript ? resourcesScript->coins : 0;
      const int loss = int(int64_t(coins) * percentageCoinsReward / 100);
      if (resourcesScript && loss > 0) resourcesScript->Add(-loss, 0, 0, 0, false);
      sum += loss;
    }
    map->EnemyLostCoins = int(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
    map->EnemyLostTerr = newLosses;
  }

  if (colonyLost) ShowMessengerForCollAndTerr(true);
  if (!lostMap.empty()) {
    for (const auto& [territory, holder] : lostMap) {
      const bool known = std::any_of(map->lostTerritories.begin(), map->lostTerritories.end(),
                                     [t = territory](const auto& lost) { return lost.first == t; });
      if (!known) map->lostTerritories.emplace_back(territory, true);
    }
    UpdateOwnerInternal(lostMap);
    // -1: the banner's territory form.
    if (newLosses > 0 && messenger) messenger->ShowMessenger("TerrColl", 0, 0, 0, -1, engine::Clock::Now(), "");
  }
  terrLostChecked = true;
  if (map) map->CheckLostTerritory(false);
}

void SaveLoadManager::UpdateOwnerInternal(const std::map<int, std::string>& lostMap) {
  TerritoryScript* map = ShownMap(*this);
  if (!map) return;
  for (const auto& [territory, holder] : lostMap) {
    Values* record = map->Record(territory);
    if (!record) continue;
    // The server may name the player himself; his own territories read "P".
    record->owner = holder == multiName ? "P" : holder;
    record->Status = int(TerritoryStatus::TakenByPlayer);
    record->towers = engine::Json::array();
  }
  SaveScene();
}

// ---- the colony list ----

void SaveLoadManager::UpdateInternalColonies(std::string_view colonyPart) {
  TerritoryScript* map = ShownMap(*this);
  if (!map) return;
  map->colonyInfo.clear();
  for (const std::string& item : Items(colonyPart, ServerReply::kItemSeparator)) {
    const std::vector<std::string> fields = Items(item, ServerReply::kFieldSeparator);
    if (fields.size() != 3) continue;
    const std::optional<int> territory = WholeNumber(fields[1]);
    const std::optional<int> position = WholeNumber(fields[2]);
    // A territory the map does not have, or a position that is no number, names no colony.
    if (!territory || *territory < 0 || size_t(*territory) >= map->terrNames.size() || !position) continue;
    map->colonyInfo.push_back({fields[0], map->terrNames[size_t(*territory)], *position});
  }
  if (achievementsManager) achievementsManager->OnOwnedColoniesChanged(int(map->colonyInfo.size()));
  // The income is counted once the player's leaderboard position is known.
  if (leaderboardPosition == 0)
    leaderboardPosNullRecallColonyCoins = true;
  else
    RecountColonyIncome();
}

// ---- the relayed defence replays ----

void SaveLoadManager::FigthReplayHandler(std::string_view replayPart) {
  if (ServerReply::CharacterCount(replayPart) <= kShortestReplayPart) return;
  const UserInfoHolder* identity = userIdHolder ? Identity(*this) : nullptr;
  const engine::TimeSpan deviceBehindServer =
      identity ? identity->userTime - identity->serverTime : engine::TimeSpan::Zero();
  const std::vector<std::string> items = Items(replayPart, ServerReply::kItemSeparator);
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    if (items[i] != "Replay") continue;
    const std::vector<std::string> record = Items(items[++i], ServerReply::kRecordSeparator);
    if (record.size() != kReplayFields) continue;
    const std::string& replayText = record[0];
    const std::string& typeCode = record[1];
    const std::string& attacker = record[3];
    const bool attackerWon = EqualsIgnoringCase(record[4], "True");
    const std::optional<engine::DateTime> serverStart = engine::DateTime::ParseExact(record[2], "yyyy-MM-dd-HH-mm-ss");
    if (!serverStart || (!attackerWon && !EqualsIgnoringCase(record[4], "False")) || !IsReplayText(replayText)) {
      engine::LogWarning("AFyBkhBofD - A relayed defence replay is not readable; it is skipped.");
      continue;
    }
    engine::DateTime start = *serverStart + deviceBehindServer;
    // Another defence that started in the same second keeps its file: this one moves on a second,
    // in its file name and its history line alike, as the recorder's do. The same replay relayed
    // again (its removal failed) is already in the history, at its start or moved on past others.
    bool known = battle_history::HasLine(battle_history::kDefense, start, attacker);
    while (!known && engine::Files::Exists(battle_history::ReplayFilePath(battle_history::kDefense, start))) {
      start = start.AddSeconds(1);
      known = battle_history::HasLine(battle_history::kDefense, start, attacker);
    }
    if (known) continue;
    if (!engine::Files::WriteText(battle_history::ReplayFilePath(battle_history::kDefense, start), replayText))
      continue;
    if (!battle_history::BattleHistoryActualization(battle_history::kDefense, attackerWon,
                                                    typeCode == "BA" ? "CD" : "BD", start, attacker))
      continue;
    if (messenger)
      messenger->ShowMessenger(attackerWon ? "Defeated" : "Defended", 0, 0, 0, 0, start,
                               std::string(battle_history::kDefense));
  }
  StartCoroutine(DeleteFiles(userID));
}

// ---- the current opponent ----

void SaveLoadManager::CurrentEnemyHandler(std::string_view enemyPart) {
  UserInfoHolder* identity = userIdHolder ? Identity(*this) : nullptr;
  if (!identity) return;
  CurrentEnemyInfo& enemy = identity->currentEnemyInfo;
  const std::vector<std::string> items = Items(enemyPart, ServerReply::kItemSeparator);
  if (items.empty() || items[0].empty()) {
    enemy.enemyPlayerID = -1;
    enemy.enemyMultiName = enemy.enemyExp = enemy.enemyPosition = enemy.enemyStrength = enemy.enemyTerrAvailable = "-";
    enemy.enemySearchedTime = engine::DateTime::MinValue();
    return;
  }
  const std::optional<int32_t> id = items.size() >= kOpponentItems ? WholeNumber<int32_t>(items[1]) : std::nullopt;
  const std::optional<engine::DateTime> searched =
      items.size() >= kOpponentItems ? engine::DateTime::Parse(items[5]) : std::nullopt;
  if (!id || !searched) {
    engine::LogWarning("OICoZkdZT8 - The current opponent's part is not readable; the opponent stays as he was.");
    return;
  }
  int64_t strength = 0;
  for (size_t i = kOpponentItems; i + 1 < items.size(); ++i)
    if (items[i] == "Tower") strength = SaturatingAdd(strength, CalculateMultiEnemyStrength(items[++i]));

  enemy.enemyMultiName = items[0];
  enemy.enemyPlayerID = *id;
  enemy.enemyExp = items[2];
  enemy.enemyPosition = items[3];
  enemy.enemyTerrAvailable = items[4];
  enemy.enemySearchedTime = *searched;
  if (items[6] == "true") enemy.underProtection = true;
  if (items[6] == "false") enemy.underProtection = false;
  enemy.enemyStrength = std::to_string(strength);
}

int64_t SaveLoadManager::CalculateMultiEnemyStrength(std::string_view towerItem) const {
  const std::vector<std::string> fields = Items(towerItem, ServerReply::kFieldSeparator);
  const std::optional<int> kind = fields.size() >= 2 ? WholeNumber(fields[0]) : std::nullopt;
  const std::optional<int64_t> level = fields.size() >= 2 ? WholeNumber<int64_t>(fields[1]) : std::nullopt;
  if (!kind || *kind < 0 || *kind >= kTowerKinds || !level || *level < 0) return 0;
  const EnemyController* table = enemyController ? enemyController->GetComponent<EnemyController>() : nullptr;
  if (!table) {
    const TerritoryScript* map = ShownMap(*this);
    table = map && map->enemyController ? map->enemyController.get()
                                        : engine::GameObject::FindObjectOfType<EnemyController>(true);
  }
  if (!table) return 0;
  return tower_strength::Raised(table->StrongEquivalentOf(*kind), *level, table->levelStrongEquivalent);
}

// ---- the follow-up requests ----

engine::Routine SaveLoadManager::ClearColoniesLog(std::string userId) {
  ServerCall call = GameServer::Post(GameServer::kClearColoniesLog, {{"userID", userId}});
  co_await call;
}

engine::Routine SaveLoadManager::DeleteFiles(std::string userId) {
  ServerCall call = GameServer::Post(GameServer::kRemoveFile, {{"userID", userId}});
  co_await call;
}

}  // namespace game
