// The start-up's account steps: the game-services sign-in, the account lookup, the clean-up of
// other players' files, the unbound save and its binding, and the start-over.
#include <array>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "engine/platform/game_services_sign_in.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/services/utf8.h"
#include "game/core/language/language_manager.h"
#include "game/core/loading/dont_destroy_on_load_manager.h"
#include "game/core/loading/game_services_login.h"
#include "game/core/loading/loading_script.h"
#include "game/core/loading/loading_script_links.h"
#include "game/core/stores/local_saves.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"
#include "game/net/game_server.h"
#include "game/net/server_call.h"
#include "game/net/server_reply.h"

namespace game {

namespace {

using engine::Json;
using engine::Routine;

constexpr const char* kLoginErrorStatus =
    "LogInError #05: problem with token reading. Please contact the developer by filling up the Bug Report.";
constexpr const char* kResetNotConfirmedStatus =
    "The game could not be reset: the server did not answer. Please try again.";
// Server text goes to the log only this far, in characters (never cut inside one).
constexpr std::size_t kLoggedItemChars = 100;

const std::string& DataFolder() { return engine::Application::persistentDataPath(); }

}  // namespace

// ---- sign-in ----

void LoadingScript::GPavailable() {
  errorTracker += "6";
  gpAvail = false;
  engine::Ref<LoadingScript> self(this);
  SignInToGameServices([self](bool signedIn, bool usableToken) {
    LoadingScript* script = self.get();
    if (!script) return;
    if (signedIn) {
      script->errorTracker += "7";
      script->gpAvail = usableToken;
    }
    script->authenticationRuned = true;
  });
}

// ---- account lookup ----

Routine LoadingScript::PlayerInDatabase() {
  ServerCall call =
      GameServer::Post(GameServer::kIDTokenUploadV2, {{"IDToken", engine::GameServicesSignIn::GetIdToken()}});
  co_await call;
  if (call.IsShorterThan(3)) {
    webResponseOK = false;
    co_return;
  }
  webResponseOK = true;
  const std::optional<std::vector<std::string>> items = ServerReply::Split(call.Text(), ServerReply::kItemSeparator);
  if (!items) {
    webResponseOK = false;
    co_return;
  }
  const std::string first(ServerReply::At(*items, 0));
  if (first != "OK") {
    ShowLoginError(first);
    co_return;
  }

  const std::string_view status = ServerReply::At(*items, 2);
  if (status == "REGISTERED" && items->size() >= 6) {
    const std::string nickname(ServerReply::At(*items, 4));
    if (!PlayerFiles::IsValidNickname(nickname)) {
      // Such a name must never name a file, nor decide which files are deleted.
      engine::LogException(
          engine::GameError("bN4xTq7RzK - The account lookup named a nickname that is not valid; going on offline."));
      webResponseOK = false;
      co_return;
    }
    userID = ServerReply::At(*items, 3);
    multiName = nickname;
    DeleteUnusedUsers(nickname);
    multiEmail = ServerReply::At(*items, 5);
    SetUserInfoHolder();
    returnValueH = 1;
  } else if (status == "UNREGISTERED" && items->size() >= 5) {
    googleID = ServerReply::At(*items, 3);
    multiEmail = ServerReply::At(*items, 4);
    returnValueH = 0;
  } else {
    // An "OK" without what its status needs: a failed call, so the start-up cannot stall here.
    engine::LogException(engine::GameError("Hs2vKe8NpQ - The account lookup's reply is incomplete; going on offline."));
    webResponseOK = false;
  }
}

void LoadingScript::ShowLoginError(const std::string& firstItem) {
  engine::LogException(engine::GameError("LogInError #05: problem with token reading " + errorTracker + " .. " +
                                         std::string(engine::Utf8::TruncateToCharacters(firstItem, kLoggedItemChars))));
  if (loadingText) loadingText->text = kLoginErrorStatus;
  if (engine::Button* button = retryLoginButton.get()) {
    button->onClick.RemoveAllListeners();
    engine::Ref<LoadingScript> self(this);
    button->onClick.AddListener([] { engine::GameServicesSignIn::SignOut(); });
    button->onClick.AddListener([self] {
      if (LoadingScript* script = self.get()) script->RetryLogin();
    });
    button->onClick.AddListener([self] {
      if (LoadingScript* script = self.get(); script && script->retryLoginButton)
        script->retryLoginButton->gameObject()->SetActive(false);
    });
    button->gameObject()->SetActive(true);
  }
  returnValueH = -1;
}

// The start-up runs again from its first step. The sign-in and the account step run again too:
// with their guards still set the retry would end before the lookup it is meant to repeat.
void LoadingScript::RetryLogin() {
  authenticationRuned = false;
  gpAvailableRunned = false;
  gpAvail = false;
  returnValueH = -1;
  StartCoroutine(LoadingScriptMain());
}

// ---- clean-up of other players ----

// Only files named exactly another valid nickname and a fixed suffix, and folders named exactly
// another valid nickname and "StreamingAssets", are candidates. A player whose save is unbound (no
// account holds a copy of it) or cannot be read keeps all of his files: deleting them could lose
// progress that exists nowhere else.
void LoadingScript::DeleteUnusedUsers(std::string keptNickname) {
  std::set<std::string> others;
  for (const std::string& name : local_saves::List())
    if (std::string nickname = local_saves::NicknameOfFile(name); nickname != keptNickname) others.insert(nickname);
  for (const std::string& name : engine::Files::ListDirectories(DataFolder(), "*StreamingAssets*"))
    if (std::string nickname = local_saves::NicknameBefore(name, PlayerFiles::kStreamingAssets);
        !nickname.empty() && nickname != keptNickname)
      others.insert(nickname);

  int removed = 0, kept = 0;
  for (const std::string& nickname : others) {
    bool keep = false;
    for (std::string_view suffix : {PlayerFiles::kSavedGame, PlayerFiles::kSavedGameOnline}) {
      const std::string name = nickname + std::string(suffix);
      if (!engine::Files::Exists(DataFolder() + "/" + name)) continue;
      std::optional<Json> save = local_saves::Read(name);
      if (!save || local_saves::IsUnbound(*save)) keep = true;
    }
    if (keep) {
      ++kept;
      continue;
    }
    for (std::string_view suffix : local_saves::kSuffixes)
      engine::Files::Delete(PlayerFiles::PathFor(nickname, suffix));
    engine::Files::DeleteDirectory(PlayerFiles::PathFor(nickname, PlayerFiles::kStreamingAssets));
    ++removed;
  }
  if (removed || kept)
    engine::Log("DeleteUnusedUsers: removed the files of " + std::to_string(removed) + " other player(s), kept " +
                std::to_string(kept) + " with an unbound or unreadable save.");
}

// ---- the unbound save ----

bool LoadingScript::UnassignedFileAvailable() {
  const std::optional<std::string> unbound = local_saves::FirstUnbound();
  fileWithEmailMissing = unbound.value_or("none");
  return unbound.has_value();
}

Routine LoadingScript::AssignToGoggleAcc() {
  std::optional<Json> save = local_saves::Read(fileWithEmailMissing);
  LoadingIdentity* identity = Identity();
  if (!save || !identity) {
    webResponseOK = false;
    co_return;
  }
  multiName = local_saves::NicknameOfSave(*save);
  if (multiName == PlayerFiles::kUnknownNickname) {
    // A player who never registered: the save is not bound to the account and nothing is deleted.
    // The game goes on with it as without sign-in; the account's address stays off the save, so
    // it stays unbound and can still be bound later. The account id goes along, so a registration
    // from the home scene makes the new player the account's.
    identity->SetAccount(multiName, userID, "Missing", googleID);
    identity->LoadManualy();
    if (loadingText) loadingText->text = LanguageManager::GetRandomTip();
    webResponseOK = true;
    co_return;
  }
  SetUserInfoHolder();
  identity->LoadManualy();
  if (loadingText) loadingText->text = LanguageManager::GetRandomTip();
  co_await AssignGoogleAccSendToDat();
}

Routine LoadingScript::AssignGoogleAccSendToDat() {
  ServerCall call =
      GameServer::Post(GameServer::kAssignGoogleAcc,
                       {{"inGameName", multiName}, {"googleAccEmail", multiEmail}, {"googleID", googleID}});
  co_await call;
  if (!AdoptUserID(call)) co_return;
  co_await LoadDatabaseData();
}

Routine LoadingScript::GetIDbasedOnInGameName() {
  std::optional<Json> save = local_saves::Read(fileWithEmailMissing);
  LoadingIdentity* identity = Identity();
  if (!save || !identity) {
    webResponseOK = false;
    co_return;
  }
  multiName = local_saves::NicknameOfSave(*save);
  SetUserInfoHolder();
  identity->LoadManualy();
  if (loadingText) loadingText->text = LanguageManager::GetRandomTip();
  if (multiName == PlayerFiles::kUnknownNickname) {
    contonueWithoutGP = true;
    webResponseOK = true;
    co_await engine::WaitForNextFrame();
    co_return;
  }
  co_await GetUserID();
}

Routine LoadingScript::GetUserID() {
  ServerCall call = GameServer::Post(GameServer::kGetUserID, {{"inGameName", multiName}});
  co_await call;
  if (AdoptUserID(call)) contonueWithoutGP = true;
}

// The whole reply is the player's user id (a whole number above 0): take it into the identity object and load the
// player's key-value store again. An empty reply is a failed step.
bool LoadingScript::AdoptUserID(const ServerCall& call) {
  const std::optional<std::string> id = ServerReply::UserID(call.Text());
  webResponseOK = id.has_value();
  if (!webResponseOK) {
    if (!call.Text().empty())
      engine::LogException(
          engine::GameError("Uq3nV7cKsB - The server named a user id that is not a whole number "
                            "above 0; going on offline."));
    return false;
  }
  userID = *id;
  SetUserInfoHolder();
  if (LoadingIdentity* identity = Identity()) identity->LoadManualy();
  return true;
}

// ---- start over ----

void LoadingScript::ResetGame() {
  if (resetRunning_) return;
  resetRunning_ = true;
  StartCoroutine(WipeAfterReset(PlayerData::playerNickName != PlayerFiles::kUnknownNickname));
}

Routine LoadingScript::ResetPlayer(std::string timeOfOrigin, std::string playerUserID) {
  ServerCall call =
      GameServer::Post(GameServer::kResetPlayerV5, {{"userID", playerUserID}, {"timeOfOrigin", timeOfOrigin}});
  co_await call;
  webResponseOK = call.Answered();
}

// The device is wiped only once the server has taken the reset: otherwise the server's copy would
// come back at the next sign-in and undo it without a word.
Routine LoadingScript::WipeAfterReset(bool tellServer) {
  if (tellServer) {
    co_await ResetPlayer(GameServer::Date(engine::Clock::Now()), userID);
    if (!webResponseOK) {
      engine::LogException(
          engine::GameError("Pf6yDc1MwS - The server did not confirm the reset; nothing on this device was deleted."));
      if (loadingText) loadingText->text = kResetNotConfirmedStatus;
      resetRunning_ = false;
      co_return;
    }
  }
  if (DataFolder().empty()) {
    // Never "every file" of whatever folder the game happens to run in.
    engine::LogException(engine::GameError("eR8mVu2GkT - No data folder is set; nothing was deleted."));
    resetRunning_ = false;
    co_return;
  }
  for (const std::string& name : engine::Files::ListFiles(DataFolder()))
    engine::Files::Delete(DataFolder() + "/" + name);
  for (const std::string& name : engine::Files::ListDirectories(DataFolder()))
    engine::Files::DeleteDirectory(DataFolder() + "/" + name);
  DontDestroyOnLoadManager::DestroyAll();
  engine::SceneManager::LoadScene(kLoadingScene);
}

}  // namespace game
