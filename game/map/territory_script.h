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
// "VictoryOnTerritory" (Status Conquered, owned, no towers), a multiplayer win's keys, and sets the
// event base (Territory4) back to EnemyHeld. Serialize writes every record and, for the territory
// in "TerritoryNumOldToSer", the pooled buildings in use there, which also go into its enemy base
// copy as "presetTowers". While the pool holds no building at all (the home scene's load does not
// place the record's buildings through it yet), that territory keeps the records it was read with.
// With no records (a section that could not be read) Serialize gives null, so the save writes
// nothing over the record.
//
// An enemy name from the record reaches a file path only when it equals the territory's shipped
// name (terrNames); otherwise it is logged and no file is read or written for it.
//
// The redraw (CheckMapStatus) sets a record held by another player to TakenByPlayer, applies a
// decided loss (lostTerritory) to its record, and draws each button the player's experience points
// unlock: for sale yellow with its coin price; enemy-held red with its castle; conquered green, with
// the "!" while its defence still waits to be placed; home blue; held by another player magenta
// with the holder's name in white. The event base held by the enemy only switches its window on; a
// territory below its experience limit only hides its price; one whose loss or conquest waits for
// its colour change is left as it is.
//
// Not yet here, for want of their owners: the loss check and the colour changes of the redraw,
// the event base's window, the first conquest's growth of a base, the achievements'
// counts and the Teleport's income recount.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "game/map/territory_values.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class SaveLoadManager;

class TerritoryScript : public engine::Component {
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
  // Per territory button: the castle of an enemy base and the "!" of a defence still to place.
  std::vector<engine::Ref<engine::Image>> territoryBtnCastleImage, territoryBtnExclamationImage;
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
  engine::Json jsonList;  // the "territoryInfo" of the section last read
  bool afterAttackSuccess = false;
  bool writeToLastExp = false;
  int gainCoins = 0, gainDiamonds = 0, gainTitanium = 0, gainParts = 0;
  bool territoryInfoActualizationNextFrame = false;
  int createOnlionesavedgameFile = -1;
  bool checkLostTerritory = false;
  float keepTerritoryPercentage = 0;
  int numberOfPassedLostTerrChecks = 0;
  float timer = 0;
  std::vector<int> gameSessionTerritory;  // the statuses as last drawn
  bool runEventStageMapTimer = false;     // the event base's window is drawn on the map
  bool findMultiActive = false;           // more than half of the drawn territories are the player's

  static void Fields(engine::FieldList<TerritoryScript>& f);

  void Start() override;
  void Update() override;

  // Redraws every territory button from its record (territory_script_redraw.cpp).
  void CheckMapStatus();

  // ---- the records and the "Map" section (territory_script_section.cpp) ----
  engine::Json Serialize();
  void Deserialize(const engine::Json& root);
  // The record of territory n, or nullptr.
  Values* Record(int n);
  void ActualizationOfTerritoryInfo();
  void RewriteOnlineSavedData();
  bool ShowExclamation(int terrNum);
  int GetNumberOfnonDefenseTowers() const;
  // One JSON object file; nothing (logged "8P1CwKD2TJ") when it is missing or not an object.
  static std::optional<engine::Json> LoadTerrNameFile(const std::string& filePath);

  // ---- placement and changed bases (territory_script_placement.cpp) ----
  engine::Vector3 newItemPos();
  engine::Vector3 newMinePos();
  engine::Vector3 NewItemPosCloserGrid();
  void CheckStreamingAssetsFiles();

  // ---- one building job at a time (territory_script_jobs.cpp) ----
  // Judged over the home territory's records: with none marked "Upgrading" any job may start;
  // with one marked, only the job of the matching building ("name" and "level"), and only while
  // no other active building is upgrading. No building given: only while none is marked.
  bool CanUpgrade(engine::GameObject* building);
  // Marks the first matching record of every territory with the building's four job fields, saves
  // and reads the map back from the record saved.
  void StartedUpg(engine::GameObject* building);
  // Clears the building's job fields and the first marked record of every territory (its "level"
  // := upgradedLevel; removed when destroy); the scene's records are refreshed next frame.
  void EndedUpg(engine::GameObject* building, int upgradedLevel, bool destroy);
  // Copies a marked home record's job onto the building and resumes it.
  void CheckIfShouldBeUpgraded(engine::GameObject* building);
  // The home records of Snipers ("Tower 1"), placed or not.
  int NumberOfSnipers();
  // Once SaveLoadManager.refreshUpgrade is set (buildings loaded or handed out upgrading): clears
  // it and lets Upgrades resume a marked job among the scene's buildings.
  void ResumeUpgradeWhenAsked();
  engine::Ref<SaveLoadManager> jobsSaveLoadManager;  // found once, for the per-frame look at refreshUpgrade

 private:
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
