#pragma once
// The one controller object of the home scene ("MainScene"). One class, several owners: this
// header lists every field; each subsystem's side defines its own operations in a file of its own
// folder:
//
//   game/core/home/save_load_manager.cpp           the life cycle: creation, start, focus and
//                                                  quit, the first start's language panel
//   game/core/home/save_load_manager_sections.cpp  the game-state record: load, hand-out, save
//   game/core/home/save_load_manager_notifications.cpp
//                                                  the local notifications on quit
//   game/combat/towers/save_load_manager_pool.cpp  what the life cycle and the build side ask of
//                                                  the tower pool
//   game/base/build/save_load_manager_build*.cpp   the build side: discovery and unlocking, the
//                                                  build and place menus, placement, base
//                                                  strength, the add-building routines
//   game/base/army/save_load_manager_base_sections.cpp, game/map/save_load_manager_map_sections.cpp,
//   game/battle/save_load_manager_battle_sections.cpp
//                                                  those subsystems' fields, section owners and
//                                                  what the life cycle asks of them
//   game/online/save_load_manager_online.cpp       the online state: identity, name label,
//                                                  protection timer, go-online restart, frame
//                                                  duties
//   game/online/save_load_manager_progress.cpp     the periodic upload and the progress reply
//   game/online/save_load_manager_replies.cpp      the handlers of the progress reply's parts
//   game/online/save_load_manager_leaderboard.cpp  the leaderboard part and panel
//   game/online/save_load_manager_registration.cpp the registration of a new player
//   game/online/save_load_manager_backup.cpp       the game-services backup and account binding
//   game/online/save_load_manager_download.cpp     the download of the server's copy
//
// The life cycle:
// - When the scene is made (Awake, before any component of the scene starts): the device
//   preference "ResetGame" is deleted when it holds "true"; "numOfLoadRealods" := 0; with a record
//   and "TerritoryNumDurGame" 0, "TerritoryNum" := "homeTerr"; LoadGameIfExist(false, false);
//   AllowMultiplayer true, then false when the blocking connectivity probe fails.
// - LoadGameIfExist counts the shown territory's buildings in the record and places them through
//   the tower pool, and, for the home territory, runs Loading, which hands each section to its
//   owner in a fixed order and recounts the experience points last, whether the record has their
//   section or not. It then hands "AbilityUsedCount" to the achievements and clears it. A
//   territory change (changeTer) marks the settings for the new scenery (settings_links.h); each
//   building placed for a record whose "ExpManager" has 0 points writes the first-start graphics
//   settings again. With no record it runs the first start: the first-start graphics settings,
//   then the language panel, with game time stopped and the bar's buttons (mainSceneBtns) and the
//   touch camera locked until the language is chosen.
// - StartHomeScene (when the scene starts, and after a territory change or an attack wave) runs
//   the discovery pass of newly unlocked buildings and takes the penalty for an attack wave that was running when the
//   game went away: 20 coins and 20 titanium per full 100 held, told in dialog 8; it waits while another dialog is
//   shown.
// - SaveScene collects the fourteen sections in the record's order and writes the record (one
//   atomic write). It writes nothing while the registration panel is shown (until the player's files have followed the
//   new name), while an attack wave runs (then it only sets "Under Attack" to 1, except in the tutorial's wave), while
//   no building stands in the scene, when the map's section is {"territoryInfo": "Null"}, and while an owner has
//   nothing to give (so a record whose section could not be read is never written over by one that lacks it).
// - Focus loss and quit save, then ask for an online update; quit then schedules the local
//   notifications on the phone (quit_notifications.h).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "engine/object/template_ref.h"
#include "engine/services/http.h"
#include "engine/services/json.h"
#include "engine/services/json_box.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Terrain;
class Text;
}  // namespace engine

namespace game {

class AchievementsManager;
class FadeScript;
class LanguageManager;
class Messenger;
class ModalDialogUI;
struct QuitFacts;
class BattleRecording;
class ResourcesScript;
class TeleportManager;
class TerritoryRecords;
class TimeManager;
class TitaniumMineScript;
class WarningText;

class SaveLoadManager : public engine::Component {
 public:
  static constexpr int kTowerKinds = 14;  // TOWER_TYPES values 0 to 13

  // ---- the scene's managers (scene data) ----
  engine::Ref<TimeManager> timeManager;
  engine::Ref<ResourcesScript> resourcesScript;
  engine::Ref<TeleportManager> teleportManager;
  engine::Ref<TitaniumMineScript> titaniumMineScript;
  engine::Ref<AchievementsManager> achievementsManager;
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<ModalDialogUI> modalDialog;
  engine::Ref<WarningText> warningText;
  engine::Ref<FadeScript> fadeScript;
  engine::Ref<Messenger> messenger;
  engine::Ref<BattleRecording> replayLog;  // the home scene's battle recorder, given to every placed building
  // Of the subsystems above this one; each is listed by its own side, which reads it as the class
  // named beside it (engine::ComponentCast, RefAs in section_owner_binding.h), so this header does
  // not name it. The pub's and the identity object's references are still typed.
  engine::Ref<engine::Component> troopFactory;      // TroopFactory
  engine::Ref<engine::Component> troopsUpgrades;    // TroopsUpgrades; its running upgrade's times go into "TimeManager"
  engine::Ref<engine::Component> pubManager;        // PubManager
  engine::Ref<engine::Component> territoryScript;   // TerritoryScript, read here as Territories()
  engine::Ref<engine::Component> expPointsManager;  // ExpPointsManager
  engine::Ref<engine::Component> instantiateWarrior;  // InstantiateWarrior
  engine::Ref<engine::Component> artillery;           // Artillery
  engine::Ref<engine::Component> healingLevel;        // HealingLevel
  engine::Ref<engine::Component> baseAttacks;         // BaseAttacks

  // ---- the life cycle ----
  // A new player's wallet; the wallet also falls back to titanium and parts for a record without
  // them.
  int startUpCoins = 0, startUpPc = 0, startUpTit = 0, startUpParts = 0;
  // The first start's language choice: buttons 0 English and 1 Czech. While it shows, the home
  // scene's bar of buttons (mainSceneBtns) and the touch camera are locked.
  engine::Ref<engine::GameObject> languagePanel;
  std::vector<engine::Ref<engine::Button>> mainSceneBtns;
  // The map button, locked while a placed building drops onto the ground.
  engine::Ref<engine::Button> mapBtn;
  std::vector<engine::Ref<engine::Button>> langButtons;
  std::string langOnBtnSprite, langOffBtnSprite;
  // While the registration panel is shown nothing is saved.
  engine::Ref<engine::GameObject> registrationPanel;
  engine::Ref<engine::GameObject> towerModelManager;  // the tower pool's object, found by its name
  bool sceneIsSaved = false;                          // set each time SaveScene writes the record
  bool terrLostChecked = false;                       // the attack-wave controller may check for lost territories

  // ---- buildings (the build side, game/base/build/save_load_manager_build*.cpp) ----
  // Discovery and unlocking: the k-th building of a kind is unlocked while the territory of its
  // slot is owned (terrIdsToUnlockTowers; the slot table is game/base/build/build_slots.h).
  std::array<int, kTowerKinds> towersCount{};  // buildings per kind on the shown territory
  std::array<int, kTowerKinds> towersMaxCount{};
  std::array<std::string, kTowerKinds> towerNames;  // the object name of a new building of each kind
  std::array<int, 25> terrIdsToUnlockTowers{};      // the territory that unlocks each building slot
  engine::Ref<engine::GameObject> buildMenu, buildExclamation;
  std::string notDiscoveredText;
  bool teleportIsBuild = false;
  // The build menu: rows in menu order, labels by TOWER_TYPES value.
  std::vector<engine::Ref<engine::Button>> menuButtons;
  std::vector<engine::Ref<engine::Text>> towersNameText, btnBuildsCountText, firstBldCostText, firstBldExpPointsText,
      firstBldTimeText;
  engine::Ref<engine::Component> upgrades;  // Upgrades: the building job and its per-kind tables
  // A first build has passed its checks and not yet handed its building to the job: a second
  // build waits for it (answered "oneUpgOnly"), so two first builds are never paid for at once.
  bool firstBuildUnderWay = false;
  // The buildings placed by the last load; every build and placement adds to it.
  std::vector<engine::Ref<engine::GameObject>> helperTowers;
  engine::Ref<engine::Component> energyBoosterScript;  // the Energy Booster placed by the last load
  bool refreshUpgrade = false;                         // the map resumes a running building job when it sees this
  // The placement caches, filled from the territory's scenery by the frame duties.
  engine::Ref<engine::Terrain> terrain;
  engine::Ref<engine::GameObject> realGrid;
  std::vector<engine::Ref<engine::GameObject>> grids;                    // the build grid's cells
  std::vector<std::vector<engine::Ref<engine::GameObject>>> pathPoints;  // waypoints per attack path
  std::vector<engine::Ref<engine::GameObject>> helpListPathPoints;       // the same, in one list
  std::vector<engine::Ref<engine::Component>> mineScripts;               // Mines waiting for the path lists
  // The place menu, its mark (shown while buildings wait to be placed), the preset layout last
  // read and the base strength.
  engine::Ref<engine::GameObject> placeMenu, placeShopPanel, setTowersPresetBtn, setTowersRandomBtn, placeExclamation;
  engine::TemplateRef buttonPlaceTemplate;
  engine::JsonBox presetTowersDic = engine::JsonBox::Array();
  engine::Ref<engine::Text> currentTerrStrength;
  engine::Ref<engine::GameObject> enemyController;  // carries the map's strength equivalents (EnemyController)

  // ---- the online state ----
  engine::Ref<engine::Component> userIdHolder;  // UserInfoHolder: the identity object, once found
  engine::Ref<engine::GameObject> goOnlineButton, noConnectionLogo;
  engine::Ref<engine::Text> multiplayerNameText, multiplayerProtectionTime;
  bool allowMultiplayerBool = false;  // the value of AllowMultiplayer
  int idHolderNullConValue = -1;      // set before the identity object was found: -1 none, 0 false, 1 true
  std::string multiName, userID;      // as the identity object had them when the online part started
  int leaderboardPosition = 0;
  bool leaderboardPosNullRecallColonyCoins = false;
  bool userIdSet = false;            // online with a user id above 0: online updates may run
  bool initializedUserID = false;    // the online part of this scene has started
  bool instantOnlineUpdate = false;  // an online update is owed and runs as soon as it can
  int lastbackUpCheckExp = 0;

  // ---- the server's replies (game/online/save_load_manager_replies.cpp) ----
  int percentageCoinsReward = 0;  // whole percent of the coins each territory lost to a player costs

  // ---- the leaderboard (game/online/save_load_manager_leaderboard.cpp) ----
  // One row of the server's leaderboard.
  struct PlayerStatsLeaderboard {
    int position;
    std::string inGameName;
    int points;
    int colonies;
    int exp;
  };
  engine::Ref<engine::Component> leaderboardStatsUI;          // LeaderBoardStatsUI: the own points and position
  std::vector<PlayerStatsLeaderboard> currentPosLeaderboard;  // the rows around the own position
  std::vector<PlayerStatsLeaderboard> topPosLeaderboard;      // the best players' rows
  engine::Ref<engine::GameObject> currentPositionUI;          // the scrolled content of the "current" list
  engine::Ref<engine::GameObject> topPlayersUI;               // the scrolled content of the "top" list
  std::vector<engine::Ref<engine::GameObject>> currentLeaderboardStats;  // row objects, in display order
  std::vector<engine::Ref<engine::GameObject>> topLeaderboardStats;
  engine::Vector3 leaderboardPositionScroll{0, 0, 0};  // brings the own row of the "current" list into view

  // ---- registration (game/online/save_load_manager_registration.cpp) ----
  engine::Ref<engine::Text> availabilityText;        // the result line under the name field
  engine::Ref<engine::Text> registrationButtonText;  // its parent is the panel's one button
  engine::Ref<engine::InputField> newNameInput;
  bool assignedToMulti = false;       // entered on the multiplayer leaderboard in this scene
  bool registrationPossible = false;  // the name in the field was confirmed available
  // The waiting notice (a child label carries its text), shared with the backup.
  engine::Ref<engine::GameObject> waitingForInternetImage;
  // The player's files and identity follow the new name: the panel no longer holds back saves.
  bool registrationRehomed = false;

  // ---- backup (game/online/save_load_manager_backup.cpp) ----
  engine::Ref<engine::GameObject> saveProgressDialogue;  // its button runs BackUpGameWrapper
  std::vector<int> askForBackUpExp;                      // experience thresholds that offer the backup
  bool backUpGPRuned = false;                            // the current sign-in attempt has reported back
  bool backUpGPRunedOnce = false;                        // the pause after the report has been taken
  bool backUpGPSecondAuthRuned = false;                  // the second sign-in attempt has been started
  bool authenticated = false;                            // signed in with an ID token of the dotted form

  static void Fields(engine::FieldList<SaveLoadManager>& f);
  static void Methods(engine::MethodList<SaveLoadManager>& m);

  // ---- the life cycle (save_load_manager.cpp) ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  void LoadGameIfExist(bool afterAttack, bool changeTer);
  void StartHomeScene();
  engine::Routine WaitUntilFadeOut();
  void ChangeLanguage(int languageIndex);
  void ResetLangBtns();
  void LanguageSelectedCanContunue();
  // The player's experience points, 0 without their owner (map side).
  int expPoints() const;
  // The campaign map's territory records, nullptr without the map (map side).
  TerritoryRecords* Territories() const;

  // ---- the game-state record (save_load_manager_sections.cpp) ----
  void Loading();
  void SaveScene();
  // Runs before a save writes the record: the pick-and-move controller settles a building being
  // moved where the record should have it.
  std::function<void()> beforeSave;

  // How the life cycle reaches the owner of a save section. The owners belong to several
  // subsystems; each side binds its own when the scene is made (the Bind... operations), so the
  // life cycle names none of them. A side that has no owner in the scene binds nothing.
  struct SectionOwner {
    // The section's value; null when the owner has nothing to give.
    std::function<engine::Json()> serialize;
    // Gives the owner its section (always a JSON object).
    std::function<void(const engine::Json&)> deserialize;
    // For the sections an owner makes fresh when the record lacks them.
    std::function<void()> firstSave;
  };
  // By section name. The troop factory's section is read twice: the loaded troops go to the attack
  // controller first, under "TroopFactory.outTroops".
  std::map<std::string, SectionOwner, std::less<>> sectionOwners;

  // ---- the local notifications on quit (save_load_manager_notifications.cpp, quit_notifications.h) ----
  void ScheduleRepeatedNotification();
  // On the phone only: the reminder, then the jobs' and the stores' notifications.
  void ScheduleQuitNotifications();
  // What the sides that own the jobs and the stores know at quit: the building job, the troop
  // upgrade and training (game/base/jobs/save_load_manager_quit_jobs.cpp); the colonies
  // (game/map/save_load_manager_quit_colonies.cpp).
  void BaseQuitFacts(QuitFacts& facts) const;
  void MapQuitFacts(QuitFacts& facts) const;

  // ---- the tower pool (game/combat/towers/save_load_manager_pool.cpp) ----
  // The Energy Booster of the last load, if any, takes helperTowers as its tower list and boosts
  // the ones within its radius. Run after every load that places buildings and whenever the
  // buildings of the shown territory change.
  void BoostTowersNearEnergyBooster();

  // ---- the build side (game/base/build/save_load_manager_build*.cpp) ----
  // Discovery (save_load_manager_build_discovery.cpp): the pass run by StartHomeScene announces
  // every newly open building slot once (banner, one-time flag in PlayerData), shows the build
  // mark while any slot is open, and unlocks the drone and the heroes.
  void SetLanguageAfterLoadedComplete();
  bool isBuildingDiscovered(int territory) const;  // the territory's record is owned
  void HideBuildExclamation();
  // "Tower 1" .. "Tower 10", "Teleport", the stocks and the mine to their kind; TELEPORT (logged)
  // for any other name.
  static int FindRightType(const std::string& objectName);
  static std::string TowerToName(int towerType);  // the display name; "Error" outside 0 to 13

  // The build menu (save_load_manager_build_menu.cpp): every opening rebuilds each row's one
  // listener from the counts, so a press starts at most one build.
  void ApplyBuildingsCount();
  void SetUpButtons();
  static void SetColor(engine::Color color, engine::Button* row);
  void Warning(const std::string& text);
  int howManyTowers(int towerType) const;  // tower records of the kind on the home territory
  // A row's or place button's action: dialog 13 when no grid cell is free, else the kind's
  // add-building routine; then the possible-upgrade marks.
  void AssignRightTypeVoid(int towerType, int level, bool isPlacing);
  void AddTower1Wrapper();
  void AddTower2Wrapper();
  void AddTower3Wrapper();
  void AddTower4Wrapper();
  void AddTower5Wrapper();
  void AddTower6Wrapper();
  void AddTower7Wrapper();
  void AddTower8Wrapper();
  void AddTower9Wrapper();
  void AddTower10Wrapper();
  void AddTeleportWrapper();
  void AddGoldStockWrapper();
  void AddTitaniumStockWrapper();
  void AddTitaniumMineWrapper();

  // The add-building routines (save_load_manager_build_add.cpp), one design for the fourteen
  // kinds: a free placement while the scene holds fewer of the kind than the home record, else a
  // first build (job rule, count limit, titanium price, drop, the first-build job).
  engine::Routine AddBuilding(int towerType, int level);
  engine::Routine AddTower1(int level) { return AddBuilding(0, level); }
  engine::Routine AddTower2(int level) { return AddBuilding(1, level); }
  engine::Routine AddTower3(int level) { return AddBuilding(2, level); }
  engine::Routine AddTower4(int level) { return AddBuilding(3, level); }
  engine::Routine AddTower5(int level) { return AddBuilding(4, level); }
  engine::Routine AddTower6(int level) { return AddBuilding(5, level); }
  engine::Routine AddTeleport(int level) { return AddBuilding(6, level); }
  engine::Routine AddTower7(int level) { return AddBuilding(7, level); }
  engine::Routine AddTower8(int level) { return AddBuilding(8, level); }
  engine::Routine AddGoldStock(int level) { return AddBuilding(9, level); }
  engine::Routine AddTitaniumStock(int level) { return AddBuilding(10, level); }
  engine::Routine AddTitaniumMine(int level) { return AddBuilding(11, level); }
  engine::Routine AddTower9(int level) { return AddBuilding(12, level); }
  engine::Routine AddTower10(int level) { return AddBuilding(13, level); }

  // Placement, the place menu and the base strength (save_load_manager_build_placement.cpp).
  // The searches answer the zero position when there is no room.
  engine::Vector3 newItemPos();
  engine::Vector3 newMinePos();
  static bool DistanceFromDefIsOK(const std::vector<engine::Ref<engine::GameObject>>& buildings, engine::Vector3 cell);
  void ApplyPlaceTowerButtons();
  // (level, count) in order of first appearance in the home record: record minus scene per level.
  // A surplus in the scene is destroyed, logged, saved and the game restarts.
  std::vector<std::pair<int, int>> newTowerLevelAvail(int towerType);
  std::string TypeToSprite(int towerType, int level) const;
  void HidePlaceExclamation();
  bool canSetTowersPreset();
  // The place menu's two buttons that place every missing defence building at once, with no price,
  // no timer and none of the build checks; never a Teleport, a stock or the Titanium Mine. Each
  // starts its routine and returns; the routine drops one building at a time.
  // - PresetTowersSet (save_load_manager_build_preset.cpp): kind by kind in TOWER_TYPES order,
  //   each missing building goes to the first position stored for its kind in presetTowersDic
  //   that lies 1 or more from the positions already used for the kind; a record without a
  //   usable "towerType" or "position" is skipped (logged). A building without such a position
  //   (or that the pool does not hand out) gets a free placement (AssignRightTypeVoid), which
  //   runs beside the routine. The strength shown is left as it was.
  // - RandomTowerSet (save_load_manager_build_random.cpp): every unset defence building of the
  //   pool, in pool order, on the free cell nearest the view centre (a Mine on the nearest free
  //   attack-path point). Out of cells, the walk stops; a Mine without a free point stays in the
  //   pool; either way dialog 13 tells the player. The strength is recounted.
  // Both end with the possible-upgrade marks, the territory's records rewritten from the scene,
  // the place menu and its mark hidden and the booster refreshed.
  void PresetTowersSet();
  void RandomTowerSet();
  engine::Routine PresetTowers();
  engine::Routine RandomTowers();
  // Dialog 13: no room is left for a building; its button and close button close it.
  void ShowNoRoomDialog();
  static std::optional<engine::Json> LoadTerrNameFile(const std::string& filePath);
  // Sum over helperTowers of E + level x levelStrongEquivalent x E, shown in currentTerrStrength.
  void CalculateCurrentTerrStrength();
  int GetTwTypeStrength(int towerType) const;
  void SaveCurrentTerritory();

  // ---- the online state (game/online/save_load_manager_online.cpp) ----
  bool AllowMultiplayer() const { return allowMultiplayerBool; }
  void AllowMultiplayer(bool value);
  void ConnectionStateChanged();
  void CheckConnectionRepeating();
  void MultiplayerLoggedIn();
  void SetProtectionTimer();
  void RestartGameModalDiag();
  engine::Routine RestartGame();
  // Runs an online update now when one can run, else owes one (instantOnlineUpdate).
  void UpdateOnlineDataRepeating();
  // The "TerrColl" banner, when asked or when the key-value flag "LostOwningColl" owes one.
  void ShowMessengerForCollAndTerr(bool collLost);

  // ---- the server's replies (game/online/save_load_manager_replies.cpp) ----
  // The progress reply's parts, each handed over by the periodic upload in the reply's order.
  // The loss log ("LostColonies", "LostTerritory" index holder, split by "|"): charges the coins,
  // rewrites the lost territories, shows the banner and lets the map re-check its losses.
  void PointLostTerr(std::string_view lossLog);
  // Territory index to its new holder: those territories become TakenByPlayer without towers,
  // then the game is saved.
  void UpdateOwnerInternal(const std::map<int, std::string>& lostMap);
  // The colony part ("name,territory,position" items split by "|") replaces the map's colony
  // list; items of another shape or naming no territory are skipped. The income is recounted now,
  // or once the leaderboard position is known.
  void UpdateInternalColonies(std::string_view colonyPart);
  // The defence-replay part: stores each relayed replay and its history line, then starts
  // DeleteFiles (not for a part of 10 characters or fewer).
  void FigthReplayHandler(std::string_view replayPart);
  // The current-opponent part fills the identity object's opponent record.
  void CurrentEnemyHandler(std::string_view enemyPart);
  // A tower item "type,level": S + level x levelStrongEquivalent x S; 0 for a kind outside 0 to
  // 13, a negative level or an item of another shape.
  int64_t CalculateMultiEnemyStrength(std::string_view towerItem) const;
  // The follow-up requests, one each, whose replies are not read.
  engine::Routine ClearColoniesLog(std::string userId);
  engine::Routine DeleteFiles(std::string userId);

  // ---- the leaderboard (game/online/save_load_manager_leaderboard.cpp) ----
  // The leaderboard part of the progress reply: own stats, server clock, the two row lists.
  void LeaderboardFromDatabase(std::string_view wwwtext);
  // The panel's opening: fills both lists, own row green, then ResetLeaderboardScroll.
  void AssignLeaderboard();
  void ResetLeaderboardScroll();
  // The download of the server's copy, run by the online update while none has been built for this
  // player (game/online/save_load_manager_download.cpp). A failed call, a reply of 2 characters or
  // fewer, or one that cannot be rebuilt changes nothing; the next online update asks again.
  engine::Routine GetSavedData();
  // Rebuilds the reply as the online copy, marks it built ("DatabaseLoaded" 1) and runs the online
  // update again; false, with nothing changed, when the reply cannot be read.
  bool GetOnlineSavedData(std::string_view reply);

  // ---- registration (game/online/save_load_manager_registration.cpp) ----
  // Opens the panel once connected, unless "isSingleInEditor" is "true" (an offline start).
  void RegisterVoid();
  engine::Routine RegisterMain();
  void OnUserNameChanged();
  // Checks the name, or (once it is available) registers; after the account exists a press
  // resumes at the step that failed.
  void RegistrationButtonPressed();
  void CorrectUserName();
  // The nickname rule's cleaning: runs of blanks become one, white space goes at both ends.
  static std::string CleanUserName(const std::string& name);
  engine::Routine CheckAvailability();
  engine::Routine Register();
  engine::Routine GetNewUserID();
  engine::Routine ConfigureNewUser();
  void askForMultiplayer();
  void AssignToMulti();

  // ---- backup (game/online/save_load_manager_backup.cpp) ----
  void AskForBackUp();
  void BackUpGameWrapper();
  engine::Routine BackUpGame();
  void GPavailable();
  engine::Routine PlayerInDatabase();
  // The file name of the first unbound local save, or "none".
  std::string UnassignedFileAvailable();
  engine::Routine AssignToGoggleAcc(std::string multiEmail, std::string googleID, std::string fileWithEmailMissing);
  engine::Routine AssignGoogleAccSendToDat(std::string multiEmail, std::string googleID);
  void SetUserInfoHolder(const std::string& multiEmail, const std::string& googleID);

 private:
  // The sides' field lists and section owners.
  static void BaseFields(engine::FieldList<SaveLoadManager>& f);
  static void MapFields(engine::FieldList<SaveLoadManager>& f);
  static void BattleFields(engine::FieldList<SaveLoadManager>& f);
  static void OnlineFields(engine::FieldList<SaveLoadManager>& f);
  static void BuildFields(engine::FieldList<SaveLoadManager>& f);
  static void BuildMethods(engine::MethodList<SaveLoadManager>& m);
  void BindCoreSections();
  void BindBaseSections();
  void BindMapSections();
  void BindBattleSections();
  // The map side: the shown territory is the home territory.
  bool ShowsHomeTerritory() const;
  // The battle side: an attack wave runs on the home base; it is the tutorial's wave, which
  // leaves "Under Attack" alone.
  bool AttackWaveRunning() const;
  bool TutorialWaveRunning() const;

  // What the life cycle and the build side ask of the tower pool
  // (game/combat/towers/save_load_manager_pool.cpp).
  // Finds the pool and binds what the wallet asks of it (BindWalletToPool) before the record is read.
  void FindTowerPool();
  // The wallet's capacities walk the pool: a building's level, the pool's building of a kind and
  // the storage buildings' shares.
  void BindWalletToPool();
  // A building of the kind from the pool, given the scene's recorder; nullptr when it hands out
  // none.
  engine::GameObject* TakeFromPool(int towerType, int level, bool upgrading);
  // The whole tower record read onto the building, or (changeTer) only its position.
  void RestoreBuilding(engine::GameObject* building, const engine::Json& towerRecord, bool positionOnly);
  void ParkUnusedPoolBuildings();
  // The kind's recording component gets the scene's recorder; a Mine gets the attack paths (or
  // waits in mineScripts for them), an Energy Booster becomes energyBoosterScript.
  void WireBuilding(engine::GameObject* building, int towerType);
  // A Mine (its MineScript) and its placement check take the cached attack paths' waypoint
  // positions.
  void GiveMinePaths(engine::Component* mine);
  // The closing steps of the place menu's place-all buttons (save_load_manager_build_placement.cpp).
  void FinishPlacingAll(bool recountStrength);

  // True when an active object of the scene carries a building (a Tower component).
  static bool SceneHoldsBuilding();
  // The record's section, or nullptr when it is absent or not an object (logged when `report`).
  static const engine::Json* SectionOf(const engine::Json& record, const std::string& name, bool report);
  void ApplyAttackPenalty();
  void FirstStart();
  // The online state's frame duties.
  void OnlineFrame();
  // One periodic upload and the reading of its reply (game/online/save_load_manager_progress.cpp):
  // compares the local record with the online copy and posts the differences; while one is under
  // way another is owed (instantOnlineUpdate). A success makes the compared record text the online
  // copy.
  void UpdateOnlineData();
  engine::Routine UpdateProgress(engine::HttpFormFields fields, std::string comparedRecord);
  void RecountColonyIncome();
  // The replies' and the leaderboard's scene fields.
  static void ReplyFields(engine::FieldList<SaveLoadManager>& f);
  static void LeaderboardFields(engine::FieldList<SaveLoadManager>& f);
  // The registration's and the backup's fields and the chest's start rule until the chest exists.
  static void RegistrationFields(engine::FieldList<SaveLoadManager>& f);
  void OfferRegistrationAtStart();
  // Waits until the poll says connected and the probe agrees, probing at most once a second and
  // showing the waiting notice meanwhile.
  engine::Routine WaitUntilConnected();
  void ShowWaitingNotice(const char* key);
  void HideWaitingNotice();
  void SetRegistrationLabels(const char* buttonKey, const char* resultKey);
  // A failed step after the press: the button takes presses again and the result line says so.
  void RegistrationStepFailed();
  // The step a press starts once the name is available: 0 the account, 1 the user id, 2 the
  // configuration and re-homing.
  int registrationStep_ = 0;
  bool registrationOfferChecked_ = false;
  bool backUpRunning_ = false;  // a backup runs from the dialogue's button until it ends
  // Alive while a periodic upload's routine lives (its request under way or its reply read).
  std::weak_ptr<int> progressUnderWay_;
};

}  // namespace game
