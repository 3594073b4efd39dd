#pragma once
// The set-up of "EnemyScene", the single-player attack on the territory "TerritoryNum", and the
// running reward of its battle.
//
// Awake, before any other component of the scene starts (set_up_enemy_scene.cpp):
// - towerModelManager := the tower pool on the object "TowerModelManager".
// - Without a game-state record nothing else happens: no base, no scenery.
// - territoryNum := "TerritoryNum". A number outside the campaign (0..59, a missing key reads -1)
//   is logged and the scene returns home at once: there is no territory to show.
// - Status 1 (EnemyHeld): the attack controller takes the troop levels ("warriorManager"), the
//   loaded troops ("TroopFactory") and the selected hero ("PubManager"); Deserialize reads the
//   "Map" section; the artillery and the healing take their levels; an enemy base (not the event
//   base) is built by CreateScene. Status 2 (Conquered, a visit): the attack button is hidden and
//   the home button shown. Every status then loads the territory's scenery additively.
// Start: computes whether the first-battle lesson is due (firstBattleLessonDue: tutorial id 2 not
// done, one territory owned, no "BackUp" in the first enemy base's copy) and then starts it (battle
// tutorial 0). Every frame: the
// object "InventorManager" is hidden once found and the scenery's build grid whenever it exists.
//
// Paths: filePath is the player's copy of the enemy's base file (enemy_base_files.h). The enemy
// name comes from the saved record, so it is vetted there; a name that is not a plain name is
// logged and leaves filePath empty, and nothing is read.
//
// The base (set_up_enemy_scene_create.cpp): every record of the file's "towers" of a defence kind
// is built through the tower pool, handed the scene's recorder, read (Tower::Deserialize) and
// listed in towersInScene; its share joins totalTowersValue. Other kinds are logged and skipped; a
// missing, unreadable or malformed file builds nothing (logged).
//
// The reward (set_up_enemy_scene_reward.cpp): the unit base adds a destroyed defence tower's share
// to destroyedTowersValue and calls UpdateReward (DestroyedBuildingReports). Coins and titanium are the
// territory's full rewards times the destroyed share, which is kept within 0..1; a base whose
// shares total 0 has nothing to destroy and pays the full reward. The event base computes nothing.
//
// The event base's stage manager reaches the battle through this set-up (EventStageBattle,
// set_up_enemy_scene_event.cpp): the heading, the stage rewards and their sums, the base's building
// list, the attack button's state, the recorder's troop sendings and new recording, the attack
// controller's close with the stage's result screen, and the return home.
#include <optional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/services/json.h"
#include "game/battle/battle_end_links.h"
#include "game/combat/units/destroyed_building_links.h"
#include "game/map/event_stage_links.h"

namespace engine {
class GameObject;
class Text;
class TutorialManager;
}  // namespace engine

namespace game {

class Artillery;
class BattleRecording;
class EnemyFinishZone;
class EnergyBoosterScript;
class HealingLevel;
class InstantiateWarrior;
class LanguageManager;
class SendWarrObjManager;
class TowerModelManager;
class TutorialController;

class SetUpEnemyScene : public engine::Component,
                        public EnemySceneSetUp,
                        public DestroyedBuildingReports,
                        public EventStageBattle {
 public:
  SetUpEnemyScene() : DestroyedBuildingReports(this) {}

  // The event base's enemy: its towers come stage by stage from the event-stage manager.
  static constexpr const char* kEventBaseEnemy = "Razezu Dozu";

  engine::Ref<TutorialController> tutorialController;    // the scene's, found when unset
  engine::Ref<engine::TutorialManager> tutorialOverlay;  // the battle tutorials (the controller's when unset)
  engine::Ref<EnemyFinishZone> enemyFinishZone;          // holds the per-territory win rewards
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<HealingLevel> healingLevel;
  engine::Ref<BattleRecording> replayLog;
  engine::Ref<InstantiateWarrior> instantiateWarrior;
  engine::Ref<Artillery> artillery;
  engine::Ref<TowerModelManager> towerModelManager;  // found on "TowerModelManager" in Awake
  std::vector<float> towerPercentageReward;          // share of each defence kind, by Tower::RewardIndexOf
  engine::Ref<engine::Text> coinRewTit, titRewTit, partsRewTit, pcRewTit;
  engine::Ref<engine::Text> coinRewValueText, titRewValueText, partsRewValueText, pcRewValueText;
  engine::Ref<engine::Text> displayEnemyTerrName;
  engine::Ref<engine::GameObject> attackButton, homeButton, eventTotalRewardPan;
  engine::Ref<engine::Text> eventTotRewCoins, eventTotRewTit, eventTotRewParts, eventTotRewPc;
  bool isEventBase = false;
  engine::Ref<engine::Component> eventStageManager;  // only in the event base's set-up
  float destroyedTowersValue = 0;                    // shares of the defence towers destroyed so far
  float coinReward = 0, titReward = 0;               // the running reward
  std::vector<engine::Ref<engine::GameObject>> towersInScene;
  int territoryNum = 0;
  int ownedTerr = 0;  // territories Conquered or Home
  float totalTowersValue = 0;
  engine::Ref<engine::GameObject> inventorToDisAble;
  engine::Ref<EnergyBoosterScript> energyBoosterScript;  // the last Energy Booster built

  // Not scene data: the first-battle lesson's condition, computed in Start.
  bool firstBattleLessonDue = false;

  // The player's copy of the attacked base's file; empty when the enemy name was refused.
  static std::string filePath;

  static void Fields(engine::FieldList<SetUpEnemyScene>& f);
  static void Methods(engine::MethodList<SetUpEnemyScene>& m);
  static void ResetForTests();

  void Awake() override;
  void Start() override;
  void Update() override;

  // The "status" of entry territoryNum of the section's "territoryInfo"; -1 when there is none.
  int CheckStatusOfTerritory(const engine::Json& mapSection) const;
  // From the "Map" section: ownedTerr, the enemy, filePath, isEventBase, the finish zone's enemy,
  // the enemy label and the reward titles and values shown before the attack.
  void Deserialize(const engine::Json& mapSection);
  // Builds the enemy base from the file at filePath.
  void CreateScene();
  // The base file parsed; nothing (logged) when it is missing, unreadable or not an object.
  std::optional<engine::Json> Load() const;
  // Recomputes coinReward and titReward and shows them with the full rewards.
  void UpdateReward();
  // The player's copy "Dedirirov.dat" of the first enemy base holds "BackUp" (it was lost and
  // regrown); a missing or unreadable copy counts as not lost.
  bool FirstBaseLost() const;

  // EnemySceneSetUp and EventStageBattle
  bool IsEventBase() const override { return isEventBase; }
  double CoinReward() const override { return coinReward; }
  double TitReward() const override { return titReward; }
  int TerritoryNum() const override { return territoryNum; }

  // DestroyedBuildingReports
  void AddDestroyedTowerShare(int rewardIndex) override;
  // One more destroyed building for the event-stage manager, when eventStageManager is set.
  void CountDestroyedStageTower() override;

  // EventStageBattle
  std::string EnemyHeading() const override;
  void SetEnemyHeading(const std::string& text) override;
  void ShowStageRewards(const std::array<int, 4>& rewards) override;
  void ShowRewardTotals(const std::array<int, 4>& totals) override;
  void ClearSceneTowers() override { towersInScene.clear(); }
  void AddSceneTower(engine::GameObject* building) override { towersInScene.emplace_back(building); }
  std::vector<engine::GameObject*> SceneTowers() const override;
  void SetAttackButtonUsable(bool usable) override;
  engine::Ref<BattleRecording> Recorder() const override;
  void RecordTroopSend(engine::GameObject* unit) override;
  void ReadyForNextStage() override;
  void ShowStageResult(std::function<void()> onButton, const std::array<int, 4>& rewards) override;
  void GoHome() override;

 private:
  // The scenery's widget maker, whose build grid stays hidden; kept once the scenery has loaded, so
  // a frame does not search the scene for it by name.
  engine::Ref<SendWarrObjManager> sceneryWidgets_;

  EnemyFinishZone* FinishZone() const;
  // The territory's full reward of one table of the finish zone; 0 when it has no entry.
  int FullReward(const std::vector<int> EnemyFinishZone::*table) const;
  // destroyedTowersValue / totalTowersValue within 0..1; 1 when the shares total 0.
  double DestroyedShare() const;
  // Builds one record of the base file; false when it was skipped.
  bool BuildTower(const engine::Json& record);
};

}  // namespace game
