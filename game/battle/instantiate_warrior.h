#pragma once
// The attack controller of every battle scene, and of the home base during an attack wave, on the
// object named "InstantiateWarriorManager" or one of its children. This header holds what the
// troops, the weapons and the unit base use of it: the player's troop levels, the stop-all-troops
// order, the live attackers by kind, the recorder, and the reports of lost units. Sending troops,
// the attack's bookkeeping and its screens come with the battle subsystem's own files.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/combat/troop_types.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Artillery;
class BaseOfUnit;
class HealingScript;
class Path;
class ReplayLog;
class SendWarrObj;
class VictoryDefeatUI;
class Warrior;

class InstantiateWarrior : public engine::Component {
 public:
  // The player's 0-based levels of the troop kinds in the two attack scenes.
  int LevelOfTroop1 = 0;
  int LevelOfTroop2 = 0;
  int LevelOfTroop3 = 0;
  int LevelOfTroop4 = 0;
  int LevelOfDron = 0;
  // The player's stop-all-troops toggle.
  bool stopWarriors = false;
  // The live attackers of the battle by kind, TROOP1 to DRON and the hero under HERO. A list may
  // still hold units destroyed meanwhile (their handles test false): readers skip them.
  std::map<TROOP_TYPES, std::vector<engine::Ref<BaseOfUnit>>> troopsInPlay;
  engine::Ref<ReplayLog> replayLog;
  // The send widgets, one per attack path of the scenery, in the scenery's path order; the
  // scenery's holder hands them over (the marching groups follow this order).
  std::vector<engine::Ref<SendWarrObj>> sendWarrObj;
  // The kinds of the troops lost so far, in the order they were lost.
  std::vector<TROOP_TYPES> destroyedTroops;
  bool heroDead = false;

  static void Fields(engine::FieldList<InstantiateWarrior>& f);

  // The controller on "InstantiateWarriorManager" or one of its children; nullptr when none.
  static InstantiateWarrior* InScene();

  // The level a troop of that kind takes in this battle; nothing for a kind without a level here.
  std::optional<int> LevelOf(TROOP_TYPES type) const;
  // Every live attacker of the kinds TROOP1 to DRON (not the hero), kind by kind.
  std::vector<BaseOfUnit*> LiveTroops() const;

  // What every troop spawner does (the send buttons, the attack waves): creates the troop from its
  // template at the path's first waypoint, sets its mover's path, its level and recorder, lists it
  // in troopsInPlay and fills its targets with every building of the scene but the Mines (and
  // without the Teleport and the economy buildings for a troop with attackDefensesOnly).
  // nullptr, logged, when the template makes no troop or the path has no first waypoint.
  Warrior* SpawnTroop(const std::string& troopTemplate, Path* path, int level);

  // Books a lost unit. A troop (tag "Warrior"): its kind joins destroyedTroops and it leaves
  // troopsInPlay (without a troop component "YKWkiQ4Ekx - Warrior component is null!" is logged).
  // An exploding bomb (tag "Artillery"): TROOP5 joins destroyedTroops (without a bomb component
  // "SkymRTYp6D - Artillery Bomb component is null!" is logged).
  // The hero (tag "Hero"): the hero is dead, every tower freezes and every troop in play sleeps
  // with its fight over.
  void WarriorDestroyed(engine::GameObject* unit);
  // Lowers the on-field count of the troop's kind; the counts and the heal buttons they drive come
  // with the attack screens.
  void CheckTroops(engine::GameObject* troop);

  // ---- the battle's end (instantiate_warrior_end.cpp) ----
  engine::Ref<VictoryDefeatUI> victoryDefeatUI;                    // the result screen
  std::vector<std::string> heroRenders;                            // the picture of each hero, by hero index
  int selectedHero = -1;                                           // the hero brought; below 0 for none
  int numOfDestWarrs = 0;                                          // entries the last close found in destroyedTroops
  std::vector<int> totalDestroyedTroops = std::vector<int>(6, 0);  // losses by kind 0..5, all closes
  // Closes the battle's bookkeeping; may run several times, a unit is counted once: the losses
  // since the last close join totalDestroyedTroops and destroyedTroops empties; then
  // "DestroyedTroops1".."DestroyedTroops4", "DestroyedDron" and "DestroyedTroops5" hold the totals.
  void EndOfAttack();
  int HeroDeadInt() const { return heroDead ? 1 : 0; }
  // A troop lost (destroyed, or removed at its path's end short of the castle): its kind joins
  // destroyedTroops and it leaves troopsInPlay.
  void BookLostTroop(Warrior& troop);

  // ---- what the artillery and the healing use (instantiate_warrior_support.cpp) ----
  // Bombs left and healing units brought, counted from outTroops when it is taken.
  int artilleryBombOutCount = 0;
  int healingOutCount = 0;
  // Bombs fired plus healing charges spent; the artillery zeroes it when a battle scene starts.
  int abilityUsedCount = 0;
  // The hero is selected for orders; the recording has been started.
  bool heroSelectForFlareArti = false;
  bool firstSend = false;
  engine::Ref<Artillery> artillery;
  engine::Ref<engine::GameObject> artilleryObj;
  engine::Ref<engine::Button> artilleryBtn;
  engine::Ref<engine::Text> artilleryBtnText;
  engine::Ref<HealingScript> healingScript;
  // How many entries of outTroops are of the kind.
  int GetOutCount(TROOP_TYPES kind) const;
  // Marks the recording started, once.
  void FirstTroopSend();
  // The support part of the widget refresh: the healing button shown while healing units were
  // brought; the artillery panel with "N" followed by "x" while bombs are left, and once none is
  // left "0x", the button not interactable and the artillery mode off.
  void CheckButtonStatus();
  // Whether the hero is selected for orders (the hero's panels come with the hero).
  void SwitchHeroSelectedBool(bool selected);

  // ---- the "warriorManager" save section (instantiate_warrior_section.cpp) ----
  // The troops loaded for the next attack, as the troop factory's section lists them.
  std::vector<TROOP_TYPES> outTroops;
  // {"levelOfTroop1", "levelOfTroop2", "levelOfTroop3", "levelOfTroop4", "levelOfDron"}: the
  // levels above, in this order.
  engine::Json Serialize() const;
  // Reads the four troop levels and, when the section has it, the drone's.
  void Deserialize(const engine::Json& section);
  // Takes the "outTroops" list of the troop factory's section and counts its bombs and healing
  // units into artilleryBombOutCount and healingOutCount.
  void GetOutTroops(const engine::Json& troopFactorySection);
};

}  // namespace game
