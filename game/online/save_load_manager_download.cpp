// The home scene's download of the server's copy: a player whose online copy has not been built
// yet (the key-value int "DatabaseLoaded" 0) gets it from the server before his first upload.
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/online_copy.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/map/territory_script.h"
#include "game/net/game_server.h"
#include "game/net/server_reply.h"
#include "game/online/saved_data_rebuild.h"
#include "game/online/shown_map.h"

namespace game {

namespace {

// A reply this short carries no saved data.
constexpr std::size_t kShortestReply = 2;

}  // namespace

engine::Routine SaveLoadManager::GetSavedData() {
  ServerCall call = GameServer::Post(GameServer::kGetSavedDataHeroV1, {{"userID", userID}, {"multiName", multiName}});
  co_await call;
  if (!call.Answered() || ServerReply::CharacterCount(call.Text()) <= kShortestReply) co_return;
  GetOnlineSavedData(call.Text());
}

bool SaveLoadManager::GetOnlineSavedData(std::string_view reply) {
  TerritoryScript* map = ShownMap(*this);
  if (!map) {
    engine::LogException(engine::GameError("Wf4hBd9NzR - No map to name the territories of the server's copy."));
    return false;
  }
  saved_data::RebuildContext context;
  context.enemyNames = &map->terrNames;
  context.nickname = PlayerData::playerNickName;
  context.email = PlayerData::playerMultiEmail;
  std::string why;
  const std::optional<saved_data::Rebuilt> rebuilt = saved_data::Rebuild(reply, context, &why);
  if (!rebuilt) {
    engine::LogException(engine::GameError("Gy8kPm3TbW - The server's copy cannot be read (" + why +
                                           "); it is asked for again by the next online update."));
    return false;
  }
  if (!online_copy::Write(rebuilt->record)) return false;
  PlayerData::SetInt(player_data_keys::kDatabaseLoaded, 1);
  UpdateOnlineData();
  return true;
}

}  // namespace game
