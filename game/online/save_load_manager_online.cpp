// The home scene's online state: whether it may talk to the game server now (AllowMultiplayer),
// the binding to the identity object, the player's name label and protection timer, the start of
// the periodic online update, the go-online restart of an offline game, and the frame duties.
//
// The online part moves through three states and never back within a scene: not bound (no
// identity object yet; values given to AllowMultiplayer are parked), bound (for a new player it
// stays here), started (name label shown, protection timer running, online update every 30 s).
#include <charconv>
#include <cstdio>
#include <string>

#include "engine/object/component_cast.h"
#include "engine/object/found_once.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/terrain.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/clock.h"
#include "engine/services/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/send_warr_obj_manager.h"
#include "game/combat/paths/path.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/loading/dont_destroy_on_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/core/stores/scene_names.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/fade_script.h"
#include "game/core/ui/messenger.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/map/territory_script.h"
#include "game/online/identity.h"
#include "game/online/shown_map.h"
#include "game/online/user_info_holder.h"

namespace game {

namespace {

constexpr float kOnlineUpdateSeconds = 30;
constexpr double kProtectionHours = 12;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The user id as a whole number; 0 for one that is not a whole number.
long long UserIdNumber(const std::string& userID) {
  long long value = 0;
  auto [end, error] = std::from_chars(userID.data(), userID.data() + userID.size(), value);
  return error == std::errc() && end == userID.data() + userID.size() ? value : 0;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void SaveLoadManager::OnlineFields(engine::FieldList<SaveLoadManager>& f) {
  REDOUBT_FIELD(f, goOnlineButton);
  REDOUBT_FIELD(f, noConnectionLogo);
  REDOUBT_FIELD(f, multiplayerNameText);
  REDOUBT_FIELD(f, multiplayerProtectionTime);
  ReplyFields(f);
  LeaderboardFields(f);
}

void SaveLoadManager::AllowMultiplayer(bool value) {
  if (PlayerData::newPlayerInGame) {
    Show(noConnectionLogo, false);
    allowMultiplayerBool = false;
    return;
  }
  if (!userIdHolder) {
    idHolderNullConValue = value ? 1 : 0;
    return;
  }
  Show(goOnlineButton, false);
  Show(noConnectionLogo, !value);
  if (Identity(*this)->offlineGame) {
    // Only a restart takes an offline game online; the button offers it once the connection is back.
    allowMultiplayerBool = false;
    Show(goOnlineButton, value);
    return;
  }
  if (value == allowMultiplayerBool) return;
  allowMultiplayerBool = value;
  if (TerritoryScript* map = ShownMap(*this)) map->CheckForMultiplayerBattles();
  if (initializedUserID) ConnectionStateChanged();
}

void SaveLoadManager::ConnectionStateChanged() {
  if (!SaveLoad::CanLoadGame()) return;
  if (allowMultiplayerBool && UserIdNumber(userID) > 0) {
    userIdSet = true;
    UpdateOnlineDataRepeating();
  }
  // The map's multiplayer buttons follow the online state once the map panel has them.
}

void SaveLoadManager::CheckConnectionRepeating() { AllowMultiplayer(PlayerData::CheckConnection(false)); }

void SaveLoadManager::MultiplayerLoggedIn() {
  SetText(multiplayerNameText, multiName);
  if (multiplayerNameText) multiplayerNameText->gameObject()->SetActive(true);
}

void SaveLoadManager::SetProtectionTimer() {
  if (!userIdHolder || !multiplayerProtectionTime) return;
  const UserInfoHolder& identity = *Identity(*this);
  const engine::TimeSpan elapsed =
      (identity.serverTime - identity.userProtectionStart) + (engine::Clock::Now() - identity.userTime);
  const engine::TimeSpan protection = engine::TimeSpan::FromHours(kProtectionHours);
  engine::GameObject* label = multiplayerProtectionTime->gameObject();
  if (elapsed >= protection) {
    label->SetActive(false);
    return;
  }
  const engine::TimeSpan left = protection - elapsed;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
  multiplayerProtectionTime->text = text;
  label->SetActive(true);
}

// ---- the go-online restart ----

void SaveLoadManager::RestartGameModalDiag() {
  ModalDialogUI* dialog = modalDialog.get();
  if (!dialog) return;
  dialog->ResetDialog();
  SetText(dialog->title, LanguageManager::getString("goOnlinePanTit"));
  SetText(dialog->desc, LanguageManager::getString("goOnlinePanDesc"));
  SetText(dialog->btn1Text, LanguageManager::getString("yes"));
  SetText(dialog->btn2Text, LanguageManager::getString("no"));
  engine::Ref<SaveLoadManager> self(this);
  engine::Ref<ModalDialogUI> shown(dialog);
  auto close = [shown] {
    if (shown) shown->CloseDialog(dialog_ids::kGoOnline);
  };
  if (dialog->closeBtn) dialog->closeBtn->onClick.AddListener(close);
  if (dialog->btn2) dialog->btn2->onClick.AddListener(close);
  if (dialog->btn1)
    dialog->btn1->onClick.AddListener([self, close] {
      if (self) self->StartCoroutine(self->RestartGame());
      close();
    });
  dialog->ShowDialog(dialog_ids::kGoOnline);
}

engine::Routine SaveLoadManager::RestartGame() {
  if (fadeScript) {
    fadeScript->FadeIn();
    co_await engine::WaitUntil([this] { return !fadeScript || fadeScript->isDone; });
  }
  // Every survivor goes, the identity object too: the start-up makes a fresh one and can find the
  // player online.
  DontDestroyOnLoadManager::DestroyAll();
  engine::SceneManager::LoadScene(scene_names::kLoading);
}

// ---- online updates ----

void SaveLoadManager::UpdateOnlineDataRepeating() {
  const bool dialogShown = modalDialog && modalDialog->indexPanelIdentifier != ModalDialogUI::kNoDialog;
  if (allowMultiplayerBool && userIdSet && !dialogShown && !AttackWaveRunning()) {
    instantOnlineUpdate = false;
    UpdateOnlineData();
  } else {
    instantOnlineUpdate = true;
  }
}

void SaveLoadManager::ShowMessengerForCollAndTerr(bool collLost) {
  bool show = collLost;
  if (PlayerData::GetInt(player_data_keys::kLostOwningColl, 0) == 1) {
    PlayerData::SetInt(player_data_keys::kLostOwningColl, 0);
    show = true;
  }
  // -2: the banner's colony form.
  if (show && messenger) messenger->ShowMessenger("TerrColl", 0, 0, 0, -2, engine::Clock::Now(), "");
}

// ---- the frame duties ----

void SaveLoadManager::OnlineFrame() {
  CheckConnectionRepeating();
  OfferRegistrationAtStart();

  if (!userIdHolder) {
    static engine::FoundOnce<UserInfoHolder> foundHolder;
    userIdHolder = foundHolder.Get([]() -> UserInfoHolder* {
      engine::GameObject* holder = engine::GameObject::Find(UserInfoHolder::kObjectName);
      return holder ? holder->GetComponent<UserInfoHolder>() : nullptr;
    });
    if (userIdHolder && idHolderNullConValue != -1) {
      const bool parked = idHolderNullConValue == 1;
      idHolderNullConValue = -1;
      AllowMultiplayer(parked);
    }
  }

  const bool nameShown = multiplayerNameText && multiplayerNameText->gameObject()->activeSelf();
  if (userIdHolder && !initializedUserID && !nameShown && !PlayerData::newPlayerInGame) {
    userID = Identity(*this)->userID;
    multiName = Identity(*this)->playerNickName;
    MultiplayerLoggedIn();
    SetProtectionTimer();
    InvokeRepeating("UpdateOnlineDataRepeating", kOnlineUpdateSeconds, kOnlineUpdateSeconds,
                    [this] { UpdateOnlineDataRepeating(); });
    initializedUserID = true;
    ConnectionStateChanged();
  } else if (userIdHolder && Identity(*this)->serverDateSet) {
    SetProtectionTimer();
  }

  // The placement caches, once the territory's scenery is there.
  if (!terrain) {
    static engine::FoundOnce<engine::Terrain> foundTerrain;
    terrain = foundTerrain.Get([] { return engine::GameObject::FindObjectOfType<engine::Terrain>(); });
  }
  SendWarrObjManager* scenery = SendWarrObjManager::InScene();
  if (scenery && grids.empty() && scenery->grid) {
    for (engine::Transform* cell : scenery->grid->transform()->children()) grids.emplace_back(cell->gameObject());
    realGrid = scenery->grid;
    scenery->grid->SetActive(false);
    if (auto* map = engine::ComponentCast<TerritoryScript>(territoryScript.get())) map->CheckStreamingAssetsFiles();
  }
  if (scenery && pathPoints.empty()) {
    for (const engine::Ref<Path>& path : scenery->paths) {
      if (!path) continue;
      // Every waypoint but the last two.
      std::vector<engine::Ref<engine::GameObject>> points;
      for (size_t i = 0; i + 2 < path->Waypoints.size(); ++i) points.push_back(path->Waypoints[i]);
      helpListPathPoints.insert(helpListPathPoints.end(), points.begin(), points.end());
      pathPoints.push_back(std::move(points));
    }
    for (const engine::Ref<engine::Component>& mine : mineScripts)
      if (mine) GiveMinePaths(mine.get());
    mineScripts.clear();
  }

  if (leaderboardPosNullRecallColonyCoins && leaderboardPosition != 0) {
    leaderboardPosNullRecallColonyCoins = false;
    RecountColonyIncome();
  }
  if (instantOnlineUpdate) UpdateOnlineDataRepeating();

  if (const int points = expPoints(); points > lastbackUpCheckExp) {
    lastbackUpCheckExp = points;
    if (engine::Prefs::GetInt("askForGP", 1) == 0) AskForBackUp();
  }
}

}  // namespace game
