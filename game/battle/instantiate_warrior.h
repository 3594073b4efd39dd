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
class GameObject;
}

namespace game {

class BaseOfUnit;
class Path;
class ReplayLog;
class SendWarrObj;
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
  // The hero (tag "Hero"): the hero is dead, every tower freezes and every troop in play sleeps
  // with its fight over.
  void WarriorDestroyed(engine::GameObject* unit);
  // Lowers the on-field count of the troop's kind; the counts and the heal buttons they drive come
  // with the attack screens.
  void CheckTroops(engine::GameObject* troop);

  // ---- the "warriorManager" save section (instantiate_warrior_section.cpp) ----
  // The troops loaded for the next attack, as the troop factory's section lists them.
  std::vector<TROOP_TYPES> outTroops;
  // {"levelOfTroop1", "levelOfTroop2", "levelOfTroop3", "levelOfTroop4", "levelOfDron"}: the
  // levels above, in this order.
  engine::Json Serialize() const;
  // Reads the four troop levels and, when the section has it, the drone's.
  void Deserialize(const engine::Json& section);
  // Takes the "outTroops" list of the troop factory's section.
  void GetOutTroops(const engine::Json& troopFactorySection);
};

}  // namespace game
