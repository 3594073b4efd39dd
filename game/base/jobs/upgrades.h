#pragma once
// The building job of the home scene: the first build of a new building or the upgrade of one to
// its next level, one at a time (TerritoryRecords::CanUpgrade), counted down every frame from a
// start taken off the device clock, so it also runs on while the game is closed. It owns the
// per-kind building tables, the command panel that slides in under a picked building, and the
// finish-now and cancel questions (dialog 1).
//
// The job (StartUpgrade, a routine the caller starts on this component; every way out clears
// the running flag and both confirmations and refreshes the possible-upgrade marks):
// 1. Refused with the red "oneUpgOnly" while a job's routine runs (also two starts in one frame)
//    or another job holds the home records; nothing is paid and the running job is left alone.
// 2. An instant job pays its power cells, then every job its titanium, through
//    ResourcesScript::Check; a refusal ends it with nothing changed.
// 3. The building is marked upgrading with its full time and first-build flag; a new job (one
//    given no time left) takes its start from the clock now, an upgrade marks the records
//    (StartedUpg), and the territory's records are refreshed from the scene (which records a
//    first build, already marked).
// 4. Each frame: time left -= frame time, the overlay's bar and text follow; while the finish
//    button shows, its price is FinishNowPrice(time left). A confirmed cancel ends the job with
//    nothing refunded (a cancelled first build loses its building, record and count); a confirmed
//    finish-now pays the price its question showed and the job completes on the next frame. An
//    attack wave stops the count without ending the job: the building stays marked and resumes
//    at the next load.
// 5. At 0 or below the job completes once: level + 1 for an upgrade, records unmarked, the
//    Teleport's pile steps recomputed, the experience added, the banner shown. This holds also
//    when a cancel or finish-now was confirmed after the time had run out: nothing is charged.
// A question answers only the job it was asked about: confirmed after that job ended, it changes
// nothing, and no confirmation carries over to a later job.
//
// RefreshUpgrade resumes a job after the buildings are loaded: time left = full time minus the
// seconds since the stored start, never more than the full time (a start in the future, the clock
// having been moved back, counts as now and is logged "Qh7RtV2mXc") and never below -3,000,000 s.
// On regaining focus (phone platform) the time away is taken off; a clock set back gives none back.
//
// The job lets go of a picked building (the pick-and-move controller's deselection) when it starts,
// completes and is cancelled, and so do the cancel and finish-now questions and the collect
// commands. A new job on the Teleport or the Titanium Mine first collects what it holds; a job
// that completes past its end credits that producer's overshoot, and the Teleport's coin rate is
// recounted. While shown, the collect buttons show the Teleport's coins and the Mine's titanium.
//
// The Inventor (InventorMovement on the object named "Inventor" or a child) is looked for every
// frame until found. A job on any building but a Mine sends it to work at the start and lets it go
// at completion (finish-now included) and cancel. The building of a running job is kept in
// upgAfterInit; a job resumed before the Inventor was found (or found before the building stands in
// the scene, active and set in the tower pool) is handed over as soon as both are there, unless
// the building is no longer upgrading or is a Mine.
//
// An upgrade (not a first build) reports the building's new level to the achievements. A
// completed first build of the Teleport or the Titanium Mine starts main tutorial 7 or 1 while
// tutorial id 1 is not done, one of "Tower 1" main tutorial 3 while it is the only Sniper and id 4
// is not done; "Tower 1" reaching level 1 as the only Sniper moves a playing main tutorial 3 from
// stage 5, 6 or 7 on to stage 8.
#include <optional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "engine/services/date_time.h"
#include "game/combat/towers/tower_types.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class HomeWave;
class BuildingUI;
class InventorMovement;
class InfoPanelUI;
class ExpPointsGain;
class LanguageManager;
class Messenger;
class ModalDialogUI;
class ResourcesScript;
class SaveLoadManager;
class TeleportManager;
class TerritoryRecords;
class TitaniumMineScript;
class Tower;
class UpgradePanelUI;
class UpgradeWithoutBuilding;
class WarningText;

class Upgrades : public engine::Component {
 public:
  // ---- per-kind tables, indexed by the level a job reaches (entry 0: the first build) ----
  std::vector<float> tower1UpgTimeByLvl, tower2UpgTimeByLvl, tower3UpgTimeByLvl, tower4UpgTimeByLvl, tower5UpgTimeByLvl,
      tower6UpgTimeByLvl, teleportUpgTimeByLvl, tower7UpgTimeByLvl, tower8UpgTimeByLvl, goldStockUpgTimeByLvl,
      titaniumStockUpgTimeByLvl, titaniumMineUpgTimeByLvl, tower9UpgTimeByLvl, tower10UpgTimeByLvl;
  std::vector<int> tower1PriceByLvl, tower2PriceByLvl, tower3PriceByLvl, tower4PriceByLvl, tower5PriceByLvl,
      tower6PriceByLvl, teleportPriceByLvl, tower7PriceByLvl, tower8PriceByLvl, goldStockPriceByLvl,
      titaniumStockPriceByLvl, titaniumMinePriceByLvl, tower9PriceByLvl, tower10PriceByLvl;
  std::vector<int> tower1InstFinPriceByLvl, tower2InstFinPriceByLvl, tower3InstFinPriceByLvl, tower4InstFinPriceByLvl,
      tower5InstFinPriceByLvl, tower6InstFinPriceByLvl, teleportInstFinPriceByLvl, tower7InstFinPriceByLvl,
      tower8InstFinPriceByLvl, goldStockInstFinPriceByLvl, titaniumStockInstFinPriceByLvl,
      titaniumMineInstFinPriceByLvl, tower9InstFinPriceByLvl, tower10InstFinPriceByLvl;
  std::vector<int> tower1ExpPointsByLvl, tower2ExpPointsByLvl, tower3ExpPointsByLvl, tower4ExpPointsByLvl,
      tower5ExpPointsByLvl, tower6ExpPointsByLvl, teleportExpPointsByLvl, tower7ExpPointsByLvl, tower8ExpPointsByLvl,
      goldStockExpPointsByLvl, titaniumStockExpPointsByLvl, titaniumMineExpPointsByLvl, tower9ExpPointsByLvl,
      tower10ExpPointsByLvl;
  // The pictures of the building panels, by model.
  std::vector<std::string> tower1InfoSprites, tower2InfoSprites, tower3InfoSprites, tower4InfoSprites,
      tower5InfoSprites, tower6InfoSprites, teleportInfoSprites, tower7InfoSprites, tower8InfoSprites,
      goldStockInfoSprites, titaniumStockInfoSprites, titaniumMineInfoSprites, tower9InfoSprites, tower10InfoSprites;
  int tw1MaxLvl = 24, tw2MaxLvl = 19, tw3MaxLvl = 19, tw4MaxLvl = 19, tw5MaxLvl = 14, tw6MaxLvl = 14,
      teleportMaxLvl = 19, tw7MaxLvl = 19, tw8MaxLvl = 19, goldStockMaxLvl = 9, titStockMaxLvl = 9, titMineMaxLvl = 19,
      tw9MaxLvl = 0, tw10MaxLvl = 0;

  // ---- other settings ----
  float secondsPerDiamondPrice = 0;  // seconds of a job bought per power cell
  float commandPanScrollSpeed = 2000, commandPanHeight = 368, commandPanBottomPadding = 5;

  // ---- scene references ----
  engine::Ref<WarningText> warningText;
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<ResourcesScript> resourcesScript;
  engine::Ref<ExpPointsGain> expPointsManager;
  engine::Ref<engine::Component> territoryScript;  // the campaign map (TerritoryRecords)
  engine::Ref<TeleportManager> teleportManager;
  engine::Ref<SaveLoadManager> saveLoadManager;
  engine::Ref<HomeWave> baseAttacks;
  engine::Ref<Messenger> messenger;
  engine::Ref<ModalDialogUI> modalDialog;
  engine::Ref<TitaniumMineScript> titaniumMineScript;
  engine::Ref<engine::RectTransform> commandPanelRT;
  engine::Ref<engine::Text> commandPanelTitle, commandPanelLevel;
  engine::Ref<engine::Button> upgradeBtn, infoBtn, collectBtn, collectTitBtn, cancelBtn, finishBtn;
  engine::Ref<engine::Text> upgradeBtnPriceText, collectBtnText, collectTitBtnText, finishBtnPriceText;
  engine::Ref<engine::Button> newModelOkBtn;  // the new-model panel's OK button

  // ---- the job ----
  bool upgradeRoutineRunning = false;
  engine::Ref<engine::GameObject> objectBeingUpgraded;  // none while no job runs
  float upgradeTimeLeft = 0;                            // seconds; below 0 after a resume past its end
  bool returnToUpgrade = false;                         // the running job was resumed, not started
  bool upgradeCanceled = false;                         // the cancel question was confirmed
  bool finishUpgradeImmediately = false;                // the finish-now question was confirmed
  int diamondsUntillFin = 0;                            // the finish-now price in power cells
  engine::Ref<BuildingUI> defenseUI;                    // the overlay of the building under work
  bool initialize = false;                              // the Inventor has been found
  engine::Ref<InventorMovement> inventorMovement;
  engine::Ref<engine::GameObject> upgAfterInit;  // the building the Inventor is to work at
  bool invetorUpgradeAfterPlace = false;
  engine::DateTime dateFocusOff;  // when the application last lost or regained focus

  // ---- the command panel ----
  bool commandPanelShown = false;
  bool showingCommandPanel = false, hidingCommandPanel = false;  // the slides in and out

  static constexpr float kLowestTimeLeft = -3'000'000;  // seconds; a resume never goes below

  static void Fields(engine::FieldList<Upgrades>& f);
  static void Methods(engine::MethodList<Upgrades>& m);

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

  // ---- the job (upgrades_job.cpp) ----
  // The job's routine; the caller starts it on this component. A new job has no time left; a
  // resumed one passes what RefreshUpgrade computed.
  engine::Routine StartUpgrade(engine::GameObject* building, float upgradeTime, std::optional<float> timeLeft,
                               int titaniumPrice, int diamondPrice, int expPoints, bool instantUpgrade,
                               bool firstBuild);
  // Buys the next level at once from the upgrade panel.
  void InstantUpgradeFinish(engine::GameObject* building, int instantFinishPrice, int expPoints);
  // Resumes a marked job once the buildings are loaded: the given building, else the first
  // upgrading one of the list, else the first upgrading pool building not set in the scene.
  void RefreshUpgrade(const std::vector<engine::Ref<engine::GameObject>>& buildings, engine::GameObject* building);
  // Time left of a job of full time `total` started at `start`, seen at `now`: never above the full
  // time, never below kLowestTimeLeft.
  static float TimeLeftOf(float total, engine::DateTime start, engine::DateTime now);
  void ResetVariables();
  // The Inventor's hand-over (upgrades_inventor.cpp): the look-up until it is found, the pending
  // hand-over of upgAfterInit, and the job's start and end for any building but a Mine.
  void FindInventor();
  void HandOverToInventor();
  void InventorStarts(engine::GameObject* building);
  void InventorStops(engine::GameObject* building);
  // The power cells that finish a job now: ceil(seconds left / secondsPerDiamondPrice); 0 once
  // the time has run out.
  int FinishNowPrice(float secondsLeft) const;

  // ---- the tables (upgrades.cpp) ----
  // Entry `level` of a kind's table; 0 (or an empty table) outside it.
  float UpgTime(TOWER_TYPES kind, int level) const;
  int Price(TOWER_TYPES kind, int level) const;
  int InstFinPrice(TOWER_TYPES kind, int level) const;
  int ExpPoints(TOWER_TYPES kind, int level) const;
  int MaxLevel(TOWER_TYPES kind) const;
  // A resumed job's experience: the kind's table at the level (first build) or level + 1.
  int FindExpByObjectBeingUpg(const Tower& tower, bool firstBuild) const;

  // ---- the commands (upgrades_commands.cpp) ----
  void CancelUpgradeButtonClicked(engine::GameObject* building);
  void FinishUpgradeButtonClicked(engine::GameObject* building);
  void CollectCoins(engine::GameObject* teleport);
  void CollectTitCoins(engine::GameObject* titaniumMine);
  void StopUpgradePermanently();
  void BuyInstantUpgradePermanently();
  void ShowCommandPanel();
  void HideCommandPanel(bool reset);
  void ResetCommandPanel();

  // ---- the building panels (upgrades_panels.cpp) and the possible-upgrade marks (upgrades_marks.cpp) ----
  engine::Ref<InfoPanelUI> infoPanel;
  engine::Ref<UpgradePanelUI> upgradePanel;
  engine::Ref<engine::GameObject> upgradeModelInfoPan;  // the new-model panel, shown before an upgrade that changes it
  engine::Ref<engine::Image> oldModelImg, newModelImg;
  engine::Ref<UpgradeWithoutBuilding> upgradeWithoutBuilding;  // disarmed by every job that starts
  int scrolledModelLvl = 0;                                    // the level browsed in the information panel
  engine::Ref<engine::GameObject> scrolledObj;                 // and its building

  static void PanelFields(engine::FieldList<Upgrades>& f);
  static void PanelMethods(engine::MethodList<Upgrades>& m);

  // The command panel of a picked building, filled by its state: cancel and finish while a job runs
  // on it, else info, collect, and the upgrade below the kind's maximum level.
  void Upgrade(engine::GameObject* building);
  void ShowButtons(engine::GameObject* building, int level, int price, int instantFinishPrice, float upgradeTime,
                   bool upgrading, int expPoints);
  // "Sniper" for "Tower 1" and so on; "Error" for a name that is no building kind.
  static std::string TowerToName(const std::string& objectName);
  // The kind an object name stands for; none for a name that is no building kind.
  static std::optional<TOWER_TYPES> KindOfName(const std::string& objectName);
  void InfoButtonClicked(engine::GameObject* building, int level);
  void ModelScroll(bool lower);
  void ScrollModelLevel(bool lower, int maxLevel);
  void ShowUpgradeModelInfoPanel(engine::GameObject* building, float upgradeTime, int price, int level, int expPoints,
                                 int instantFinishPrice);
  void UpgradeInfo(engine::GameObject* building, float upgradeTime, int titaniumPrice, int level, int expPoints,
                   int instantFinishPrice);
  void UpgradeButtonClicked(engine::GameObject* building, float upgradeTime, int titaniumPrice, int expPoints);
  // Removes the listeners of the upgrade panel's start and instant buttons.
  void ResetUpgradePanel();
  // Lets the pick-and-move controller's selection go, when it has one, as its deselection does.
  void DeselectPicked(engine::GameObject* building);
  // Whether all four of a kind's tables hold an entry for `level` (a job reaching it is priced).
  bool TablesReach(TOWER_TYPES kind, int level) const;
  // The picture of a kind's model at a level; empty, logged with `errorId`, when the list has none.
  std::string InfoSprite(TOWER_TYPES kind, int level, const char* errorId) const;

  // Binds the wallet's refresh of the marks (after every change) to CheckPossibleUpgrade, and
  // the storage buildings' highest levels (BindWallet).
  void OnEnable() override;
  // The storage buildings' highest levels, for the capacities an upgrade panel asks for.
  void BindWallet();
  // Shows the mark of every scene building whose next upgrade the wallet's titanium pays now; none
  // while any building is upgrading or an attack wave runs.
  void CheckPossibleUpgrade();
  // The experience and banner of an upgrade finished for a kind not standing in the scene.
  void UpgradedWithoutBuilding(int twType, int level);

 private:
  struct Job;
  // territoryScript as the map's records; nullptr without it.
  TerritoryRecords* Territories() const;
  engine::Routine CountDown(Job& job);
  void Complete(Job& job);
  // At a job's end: the Teleport's new set-up, and a producer's production through a late end.
  void CreditProducerOvershoot(engine::GameObject* building, int newLevel);
  void Cancel(Job& job);
  void StepCommandPanel(float dt);
  void RefreshPossibleUpgrades() const;
  void ShowWarning(const std::string& key, int color) const;

  int jobSerial_ = 0;  // counts the jobs started, so a question answers only the job it asked about
};

}  // namespace game
