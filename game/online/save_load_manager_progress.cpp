// The home scene's periodic exchange with the game server: the upload of what the local record
// holds that the online copy lacks, and the reading of the progress reply.
//
// One upload is under way at a time; an update asked for meanwhile is owed and goes once the reply
// is in, so two requests never carry the same differences. The online copy changes only when the
// server has answered, and then becomes the very record text that was compared: a save made while
// the request was under way is still a difference and goes next time. A failed call (network or
// HTTP error, the 25-s time-out) changes nothing, so the next update sends the same differences
// with whatever changed since.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/online_copy.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"
#include "game/map/colony_coins_manager.h"
#include "game/map/territory_script.h"
#include "game/net/game_server.h"
#include "game/net/server_reply.h"
#include "game/online/save_difference.h"
#include "game/online/shown_map.h"

namespace game {

namespace {

// The progress reply's parts, in their order.
enum Part : size_t { kLossLog, kLeaderboard, kColonies, kDefenceReplays, kCurrentEnemy };

void NoUpload(const std::string& why) {
  engine::LogException(engine::GameError("Sx2vKp7NdE - No online update this time: " + why + "."));
}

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
  if (!progressUnderWay_.expired()) {
    instantOnlineUpdate = true;
    return;
  }
  const std::string path = PlayerFiles::PathForCurrentPlayer(PlayerFiles::kSavedGame);
  if (!engine::Files::Exists(path) || !SaveLoad::KeyUsableFor(path)) return NoUpload("there is no local record");
  std::optional<std::string> recordText = engine::Files::ReadText(path);
  std::string why = path + ": cannot be read";
  const std::optional<engine::Json> local =
      recordText ? SaveLoad::DecryptObject(*recordText, path, &why) : std::nullopt;
  if (!local) return NoUpload(why);
  // A missing or damaged online copy (logged by its reader) is downloaded again.
  const std::optional<engine::Json> online = online_copy::Read();
  if (!online) {
    StartCoroutine(GetSavedData());
    return;
  }
  const TerritoryScript* map = ShownMap(*this);
  if (!map) return NoUpload("there is no map to count the territories");
  save_difference::Rules rules;
  rules.territories = map->territoryPrice.size();
  rules.nickname = multiName;
  std::optional<save_difference::Difference> difference = save_difference::Compare(*local, *online, rules, &why);
  if (!difference) return NoUpload(why);
  StartCoroutine(UpdateProgress(save_difference::Form(difference->upload, userID, "multiName", multiName),
                                std::move(*recordText)));
}

engine::Routine SaveLoadManager::UpdateProgress(engine::HttpFormFields fields, std::string comparedRecord) {
  // Held while this routine lives, also when it is stopped before the reply.
  const std::shared_ptr<int> underWay = std::make_shared<int>(0);
  progressUnderWay_ = underWay;
  ServerCall call = GameServer::Post(GameServer::kUpdateProgressHeroV1, fields);
  co_await call;
  // A failed call changes nothing; the next update asks again.
  if (!call.Answered()) co_return;
  online_copy::WriteText(comparedRecord);
  const std::optional<std::vector<std::string>> parts = ServerReply::Split(call.Text(), ServerReply::kPartSeparator);
  if (!parts) {
    engine::LogWarning("SaveLoadManager.UpdateProgress: the progress reply is too long to read.");
    co_return;
  }
  // Each part to its handler, in the reply's order; a reply with fewer parts skips the missing ones.
  const auto has = [&](Part part) { return parts->size() > part; };
  if (has(kLossLog)) PointLostTerr((*parts)[kLossLog]);
  if (has(kLeaderboard)) LeaderboardFromDatabase((*parts)[kLeaderboard]);
  if (has(kColonies)) UpdateInternalColonies((*parts)[kColonies]);
  if (has(kDefenceReplays)) FigthReplayHandler((*parts)[kDefenceReplays]);
  if (has(kCurrentEnemy)) CurrentEnemyHandler((*parts)[kCurrentEnemy]);
  // The server keeps the losses it reported until told they were taken over.
  if (!(*parts)[kLossLog].empty()) StartCoroutine(ClearColoniesLog(userID));
}

void SaveLoadManager::RecountColonyIncome() {
  TerritoryScript* map = ShownMap(*this);
  ColonyCoinsManager* income = map && map->colonyCoinsManager
                                   ? map->colonyCoinsManager.get()
                                   : engine::GameObject::FindObjectOfType<ColonyCoinsManager>(true);
  if (income) income->SetUpCoinsFromColonies();
}

}  // namespace game
