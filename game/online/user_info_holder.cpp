/*
 * Keeps one identity object alive and feeds PlayerData from it. Start claims the shared instance,
 * loads the stored data if asked to and sets the repeating poll going. Each tick runs
 * UpdateConnection, which starts CheckConnection only while isRunning is false; the routine holds
 * that flag across its wait, and OnDisable clears it.
 */
#include "game/online/user_info_holder.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/test_resets.h"
#include "game/core/stores/player_data.h"
#include "game/net/game_server.h"

namespace game {

void UserInfoHolder::Fields(engine::FieldList<UserInfoHolder>& f) {
  REDOUBT_FIELD(f, userID);
  REDOUBT_FIELD(f, multiEmail);
  REDOUBT_FIELD(f, googleID);
  REDOUBT_FIELD(f, isNewPlayer);
  REDOUBT_FIELD(f, serverDateSet);
  REDOUBT_FIELD(f, loadedData);
  REDOUBT_FIELD(f, playerNickName);
  REDOUBT_FIELD(f, isRunning);
  REDOUBT_FIELD(f, errorDontLoad);
  REDOUBT_FIELD(f, offlineGame);
}

void UserInfoHolder::Methods(engine::MethodList<UserInfoHolder>& m) {
  REDOUBT_METHOD(m, LoadManualy);
  REDOUBT_METHOD(m, UpdateConnection);
}

REDOUBT_COMPONENT(UserInfoHolder)

engine::Ref<UserInfoHolder> UserInfoHolder::instance;

void UserInfoHolder::Start() {
  // One marked for destruction this frame is as good as gone.
  if (UserInfoHolder* live = instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  LoadingIdentity::kept = this;
  if (loadedData) LoadManualy();
  // The method is named by a text the compiler cannot check, so renaming UpdateConnection means
  // changing it here too.
  InvokeRepeating("UpdateConnection", 0, kConnectionPollSeconds);
}

void UserInfoHolder::OnDisable() { isRunning = false; }

void UserInfoHolder::LoadManualy() {
  loadedData = true;
  PlayerData::LoadData(playerNickName, multiEmail, isNewPlayer, googleID);
  playerNickName = PlayerData::playerNickName;
}

void UserInfoHolder::UpdateConnection() {
  // If a GET takes 25 s, the ticks at 10 and 20 s do nothing and the one at 30 s polls again.
  if (isRunning) return;
  StartCoroutine(CheckConnection(std::string(GameServer::kConnCheck)));
}

// The address is taken by value because the routine outlives the call that started it.
engine::Routine UserInfoHolder::CheckConnection(std::string address) {
  isRunning = true;
  ServerCall call = GameServer::Get(address);
  co_await call;
  PlayerData::isConnected = !call.isNetworkError() && !call.isHttpError();
  isRunning = false;
}

// Only fills the fields; PlayerData keeps the former identity until LoadManualy runs.
void UserInfoHolder::SetAccount(const std::string& nickname, const std::string& user, const std::string& email,
                                const std::string& account) {
  playerNickName = nickname;
  userID = user;
  multiEmail = email;
  googleID = account;
}

void UserInfoHolder::ResetForTests() {
  // Start sets both references, so both are cleared; a leftover instance would make the next
  // test's object destroy itself.
  instance.reset();
  LoadingIdentity::kept = {};
}
REDOUBT_REGISTER_TEST_RESET(UserInfoHolder::ResetForTests);

MapOpponent UserInfoHolder::CurrentOpponent() const {
  // The values are matched by position, so their order has to follow the members of MapOpponent.
  const CurrentEnemyInfo& e = currentEnemyInfo;
  return MapOpponent{e.enemyMultiName,     e.enemyExp,          e.enemyPosition, e.enemyStrength,
                     e.enemyTerrAvailable, e.enemySearchedTime, e.enemyPlayerID, e.underProtection};
}

void UserInfoHolder::SetCurrentOpponent(const MapOpponent& o) {
  CurrentEnemyInfo& e = currentEnemyInfo;
  e.enemyMultiName = o.enemyMultiName;
  e.enemyExp = o.enemyExp;
  e.enemyPosition = o.enemyPosition;
  e.enemyStrength = o.enemyStrength;
  e.enemyTerrAvailable = o.enemyTerrAvailable;
  e.enemySearchedTime = o.enemySearchedTime;
  e.enemyPlayerID = o.enemyPlayerID;
  e.underProtection = o.underProtection;
}

}  // namespace game
