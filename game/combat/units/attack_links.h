#pragma once
// What the troops, the unit base, the marching groups and the thunder tower ask of the battle's
// attack controller, which is built in a higher subsystem: the troops' levels and halt order, the
// live attackers, the marching paths, and the reports of a lost unit. The controller implements the
// interface beside its other bases; InScene finds it by type, so this subsystem names no higher one.
#include <optional>
#include <string>
#include <vector>

#include "game/combat/units/troop_types.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseOfUnit;
class BattleRecording;

class AttackTroops {
 public:
  virtual ~AttackTroops() = default;

  // The controller on "InstantiateWarriorManager" or one of its children; nullptr when none.
  static AttackTroops* InScene();

  // The level a troop of that kind takes in this battle; nothing for a kind without a level here.
  virtual std::optional<int> LevelOf(TROOP_TYPES type) const = 0;
  // True while the player has halted the troops.
  virtual bool TroopsHalted() const = 0;
  // Every live attacker of the kinds TROOP1 to DRON (not the hero), kind by kind.
  virtual std::vector<BaseOfUnit*> LiveTroops() const = 0;
  // The listed units of the kind (destroyed ones included until they leave the list).
  virtual std::vector<BaseOfUnit*> UnitsInPlay(TROOP_TYPES kind) const = 0;
  // The listed units of every kind, the hero's too, kind by kind.
  virtual std::vector<BaseOfUnit*> AllUnitsInPlay() const = 0;
  // By send widget: the name of its path object, empty for a widget without one.
  virtual std::vector<std::string> MarchingPathNames() const = 0;
  // The battle's recorder, or nullptr.
  virtual BattleRecording* Recorder() const = 0;
  // A unit is lost: it leaves its list (and in a battle its loss is counted).
  virtual void WarriorDestroyed(engine::GameObject* unit) = 0;
  // The on-field count of the troop's kind drops.
  virtual void CheckTroops(engine::GameObject* troop) = 0;
};

}  // namespace game
