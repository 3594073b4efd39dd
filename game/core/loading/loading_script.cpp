// The loading scene's start-up: the routine, its offline fallback, the version check, the offline
// game, the scene load and the loading bar.
#include "game/core/loading/loading_script.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/object/type_registry.h"
#include "engine/platform/local_notifications.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/services/prefs.h"
#include "engine/services/random.h"
#include "engine/services/settings.h"
#include "engine/services/utf8.h"
#include "engine/services/version.h"
#include "engine/time/time.h"
#include "game/core/language/language_manager.h"
#include "game/core/loading/dont_destroy_on_load_manager.h"
#include "game/core/loading/loading_script_links.h"
#include "game/core/stores/local_saves.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/net/game_server.h"

namespace game {

REDOUBT_COMPONENT(LoadingScript)

namespace {

using engine::Routine;

constexpr const char* kReloadErrorText =
    "Error during loading. Please contact the developer by filling up the Bug Report.";
constexpr const char* kWaitingText = "Waiting for internet";
// While the waiting image is shown the probe blocks the frame; once a second is enough.
constexpr float kWaitingProbeIntervalSeconds = 1;
constexpr float kWaitingDotSeconds = 0.5f;
// A server's reply goes to the log only this far, in characters (never cut inside one).
constexpr std::size_t kLoggedReplyChars = 100;

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

void ShowBar(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Text>& label, float value) {
  if (slider) slider->SetValue(value);
  SetText(label, "LOADING " + std::to_string(engine::Mathf::RoundToInt(value * 99)) + "%");
}

}  // namespace

void LoadingScript::Fields(engine::FieldList<LoadingScript>& f) {
  REDOUBT_FIELD(f, slider);
  REDOUBT_FIELD(f, progressText);
  REDOUBT_FIELD(f, loadingText);
  REDOUBT_FIELD(f, versionText);
  REDOUBT_FIELD(f, loadingBcgImage);
  REDOUBT_FIELD(f, loadingBcgImages);
  REDOUBT_FIELD(f, outOfOrderTit);
  REDOUBT_FIELD(f, outOfOrderDesc);
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, modalDialog);
  REDOUBT_FIELD(f, userIDHolder);
  REDOUBT_FIELD(f, userInfoHolder);
  REDOUBT_FIELD(f, loadResetDialogue);
  REDOUBT_FIELD(f, retryLoginButton);
  REDOUBT_FIELD(f, waitingForInternetImage);
  REDOUBT_FIELD(f, console);
  REDOUBT_FIELD(f, skipLoadingGame);
  REDOUBT_FIELD(f, enemies);
  REDOUBT_FIELD(f, requiredTowerAndGridVersion);
}

void LoadingScript::Methods(engine::MethodList<LoadingScript>& m) {
  REDOUBT_METHOD(m, UpdateGame);
  REDOUBT_METHOD(m, ReloadLoadingScene);
  REDOUBT_METHOD(m, InSceneLoadingBar);
  REDOUBT_METHOD(m, LoadLevel);
  REDOUBT_METHOD(m, ResetGame);
  REDOUBT_METHOD(m, ContinueWithDatabaseData);
}

// ---- scene start and frames ----

void LoadingScript::Start() {
  progressForLoad = 0;
  SetText(loadingText, LanguageManager::getString("thanks"));
  SetText(outOfOrderTit, LanguageManager::getString("outOfOrderTit"));
  SetText(outOfOrderDesc, LanguageManager::getString("outOfOrderDesc"));
  engine::Time::timeScale = 1;
  if (engine::Prefs::GetInt("ShowDebugConsole", 0) == 1 && console) engine::SceneLoader::Instantiate(console.name);
  if (engine::Application::platform() == engine::RuntimePlatform::Android) engine::LocalNotifications::CancelAll();
  if (loadingBcgImage && !loadingBcgImages.empty())
    loadingBcgImage->sprite = loadingBcgImages[engine::Random::Range(0, int(loadingBcgImages.size()))];
  SetText(versionText, "v." + engine::Application::version());
  // Without a key every saved file would look damaged: the start-up stops and leaves them all be.
  if (!SaveLoad::HasUsableKey()) {
    engine::LogException(engine::GameError(
        "YTbs4SJ8mT - The cipher pass phrase setting is not usable; the start-up stops and the saved files "
        "stay untouched."));
    SetText(loadingText, kReloadErrorText);
    return;
  }
  StartCoroutine(LoadingScriptMain());
}

void LoadingScript::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) ReloadLoadingScene();
  LoadingBarUpdate();
  if (waitingForInternetImage && waitingForInternetImage->gameObject()->activeInHierarchy()) ShowWaitingForInternet();
}

void LoadingScript::ShowWaitingForInternet() {
  if (auto* label = waitingForInternetImage->gameObject()->GetComponentInChildren<engine::Text>(true))
    label->text = kWaitingText + std::string(std::size_t(waintingInternetCounter), '.');

  const float now = engine::Time::realtimeSinceStartup();
  bool connected = false;
  if (lastProbeRealtime_ < 0 || now - lastProbeRealtime_ >= kWaitingProbeIntervalSeconds) {
    lastProbeRealtime_ = now;
    connected = PlayerData::CheckConnection(true);
  }
  if (connected) {
    waitingForInternetImage->gameObject()->SetActive(false);
    noInternetTimer = 0;
    lastProbeRealtime_ = -1;
    return;
  }
  noInternetTimer += engine::Time::deltaTime();
  if (noInternetTimer >= kWaitingDotSeconds) {
    noInternetTimer = 0;
    waintingInternetCounter = waintingInternetCounter % 3 + 1;
  }
}

void LoadingScript::LoadingBarUpdate() {
  if (!slider) return;
  float value = slider->value();
  if (value < 0.5f && value < progressForLoad) {
    value += (progressForLoad - value) * engine::Time::deltaTime();
    ShowBar(slider, progressText, value);
  }
}

void LoadingScript::InSceneLoadingBar(float progress) { progressForLoad = progress; }

// ---- the start-up routine ----

Routine LoadingScript::StepPause() {
  if (skipLoadingGame) co_await engine::WaitForNextFrame();
}

LoadingIdentity* LoadingScript::Identity() const {
  // The scene's own identity object gives way to an older one that is kept across loads.
  if (engine::Component* holder = userInfoHolder.get(); holder && !holder->isDestroying())
    if (auto* identity = dynamic_cast<LoadingIdentity*>(holder)) return identity;
  return LoadingIdentity::kept.get();
}

void LoadingScript::KeepIdentityAcrossLoads() {
  engine::GameObject* holder = userIDHolder.get();
  if (!holder || holder->isDestroying())
    if (auto* identity = dynamic_cast<engine::Component*>(Identity())) holder = identity->gameObject();
  if (!holder) {
    engine::LogException(engine::GameError("Qm7cWz2KfA - The loading scene has no identity object."));
    return;
  }
  const auto& kept = DontDestroyOnLoadManager::_ddolObjects;
  if (std::find(kept.begin(), kept.end(), holder) == kept.end()) DontDestroyOnLoadManager::DontDestroyOnLoad(holder);
}

Routine LoadingScript::LoadingScriptMain() {
  // 1. The identity object outlives this scene.
  co_await StepPause();
  KeepIdentityAcrossLoads();

  // 2. Without a connection there is nothing to ask the server.
  co_await StepPause();
  progressForLoad = 0.05f;
  if (!PlayerData::CheckConnection(true)) {
    LoadOfflineGame();
    co_return;
  }

  // 3. The server must accept this version; after the update dialog the start-up waits for good.
  co_await StepPause();
  co_await CallIEnum(ServerVersion());
  if (offlineGameStarted_) co_return;
  co_await engine::WaitUntil([this] { return versionOK; });

  // 4. The game-services sign-in, unless an earlier start found none.
  co_await StepPause();
  if (engine::Prefs::GetInt("askForGP", 1) == 1)
    GPavailable();
  else
    authenticationRuned = true;
  co_await engine::WaitUntil([this] { return authenticationRuned; });

  // 5. The account step runs once per start-up.
  co_await StepPause();
  if (gpAvailableRunned) co_return;
  gpAvailableRunned = true;
  progressForLoad = 0.1f;

  if (gpAvail) {
    // 6. Signed in: who is this account on the server?
    co_await StepPause();
    progressForLoad = 0.2f;
    co_await CallIEnum(PlayerInDatabase());
    if (offlineGameStarted_) co_return;

    // 8. By the lookup's verdict.
    co_await StepPause();
    progressForLoad = 0.3f;
    if (returnValueH == 1) {
      co_await CallIEnum(LoadDatabaseData());
      if (offlineGameStarted_) co_return;

      // 9. A registered player: the local record and the server's copy are brought into step.
      co_await StepPause();
      progressForLoad = 0.4f;
      PlayerData::SetInt(player_data_keys::kDatabaseLoaded, 1);
      if (!SaveLoad::CanLoadGame()) {
        // The panel's controls take over: go on with the server's copy, or start over.
        if (loadResetDialogue) loadResetDialogue->SetActive(true);
        co_return;
      }
      if (LoadOnlineData()) {
        progressForLoad = 0.5f;
        RewriteInternalSavedData();
        PlayerData::SetInt(player_data_keys::kTerritoryNumDurGame, 1);
        LoadLevel(kMainScene);
        co_return;
      }
      co_await CallIEnum(FindDifferenceAndUpdate());
      if (offlineGameStarted_) co_return;
      progressForLoad = 0.5f;
      LoadLevel(kMainScene);
      co_return;
    }
    if (returnValueH == 0) {
      if (!UnassignedFileAvailable()) {
        NewPlayer();
        co_return;
      }
      progressForLoad = 0.4f;
      co_await CallIEnum(AssignToGoggleAcc());
      if (offlineGameStarted_) co_return;
      // A save that never had a nickname is not bound: the game goes on with it as it is.
      if (multiName == PlayerFiles::kUnknownNickname) {
        LoadLevel(kMainScene);
        co_return;
      }

      // 10. After the binding.
      co_await StepPause();
      progressForLoad = 0.5f;
      co_await CallIEnum(FindDifferenceAndUpdate());
      if (offlineGameStarted_) co_return;
      LoadLevel(kMainScene);
    }
    // Otherwise the lookup showed its error and the retry button.
    co_return;
  }

  // 7. Not signed in: later starts skip the sign-in until the home scene asks again.
  co_await StepPause();
  engine::Prefs::SetInt("askForGP", 0);
  if (!UnassignedFileAvailable()) {
    NewPlayer();
    co_return;
  }
  progressForLoad = 0.25f;
  co_await CallIEnum(GetIDbasedOnInGameName());
  if (offlineGameStarted_) co_return;
  progressForLoad = 0.35f;

  // 11. The identity from the unbound save.
  co_await StepPause();
  co_await engine::WaitUntil([this] { return contonueWithoutGP; });
  if (multiName == PlayerFiles::kUnknownNickname) {
    LoadLevel(kMainScene);
    co_return;
  }
  co_await CallIEnum(LoadDatabaseData());
  if (offlineGameStarted_) co_return;
  progressForLoad = 0.5f;
  co_await CallIEnum(FindDifferenceAndUpdate());
  if (offlineGameStarted_) co_return;
  LoadLevel(kMainScene);
}

// 12. Neither an account nor a save to bind.
void LoadingScript::NewPlayer() {
  progressForLoad = 0.5f;
  LoadingIdentity* identity = Identity();
  if (!identity) {
    engine::LogException(engine::GameError("c8VbN1tQxe - No identity object for the new player."));
    return;
  }
  identity->MarkNewPlayer();
  SetUserInfoHolder();
  identity->LoadManualy();
  LoadLevel(kMainScene);
}

Routine LoadingScript::CallIEnum(Routine step) {
  webResponseOK = false;
  if (offlineGameStarted_) co_return;
  if (!PlayerData::CheckConnection(true)) {
    LoadOfflineGame();
    co_return;
  }
  co_await step;
  if (!webResponseOK) LoadOfflineGame();
}

Routine LoadingScript::ServerVersion() {
  if (!PlayerData::CheckConnection(true)) {
    LoadOfflineGame();
    co_return;
  }
  ServerCall call = GameServer::Post(GameServer::kAndroidServerVersion, {{"Ver", "none"}});
  co_await call;
  const std::string& reply = call.Text();
  engine::Log("ServerVersion: " + std::string(engine::Utf8::TruncateToCharacters(reply, kLoggedReplyChars)));
  webResponseOK = true;

  const std::optional<engine::Version> server = engine::Version::Parse(reply);
  if (!server) {
    webResponseOK = false;
    co_return;
  }
  const std::optional<engine::Version> own = engine::Version::Parse(engine::Application::version());
  if (!own) {
    // Nothing to compare with: better to play than to ask for an update that may not exist.
    engine::LogException(engine::GameError("Rk4pTz9WbM - The application's own version cannot be read: " +
                                           engine::Application::version()));
  } else if (*own < *server) {
    ShowUpdateDialog();
    co_return;
  }
  versionOK = true;
}

void LoadingScript::ShowUpdateDialog() {
  ModalDialogUI* dialog = modalDialog.get();
  if (!dialog) {
    engine::LogException(engine::GameError("H2sXq8LbVn - The application is out of date, but there is no dialog."));
    return;
  }
  dialog->ResetDialog();
  SetText(dialog->title, "This game version is out of date");
  SetText(dialog->desc,
          "Great news! \n A new version of the game is now available. It is requiered to install this version in "
          "order to continue.");
  SetText(dialog->btn1Text, "Update now");
  if (dialog->btn2) dialog->btn2->gameObject()->SetActive(false);
  if (dialog->closeBtn) dialog->closeBtn->gameObject()->SetActive(false);
  if (dialog->btn1) {
    engine::Ref<LoadingScript> self(this);
    dialog->btn1->onClick.AddListener([self] {
      if (LoadingScript* script = self.get()) script->UpdateGame();
    });
  }
  dialog->ShowDialog(0);
}

// ---- the offline game ----

void LoadingScript::LoadOfflineGame() {
  if (offlineGameStarted_) return;
  offlineGameStarted_ = true;
  engine::Log("Starting the offline game.");
  LoadingIdentity* identity = Identity();
  if (!identity) {
    engine::LogException(engine::GameError("Vn3kRw6YpD - No identity object for the offline game."));
    return;
  }
  identity->MarkOfflineGame();
  if (identity->PlayerNickName() == PlayerFiles::kUnknownNickname) {
    // The last local save in listing order that names its own file's owner.
    for (const std::string& name : local_saves::List()) {
      std::optional<engine::Json> save = local_saves::Read(name);
      if (!save) continue;
      auto nick = save->find("PlayerNickName");
      if (nick == save->end() || !nick->is_string()) continue;
      const std::string& nickname = nick->get_ref<const std::string&>();
      // A refused name is logged and names nothing.
      if (PlayerFiles::CheckedNickname(nickname) == nickname && local_saves::NicknameOfFile(name) == nickname)
        identity->SetPlayerNickName(nickname);
    }
  }
  identity->LoadManualy();
  PlayerData::SetString(player_data_keys::kIsSingleInEditor, "true");
  SetText(loadingText, LanguageManager::GetRandomTip());
  PlayerData::SetInt(player_data_keys::kTerritoryNumDurGame, 0);
  LoadLevel(kMainScene);
}

// ---- loading the next scene ----

void LoadingScript::LoadLevel(std::string sceneName) {
  LoadingIdentity* identity = Identity();
  if (identity && identity->LoadingRefused()) {
    engine::LogException(engine::GameError("Zt5gJp0WcE - There was error dont loading main scene."));
    return;
  }
  if (levelLoadStarted_) {
    engine::LogWarning("LoadLevel: a scene is already being loaded; " + sceneName + " is not loaded again.");
    return;
  }
  levelLoadStarted_ = true;
  // An offline start sets "true", which keeps the registration panel shut; an online one opens it again.
  if (!offlineGameStarted_) PlayerData::SetString(player_data_keys::kIsSingleInEditor, "false");
  ControlStreamingAssetsVersions();
  PlayerData::SetInt(player_data_keys::kGameSessionStarts,
                     PlayerData::GetInt(player_data_keys::kGameSessionStarts, 0) + 1);
  StartCoroutine(LoadAsynchonously(std::move(sceneName)));
}

Routine LoadingScript::LoadAsynchonously(std::string sceneName) {
  std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(sceneName);
  while (operation && !operation->isDone) {
    const float loaded = engine::Mathf::Clamp01(operation->progress / 0.9f);
    ShowBar(slider, progressText, engine::Mathf::Clamp01(loaded * 0.5f + 0.5f));
    co_await engine::WaitForNextFrame();
  }
}

void LoadingScript::ReloadLoadingScene() {
  const int reloads = engine::Prefs::GetInt("numOfLoadRealods", 0);
  if (reloads > 2) {
    SetText(loadingText, kReloadErrorText);
    return;
  }
  engine::Prefs::SetInt("numOfLoadRealods", reloads + 1);
  DontDestroyOnLoadManager::DestroyAll();
  StopAllCoroutines();
  engine::SceneManager::LoadScene(kLoadingScene);
}

void LoadingScript::SetUserInfoHolder() {
  LoadingIdentity* identity = Identity();
  if (!identity) return;
  identity->SetAccount(multiName, userID, multiEmail, googleID);
}

void LoadingScript::UpdateGame() {
  const std::string page = engine::Settings::GetString("storePageUrl");
  if (page.empty()) {
    engine::LogWarning("UpdateGame: no store page is set.");
    return;
  }
  engine::Application::OpenURL(page);
}

}  // namespace game
