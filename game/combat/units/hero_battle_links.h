#pragma once
// What the hero's combat and its ability classes ask of the battle's attack controller, which is
// built in a higher subsystem: the attacked base's towers, the live attackers by kind, whether the
// hero has died, and the recorder. The controller implements the interface beside its other bases;
// InScene finds it by type, so this subsystem names no higher one.
#include <map>
#include <vector>

#include "engine/object/object.h"
#include "game/combat/units/troop_types.h"

namespace game {

class BaseOfUnit;
class BattleRecording;
class Tower;

// The live attackers by kind; a list may hold destroyed units, which readers skip.
using TroopsInPlay = std::map<TROOP_TYPES, std::vector<engine::Ref<BaseOfUnit>>>;

class HeroBattle {
 public:
  virtual ~HeroBattle() = default;

  // The controller on "InstantiateWarriorManager" or one of its children; nullptr when none.
  static HeroBattle* InScene();

  // The attacked base's towers, in the order they were gathered (destroyed ones read as null).
  virtual const std::vector<engine::Ref<Tower>>& TowersInScene() const = 0;
  virtual const TroopsInPlay& CurrentTroopsInPlay() const = 0;
  // True once the hero has died in this battle.
  virtual bool HeroDead() const = 0;
  // The battle's recorder, or nullptr.
  virtual BattleRecording* Recorder() const = 0;
};

}  // namespace game
