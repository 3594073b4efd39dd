// The start-up's exchange of the game-state record with the game server: the download of the
// server's copy, the choice of the copy that wins, and the upload of the local differences.
//
// Not built yet. Until it is, every step reports failure, so a player the server knows starts the
// offline game with his local save once the account lookup is done, and nothing is sent or written.
#include <string>

#include "engine/services/log.h"
#include "game/core/language/language_manager.h"
#include "game/core/loading/loading_script.h"
#include "game/online/user_info_holder.h"

namespace game {

namespace {

void NotBuiltYet(const char* step) {
  engine::LogWarning(std::string("LoadingScript.") + step +
                     ": the exchange of the saved game with the server is not built yet; going on offline.");
}

}  // namespace

engine::Routine LoadingScript::LoadDatabaseData() {
  if (UserInfoHolder* identity = Identity()) {
    identity->playerNickName = multiName;
    identity->LoadManualy();
  }
  if (loadingText) loadingText->text = LanguageManager::GetRandomTip();
  co_await CallIEnum(GetSavedData());
}

engine::Routine LoadingScript::GetSavedData() {
  NotBuiltYet("GetSavedData");
  webResponseOK = false;
  co_return;
}

bool LoadingScript::LoadOnlineData() {
  NotBuiltYet("LoadOnlineData");
  return false;
}

void LoadingScript::RewriteInternalSavedData() { NotBuiltYet("RewriteInternalSavedData"); }

engine::Routine LoadingScript::FindDifferenceAndUpdate() {
  NotBuiltYet("FindDifferenceAndUpdate");
  webResponseOK = false;
  co_return;
}

void LoadingScript::ContinueWithDatabaseData() {
  NotBuiltYet("ContinueWithDatabaseData");
  LoadOfflineGame();
}

}  // namespace game
