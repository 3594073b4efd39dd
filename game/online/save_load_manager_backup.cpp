// The game-services backup of the home scene: at fixed experience thresholds a player whose save
// belongs to no game-services account is offered to back the game up; the backup signs in (two
// attempts at most), asks the server which account the sign-in's token belongs to, and binds the
// first unbound local save to it, on the device and on the server.
//
// A save whose nickname is refused by the nickname rule, or is "Unknown" (a player who never
// registered), binds nothing. Neither the e-mail address nor the token is ever logged.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/game_object.h"
#include "engine/platform/game_services_sign_in.h"
#include "engine/services/log.h"
#include "engine/services/prefs.h"
#include "engine/services/utf8.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/loading/game_services_login.h"
#include "game/core/stores/local_saves.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/player_files.h"
#include "game/net/game_server.h"
#include "game/net/server_reply.h"
#include "game/online/identity.h"
#include "game/online/user_info_holder.h"

namespace game {

namespace {

constexpr const char* kAskForGP = "askForGP";
constexpr float kPauseAfterSignInSeconds = 5;
// Item 0 "OK", item 3 the account id, item 4 the e-mail address.
constexpr size_t kTokenReplyItems = 5;
constexpr size_t kLoggedItemChars = 100;

}  // namespace

void SaveLoadManager::AskForBackUp() {
  const int points = expPoints();
  bool offer = false;
  for (size_t i = 0; i < askForBackUpExp.size(); ++i) {
    const std::string key = player_data_keys::kAskForBackUpData + std::to_string(i);
    if (points < askForBackUpExp[i] || PlayerData::GetInt(key, 0) != 0) continue;
    PlayerData::SetInt(key, 1);
    offer = true;
  }
  if (offer && saveProgressDialogue) saveProgressDialogue->SetActive(true);
}

void SaveLoadManager::BackUpGameWrapper() {
  // A new backup from the dialogue starts with fresh attempts; one that runs keeps its own.
  if (!backUpRunning_) {
    backUpGPRunedOnce = false;
    backUpGPSecondAuthRuned = false;
  }
  StartCoroutine(BackUpGame());
}

engine::Routine SaveLoadManager::BackUpGame() {
  backUpRunning_ = true;
  engine::Prefs::SetInt(kAskForGP, 1);
  co_await WaitUntilConnected();
  HideWaitingNotice();
  ShowWaitingNotice("regBackUpInProg");
  GPavailable();

  co_await engine::WaitUntil([this] { return backUpGPRuned; });
  if (backUpGPRunedOnce) co_return;  // another run of the backup takes this report
  backUpGPRunedOnce = true;
  co_await engine::WaitForSecondsRealtime(kPauseAfterSignInSeconds);

  if (engine::GameServicesSignIn::IsAuthenticated() && authenticated) {
    StartCoroutine(PlayerInDatabase());
    co_return;
  }
  if (backUpGPSecondAuthRuned) {
    engine::Prefs::SetInt(kAskForGP, 0);
    HideWaitingNotice();
    backUpRunning_ = false;
    co_return;
  }
  backUpGPRuned = false;
  backUpGPRunedOnce = false;
  backUpGPSecondAuthRuned = true;
  StartCoroutine(BackUpGame());
}

void SaveLoadManager::GPavailable() {
  backUpGPRuned = false;
  authenticated = false;
  engine::Ref<SaveLoadManager> self(this);
  SignInToGameServices([self](bool, bool usableToken) {
    SaveLoadManager* manager = self.get();
    if (!manager) return;
    if (usableToken) manager->authenticated = true;
    manager->backUpGPRuned = true;
  });
}

engine::Routine SaveLoadManager::PlayerInDatabase() {
  ServerCall call =
      GameServer::Post(GameServer::kIDTokenUpload, {{"IDToken", engine::GameServicesSignIn::GetIdToken()}});
  co_await call;
  const std::vector<std::string> items =
      ServerReply::Split(call.Text(), ServerReply::kItemSeparator).value_or(std::vector<std::string>{});
  const std::string first(ServerReply::At(items, 0));
  if (first != "OK" || items.size() < kTokenReplyItems) {
    engine::LogException(engine::GameError("LogInError #05: problem with token reading .. " +
                                           std::string(engine::Utf8::TruncateToCharacters(first, kLoggedItemChars))));
    HideWaitingNotice();
    backUpRunning_ = false;
    co_return;
  }
  const std::string file = UnassignedFileAvailable();
  if (file == "none") {
    HideWaitingNotice();
    backUpRunning_ = false;
    co_return;
  }
  co_await AssignToGoggleAcc(items[4], items[3], file);
  backUpRunning_ = false;
}

std::string SaveLoadManager::UnassignedFileAvailable() { return local_saves::FirstUnbound().value_or("none"); }

engine::Routine SaveLoadManager::AssignToGoggleAcc(std::string multiEmail, std::string googleID,
                                                   std::string fileWithEmailMissing) {
  const std::optional<engine::Json> save = local_saves::Read(fileWithEmailMissing);
  // The checked nickname: a refused one reads as "Unknown".
  const std::string nickname = save ? local_saves::NicknameOfSave(*save) : std::string(PlayerFiles::kUnknownNickname);
  if (nickname == PlayerFiles::kUnknownNickname) {
    engine::LogWarning("Bk3uW9sJdA - The unbound save names no registered player; nothing was bound.");
    HideWaitingNotice();
    co_return;
  }
  multiName = nickname;
  SetUserInfoHolder(multiEmail, googleID);
  if (userIdHolder) {
    Identity(*this)->playerNickName = multiName;
    Identity(*this)->LoadManualy();
  }
  co_await AssignGoogleAccSendToDat(std::move(multiEmail), std::move(googleID));
}

engine::Routine SaveLoadManager::AssignGoogleAccSendToDat(std::string multiEmail, std::string googleID) {
  ServerCall call =
      GameServer::Post(GameServer::kAssignGoogleAcc,
                       {{"inGameName", multiName}, {"googleAccEmail", multiEmail}, {"googleID", googleID}});
  co_await call;
  const std::optional<std::string> id = ServerReply::UserID(call.Text());
  if (!id) {
    if (!call.Text().empty())
      engine::LogException(engine::GameError(
          "Ya8cM4vRkP - The server named a user id that is not a whole number above 0; the user id stays."));
    HideWaitingNotice();
    co_return;
  }
  userID = *id;
  SetUserInfoHolder(multiEmail, googleID);
  if (userIdHolder) {
    Identity(*this)->playerNickName = multiName;
    Identity(*this)->LoadManualy();
  }
  HideWaitingNotice();
}

void SaveLoadManager::SetUserInfoHolder(const std::string& multiEmail, const std::string& googleID) {
  if (!userIdHolder) return;
  Identity(*this)->playerNickName = multiName;
  Identity(*this)->userID = userID;
  Identity(*this)->multiEmail = multiEmail;
  Identity(*this)->googleID = googleID;
}

}  // namespace game
