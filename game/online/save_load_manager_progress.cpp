// The home scene's periodic exchange with the game server and the reading of its progress reply.
//
// For now only the colony part is read. The upload carries no differences yet (every list "NULL",
// so the server changes nothing), and the online copy is left as it is: a later upload that does
// compare the records still finds every difference. The reply's other parts (losses, leaderboard,
// defence replays, current opponent) are skipped and stay on the server, which reports them again.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/map/colony_coins_manager.h"
#include "game/map/territory_script.h"
#include "game/net/game_server.h"
#include "game/net/server_reply.h"
#include "game/online/shown_map.h"

namespace game {

namespace {

// The progress reply's parts, counted from 0.
constexpr size_t kColonyPart = 2;

}  // namespace

void SaveLoadManager::UpdateOnlineData() {
  if (!sceneIsSaved) SaveScene();
  if (!PlayerData::isConnected) {
    AllowMultiplayer(false);
    return;
  }
  // The comparison needs the online copy; the download builds it and comes back here.
  if (PlayerData::GetInt(player_data_keys::kDatabaseLoaded, 0) == 0) {
    StartCoroutine(GetSavedData());
    return;
  }
  const std::string none(ServerReply::kNull);
  engine::HttpFormFields fields;
  for (const char* list : {"Resources", "WarriorManager", "AchievManager", "TroopFactory", "TimeManager", "PubManager",
                           "Territories", "TowersDelete", "TowersWrite", "TowersUpdate"})
    fields.emplace_back(list, none);
  fields.emplace_back("userID", userID);
  fields.emplace_back("multiName", multiName);
  StartCoroutine(UpdateProgress(std::move(fields)));
}

engine::Routine SaveLoadManager::UpdateProgress(engine::HttpFormFields fields) {
  ServerCall call = GameServer::Post(GameServer::kUpdateProgressHeroV1, fields);
  co_await call;
  // A failed call changes nothing; the next update asks again.
  if (!call.Answered()) co_return;
  const std::optional<std::vector<std::string>> parts = ServerReply::Split(call.Text(), ServerReply::kPartSeparator);
  if (!parts) {
    engine::LogWarning("SaveLoadManager.UpdateProgress: the progress reply is too long to read.");
    co_return;
  }
  // A reply with fewer parts skips the missing ones.
  if (parts->size() > kColonyPart) UpdateInternalColonies((*parts)[kColonyPart]);
}

void SaveLoadManager::RecountColonyIncome() {
  TerritoryScript* map = ShownMap(*this);
  ColonyCoinsManager* income = map && map->colonyCoinsManager
                                   ? map->colonyCoinsManager.get()
                                   : engine::GameObject::FindObjectOfType<ColonyCoinsManager>(true);
  if (income) income->SetUpCoinsFromColonies();
}

}  // namespace game
