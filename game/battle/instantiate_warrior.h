#pragma once
// The attack controller of every battle scene ("EnemyScene", "MultiplayerEnemyScene") and of the
// home base ("MainScene", for the attack waves), on the object named "InstantiateWarriorManager" or
// one of its children. It is the writer of troopsInPlay, the live attackers by kind.
//
// Start (the scene's set-up has already called Deserialize, GetOutTroops and GetSelectedHero):
// the battle scenes find the finish zone on "FinishFlag"; the waiting counts, the bombs and the
// healing units are counted from outTroops; totalOutTroopsCount = remainingTroops = the troops and
// drones (not the hero, bombs or healing); troopsInPlay gets its six empty lists (TROOP1..DRON,
// HERO); the heal buttons are refreshed; the event base shows its units bar's description.
//
// Every frame, in the battle scenes only (instantiate_warrior_frame.cpp):
// - with troops brought and none left (remainingTroops 0): the towers freeze once, and 2 s of
//   game time later (timer > timeToShowEndBattlePanelOnEnemy) the defeat screen is shown once;
//   in "EnemyScene" while a battle tutorial plays the first such frame stops it and starts the
//   failed-attack lesson (battle tutorial 1) instead, and no defeat screen follows that lesson;
// - while towersInScene is empty it is gathered from the set-up's towers (the multiplayer scene's
//   opponent in "MultiplayerEnemyScene");
// - after the hero's death heroDeathWaitSecInt counts down; at 0 or below remainingTroops becomes
//   0, so the defeat follows. A wait of 0 or less ends the battle at once.
//
// In the home scene a lost attacker only leaves troopsInPlay: no loss is counted, no battle ends
// and no casualty key is written.
//
// The hero (one per battle, the brought one of selectedHero): SendHero makes it at the widget's
// spawn point, hands it the select button and the joystick and sends it along the widget's path;
// while it is selected, ground taps become its orders (heroInput).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "engine/object/template_ref.h"
#include "engine/services/json.h"
#include "game/combat/units/attack_links.h"
#include "game/combat/units/hero_battle_links.h"
#include "game/combat/units/troop_levels.h"
#include "game/combat/units/troop_types.h"

namespace engine {
class Button;
class TutorialManager;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Artillery;
class BaseOfUnit;
class EnemyFinishZone;
class EventUnitsBarUI;
class HealingLevel;
class HealingScript;
class HeroAttack;
class HeroMovement;
class LanguageManager;
class LoadHomeScene;
class Path;
class PickableInBattle;
class PickableOnEnemyTerritory;
class PickableOnMultiEnemyTerritory;
class BattleRecording;
class SendWarrObj;
class SetUpEnemyScene;
class SynchronizeTroops;
class Tower;
class TutorialController;
class VictoryDefeatUI;
class Warrior;
class WarningText;

class InstantiateWarrior : public TroopLevels, public AttackTroops, public HeroBattle {
 public:
  // ---- scene data: the scene's parts ----
  engine::Ref<WarningText> warningText;
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<SynchronizeTroops> synchronizeTroops;  // handed to every troop sent
  engine::Ref<LoadHomeScene> loadHomeScene;
  engine::Ref<VictoryDefeatUI> victoryDefeatUI;  // the result screen
  engine::Ref<EventUnitsBarUI> eventUnitsBarUI;
  engine::Ref<SetUpEnemyScene> setUpEnemyScene;  // "EnemyScene" only
  engine::Ref<Artillery> artillery;
  engine::Ref<PickableOnEnemyTerritory> pickableOnEnemyTerritory;
  engine::Ref<PickableOnMultiEnemyTerritory> pickableOnMultiEnemyTerritory;
  engine::TemplateRef waypointIndicatorTemplate;  // the path-start marker
  std::vector<engine::Ref<engine::GameObject>> waypointIndicatorInstances;

  // ---- the player's 0-based troop levels (save section "warriorManager") are TroopLevels' ----

  // ---- the battle's counts ----
  int totalOutTroopsCount = 0;                           // troops and drones brought
  int remainingTroops = 0;                               // troops and drones brought and not yet lost
  int timeToShowEndBattlePanelOnEnemy = 2;               // seconds between the last loss and the defeat screen
  float timer = 0;                                       // seconds counted toward that delay
  engine::Ref<engine::TutorialManager> tutorialOverlay;  // the battle tutorials (the controller's when unset)
  engine::Ref<TutorialController> tutorialController;    // records the first attack; found when unset
  bool failInTutorial = false;                           // the failed-attack lesson was started
  // The send widgets, one per attack path of the scenery, in the scenery's path order; the
  // scenery's SendWarrObjManager hands them over (the marching groups follow this order).
  std::vector<engine::Ref<SendWarrObj>> sendWarrObj;
  // The attacked base's towers, gathered every frame while it is empty.
  std::vector<engine::Ref<Tower>> towersInScene;

  // ---- units and the hero ----
  engine::TemplateRef troop1Template, troop2Template, troop3Template, troop4Template, dronTemplate, heroTemplate;
  engine::Ref<engine::GameObject> heroInst;
  engine::Ref<engine::GameObject> selectHeroButton;
  engine::Ref<HeroMovement> heroMovement;  // the sent hero's parts
  engine::Ref<HeroAttack> heroAttack;
  std::vector<std::string> heroRenders;  // the picture of each hero, by hero index
  int selectedHero = -1;                 // 0..2; below 0 for none
  int heroLevel = 0, heroAb1Level = 0, heroAb2Level = 0, heroAb3Level = 0;
  engine::Ref<engine::GameObject> heroAttackAb1, heroAttackAb2;
  engine::Ref<engine::GameObject> heroSelectPanel, heroDeselectPanel;
  engine::Ref<engine::Text> heroManaPointsText, heroManaCost1Text, heroManaCost2Text;
  engine::Ref<engine::GameObject> joystickObj;

  // ---- artillery and healing ----
  engine::Ref<engine::GameObject> artilleryObj;
  engine::Ref<engine::Button> artilleryBtn;
  engine::Ref<engine::Text> artilleryBtnText;  // bombs left, followed by "x"
  engine::Ref<HealingLevel> healingLevel;
  engine::Ref<HealingScript> healingScript;
  std::vector<engine::Ref<engine::Button>> healBtns;  // TROOP1, TROOP2, TROOP3, TROOP4, DRON

  // ---- what was brought and what is on the field ----
  std::array<int, 5> troopsOnPlace{};  // units of TROOP1..TROOP4, DRON on the field
  std::vector<TROOP_TYPES> outTroops;  // one entry per unit loaded for the attack
  int outTroops1 = 0, outTroops2 = 0, outTroops3 = 0, outTroops4 = 0, outDrons = 0;  // still waiting
  bool outHero = false;
  int artilleryBombOutCount = 0;  // bombs left
  int healingOutCount = 0;        // healing units brought
  // The kinds of the units lost since the last close, in the order they were lost.
  std::vector<TROOP_TYPES> destroyedWarriors;
  int numOfDestWarrs = 0;  // entries the last close found in destroyedWarriors
  // The live attackers of the battle by kind, TROOP1 to DRON and the hero under HERO. A list may
  // still hold units destroyed meanwhile (their handles test false): readers skip them.
  TroopsInPlay troopsInPlay;
  engine::Ref<BattleRecording> replayLog;
  engine::Ref<engine::Component> findMultiplayerEnemy;  // reached through MultiplayerAttackEnd
  engine::Ref<EnemyFinishZone> enemyFinishZone;         // found on "FinishFlag" at start
  bool attackEndPanelShowed = false;
  // Bombs fired plus healing charges spent; the artillery zeroes it when a battle scene starts.
  int abilityUsedCount = 0;
  bool firstSend = false;                      // the recording has been started
  std::array<int, 6> destroyedTroopsOfType{};  // losses by kind 0..5 found by the last close
  std::array<int, 6> totalDestroyedTroops{};   // losses by kind 0..5 over all closes
  bool stopWarriors = false;                   // the player halted the troops
  std::string stopWarrImg, goWarrImg;          // the stop button's pictures
  engine::Ref<engine::Image> stopWarrImgChange;
  bool heroDead = false;
  float heroDeathWaitSec = 0;      // seconds the battle goes on after the hero's death
  float heroDeathWaitSecInt = -1;  // that wait's countdown; -1 when none runs
  bool towersFreezed = false;
  bool heroSelectForFlareArti = false;  // the hero is selected for orders

  static void Fields(engine::FieldList<InstantiateWarrior>& f);
  static void Methods(engine::MethodList<InstantiateWarrior>& m);

  // The controller on "InstantiateWarriorManager" or one of its children; nullptr when none.
  static InstantiateWarrior* InScene();

  void Start() override;
  void Update() override;
  // In "EnemyScene" once the first-attack lesson is done, and always in "MultiplayerEnemyScene",
  // books the losses so far (EndOfAttack).
  void OnApplicationQuit() override;

  // The level a troop of that kind takes in this battle (TroopLevels::LevelOf), for the troops.
  std::optional<int> LevelOf(TROOP_TYPES type) const override { return TroopLevels::LevelOf(type); }
  // Every live attacker of the kinds TROOP1 to DRON (not the hero), kind by kind.
  std::vector<BaseOfUnit*> LiveTroops() const override;
  // What the troops read through AttackTroops (attack_links.h).
  bool TroopsHalted() const override { return stopWarriors; }
  std::vector<BaseOfUnit*> UnitsInPlay(TROOP_TYPES kind) const override;
  std::vector<BaseOfUnit*> AllUnitsInPlay() const override;
  std::vector<std::string> MarchingPathNames() const override;
  BattleRecording* Recorder() const override;
  // What the hero's combat and abilities read through HeroBattle (hero_battle_links.h).
  const std::vector<engine::Ref<Tower>>& TowersInScene() const override { return towersInScene; }
  const TroopsInPlay& CurrentTroopsInPlay() const override { return troopsInPlay; }
  bool HeroDead() const override { return heroDead; }
  // How many entries of outTroops are of the kind.
  int GetOutCount(TROOP_TYPES kind) const;

  // ---- sending (instantiate_warrior_send.cpp) ----
  // One unit of the kind from createPivot along path, bound to the widget buttons: refused with
  // the red "stEventSendTroop" while the event base holds the troops; otherwise the recording
  // starts, the unit is made (level, recorder, marching groups), listed in troopsInPlay and
  // recorded, its waiting count drops and its on-field count rises, the widgets and heal buttons
  // are refreshed, and a troop (not the drone) gets every tower of towersInScene as its targets
  // but the Mines (and the Teleport and economy buildings for attackDefensesOnly).
  void SendTroop1(engine::Vector3 createPivot, Path* path);
  void SendTroop2(engine::Vector3 createPivot, Path* path);
  void SendTroop3(engine::Vector3 createPivot, Path* path);
  void SendTroop4(engine::Vector3 createPivot, Path* path);
  void SendDron(engine::Vector3 createPivot, Path* path);
  // The hero from heroTemplate at createPivot along path, once per battle and only when one was
  // brought: refused like a troop while the event base holds the troops; otherwise the recording
  // starts, its movement gets the select button, the joystick holder and the joystick in it, its
  // combat this battle's hero values, the HUD's ability buttons and labels and its set-up (model,
  // tables, energy, ability class), it joins troopsInPlay under HERO and is recorded, and every
  // widget's hero button turns to "0".
  void SendHero(engine::Vector3 createPivot, Path* path);
  // Starts the recording once per battle; the artillery calls it before its first bomb.
  void FirstTroopSend();
  // What every spawner shares (the attack waves, the tests): the troop from its template at the
  // path's first waypoint, its mover's path, level and recorder, listed in troopsInPlay, with
  // every building of the scene as its targets but the Mines (and without the Teleport and the
  // economy buildings for attackDefensesOnly). nullptr, logged, when the template makes no troop
  // or the path has no first waypoint.
  Warrior* SpawnTroop(const std::string& troopTemplate, Path* path, int level);

  // ---- losses (instantiate_warrior_losses.cpp) ----
  // By the unit's tag. "Warrior": its kind joins destroyedWarriors, it leaves troopsInPlay and
  // remainingTroops drops (no component: "YKWkiQ4Ekx - Warrior component is null!"). "Artillery":
  // TROOP5 joins destroyedWarriors (no component: "SkymRTYp6D - Artillery Bomb component is
  // null!"). "Hero": the hero is dead, its wait starts, the towers freeze and every troop sleeps
  // with its fight over. Then the event base's units bar is recounted. In the home scene a troop
  // only leaves troopsInPlay.
  void WarriorDestroyed(engine::GameObject* unit) override;
  // The on-field count of the troop's kind drops; the heal buttons are refreshed.
  void CheckTroops(engine::GameObject* troop) override;
  // A troop lost (destroyed, or removed at its path's end short of the castle): booked as above.
  void BookLostTroop(Warrior& troop);
  // Freezes every tower of towersInScene, once per battle.
  void FreezeTowers();
  int HeroDeadInt() const { return heroDead ? 1 : 0; }

  // ---- widgets and buttons (instantiate_warrior_buttons.cpp) ----
  // Refreshes every widget: counts, shown and not-interactable buttons, the hero button, the
  // healing button and the artillery panel; then CheckToDestroyWaypointIndicators.
  void CheckButtonStatus();
  // Heal button i is interactable exactly when troopsOnPlace[i] is above 0.
  void CheckHealButtonsStatus();
  // One path-start marker at the first waypoint of every path of the scenery.
  void InstantiateWaypointIndicators();
  // In the battle scenes, once every surviving unit is on the field, destroys the markers.
  void CheckToDestroyWaypointIndicators();
  void HideSendWarrObjects();
  // Toggles stopWarriors, swaps the button's picture and records the order.
  void StopWarrBtnPushed();
  // heroSelectForFlareArti = selected at once; a frame later, once the hero is sent, its movement's
  // selected flag and its panels follow.
  void SwitchHeroSelectedBool(bool selected);
  // A tap while the hero is selected (not while it is ATTACKING): the ground point under the
  // pointer (the hero's terrain collider only) and the tower, if any, above it (a ray from
  // (0, 100, 0) to the point on the layer "Tower"). Ability 2 armed: it goes to the point; ability
  // 1: to the tower (not a Mine); none: the hero walks there, unless a tower (not a Mine) stands
  // there, whose attack comes with the hero's combat.
  void heroInput();
  void HeroAbButtonPushed(int buttonIndex);
  // The event base's units bar: units waiting plus units in play of TROOP1..TROOP4, DRON.
  void CalculateEventUnitsBar();

  // ---- the battle's end (instantiate_warrior_end.cpp) ----
  // Closes the battle's bookkeeping; may run several times and counts every unit and healing
  // charge once: "DestroyedTroops1".."DestroyedTroops4", "DestroyedDron", "DestroyedTroops5"
  // (the totals), "DestroyedTroops6" (healing charges spent) and "AbilityUsedCount".
  void EndOfAttack();
  // The defeat screen, once per battle.
  void ShowEndBattlePanel();

  // ---- the "warriorManager" save section (instantiate_warrior_section.cpp) ----
  // {"levelOfTroop1", "levelOfTroop2", "levelOfTroop3", "levelOfTroop4", "levelOfDron"}.
  engine::Json Serialize() const;
  // Reads the four troop levels and, when the section has it, the drone's.
  void Deserialize(const engine::Json& section);
  // Takes the "outTroops" list of the troop factory's section and counts its bombs and healing
  // units into artilleryBombOutCount and healingOutCount.
  void GetOutTroops(const engine::Json& troopFactorySection);
  // From the pub's section: "SelectedHero" and that hero's "Level" and ability levels under
  // "Hero" followed by its index; an index outside 0..2 brings no hero (-1).
  void GetSelectedHero(const engine::Json& pubManagerSection);

 private:
  // The unit of one kind sent from a widget; nullptr when refused.
  Warrior* SendUnit(TROOP_TYPES kind, const engine::TemplateRef& unitTemplate, int level, int& waiting,
                    engine::Vector3 createPivot, Path* path);
  Warrior* MakeUnit(const std::string& unitTemplate, engine::Vector3 at, Path* path, int level);
  void ListUnit(Warrior& troop);
  // The on-field count of a kind drops (battle scenes only).
  void LeftField(TROOP_TYPES kind);
  // The troop's targets from these buildings (Mines never; economy only without attackDefensesOnly).
  static void GiveTargets(Warrior& troop, const std::vector<Tower*>& buildings);
  // The picking of this scene; nullptr when none.
  PickableInBattle* Picking() const;
  engine::TutorialManager* Tutorials();
  bool EventBase() const;
  // While the event base holds the troops: the red "stEventSendTroop" and true.
  bool EventBaseHoldsTroops() const;
  void GatherTowers();
  void CountDownHeroDeath();
  engine::Routine ShowHeroPanelsNextFrame(bool selected);

  int healingChargesCounted_ = 0;  // charges already added to abilityUsedCount
};

}  // namespace game
