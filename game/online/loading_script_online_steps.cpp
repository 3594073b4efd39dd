// The start-up's exchange of the game-state record with the game server: the download of the
// server's copy and its rebuild as the online copy, the choice of the copy that wins, and the
// take-over of the server's copy by a device without a local record, and the upload of the local
// differences when the local record wins.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/date_time.h"
#include "engine/services/log.h"
#include "game/core/language/language_manager.h"
#include "game/core/loading/loading_script.h"
#include "game/core/stores/online_copy.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/map/enemy_base_files.h"
#include "game/net/game_server.h"
#include "game/net/server_reply.h"
#include "game/online/save_difference.h"
#include "game/online/saved_data_rebuild.h"
#include "game/online/user_info_holder.h"

namespace game {

namespace {

// A reply this short carries no saved data.
constexpr std::size_t kShortestReply = 2;
// A start-up reply this short was not taken.
constexpr std::size_t kShortestStartUpReply = 3;
// The quit time of a record that has none.
constexpr std::string_view kNoQuitTime = "12/23/2010 11:55:01 AM";

const engine::Json* Entry(const std::optional<engine::Json>& record, const char* section, const char* key) {
  if (!record) return nullptr;
  auto s = record->find(section);
  if (s == record->end() || !s->is_object()) return nullptr;
  auto k = s->find(key);
  return k == s->end() ? nullptr : &*k;
}

int64_t ExpPointsOf(const std::optional<engine::Json>& record) {
  const engine::Json* points = Entry(record, "ExpManager", "ExpPoints");
  return points ? engine::JsonToInt64(*points, 0) : 0;
}

engine::DateTime QuitTimeOf(const std::optional<engine::Json>& record) {
  const engine::Json* quit = Entry(record, "TimeManager", "QuitTime");
  std::optional<engine::DateTime> time =
      quit && quit->is_string() ? engine::DateTime::Parse(quit->get<std::string>()) : std::nullopt;
  return time.value_or(*engine::DateTime::Parse(kNoQuitTime));
}

}  // namespace

engine::Routine LoadingScript::LoadDatabaseData() {
  if (LoadingIdentity* identity = Identity()) {
    identity->SetPlayerNickName(multiName);
    identity->LoadManualy();
  }
  if (loadingText) loadingText->text = LanguageManager::GetRandomTip();
  co_await CallIEnum(GetSavedData());
}

engine::Routine LoadingScript::GetSavedData() {
  ServerCall call = GameServer::Post(GameServer::kGetSavedDataHeroV1, {{"userID", userID}, {"multiName", multiName}});
  co_await call;
  onlineSavedData = call.Text();
  webResponseOK = ServerReply::CharacterCount(onlineSavedData) > kShortestReply;
  if (!webResponseOK) co_return;
  co_await MultiplayerLoggedIn();
}

engine::Routine LoadingScript::MultiplayerLoggedIn() {
  saved_data::RebuildContext context;
  context.enemyNames = &enemies;
  context.nickname = multiName;
  context.email = multiEmail;
  context.storeNoneVersion = true;
  std::string why;
  std::optional<saved_data::Rebuilt> rebuilt = saved_data::Rebuild(onlineSavedData, context, &why);
  if (!rebuilt) {
    engine::LogException(
        engine::GameError("Tn6cVr1WsK - The server's copy cannot be read (" + why + "); nothing of it is kept."));
    webResponseOK = false;
    co_return;
  }
  if (rebuilt->homeTerritory) {
    PlayerData::SetInt(player_data_keys::kTerritoryNum, *rebuilt->homeTerritory);
    PlayerData::SetInt(player_data_keys::kTerritoryNumOldToSer, 0);
  }
  if (!online_copy::Write(rebuilt->record)) webResponseOK = false;
}

bool LoadingScript::LoadOnlineData() {
  // A record that cannot be read counts as one without experience or quit time.
  const std::optional<engine::Json> local = SaveLoad::Load();
  const std::optional<engine::Json> online = online_copy::Read();
  if (!online) return false;
  const int64_t localPoints = ExpPointsOf(local);
  const int64_t onlinePoints = ExpPointsOf(online);
  if (onlinePoints != localPoints) return onlinePoints > localPoints;
  return QuitTimeOf(local) < QuitTimeOf(online);
}

void LoadingScript::RewriteInternalSavedData() {
  if (!online_copy::RewriteLocalFromOnline())
    engine::LogException(engine::GameError("Lc2yHf8QpM - The online copy could not replace the local record."));
}

void LoadingScript::RewriteOnlineSavedData() { online_copy::RewriteFromLocal(); }

engine::Routine LoadingScript::FindDifferenceAndUpdate() {
  const std::optional<engine::Json> local = SaveLoad::Load();
  const std::optional<engine::Json> online = online_copy::Read();
  if (!local || !online) {
    engine::LogException(
        engine::GameError("Tw8hLm3QzB - The start-up upload cannot read both records; going on offline."));
    webResponseOK = false;
    co_return;
  }
  save_difference::Rules rules;
  rules.startUp = true;
  rules.territories = enemies.size();
  rules.nickname = multiName;
  std::string why;
  std::optional<save_difference::Difference> difference = save_difference::Compare(*local, *online, rules, &why);
  if (!difference) {
    engine::LogException(
        engine::GameError("Mz4cYj1GsA - The start-up upload cannot be made (" + why + "); going on offline."));
    webResponseOK = false;
    co_return;
  }
  // The territories another player holds are written locally before anything is sent; the lists
  // already made leave them out.
  if (!difference->heldByOthers.empty()) LostTerrOverwriter(difference->heldByOthers);
  co_await UpdateDatabse(save_difference::Form(difference->upload, userID, "userName", multiName));
}

engine::Routine LoadingScript::UpdateDatabse(engine::HttpFormFields fields) {
  ServerCall call = GameServer::Post(GameServer::kUpdateDatabaseHeroV1, fields);
  co_await call;
  webResponseOK = !call.IsShorterThan(kShortestStartUpReply);
  if (!webResponseOK) co_return;
  PointLostTerr(call.Text());
  RewriteOnlineSavedData();
}

void LoadingScript::ContinueWithDatabaseData() {
  // One press takes over; the panel goes so that it cannot be pressed again.
  if (loadResetDialogue) loadResetDialogue->SetActive(false);
  progressForLoad = 0.5f;
  RewriteInternalAndLoadGame();
}

void LoadingScript::RewriteInternalAndLoadGame() {
  PlayerData::SetInt(player_data_keys::kDatabaseLoaded, 1);
  enemy_base_files::CopyMissing(enemies);
  RewriteInternalSavedData();
  PlayerData::SetInt(player_data_keys::kTerritoryNumDurGame, 1);
  LoadLevel(kMainScene);
}

}  // namespace game
