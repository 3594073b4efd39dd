#pragma once
// The controller of "LoadingScene", the first scene of the game and the one loaded again to
// restart it. It shows the loading bar, the status line and the version, and runs the start-up:
// version check, game-services sign-in, account lookup, the exchange of the game-state record with
// the game server, and the asynchronous load of "MainScene". Without a connection, or whenever a
// server step fails, it starts the offline game with the local save of the last player.
//
// One class, several owners: this header lists every field. The start-up itself and its account
// steps live in game/core (loading_script.cpp, loading_script_account.cpp); the download and
// upload of the record and the start-up reply in game/online; the upkeep of the enemy base copies in game/map.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/object/routine.h"
#include "engine/object/template_ref.h"
#include "engine/services/http.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/stores/scene_names.h"

namespace game {

class LanguageManager;
class ModalDialogUI;
class ServerCall;
class LoadingIdentity;

class LoadingScript : public engine::Component {
 public:
  // ---- scene data ----
  engine::Ref<engine::Slider> slider;  // the loading bar, 0 to 1
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Text> loadingText;  // status line: a loading tip or an error text
  engine::Ref<engine::Text> versionText;
  engine::Ref<engine::Image> loadingBcgImage;
  std::vector<std::string> loadingBcgImages;  // sprite names; one is shown, chosen at random
  engine::Ref<engine::Text> outOfOrderTit;
  engine::Ref<engine::Text> outOfOrderDesc;
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<ModalDialogUI> modalDialog;
  engine::Ref<engine::GameObject> userIDHolder;       // "DontDestroyUserIdHolderObj"
  engine::Ref<engine::Component> userInfoHolder;      // the identity object (LoadingIdentity)
  engine::Ref<engine::GameObject> loadResetDialogue;  // offered to a registered player without a local save
  engine::Ref<engine::Button> retryLoginButton;
  engine::Ref<engine::Image> waitingForInternetImage;  // with a child label
  engine::TemplateRef console;                         // the in-game debug console
  bool skipLoadingGame = false;                        // one extra frame before each start-up step
  // The enemy base names by territory number, and the tower and grid version this build requires
  // for each territory's base ("Enemy.towerVer.gridVer").
  std::vector<std::string> enemies;
  std::vector<std::string> requiredTowerAndGridVersion;

  // ---- start-up state ----
  // The identity being assembled.
  std::string multiName = "Unknown";
  std::string googleID = "Missing";
  std::string multiEmail = "Missing";  // never logged
  std::string userID = "-1";
  float progressForLoad = 0;  // target of the first half of the bar
  bool versionOK = false;
  bool authenticationRuned = false;  // the sign-in has answered, or was skipped
  bool gpAvail = false;              // signed in with an ID token
  bool gpAvailableRunned = false;    // the account step has run
  int returnValueH = -1;             // account lookup: 1 registered, 0 unregistered, -1 none or failed
  bool contonueWithoutGP = false;    // the identity step without sign-in has an identity
  bool webResponseOK = false;        // verdict of the server step that ran last
  std::string fileWithEmailMissing = "none";
  std::string errorTracker;
  float noInternetTimer = 0;
  int waintingInternetCounter = 1;
  std::string onlineSavedData;  // the last saved-data reply of the start-up download

  static constexpr const char* kMainScene = scene_names::kMain;
  static constexpr const char* kLoadingScene = scene_names::kLoading;

  static void Fields(engine::FieldList<LoadingScript>& f);
  static void Methods(engine::MethodList<LoadingScript>& m);

  // ---- start-up (game/core/loading/loading_script.cpp) ----
  // Runs LoadingScriptMain; without a usable cipher key it logs "YTbs4SJ8mT", shows the loading
  // error text and runs nothing, so no saved file is read or written.
  void Start() override;
  // The reload key, the bar and the waiting image.
  void Update() override;
  engine::Routine LoadingScriptMain();
  // The offline-fallback wrapper of one server step.
  engine::Routine CallIEnum(engine::Routine step);
  engine::Routine ServerVersion();
  void LoadOfflineGame();
  void LoadLevel(std::string sceneName);
  engine::Routine LoadAsynchonously(std::string sceneName);
  void LoadingBarUpdate();
  void ReloadLoadingScene();
  void SetUserInfoHolder();
  void UpdateGame();
  void InSceneLoadingBar(float progress);

  // ---- account steps (game/core/loading/loading_script_account.cpp) ----
  // Starts the game-services sign-in; its answer sets authenticationRuned (and gpAvail).
  void GPavailable();
  // The account lookup by ID token. A reply that lacks what its status needs, or names a nickname
  // that is not valid, counts as a failed step.
  engine::Routine PlayerInDatabase();
  // Deletes the save files and enemy base folder of every other player whose files carry exactly
  // his nickname and a fixed suffix, unless one of his saves is unbound or cannot be read.
  void DeleteUnusedUsers(std::string multiName);
  // Finds the first unbound local save (its name goes to fileWithEmailMissing).
  bool UnassignedFileAvailable();
  engine::Routine AssignToGoggleAcc();
  engine::Routine AssignGoogleAccSendToDat();
  engine::Routine GetIDbasedOnInGameName();
  engine::Routine GetUserID();
  // Start over: resets the player on the server and, once the server has confirmed it, deletes
  // everything in the data folder and loads "LoadingScene" again. A player without a nickname is
  // wiped at once; without the server's confirmation nothing is deleted.
  void ResetGame();
  // Leaves its verdict (the server answered) in webResponseOK.
  engine::Routine ResetPlayer(std::string timeOfOrigin, std::string userID);

  // ---- download and upload of the record (game/online) ----
  engine::Routine LoadDatabaseData();
  // Downloads the server's copy; a reply of 2 characters or fewer, or one that cannot be rebuilt,
  // leaves webResponseOK false.
  engine::Routine GetSavedData();
  // Rebuilds onlineSavedData as the online copy; a reply that cannot be read writes nothing and
  // changes no key (webResponseOK false).
  engine::Routine MultiplayerLoggedIn();
  // True when the online copy should replace the local record: more experience points, or as many
  // and a later quit time.
  bool LoadOnlineData();
  // The online copy's text over the local record, and the reverse; unchanged.
  void RewriteInternalSavedData();
  void RewriteOnlineSavedData();
  // The start-up upload: compares the local record with the online copy by the start-up's rules,
  // has LostTerrOverwriter write the territories the online copy shows held by another player into
  // the local record (they are not sent), then runs UpdateDatabse. webResponseOK false when the
  // records cannot be read or the server did not take the upload.
  engine::Routine FindDifferenceAndUpdate();
  // Posts the upload to "/updateDatabaseHeroV1". A reply under 3 characters fails (webResponseOK
  // false, nothing else); a longer one goes whole to PointLostTerr, then the local record becomes
  // the online copy.
  engine::Routine UpdateDatabse(engine::HttpFormFields fields);
  // The load-or-reset panel's "continue": the server's copy becomes the player's record.
  void ContinueWithDatabaseData();
  // Completes the player's enemy base copies (every shipped file the folder lacks), takes the
  // online copy as the record and loads "MainScene".
  void RewriteInternalAndLoadGame();

  // ---- the start-up reply (game/online/loading_script_replies.cpp) ----
  // The start-up upload's reply: the server clock and protection, then a loss log whose lost
  // territories are written into the saved record ("LostOwningTerr", "LostOwningColl" keep the
  // count and the owed colony banner for the home scene).
  void PointLostTerr(std::string_view reply);
  // The lost-territory rewrite of the saved record (territory index to its new holder): those
  // become TakenByPlayer, every TakenByPlayer territory loses its towers, the record is written
  // back. UpdateOwnerInternal needs the record's "Map" / "territoryInfo"; LostTerrOverwriter takes
  // them as empty when missing. False when nothing was written.
  bool UpdateOwnerInternal(const std::map<int, std::string>& lostMap);
  bool LostTerrOverwriter(const std::map<int, std::string>& lostMap);

  // ---- enemy base copies (game/map) ----
  void ControlStreamingAssetsVersions();

  // True once the offline game has been started in this start-up; no later step runs then.
  bool offlineGameStarted() const { return offlineGameStarted_; }

 private:
  bool AdoptUserID(const ServerCall& call);
  // Awaiting this gives the routine its extra frame when skipLoadingGame is set.
  engine::Routine StepPause();
  // Step 12 of the start-up: neither an account nor a save to bind.
  void NewPlayer();
  void ShowUpdateDialog();
  void ShowWaitingForInternet();
  // The identity object's component, or nullptr when the scene has none.
  LoadingIdentity* Identity() const;
  // Registers the identity object as a survivor of scene loads, once.
  void KeepIdentityAcrossLoads();
  void ShowLoginError(const std::string& firstItem);
  void RetryLogin();
  engine::Routine WipeAfterReset(bool tellServer);

  bool offlineGameStarted_ = false;
  bool levelLoadStarted_ = false;
  bool resetRunning_ = false;
  float lastProbeRealtime_ = -1;  // when the waiting image last probed; -1: not yet
};

}  // namespace game
