#pragma once
// The campaign map of the home scene. It owns the sixty territory records (territoryInfo, keys
// "Territory0" to "Territory59" in territory order) and what is counted from them, and writes and
// reads them as the "Map" save section:
//   {"territoryInfo": [{"name", "status", "enemy", "towers", "owned", "owner", "TGVersion"}, ...]}
// or {"territoryInfo": "Null"} when the home territory would be saved without its buildings
// (the save then writes nothing).
//
// Start (when the home scene starts): a new game (no record) makes one record per territory
// price (Status ForSale, Enemy from terrNames, owner "P", TGVersion "None"), makes Territory0 the
// owned home, copies the shipped enemy base files for the player once, and takes each record's
// TGVersion from the player's copy. Then the home territory is found (first Status Home; "homeTerr"),
// "TerritoryNumDurGame" decides whether the view returns home, the shown territory's scenery is
// loaded additively (build index + 5) and the build or place buttons are shown.
//
// Deserialize books pending battle rewards into the wallet once, applies a won battle on
// "VictoryOnTerritory" (Status Conquered, owned, no towers), a multiplayer win's keys
// ("WinInMulti"; "WinInMultiTerr" below 0: another player's base won, the colony income takes the
// recounted experience once; otherwise that territory was taken back and turns from magenta to
// green), and sets the event base (Territory4) back to EnemyHeld. Serialize writes every record
// and, for the territory in "TerritoryNumOldToSer", the pooled buildings in use there, which also
// go into its enemy base copy as "presetTowers". While the pool holds no building at all (a scene without the pool, or
// one whose load placed nothing), that territory keeps the records it was read with.
// With no records (a section that could not be read) Serialize gives null, so the save writes
// nothing over the record.
//
// An enemy name from the record reaches a file path only when it equals the territory's shipped
// name (terrNames); otherwise it is logged and no file is read or written for it.
//
// The redraw (CheckMapStatus) first runs the save load when a record exists but the map holds no
// territories yet. It sets a record held by another player to TakenByPlayer, applies a
// decided loss (lostTerritory) to its record, and draws each button the player's experience points
// unlock: for sale yellow with its coin price; enemy-held red with its castle; conquered green with
// its flag, and the "!" while its defence still waits to be placed; home blue with its home icon;
// held by another player magenta with the holder's name in white. The event base held by the enemy
// switches its window on (runEventStageMapTimer), drawn by the redraw and every frame while the map
// panel is open (territory_script_event.cpp): a window date older than both phases moves on by
// eventAppearIntervalInSec + half eventActiveTimeInSec at a time and the stored event base is
// emptied; then Territory4 is locked (eventLockedColor, not interactable, "stEventNextIn" and the
// time to the opening) or open (eventActiveColor, interactable, "stEventTimeLeft" and the time
// left). The map start ends a flagged event-base attack: EventStageManager.eventAttackEnd cleared,
// the stored base emptied, the window date set to now. A territory below its experience limit only hides its price; one
// whose loss or conquest waits for its colour change is left as it is. The achievements hear how many bases are
// protected: the conquered ones without a "!", and the home base. Deserialize tells them the number of territories held
// and lets the Teleport recount its coin income from them; the map start updates the place menu's "!" away from home.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "engine/object/template_ref.h"
#include "engine/services/date_time.h"
#include "engine/services/json_box.h"
#include "game/base/pub/hero_unlock_links.h"
#include "game/core/home/settings_manager_links.h"
#include "game/core/home/territory_records_links.h"
#include "game/core/home/won_attack_links.h"
#include "game/core/producers/teleport_manager_links.h"
#include "game/map/colony.h"
#include "game/map/territory_values.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ColonyCoinsManager;
class EnemyController;
class MapDialogueUI;
class MultiplayerPanelUI;
class SaveLoadManager;

class TerritoryScript : public engine::Component,
                        public MapMultiplayerButtons,
                        public OwnedTerritories,
                        public TerritoryRecords,
                        public HeroUnlockMap,
                        public WonAttackReport {
 public:
  // ---- scene data ----
  engine::TemplateRef plainGround;     // stands in for a missing scenery
  std::vector<std::string> terrNames;  // the shipped enemy base name of each territory
  std::vector<int> territoryPrice;     // its length is the number of territories
  std::vector<int> unlockTerrExpLimit, baseMinStrength, coinWinPriceByTerr, titaniumWinPriceByTerr, partsWinPriceByTerr,
      diamondWinPriceByTerr;
  float increamentTerrPercent = 1;
  int maxTerrToLose = 0;
  float colorChangeInSeconds = 0;
  std::vector<engine::Ref<engine::Button>> territoryButton;
  std::vector<engine::Ref<engine::Image>> territoryImage;
  std::vector<engine::Ref<engine::Text>> territoryBtnPriceText;
  // Per territory button: the castle of an enemy base, the flag of a conquered territory, the home
  // of the home territory and the "!" of a defence still to place.
  std::vector<engine::Ref<engine::Image>> territoryBtnCastleImage, territoryBtnFlagImage, territoryBtnHomeImage,
      territoryBtnExclamationImage;
  engine::Ref<engine::GameObject> mapHolderPanel, BuildButton, PlaceButton, setHomeButton;
  std::string blueColor = "#68B3FF", redColor = "#EC1854", yellowColor = "#F1BC55", greenColor = "#6DD4A2",
              magentaColor = "#D253C6", eventActiveColor = "#45F4D3", eventLockedColor = "#ED7C58";
  float eventActiveTimeInSec = 43200, eventAppearIntervalInSec = 64800;
  int tolerateOutTroopsCount = 2;
  float checkLostTerritoryInterval = 2700;

  // ---- state ----
  std::vector<std::pair<std::string, Values>> territoryInfo;  // in territory order
  std::vector<int> ownedTerritories;
  int numberOfOwnedTer = 0;
  // Both 0 until the home scene starts, so the load at the scene's creation always hands the
  // record out.
  int homeTerritory = 0;
  int currentTerritory = 0;  // the territory whose scenery is shown
  bool onHomeBase = false;   // the shown territory is the home territory
  std::vector<std::pair<int, bool>> lostTerritories;
  int lostTerritory = -1;
  int gainTerritory = -1;
  engine::JsonBox jsonList;  // the "territoryInfo" of the section last read
  bool afterAttackSuccess = false;
  bool writeToLastExp = false;
  int gainCoins = 0, gainDiamonds = 0, gainTitanium = 0, gainParts = 0;
  bool territoryInfoActualizationNextFrame = false;
  int createOnlionesavedgameFile = -1;
  bool checkLostTerritory = false;
  float keepTerritoryPercentage = 0;
  int numberOfPassedLostTerrChecks = 0;
  // The most passed checks a saved timer counts for (far below the largest int).
  static constexpr int kMaxPassedChecks = 1000000000;
  float timer = 0;
  std::vector<int> gameSessionTerritory;  // the statuses as last drawn
  bool runEventStageMapTimer = false;     // the event base's window is drawn on the map
  bool findMultiActive = false;           // more than half of the drawn territories are the player's
  // The player is taken to be on the multiplayer leaderboard until a progress reply says he is
  // not listed or a new player registers; sending the entry sets it again.
  bool multiLeaderboardPlaying = true;

  static void Fields(engine::FieldList<TerritoryScript>& f);

  // ---- multiplayer: the map buttons and the opponent panel (territory_script_multiplayer.cpp) ----
  // The opponent and colony buttons (only while the map panel is shown): grey with the red notice
  // "netRequiredMapWarn" while multiplayer is not allowed; allowed but half or fewer of the drawn
  // territories the player's, the colony button white and the opponent button grey with
  // "ownMoreThan50Warn"; otherwise both white, the opponent button opening the panel. Then, while
  // multiLeaderboardPlaying is clear and the probe succeeds, the leaderboard entry is sent.
  //
  // The panel shows the current opponent of the identity object (map_opponent_links.h), the search
  // price round((exp / MaxExp x (max - min) + min) / 1000) x 1000 (half to even; MaxExp not above 0
  // gives the minimum) and, every 0.5 s while shown, the time to the free search (24 h after the
  // last search; at once for a protected opponent). The attack button shows only for an opponent
  // (id 0 or more) who is not protected.
  //
  // A search is free when its time has come; otherwise it costs the price, and missing coins are
  // offered for power cells (one per 1,000, rounded up) in dialog 5, the whole coin stock going
  // with them. The price is charged just before "/findNewMultiEnemy" is sent; a refused charge
  // sends nothing. A reply that names nobody, is too short, has an id that does not parse, or a
  // failed call gives dialog 8 "noPlayerMultiTit" and refunds the charge in full (overflow
  // allowed); the opponent stays as he was. Otherwise the reply's opponent is assigned, his
  // strength summed from the "Tower" items after item 4 (kind 0 to 13, level 0 or more; other
  // items skipped, logged "Mq4VbT8zRn"). The search button is disabled for the whole search.
  engine::Ref<MultiplayerPanelUI> multiplayerPanelUI;
  int findNewPlayerResourcesAvailable[2] = {-1, -1};  // coins and power cells to charge; -1: refused
  bool findNewPlayerResourcesAvailableButtPressed = false;

  // Enters the player on the multiplayer leaderboard: posts "/assignToMultiLeaderboard" and ends
  // when the reply has come, without reading it.
  engine::Routine AssignToMultiLeaderBoard(std::string userID, std::string multiName);
  void ShowCurrentEnemyPanel();
  engine::Routine CurrentEnemyNewSearchTime(engine::Ref<MultiplayerPanelUI> panel);
  engine::Routine FindNewMultiEnemy(engine::Ref<MultiplayerPanelUI> panel);
  engine::Routine CheckAvailableResources(int coinChange);
  engine::Routine AssignCurrentMultiEnemy(std::string userID, engine::Ref<MultiplayerPanelUI> panel);
  // The search reply read: the opponent assigned, or dialog 8 and the charge refunded.
  void SearchAnswered(const std::string& reply, engine::DateTime searched, engine::Ref<MultiplayerPanelUI> panel);
  // The strength of one "kind,level,..." tower item; 0 for an item that does not parse.
  int64_t CalculateMultiEnemyStrength(const std::string& towerItem) const;
  // S(kind) of the map's strength table; 0 for a kind without one.
  int GetTwTypeStrength(int towerType) const;
  // The search price for the player's experience now.
  int SearchPrice(const MultiplayerPanelUI& panel) const;
  // Saves, sets "TakeBack" 0 and loads "MultiplayerEnemyScene"; with more than
  // tolerateOutTroopsCount free places in the transport, dialog 3 asks first.
  void LoadMultiplayerEnemyScene();
  static void SetColor(const engine::Color& color, engine::Button* button);
  void CallWarning(const std::string& text);

  // The map of the loaded scenes (inactive ones too), searched for again only after the scenes
  // changed; nullptr when there is none.
  static TerritoryScript* InScene();

  void Start() override;
  void Update() override;

  // Redraws every territory button from its record (territory_script_redraw.cpp).
  void CheckMapStatus();
  // Whether a tap on the territory is refused: the event base held by the enemy outside its open window.
  bool EventBaseLocked(int index);

  // ---- the records and the "Map" section (territory_script_section.cpp) ----
  engine::Json Serialize() override;
  void Deserialize(const engine::Json& root);
  // The record of territory n, or nullptr.
  Values* Record(int n);
  void ActualizationOfTerritoryInfo() override;
  void RewriteOnlineSavedData();
  bool ShowExclamation(int terrNum) override;
  int GetNumberOfnonDefenseTowers() const;
  // One JSON object file; nothing (logged "8P1CwKD2TJ") when it is missing or not an object.
  static std::optional<engine::Json> LoadTerrNameFile(const std::string& filePath);
  // What the lower subsystems read of the records (TerritoryRecords).
  int HomeTerritory() const override { return homeTerritory; }
  const engine::Json* TowerRecords(int territory) const override;
  bool Owned(int territory) const override;
  std::string ShownBaseCopyPath() const override;
  // Read and cleared by the rating prompt (WonAttackReport).
  bool AfterAttackSuccess() const override { return afterAttackSuccess; }
  void ClearAfterAttackSuccess() override { afterAttackSuccess = false; }

  // ---- placement and changed bases (territory_script_placement.cpp) ----
  engine::Vector3 newItemPos();
  engine::Vector3 newMinePos();
  engine::Vector3 NewItemPosCloserGrid();
  void CheckStreamingAssetsFiles();

  // ---- the territory dialog, buying, visiting and scene switches (territory_script_dialog.cpp,
  // territory_script_switches.cpp, territory_script_new_weapon.cpp) ----
  // A tap on a territory: queued while a colour change runs, refused outside the tables, the
  // out-of-reach dialogue below the experience limit whatever the status, else by the status drawn
  // the purchase offer, the attack question (dialog 3), the move to an own territory, or the
  // take-back (dialog 10 while multiplayer is not allowed). One purchase at a time; the number and
  // the for-sale status are checked before anything is paid. One scene change at a time: every
  // road clears canLoadTerrAdditive until its switch ends or its scene is replaced; "TerritoryNum"
  // is written only once a road has passed its checks. A home move leaves an economy building that
  // finds no place (the zero position) in the pool, logged.
  engine::Ref<MapDialogueUI> mapDialogueUI;
  engine::Ref<engine::Button> homeButton;
  engine::Ref<engine::GameObject> onlinePlayerMapBtn, colonyButton, troopFactoryPanel;
  // Shows the name of the territory on screen (its terrNames entry) while it is not the home.
  engine::Ref<engine::Text> shownTerritoryName;
  bool canLoadTerrAdditive = true;  // no scene change is running
  bool colorChangeInProgress = false;
  int buttClickedDurColorChange = -1;  // a tap queued during a colour change; -1 none
  bool buyInProgress = false;          // a purchase is being paid

  static void DialogFields(engine::FieldList<TerritoryScript>& f);
  static void Methods(engine::MethodList<TerritoryScript>& m);
  // Each territory button's click runs ButtonClickedWraper with its own number.
  void BindTerritoryButtons();
  void OnMapActivate() override;
  engine::Image* TerritoryButtonImage(int territory) override;
  void ButtonClickedWraper(int index);
  engine::Routine ButtonClicked(int index);
  void BuyTerritoryWrapper(int index);
  engine::Routine BuyTerritory(int amount, int index);
  engine::Routine VisitTerritory(int index);
  void CloseAndResetSneakQuestionPanel();
  engine::Routine LoadSceneBTWMainScenes();
  void GoToHomeTerritoryWraper();
  engine::Routine GoToHomeTerritory();
  void ChangeHomeTerritoryWrapper();
  engine::Routine ChangeHomeTerritory();
  void HandleMapBtnInteractability(int index, bool status);
  // Fills the map dialogue's new-weapon panel for the territory (cleared first).
  void HandleNewWeaponHolder(int index);
  void CheckForMultiplayerBattles();
  // Hides the opponent-search and colony buttons; the map's close button and the back key run it
  // with the map panel and the home button hidden.
  void ReturnToSingleHideButtons() override;
  // Conquered and home territories, for the Teleport's coin rate.
  int OwnedTerritoryCount() const override;
  void ShowTerritoryName();
  void MultiplayerNeedsNetwork();
  // The steps of the click and the scene changes.
  void ShowMapDialogue(int index, bool outOfReach);
  void ShowAttackQuestion(int index);
  engine::Routine MoveToOwnTerritory(int index);
  engine::Routine TakeBack(int index);
  engine::Routine FadeToOpaque();
  // Before a whole scene loads: the picked building let go (its arrow kept), the game saved and
  // every pooled building switched off.
  void LeaveForScene();

  // ---- one building job at a time (territory_script_jobs.cpp) ----
  // Judged over the home territory's records: with none marked "Upgrading" any job may start;
  // with one marked, only the job of the matching building ("name" and "level"), and only while
  // no other active building is upgrading. No building given: only while none is marked.
  bool CanUpgrade(engine::GameObject* building) override;
  // Marks the first matching record of every territory with the building's four job fields, saves
  // and reads the map back from the record saved.
  void StartedUpg(engine::GameObject* building) override;
  // Clears the building's job fields and the first marked record of every territory (its "level"
  // := upgradedLevel; removed when destroy); the scene's records are refreshed next frame.
  void EndedUpg(engine::GameObject* building, int upgradedLevel, bool destroy) override;
  // Copies a marked home record's job onto the building and resumes it.
  void CheckIfShouldBeUpgraded(engine::GameObject* building);
  // The home records of Snipers ("Tower 1"), placed or not.
  int NumberOfSnipers();
  // Once SaveLoadManager.refreshUpgrade is set (buildings loaded or handed out upgrading): clears
  // it and lets Upgrades resume a marked job among the scene's buildings.
  void ResumeUpgradeWhenAsked();
  engine::Ref<SaveLoadManager> jobsSaveLoadManager;  // found once, for the per-frame look at refreshUpgrade

  // ---- losing territories and colonies (territory_script_losses.cpp, territory_script_colonies.cpp) ----
  // The loss check runs once per checkLostTerritoryInterval seconds of home-scene play while the
  // home territory is shown (the attack-wave controller drives the timer: StartLossTimer when the
  // scene starts, LossTimerStep every frame). It is enabled, once the main tutorial is done, while
  // at least two territories are held and they are more than 40 % of those ever owned. Each check
  // keeps everything with the chance (0.97 - held / 2000) x increamentTerrPercent^passed checks;
  // otherwise one conquered territory, chosen at random, goes back to its enemy (its base grows
  // through EnemyController), dialog 7 tells the player and the redraw applies it to its record.
  // At most maxTerrToLose losses wait to be shown; then the count of passed checks starts again.
  // A check without the chance of a loss (after the server reported territories taken by other
  // players) shows dialog 7 for them when coins were lost with them, else closes it. The dialog's
  // button starts one colour change per waiting loss. A colour change blends its button over
  // colorChangeInSeconds (at once when that is not above 0, when the map is hidden or a tap
  // waits), then redraws the map and replays the waiting tap. The confirmation shows the map and
  // hides the overview panel.
  engine::Ref<EnemyController> enemyController;  // found in the scene when unset
  // The home scene's overview panel, hidden when the colour change of a loss starts.
  engine::Ref<engine::GameObject> overviewPanel;
  int EnemyLostTerr = 0, EnemyLostCoins = 0;  // taken by other players, from the server
  int numberOfLostTerritories = 0;            // the number dialog 7 shows
  // Enemy bases conquered for the first time by the last load; their "LastExp" is written once the
  // load's experience recount has run (AfterExpRecount).
  std::vector<std::string> firstConquests;
  // The colony list (from the server) and its panel rows, each with the labels
  // "SerialNumberText", "EnemyNameText", "PositionText", "TerritoryNameText", "CoinsText", "TitText".
  std::vector<Colony> colonyInfo;
  std::vector<engine::Ref<engine::GameObject>> colonyItems;
  engine::Ref<engine::GameObject> colonyPanel;
  engine::Ref<ColonyCoinsManager> colonyCoinsManager;  // found in the scene when unset

  static void CampaignFields(engine::FieldList<TerritoryScript>& f);
  static void CampaignMethods(engine::MethodList<TerritoryScript>& m);
  void StartLossTimer(bool newGame, float savedTimer);
  void LossTimerStep(bool attackWaveRuns);
  void CheckLostTerritory(bool canLoseTerr);
  void LostTerritoryColorChangeAnim();
  void ShowLossDialog();  // dialog 7
  engine::Routine ColorStatusChange(int territoryToChange, std::vector<engine::Ref<engine::Image>> instFalseImg,
                                    std::vector<engine::Ref<engine::Image>> previousImg,
                                    std::vector<engine::Ref<engine::Image>> newImage, std::string previousColor,
                                    std::string nextColor, std::optional<std::string> enemyName);
  // The keep chance and the enabled flag from the territories held now.
  void RecountLossChance();
  // The enabled flag alone (once the main tutorial is done).
  void UpdateLossCheckEnabled();
  // Runs what waits for the load's experience recount: the first conquests' baselines.
  void AfterExpRecount();
  // After a won attack on another player's base (writeToLastExp), once: the colony income's
  // experience snapshot takes the recounted points. The recount calls it.
  void WriteToLastExp();
  // Fills the colony rows, sorted by leaderboard position, at most one per row object.
  void AssignColonyPanel();

 private:
  // The event window (territory_script_event.cpp): moves an old window date on, then draws
  // Territory4 locked or open; EndEventAttack is the map start's end of an event-base attack.
  void DrawEventWindow();
  void EndEventAttack();
  void NewGameRecords();
  void DetectHome();
  void ShowScenery(int territory);
  void FirstOnlineCopy();
  // The shipped base name of territory n when `name` equals it; empty (logged) otherwise.
  std::string ShippedNameOf(int n, const std::string& name) const;
  // The tower records of the pooled buildings in use on the shown territory, in scene order.
  static engine::Json TowersInUse();
  SaveLoadManager* Manager() const;
};

}  // namespace game
