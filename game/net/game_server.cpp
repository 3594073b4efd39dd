/*
 * Sends requests to the game server and formats the values they carry. Post and Get look up the
 * path's time-out in one table, scale it and wrap the started request in a ServerCall. The scale
 * is the one changeable value shared here; it is read at sending, so a change affects later calls
 * only.
 */
#include "game/net/game_server.h"

#include "engine/services/test_resets.h"
#include "engine/services/text_format.h"
#include "game/net/server_reply.h"

namespace game {
namespace {

double timeoutScale = 1;

// With a factor of 0.02 the 25 s limit becomes 0.5 s.
double ScaledTimeout(double seconds) {
  // The platform's limit stays as it is: a scaled 0 would still mean "the default".
  return seconds > 0 ? seconds * timeoutScale : GameServer::kNoTimeout;
}

}  // namespace

const std::array<GameServer::Path, 22>& GameServer::Paths() {
  // The table is built on the first call and lives until the program ends. A new path needs a row
  // here and a larger array size in both places, or it is sent without a time-out of its own.
  static const std::array<Path, 22> paths = {{
      {kConnCheck, true, kConnCheckTimeoutSeconds},
      {kAndroidServerVersion, false, kNoTimeout},
      {kIDTokenUploadV2, false, kNoTimeout},
      {kIDTokenUpload, false, kNoTimeout},
      {kAssignGoogleAcc, false, kNoTimeout},
      {kGetUserID, false, kNoTimeout},
      {kCheckAvailability, false, kNoTimeout},
      {kNewUser, false, kNoTimeout},
      {kConfigureUserHeroV1, false, kNoTimeout},
      {kGetSavedDataHeroV1, false, kNoTimeout},
      {kUpdateDatabaseHeroV1, false, kNoTimeout},
      {kUpdateProgressHeroV1, false, kUpdateProgressTimeoutSeconds},
      {kClearColoniesLog, false, kNoTimeout},
      {kRemoveFile, false, kNoTimeout},
      {kResetPlayerV5, false, kNoTimeout},
      {kAssignToMultiLeaderboard, false, kNoTimeout},
      {kFindNewMultiEnemy, false, kNoTimeout},
      {kFindMultiplayerEnemyV2CurrentEnemy, false, kNoTimeout},
      {kTakeControlBackTGVersionV2, false, kNoTimeout},
      {kMultiEnemyDefeatedFileUploadTGversionCurrentEnemy, false, kNoTimeout},
      {kMultiBattleLostFileUpload, false, kNoTimeout},
      {kControlTakenBackFileUpload, false, kNoTimeout},
  }};
  return paths;
}

GameServer::Path GameServer::Find(std::string_view path) {
  for (const Path& entry : Paths())
    if (entry.path == path) return entry;
  return {std::string_view(), false, kNoTimeout};
}

ServerCall GameServer::Post(std::string_view path, const engine::HttpFormFields& fields) {
  // The entry is read for its time-out alone; the caller chooses the method by calling Post or
  // Get.
  const Path entry = Find(path);
  return ServerCall(engine::Http::Post(std::string(path), fields, ScaledTimeout(entry.timeoutSeconds)));
}

ServerCall GameServer::Get(std::string_view path) {
  const Path entry = Find(path);
  return ServerCall(engine::Http::Get(std::string(path), ScaledTimeout(entry.timeoutSeconds)));
}

std::string GameServer::Whole(int64_t value) { return std::to_string(value); }

std::string GameServer::Real(double value) { return engine::Text::FormatGeneral(value); }

// A separate overload keeps the value a float: 0.1f widened to double is about 0.10000000149.
std::string GameServer::Real(float value) { return engine::Text::FormatGeneral(value); }

std::string GameServer::Date(const engine::DateTime& time) { return time.ToString(); }

std::string GameServer::Flag(bool value) { return engine::Text::BoolText(value); }

std::string GameServer::FlagUpper(bool value) { return value ? "TRUE" : "FALSE"; }

std::string GameServer::List(const std::vector<std::string>& entries) {
  // Joining nothing would give the same empty text as a list of one empty entry, so "NULL" marks
  // the empty list.
  return entries.empty() ? std::string(ServerReply::kNull) : engine::Text::Join(entries, "|");
}

// A factor of 0 or less falls back to 1, since a limit scaled to 0 would mean the platform's own.
void GameServer::ScaleTimeoutsForTests(double factor) { timeoutScale = factor > 0 ? factor : 1; }

void GameServer::ResetForTests() { timeoutScale = 1; }
REDOUBT_REGISTER_TEST_RESET(GameServer::ResetForTests);

}  // namespace game
