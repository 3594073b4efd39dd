#pragma once
// The identity object: who the player is on the game server, whether the running game is an
// offline game, the server clock as last reported and the current multiplayer opponent. It lives
// on "DontDestroyUserIdHolderObj", made with "LoadingScene" (template "online/UserInfoHolder"),
// kept across scene loads as the only instance, and runs the connectivity poll that keeps
// PlayerData::isConnected: a GET of "/connCheck" at once and then every 10 s, never two at once.
#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/object.h"
#include "engine/services/date_time.h"
#include "game/core/loading/loading_script_links.h"
#include "game/map/map_opponent_links.h"
#include "game/online/current_enemy_info.h"

namespace game {

class UserInfoHolder final : public engine::Component, public LoadingIdentity, public MapOpponentRecord {
 public:
  static constexpr std::string_view kObjectName = "DontDestroyUserIdHolderObj";
  static constexpr std::string_view kTemplateName = "online/UserInfoHolder";
  static constexpr float kConnectionPollSeconds = 10;

  std::string userID = "-1";             // the user id on the game server; "-1": none
  std::string multiEmail = "Missing";    // of the game-services account; never logged
  std::string googleID = "Missing";      // account id of the game-services account
  bool isNewPlayer = false;              // neither an account nor a local save to bind
  engine::DateTime userProtectionStart;  // on the server clock
  engine::DateTime serverTime;           // the server clock as last reported
  engine::DateTime userTime;             // the device clock when serverTime came
  bool serverDateSet = false;            // the three times above are valid
  bool loadedData = false;               // the key-value store follows this identity
  std::string playerNickName = "Unknown";
  bool isRunning = false;      // a poll is in flight
  bool errorDontLoad = false;  // set only by scene data: the loading scene must not load the home scene
  CurrentEnemyInfo currentEnemyInfo;
  bool offlineGame = false;

  // The one live instance; a destroyed one counts as none.
  static engine::Ref<UserInfoHolder> instance;

  // A second copy destroys itself. The first becomes the instance, loads the key-value store when
  // scene data marked it loaded, and starts the poll.
  void Start() override;
  // A routine stops with its object; the poll must not stay "running" for good.
  void OnDisable() override;

  // Marks the key-value store loaded and switches PlayerData to this identity. Every change of
  // the nickname is followed by this call. A nickname PlayerData refuses is replaced here too, so
  // both name the same files.
  void LoadManualy() override;
  // What the loading scene's steps read and set through LoadingIdentity (loading_script_links.h).
  void MarkNewPlayer() override { isNewPlayer = true; }
  void MarkOfflineGame() override { offlineGame = true; }
  std::string PlayerNickName() const override { return playerNickName; }
  void SetPlayerNickName(const std::string& nickname) override { playerNickName = nickname; }
  void SetAccount(const std::string& nickname, const std::string& user, const std::string& email,
                  const std::string& account) override;
  bool LoadingRefused() const override { return errorDontLoad; }
  // The current opponent as the map's panel reads and writes it (map_opponent_links.h).
  MapOpponent CurrentOpponent() const override;
  void SetCurrentOpponent(const MapOpponent& opponent) override;
  // Starts a poll unless one is in flight.
  void UpdateConnection();
  // The poll: connected exactly when the GET ends with neither a network nor an HTTP error. The
  // reply text is not read. `address` is a path on the game server.
  engine::Routine CheckConnection(std::string address);

  static void Fields(engine::FieldList<UserInfoHolder>& f);
  static void Methods(engine::MethodList<UserInfoHolder>& m);

  static void ResetForTests();
};

}  // namespace game
