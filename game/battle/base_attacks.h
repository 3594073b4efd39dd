#pragma once
// The attack waves on the home base, on the object "BaseAttacksManager" of "MainScene".
//
// When the scene starts: the waves' timer and the map's territory-loss timer come from the record
// ("LeftTimerOfBaseAttacks", "LeftTimerOfTerritoryScript"; a negative or not finite value reads as
// 0; no record: both 0); n := floor(timer / enemyAttackInterval) checks passed, p := p(n)
// (AttackChance). The map takes its own timer over (TerritoryScript.StartLossTimer).
//
// Every frame, in this order: the Inventor is looked up (and hidden once found when a wave asked
// for it); once tutorial id 6 is done ("Tutorial6Done") the timer runs; a check is due when
// timer - interval * n >= interval and runs only on the home territory, with no wave running,
// neither dialog 6 nor 8 open and no normal wave yet in this load (then the timer is pulled back
// one interval instead); the map then steps its loss timer (TerritoryScript.LossTimerStep).
//
// A check (PossibleEnemyAttack) that draws below p(n) announces a wave in dialog 6
// ("homeBaseAttPanTit", "homeBaseAttPanDesc", "homeBaseAttPanBtn"): n := 0, p := p0, timer := 0,
// the castle zone re-armed, the home controls hidden, "Under Attack" := 1. Its button
// (WatchButtonClicked) runs UnderAttack: the fade, the switch to the home territory, the group
// chosen (SetRightGroup), the buildings rebuilt for battle (ReloadScene) and the recording
// started; EnemyAttacking then sends the group block by block along random attack paths. The wave
// ends (EndOfAttack) when every attacker is destroyed (the rolled rewards, the result screen) or
// when one reaches the castle (20 coins and 20 titanium per full 100 held, the result screen with
// the attackers destroyed so far); the base is then rebuilt from the record and "Under Attack" := 0.
// The tutorial's wave (SendTutorialAttackingGroup) first turns the camera to the first waypoint of
// a random attack path, uses tutorialGroup, shows no dialog, pays nothing and leaves "Under Attack"
// alone; at its end main tutorial 4 starts while tutorial id 5 is not done.
//
// Scene data the waves cannot run with is refused when the scene starts, logged, and no wave ever
// comes (WavesRefused): an interval not above 0, fewer than ten groups, a group of fewer than 17
// items or without a unit, limit or reward tables shorter than the groups. A wave with no attack
// path to send along ends at once (logged) with no reward, loss or result screen.
#include <array>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "engine/object/template_ref.h"
#include "game/battle/attacking_group.h"
#include "game/battle/battle_end_links.h"
#include "game/combat/units/home_wave.h"
#include "game/combat/units/troop_types.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class BaseOfUnit;
class EnemyFinishZone;
class FadeScript;
class InstantiateWarrior;
class ModalDialogUI;
class Path;
class Tower;
class Warrior;

class BaseAttacks : public HomeWave, public HomeWaveEnd {
 public:
  // ---- the chance ----
  float baseAttackPercentage = 0.1f;             // p0
  float increamentPrcntAttackPercentage = 0.9f;  // k
  float attckPercentage = 0;                     // p(n)
  float timer = 0;                               // seconds toward the checks
  float enemyAttackInterval = 600;               // seconds between two checks
  int numberOfPassedAttChecks = 0;               // n
  float intervalBetweenEachTroop = 0.5f;         // seconds after each unit sent
  // underAttack (HomeWave): a wave is being fought.
  bool underAttackOnlineupdate = false;  // from the accepted wave to its end

  // ---- groups and rewards ----
  std::vector<int> switchUnitsExpLimit;  // rising experience limits choosing the group
  std::vector<int> coinAwardByExpLimit, titAwardByExpLimit, partsAwardByExpLimit, diamondAwardByExpLimit;
  int eventualCoinReward = 0, eventualTitReward = 0, eventualPartsReward = 0, eventualDiamondReward = 0;
  std::vector<engine::Ref<Tower>> towersInScene;  // the buildings of the running wave
  int destroyedEnemies = 0;
  AttackingGroup activeGroup;
  int activeGroupIndex = 0;  // 0 the tutorial group, 1..10 Group1..Group10
  std::vector<AttackingGroup> groups;
  std::array<TROOP_TYPES, 5> troopOrder{};  // five TROOP1 until a group says otherwise
  std::string currentStrategy;              // the chosen group's description

  // ---- the scene's parts ----
  engine::Ref<InstantiateWarrior> instantiateWarrior;  // when unset, the one of the scene
  engine::Ref<EnemyFinishZone> enemyFinishZone;        // when unset, the one of the scene
  engine::Ref<ModalDialogUI> modalDialog;
  engine::Ref<FadeScript> fadeScript;
  engine::Ref<engine::GameObject> inventor;  // looked up by the name "Inventor"
  bool inventorToDisable = false;
  engine::TemplateRef troop1Template, troop2Template, troop3Template, troop4Template, dronTemplate;
  AttackersGroups attackersGroup;
  AttackingGroup tutorialGroup;
  bool tutorialAttack = false;
  bool battledThisLoad = false;  // a normal wave has struck since the scene started
  // The home controls hidden or shown around a wave.
  engine::Ref<engine::GameObject> gameSpeedPanel, homeButton, mapHolderPanel, troopFactory, buildMenu, troopsMenu,
      infoPanel, overviewPanel, upgradePanel, mapButton, troopsButton, troopFactoryButton, buildButton, placeButton,
      overviewButton, logButton, logMenu, colonyButton, multiplayerAttackButton, achievementsBtn, settingsBtn,
      outTroopsSlider;
  engine::Ref<engine::Button> regularSupplyBtn;

  static void Fields(engine::FieldList<BaseAttacks>& f);
  static void Methods(engine::MethodList<BaseAttacks>& m);

  void Start() override;
  void Update() override;

  // One check: a wave comes when a uniform draw falls below p(n); otherwise n rises.
  void PossibleEnemyAttack();
  // Dialog 6's button: the accepted wave starts.
  void WatchButtonClicked();
  void SendTutorialAttackingGroup();
  engine::Routine UnderAttack();
  // The group by the player's experience, its strategy text ("groupStrategy" + j) and the four
  // rewards, each a uniform whole number in [v, 2v) of its table's entry; then the sending order.
  void SetRightGroup();
  void ReloadScene();
  engine::Routine EnemyAttacking();
  // The path of a send point drawn at random; nullptr when the scene has none.
  Path* RandomPath();
  // The level of a kind in activeGroup (items 5..9), 1 for any other kind.
  int Level(TROOP_TYPES troopType) const;
  void EnemyDestroyed();
  void EndOfAttack(bool win) override;
  // The attacker's removal that combat reports: counted while the wave runs and its castle was not
  // reached.
  void AttackerRemoved() override;

  // True when the scene data was refused at start: no wave comes.
  bool WavesRefused() const { return refused_; }

 private:
  void CheckSceneData();
  void AnnounceWave();
  void ShowWaveControls(bool waveRuns);
  void SwitchToHomeTerritory();
  void SendOne(TROOP_TYPES kind, const engine::TemplateRef& troopTemplate);
  InstantiateWarrior* Attack();
  EnemyFinishZone* FinishZone();
  const engine::TemplateRef& TemplateOf(TROOP_TYPES kind) const;

  bool refused_ = false;
  bool silentEnd_ = false;  // the wave had nothing to send: no reward, loss or result screen
  // The attackers sent in this wave by kind; a handle that tests false was destroyed.
  std::array<std::vector<engine::Ref<Warrior>>, 5> sent_;
};

}  // namespace game
