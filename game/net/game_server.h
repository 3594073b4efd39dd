#pragma once
// The game server's request conventions, in one place for every sender.
//
// The server is reached at one base address (the setting "serverUrl", handed to engine::Http at
// start; empty means no server, and every call then fails at once as a network error). Every path
// is a POST of a URL-encoded UTF-8 form, the fields in the order the sender gives them, except
// "/connCheck", a GET without a body. Each path has its time-out; paths the game sets none for get
// the platform's own limit, after which the call ends as a network error. Only the method and the
// path are ever logged, never a field (user ids, e-mail addresses and tokens travel in them).
//
// Values are sent in their en-US text forms, made by the helpers below.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/date_time.h"
#include "engine/services/http.h"
#include "game/net/server_call.h"

namespace game {

class GameServer {
 public:
  // Connectivity.
  static constexpr std::string_view kConnCheck = "/connCheck";
  // Start-up (loading scene).
  static constexpr std::string_view kAndroidServerVersion = "/androidServerVersion";
  static constexpr std::string_view kIDTokenUploadV2 = "/IDTokenUploadV2";
  static constexpr std::string_view kResetPlayerV5 = "/resetPlayerV5";
  // Account.
  static constexpr std::string_view kIDTokenUpload = "/IDTokenUpload";
  static constexpr std::string_view kAssignGoogleAcc = "/assignGoogleAcc";
  static constexpr std::string_view kGetUserID = "/getUserID";
  static constexpr std::string_view kCheckAvailability = "/checkAvailability";
  static constexpr std::string_view kNewUser = "/newUser";
  static constexpr std::string_view kConfigureUserHeroV1 = "/configureUserHeroV1";
  // Synchronisation.
  static constexpr std::string_view kGetSavedDataHeroV1 = "/getSavedDataHeroV1";
  static constexpr std::string_view kUpdateDatabaseHeroV1 = "/updateDatabaseHeroV1";
  static constexpr std::string_view kUpdateProgressHeroV1 = "/updateProgressHeroV1";
  static constexpr std::string_view kClearColoniesLog = "/clearColoniesLog";
  static constexpr std::string_view kRemoveFile = "/removeFile";
  // Multiplayer.
  static constexpr std::string_view kAssignToMultiLeaderboard = "/assignToMultiLeaderboard";
  static constexpr std::string_view kFindNewMultiEnemy = "/findNewMultiEnemy";
  static constexpr std::string_view kFindMultiplayerEnemyV2CurrentEnemy = "/findMultiplayerEnemyV2CurrentEnemy";
  static constexpr std::string_view kTakeControlBackTGVersionV2 = "/takeControlBackTGVersionV2";
  static constexpr std::string_view kMultiEnemyDefeatedFileUploadTGversionCurrentEnemy =
      "/multiEnemyDefeatedFileUploadTGversionCurrentEnemy";
  static constexpr std::string_view kMultiBattleLostFileUpload = "/multiBattleLostFileUpload";
  static constexpr std::string_view kControlTakenBackFileUpload = "/controlTakenBackFileUpload";

  // The connectivity poll waits 10 s for "/connCheck", the periodic upload 25 s.
  static constexpr double kConnCheckTimeoutSeconds = 10;
  static constexpr double kUpdateProgressTimeoutSeconds = 25;
  // 0: the game sets no time-out; the platform's limit (engine::Http::kDefaultTimeoutSeconds) applies.
  static constexpr double kNoTimeout = 0;

  struct Path {
    std::string_view path;
    bool isGet;
    double timeoutSeconds;
  };
  // All 22 paths of the protocol with their method and time-out.
  static const std::array<Path, 22>& Paths();
  // The entry of a path; for a path outside the table an entry with an empty path: a POST with no
  // time-out of its own.
  static Path Find(std::string_view path);

  // Sends a POST of the fields, in this order, to the base address + path, with the path's time-out.
  static ServerCall Post(std::string_view path, const engine::HttpFormFields& fields);
  // Sends a GET of base address + path ("/connCheck"), with the path's time-out.
  static ServerCall Get(std::string_view path);

  // Text forms of form values (en-US, the same everywhere).
  static std::string Whole(int64_t value);                // "1500", "-1"
  static std::string Real(double value);                  // general format: "1234.5", "0.1"
  static std::string Real(float value);                   // general format of a single-precision value
  static std::string Date(const engine::DateTime& time);  // "12/23/2010 11:55:01 AM"
  static std::string Flag(bool value);                    // "True" / "False"
  static std::string FlagUpper(bool value);               // "TRUE" / "FALSE", where the game spells it
  // The entries joined by "|", or "NULL" when there are none.
  static std::string List(const std::vector<std::string>& entries);

  // Multiplies every time-out (tests: a 10 s wait in 0.2 s of real time). 1 after ResetForTests.
  static void ScaleTimeoutsForTests(double factor);
  static void ResetForTests();
};

}  // namespace game
