// The registration of a new player in the home scene: the panel where a player without an account
// picks a nickname, the availability check, the account, the new user id, the upload of the whole
// game state, the move of the player's files to the new name, the switch of the identity and the
// entry on the multiplayer leaderboard.
//
// A failed step never leaves the panel stuck: the button takes presses again with
// "regUnavailable" on the result line. Once the server has made the account the name is taken,
// so the field is locked and a press resumes at the step that failed.
#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/services/utf8.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/anim/ui_dialog_animation.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"
#include "game/map/territory_script.h"
#include "game/net/game_server.h"
#include "game/net/server_reply.h"
#include "game/online/identity.h"
#include "game/online/player_rehoming.h"
#include "game/online/registration_form.h"
#include "game/online/shown_map.h"
#include "game/online/user_info_holder.h"

namespace game {

namespace {

constexpr size_t kMinNameCharacters = 3;
constexpr float kOpenDelaySeconds = 0.5f;
constexpr float kProbeEverySeconds = 1;
constexpr double kLeaderboardWaitSeconds = 10;
constexpr int kChestCollected = 2;

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

size_t NonWhiteCharacters(const std::string& text) {
  size_t count = 0;
  for (const engine::Utf8::Character& c : engine::Utf8::Characters(text))
    if (!c.valid || !IsWhiteSpace(c.codePoint)) ++count;
  return count;
}

void SetLabel(const engine::Ref<engine::Text>& label, const char* key) {
  if (label) label->text = key && *key ? LanguageManager::getString(key) : std::string();
}

}  // namespace

void SaveLoadManager::RegistrationFields(engine::FieldList<SaveLoadManager>& f) {
  REDOUBT_FIELD(f, availabilityText);
  REDOUBT_FIELD(f, registrationButtonText);
  REDOUBT_FIELD(f, newNameInput);
  REDOUBT_FIELD(f, waitingForInternetImage);
  REDOUBT_FIELD(f, saveProgressDialogue);
  REDOUBT_FIELD(f, askForBackUpExp);
}

// The start-up chest's rule for a chest collected earlier: a player still without a name is
// offered the registration when the home scene starts.
void SaveLoadManager::OfferRegistrationAtStart() {
  if (registrationOfferChecked_) return;
  registrationOfferChecked_ = true;
  if (PlayerData::GetInt(player_data_keys::kStartUpRewChest, 0) == kChestCollected &&
      PlayerData::playerNickName == PlayerFiles::kUnknownNickname)
    RegisterVoid();
}

// ---- the waiting notice and the panel's labels ----

void SaveLoadManager::ShowWaitingNotice(const char* key) {
  engine::GameObject* notice = waitingForInternetImage.get();
  if (!notice) return;
  if (auto* label = notice->GetComponentInChildren<engine::Text>(true)) label->text = LanguageManager::getString(key);
  notice->SetActive(true);
}

void SaveLoadManager::HideWaitingNotice() {
  if (waitingForInternetImage) waitingForInternetImage->SetActive(false);
}

engine::Routine SaveLoadManager::WaitUntilConnected() {
  // The blocking probe runs only while the poll says connected, and at most once a second.
  while (!(PlayerData::isConnected && PlayerData::CheckConnection(true))) {
    ShowWaitingNotice("regWaitForNet");
    co_await engine::WaitForSecondsRealtime(kProbeEverySeconds);
  }
}

void SaveLoadManager::SetRegistrationLabels(const char* buttonKey, const char* resultKey) {
  if (buttonKey) SetLabel(registrationButtonText, buttonKey);
  if (resultKey) SetLabel(availabilityText, resultKey);
}

namespace {

engine::Button* ButtonOf(const engine::Ref<engine::Text>& label) {
  return label ? label->gameObject()->GetComponentInParent<engine::Button>() : nullptr;
}

}  // namespace

void SaveLoadManager::RegistrationStepFailed() {
  SetRegistrationLabels(registrationPossible ? "regRegister" : "regPanCheckAvail", "regUnavailable");
  if (engine::Button* button = ButtonOf(registrationButtonText)) button->interactable = true;
}

// ---- the panel ----

void SaveLoadManager::RegisterVoid() { StartCoroutine(RegisterMain()); }

engine::Routine SaveLoadManager::RegisterMain() {
  if (PlayerData::GetString(player_data_keys::kIsSingleInEditor, "false") == "true") co_return;
  co_await engine::WaitForSecondsRealtime(kOpenDelaySeconds);
  co_await WaitUntilConnected();
  HideWaitingNotice();
  if (registrationStep_ == 0) SetRegistrationLabels("regPanCheckAvail", "");
  if (registrationPanel) registrationPanel->SetActive(true);
}

void SaveLoadManager::OnUserNameChanged() {
  SetRegistrationLabels("regPanCheckAvail", "");
  registrationPossible = false;
}

void SaveLoadManager::RegistrationButtonPressed() {
  if (!registrationPossible) {
    CorrectUserName();
    return;
  }
  if (engine::Button* button = ButtonOf(registrationButtonText)) button->interactable = false;
  if (registrationStep_ == 0)
    StartCoroutine(Register());
  else if (registrationStep_ == 1)
    StartCoroutine(GetNewUserID());
  else
    StartCoroutine(ConfigureNewUser());
}

std::string SaveLoadManager::CleanUserName(const std::string& name) {
  std::string cleaned;
  for (char c : name)
    if (c != ' ' || cleaned.empty() || cleaned.back() != ' ') cleaned += c;
  // White space at both ends, whatever kind.
  auto characters = engine::Utf8::Characters(cleaned);
  size_t begin = cleaned.size(), end = 0;
  for (const engine::Utf8::Character& c : characters) {
    if (c.valid && IsWhiteSpace(c.codePoint)) continue;
    const size_t at = size_t(c.bytes.data() - cleaned.data());
    begin = std::min(begin, at);
    end = at + c.bytes.size();
  }
  return begin < end ? cleaned.substr(begin, end - begin) : std::string();
}

void SaveLoadManager::CorrectUserName() {
  if (!newNameInput) return;
  newNameInput->SetText(CleanUserName(newNameInput->text()));
  StartCoroutine(CheckAvailability());
}

engine::Routine SaveLoadManager::CheckAvailability() {
  const std::string name = newNameInput ? newNameInput->text() : std::string();
  if (NonWhiteCharacters(name) < kMinNameCharacters) {
    SetRegistrationLabels(nullptr, "regPanNameShort");
    co_return;
  }
  // The name will name the player's files and come back unescaped in replies: the game's one
  // nickname rule decides, besides the server.
  if (name == PlayerFiles::kUnknownNickname || !PlayerFiles::IsValidNickname(name)) {
    registrationPossible = false;
    SetRegistrationLabels(nullptr, "regUnavailable");
    co_return;
  }
  if (availabilityText) availabilityText->text = "...";
  ServerCall call = GameServer::Post(GameServer::kCheckAvailability, {{"newName", name}});
  co_await call;
  // A name typed on meanwhile waits for its own check.
  if (!newNameInput || newNameInput->text() != name) co_return;
  registrationPossible = call.Text() == "AVAILABLE";
  if (registrationPossible)
    SetRegistrationLabels("regRegister", "regAvailable");
  else
    SetRegistrationLabels(nullptr, "regUnavailable");
}

engine::Routine SaveLoadManager::Register() {
  const std::string name = newNameInput ? newNameInput->text() : std::string();
  SetRegistrationLabels("regRegistering", nullptr);
  auto orMissing = [](const std::string& value) { return value.empty() ? std::string("Missing") : value; };
  ServerCall call = GameServer::Post(GameServer::kNewUser, {{"newName", name},
                                                            {"userID", orMissing(PlayerData::googleID)},
                                                            {"userEmail", orMissing(PlayerData::playerMultiEmail)}});
  co_await call;
  if (call.Text() != "REGISTERED") {
    engine::LogException(engine::GameError("LogInError #01: There was a problem during registration in Main Scene."));
    registrationPossible = false;
    RegistrationStepFailed();
    co_return;
  }
  multiName = name;
  registrationStep_ = 1;
  // The server holds the name now: it can no longer change.
  if (newNameInput) newNameInput->interactable = false;
  SetRegistrationLabels("regRegistered", nullptr);
  co_await GetNewUserID();
}

engine::Routine SaveLoadManager::GetNewUserID() {
  ServerCall call = GameServer::Post(GameServer::kGetUserID, {{"inGameName", multiName}});
  co_await call;
  const std::optional<std::string> id = ServerReply::UserID(call.Text());
  if (!id) {
    engine::LogException(engine::GameError(
        "Gk7wR2nXcV - The new player's user id did not come (or is not a whole number above 0); the registration "
        "waits for another press."));
    RegistrationStepFailed();
    co_return;
  }
  userID = *id;
  if (userIdHolder) Identity(*this)->userID = *id;
  registrationStep_ = 2;
  co_await ConfigureNewUser();
}

engine::Routine SaveLoadManager::ConfigureNewUser() {
  // 1. The whole game state, as saved, in one request.
  const std::optional<engine::Json> record = SaveLoad::CanLoadGame() ? SaveLoad::Load() : std::nullopt;
  const engine::Json* saved = record ? &*record : nullptr;
  std::string missing;
  const std::optional<engine::HttpFormFields> form = registration_form::Build(saved, multiName, userID, &missing);
  if (!form) {
    engine::LogException(engine::GameError("Cf2pY9mQwL - The saved game lacks a readable value for \"" + missing +
                                           "\"; the new player's game was not sent."));
    RegistrationStepFailed();
    co_return;
  }
  ServerCall call = GameServer::Post(GameServer::kConfigureUserHeroV1, *form);
  co_await call;
  if (call.isNetworkError() || call.isHttpError()) {
    engine::LogException(
        engine::GameError("Vz6kB1rTnH - The new player's game could not be uploaded; no file was moved."));
    RegistrationStepFailed();
    co_return;
  }

  // 2. to 6. The player's files follow the new name.
  if (!player_rehoming::Rehome(PlayerData::playerNickName, multiName, PlayerData::playerMultiEmail)) {
    RegistrationStepFailed();
    co_return;
  }

  // 7. The identity follows; saving goes on under the new name.
  if (userIdHolder) {
    Identity(*this)->playerNickName = multiName;
    Identity(*this)->userID = userID;
    Identity(*this)->isNewPlayer = false;
    Identity(*this)->LoadManualy();
  } else {
    PlayerData::LoadData(multiName, PlayerData::playerMultiEmail, false, PlayerData::googleID);
  }
  PlayerData::SetInt(player_data_keys::kTerritoryNumOldToSer, 1);
  registrationRehomed = true;
  registrationStep_ = 3;
  MultiplayerLoggedIn();

  // 8. and 9.
  co_await WaitUntilConnected();
  HideWaitingNotice();
  AllowMultiplayer(true);
  if (TerritoryScript* map = ShownMap(*this)) map->multiLeaderboardPlaying = false;
  askForMultiplayer();

  // 10. The leaderboard entry, waited for a while; the map enters the player later otherwise.
  const double giveUpAt = engine::Time::realtimeAsDouble() + kLeaderboardWaitSeconds;
  double nextTry = engine::Time::realtimeAsDouble() + kProbeEverySeconds;
  while (!assignedToMulti && engine::Time::realtimeAsDouble() < giveUpAt) {
    co_await engine::WaitForNextFrame();
    if (engine::Time::realtimeAsDouble() >= nextTry) {
      nextTry = engine::Time::realtimeAsDouble() + kProbeEverySeconds;
      askForMultiplayer();
    }
  }
  if (!assignedToMulti)
    engine::LogWarning(
        "Lb5tQ0wZeN - The new player is not on the multiplayer leaderboard yet; the map enters him later.");
  UpdateOnlineData();
  co_await engine::WaitForSecondsRealtime(1);
  if (!registrationPanel) co_return;
  if (auto* animation = registrationPanel->GetComponent<UIAnimation::UIDialogAnimation>())
    animation->Hide();
  else
    registrationPanel->SetActive(false);
}

// ---- the multiplayer leaderboard ----

void SaveLoadManager::askForMultiplayer() {
  // AssignToMulti's probe is the one the entry needs.
  if (AllowMultiplayer() && ServerReply::UserID(userID) && !multiName.empty()) AssignToMulti();
}

void SaveLoadManager::AssignToMulti() {
  TerritoryScript* map = ShownMap(*this);
  if (!map || map->multiLeaderboardPlaying) return;
  if (!PlayerData::isConnected || !PlayerData::CheckConnection(true)) return;
  map->StartCoroutine(map->AssignToMultiLeaderBoard(userID, multiName));
  map->multiLeaderboardPlaying = true;
  assignedToMulti = true;
}

}  // namespace game
