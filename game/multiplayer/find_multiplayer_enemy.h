#pragma once
// The manager of "MultiplayerEnemyScene" (on "FindMultiplayerEnemyManager"): the attack on another
// player's base stored on the game server, and the take-back of a territory another player holds.
//
// Start: the home territory's tower records become towersInHome; the battle components take their
// sections of the record; "TakeBack" 1 loads the scenery of "TerritoryNum" (index + 5) at once.
// Every frame: the identity object, once found, gives the user id and nickname; then the probe
// decides between the download (the opponent's map, or the holder's towers for a take-back) and
// the no-connection dialog (retry code 1 or 2). The scenery's grid cells and path points (each
// path without its last two) are collected once they are there, and the builder unit is switched
// off.
//
// The opponent's map ("/findMultiplayerEnemyV2CurrentEnemy", find_multiplayer_enemy_map.cpp): a
// reply whose item 0 is empty, or which is too short or whose id does not parse, gives dialog 8
// "noPlayerMultiTit" whose button goes home. Otherwise items from 5 on are read in any order:
// "Tower" announces a tower item (nine fields), "Terr" a territory item (five fields). Items whose
// territory lies outside the map's buttons, whose kind is outside 0 to 13, whose level is negative
// or a field that does not parse are skipped (logged "Yd3KqP7wNs"). Each territory with towers shows
// its strength; the map draws status 2 green with its flag, 3 blue with the home icon, 4 magenta
// without a tap, 0 and 1 hidden.
//
// A tap (ButtonClicked) is ignored while a territory opens; status 3 gives dialog 11, any status
// but 2 nothing. Status 2 fades, loads the scenery, builds the towers (CreateScene) and shows the
// full reward. A territory whose stored grid version (third field of its TGVersion) differs from
// the local enemy base copy's waits for the scenery's grid (10 s at most, then logged
// "Gw8nZr2KcT" and the stored places kept) and moves every tower once to the nearest free cell, a
// mine to the nearest free path point.
//
// Rewards: coins and titanium scale with the territory's strength between their minimum and
// maximum, rounded to tens (a half to the even ten); power cells and parts are 3 and 3, or 0 and 0
// with no defence tower. The earned reward is 35 % of the full one plus 65 % of it times the
// destroyed share; without defence towers the full reward at once.
//
// Garrison, uploads and take-back: find_multiplayer_enemy_garrison.cpp, _uploads.cpp.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "engine/object/template_ref.h"
#include "engine/services/json.h"
#include "game/battle/battle_end_links.h"
#include "game/battle/multiplayer_scene_links.h"
#include "game/combat/units/destroyed_building_links.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Terrain;
class Text;
}  // namespace engine

namespace game {

class Artillery;
class EnergyBoosterScript;
class FadeScript;
class HealingLevel;
class InstantiateWarrior;
class LanguageManager;
class ModalDialogUI;
class PickableOnMultiEnemyTerritory;
class ReplayLog;
class TowerModelManager;
class UserInfoHolder;
class WarningText;

class FindMultiplayerEnemy : public engine::Component,
                             public MultiplayerAttackEnd,
                             public DestroyedBuildingReports,
                             public MultiplayerEnergyBooster {
 public:
  static constexpr const char* kObjectName = "FindMultiplayerEnemyManager";

  FindMultiplayerEnemy() : DestroyedBuildingReports(this) {}

  static constexpr int kSceneryOffset = 5;  // build index of territory n's scenery: n + 5
  static constexpr float kGridWaitSeconds = 10;

  // ---- scene data ----
  std::string blueColor = "#68B3FF", greenColor = "#6DD4A2", magentaColor = "#D253C6";
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<HealingLevel> healingLevel;
  engine::Ref<ReplayLog> replayLog;
  engine::Ref<InstantiateWarrior> instantiateWarrior;
  engine::Ref<Artillery> artillery;
  engine::Ref<ModalDialogUI> modalDialog;
  engine::Ref<PickableOnMultiEnemyTerritory> pickableOnMultiEnemyTerritory;
  engine::Ref<WarningText> warningText;
  engine::Ref<FadeScript> fadeScript;
  std::vector<float> towerPercentageReward;  // by Tower::RewardIndexOf
  float coinsForMinStrength = 0, coinsForMaxStrength = 0, titanForMinStrength = 0, titanForMaxStrength = 0,
        maxStrength = 1;
  std::vector<std::string> enemies;  // the enemy base name of each territory
  int levelStrongEquivalent = 0, TwType0StrongEquivalent = 0, TwType1StrongEquivalent = 0, TwType2StrongEquivalent = 0,
      TwType3StrongEquivalent = 0, TwType4StrongEquivalent = 0, TwType5StrongEquivalent = 0,
      TwType7StrongEquivalent = 0, TwType8StrongEquivalent = 0, TwType9StrongEquivalent = 0,
      TwType10StrongEquivalent = 0;
  std::vector<engine::Ref<engine::Button>> territoryButton;
  std::vector<engine::Ref<engine::Image>> territoryImage, territoryBtnFlagImage, territoryBtnHomeImage;
  std::vector<engine::Ref<engine::Text>> territoryStrength;
  engine::Ref<engine::GameObject> multiplayerNameText, mapHolderPanel, mapButton;
  engine::Ref<engine::Text> displayEnemyName, enemyExpPoints, coinRewardVal, titRewardVal, pcRewardVal, partsRewardVal,
      coinRewTit, titRewTit, pcRewTit, partsRewTit;
  engine::Ref<engine::GameObject> mergeTroopsBtn, flareBtn, attackButton, homeButton, rescueButton, stopWarrButton,
      artilleryButton, healingAbilityBtn, placeButton, setTowersRandomBtn, placeShopPanel, placeMenu;
  engine::TemplateRef placeMenuButton;  // the garrison menu's button, with "Name", "Level", "Image"
  // The garrison menu's picture of each kind: its sprite stem, followed by "_model" and the model
  // number of the level.
  std::vector<std::string> kindPictureStems;

  // ---- state ----
  engine::Ref<TowerModelManager> towerModelManager;
  engine::Ref<EnergyBoosterScript> energyBoosterScript;
  engine::Ref<UserInfoHolder> userIdHolder;
  engine::Ref<engine::GameObject> inventorToDisAble, realGrid;
  engine::Ref<engine::Terrain> terrain;
  float destroyedTowersValue = 0, totalTowersValue = 0;
  float realCoinReward = 0, realTitReward = 0, realPartsReward = 0, realPcReward = 0;
  int multiEnemyID = -1, attackedTerr = -1, controlledTerrIndex = -1;
  std::string onlineEnemySavedData;
  std::map<int, engine::Json> dicTerrTower;  // tower records by territory
  std::vector<int> dicTerrOrder;             // the territories in the order they first appeared
  engine::Json territoryInfo = engine::Json::array();
  std::vector<engine::Ref<engine::GameObject>> helperTowers, towersInScene, grids, gridsForBuilding, helpListPathPoints,
      mineScripts;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> pathPoints;
  std::vector<int> gameSessionTerritory;
  std::string userID, multiName;
  bool takingBack = false, attacking = false, sceneClicked = false;
  bool identityDone = false;
  int coinWinPrice = 0, titWinPrice = 0, partsWinPrice = 0, pcWinPrice = 0;
  int maxPcRew = 3, maxPartsRew = 3;
  int coinReward = 0, titReward = 0, partsReward = 0, pcReward = 0;
  engine::Json towersInHome = engine::Json::array();
  int noIntError = -1;
  int enemyExp = 0;
  std::string figthReplay, typeOfBattle;
  int64_t strengthOfterr = 0;

  static void Fields(engine::FieldList<FindMultiplayerEnemy>& f);
  static void Methods(engine::MethodList<FindMultiplayerEnemy>& m);

  void Start() override;
  void Update() override;

  // ---- the opponent's map (find_multiplayer_enemy_map.cpp) ----
  engine::Routine FindMultiplayerEnemyCor();
  void MultiplayerLoggedIn(const std::string& reply);
  void CheckMapStatus();
  void ButtonClickedWraper(int index);
  engine::Routine ButtonClicked(int index);
  void UnloadAdditive();

  // ---- building the territory and the rewards (find_multiplayer_enemy_create.cpp) ----
  engine::Routine CreateScene(int index);
  int64_t TowerStrength(int kind, int64_t level) const;
  void CalculateRewardForBattle();
  void ShowPotentialReward();
  void UpdateReward();
  void SetUpgradingTower();
  // The TGVersion of the player's copy of the named enemy base ("name.1.1" when it has none).
  std::string LocalTGVersion(const std::string& enemyName) const;
  std::string GetTGVersionFromIndex(int territory) const;

  // ---- the battle (find_multiplayer_enemy.cpp) ----
  void Attack();
  void GoHome() override;
  engine::Routine GoHomeRoutine();

  // MultiplayerAttackEnd
  float RealReward(int kind) const override;
  void SetWinPrices(int coins, int titanium, int parts, int powerCells) override;
  int AttackedTerr() const override { return attackedTerr; }
  std::string DisplayEnemyName() const override;
  void EndOfAttack(const std::string& fightReplay) override;
  std::vector<engine::GameObject*> TowersInScene() const override;
  void MultiBattleLostVoid(const std::string& fightReplay) override;

  // DestroyedBuildingReports
  void AddDestroyedTowerShare(int rewardIndex) override;
  // MultiplayerEnergyBooster
  EnergyBoosterScript* EnergyBooster() const override;

  // ---- the garrison (find_multiplayer_enemy_garrison.cpp) ----
  void ApplyPlaceTowerButtons();
  // Level -> count of the kind still to place, levels in the order they first appear at home.
  std::vector<std::pair<int, int>> newTowerLevelAvail(int kind) const;
  static std::string TowerToName(int kind);
  std::string TypeToSprite(int kind, int level) const;
  void AssignRightTypeVoid(int kind, int level);
  // Builds one garrison tower at the nearest free place; nullptr when the pool gives none.
  engine::GameObject* AddTower(int kind, int level);
  engine::Vector3 newItemPos();
  engine::Vector3 newMinePos();
  void HidePlaceButton();
  void RandomTowerSet();
  void ShowNoRoomDialog();

  // ---- the no-connection dialog, the uploads and the take-back (find_multiplayer_enemy_uploads.cpp) ----
  void SetDefenseAndWriteToDatabase();
  static std::string ListToInfoString(const std::vector<std::string>& texts);
  engine::Routine MultiEnemyDefeated(std::string userId, std::string name, int enemyID, int territory,
                                     std::string towerInfo, std::string battleType);
  engine::Routine TakeControlBack(std::string userId, int territory);
  void SetEnemyControlledTerr(const std::string& reply);
  engine::Routine ControlTakenBack(std::string userId, int territory, std::string battleType);
  // Rewrites the local record: territory t conquered, empty and owned again; false when nothing
  // was written.
  bool UpdateOwnerInternal(int territory);
  // Keeps the won battle's rewards for the home scene to pay.
  void BookWinPrices();
  void NoInternetPanel();
  void NoInternetQuestion(bool giveUp);
  void NoIntErrorVoid();
  engine::Routine MultiBattleLost(std::string userId, int enemyID, std::string battleType);
  void GoHomeLoseAttack();
  void ShowNoOpponentDialog();

 private:
  // Builds one tower record; false when it was skipped.
  bool BuildTower(const engine::Json& record);
  void CollectScenery();
  std::vector<std::vector<engine::Vector3>> PathPositions() const;
  void StartDownload();
};

}  // namespace game
