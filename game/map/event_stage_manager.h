#pragma once
// The event base's six stages, fought in "EnemyScene" with one army. It does its work only while
// the active scene is "EnemyScene" and its set-up attacks the event base; elsewhere it stays idle. Its strength tables
// are the EnemyController on the same object. What it needs of the battle goes through EventStageBattle
// (event_stage_links.h), the attack controller's troops through AttackTroops.
//
// The base lives in sceneTowersDic (position index 0..7 to its building), in memory for the whole
// run and never saved: leaving without an end keeps it, and the next visit shows it again. The
// home scene's map reads and clears eventAttackEnd and empties sceneTowersDic.
//
// Start: expPoints := "ExpPoints" of the saved "ExpManager" section (no record or no number: 0,
// logged "Ew4nQb7TzK"); stagesStrength from the experience table; the attack button made not
// usable; a stored base is shown again (currentStage + 1), otherwise the scene's battle tutorial 2
// starts while tutorial id 20 is not done (no object "TutorialObj": logged "Lx1ZthhVtW") and
// GenerateTowers builds stage 1.
// Balance data that cannot work is refused here, logged "Hs2mVx8RdL" with the reason, and no stage
// is built (the give-up still leads home): maxExp or maxSt not above 0, other than eight positions,
// an empty kind group, fewer than ten twsMaxLevel entries, fewer than four entries in an anchor
// table or fewer than three weights of a reward kind.
//
// GenerateTowers clears the scene's buildings, places the stage's new buildings by the stage table
// (PlaceRandomTower), raises levels to the stage's target (IncreaseTowerLevels, at least one raise
// while any building is below its limit), advances currentStage and starts CreateScene, which
// (after 1 s on stage 1) writes the heading "<enemy>: Stage n/6", the four rewards, builds every
// stored building at (x, 50, z), wires its recorder (AssignReplayLog), drops them one by one and
// makes the attack button usable.
//
// Every frame the stage ends once the troops are not halted and, in stages 1 to 5, a troop reached
// the castle or every building fell; stage 6 ends only at the castle. The troops are then halted
// (troopsStoped); timeToShowEndBattlePanel seconds later the stage's rewards join the sums, the sums
// go to "CoinWinPrice", "TitaniumWinPrice", "PartsWinPrice" and "DiamondWinPrice", and the result
// screen opens: after stage 6 its button goes home (eventAttackEnd set at once), before it
// PrepareForTheNextStage gathers the troops at (47, 0, 15.5) and builds the next stage.
// StartNextStage (the attack button from stage 2 on) lets the troops walk on.
//
// CalculateReward uses t = expPoints / maxExp kept within 0..1 (past maxExp the curve would fall,
// past twice maxExp it is not a number) and rounds halves to even; a value outside the whole
// numbers pays 0.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "game/combat/towers/tower_types.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleRecording;
class EnemyController;
class EventStageBattle;
class TowerModelManager;

// One building of the event base.
struct DictionaryPair {
  int towerType = 0;  // a TOWER_TYPES value
  float position_x = 0, position_y = 0, position_z = 0;
  int level = 0;
  bool operator==(const DictionaryPair&) const = default;
};

class EventStageManager : public engine::Component {
 public:
  static constexpr int kStageCount = 6;
  static constexpr int kPositionCount = 8;

  // The event base: position index to its building, in insertion order. Kept for the whole run.
  static inline std::vector<std::pair<int, DictionaryPair>> sceneTowersDic;
  // Set once an event-base attack has ended; read and cleared by the home scene's map.
  static inline bool eventAttackEnd = false;

  // ---- scene data ----
  std::vector<int> twsMaxLevel;  // by kind index: TOWER1..TOWER6, TOWER7, TOWER8, TOWER9, TOWER10
  int timeToShowEndBattlePanel = 2;
  float unitSphereRadius = 5;
  std::vector<engine::Vector3> towerStaticPositions = {{20, 0, 4}, {20, 0, 0}, {16, 0, 0}, {12, 0, 4},
                                                       {12, 0, 0}, {16, 0, 4}, {12, 0, 8}, {12, 0, -4}};
  std::vector<TOWER_TYPES> frontLineTowerGroup = {TOWER_TYPES::TOWER1, TOWER_TYPES::TOWER2, TOWER_TYPES::TOWER3,
                                                  TOWER_TYPES::TOWER7};
  std::vector<TOWER_TYPES> rearLineTowerGroup = {TOWER_TYPES::TOWER1, TOWER_TYPES::TOWER4, TOWER_TYPES::TOWER5,
                                                 TOWER_TYPES::TOWER6, TOWER_TYPES::TOWER4};
  std::vector<TOWER_TYPES> specialTowerGroup = {TOWER_TYPES::TOWER9, TOWER_TYPES::TOWER10};
  // Reward anchors by kind (0 coins, 1 titanium, 2 parts, 3 power cells) and curve weights.
  std::vector<float> amountExp0St0, amountExpMaxSt0, amountAddExp0StMax, amountAddExpMaxStMax;
  std::vector<float> coinParametres, titaniumParametres, partsParametres, pcParametres;
  float maxExp = 0;
  float maxSt = 0;

  // ---- the stage under way ----
  bool castleEntered = false;    // set by the finish zone
  int destroyedStageTowers = 0;  // raised by the unit model through the set-up
  bool troopsStoped = false;     // the stage is over: the troops are held, no send
  bool attackEndPanelShowed = false;
  float timer = 0;
  int totalCoinRew = 0, totalTitRew = 0, totalPartsRew = 0, totalPcRew = 0;
  std::string eventStageBaseName;
  std::array<int, kStageCount> stagesStrength{};
  int currentStage = 0;  // 0 before stage 1 is generated, then the stage shown and fought
  int currentStrength = 0;
  DictionaryPair towerPair;
  int expPoints = 0;
  std::array<std::vector<float>, 4> parametres;

  static void Fields(engine::FieldList<EventStageManager>& f);
  static void Methods(engine::MethodList<EventStageManager>& m);
  static void ResetForTests();

  void Awake() override;
  void Start() override;
  void Update() override;

  void CalculateStagesStrength();
  void GenerateTowers();
  void PlaceRandomTower(int index, int groupCategory);
  TOWER_TYPES GetRandomTowerType(int groupCategory) const;
  void IncreaseTowerLevels(int targetStrength);
  int GetMaxLevelOfTower(int type) const;
  void ClearScene();
  static std::string TowerToName(int towerType);
  void AssignReplayLog(int towerType, engine::GameObject* inst);
  engine::Routine CreateScene();
  int CalculateReward(int reward) const;
  void PrepareForTheNextStage();
  void StartNextStage();

  // Whether position index holds a building of the stored base.
  static bool Occupied(int index);
  // The balance data's fault, empty when it can run.
  std::string BalanceFault() const;

 private:
  bool refused_ = false;  // the balance data was refused: no stage is built
  bool running_ = false;  // the scene attacks the event base with usable data
  engine::Ref<TowerModelManager> towerModelManager_;
  engine::Ref<EnemyController> enemyController_;

  bool InEventScene() const;
  EventStageBattle* Battle() const;
  void ReadExpPoints();
  void StartCreateScene();
  void StartEventTutorial();
  void EndStage();
  void ShowStageEnd();
  std::array<int, 4> Rewards() const;
};

}  // namespace game
