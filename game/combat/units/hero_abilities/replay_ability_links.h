#pragma once
// What the hero's ability classes ask of a replay, whose puppets are built in a higher subsystem:
// the replayed hero's movement (its state, the ability time it holds, the replay player behind it)
// and a replayed building (the freeze of Zad Ara's drone). Each puppet implements its interface
// beside its component base; the ability classes find them by type, so this subsystem names no
// higher one.
#include "game/combat/units/hero_steps.h"

namespace engine {
class GameObject;
}

namespace game {

// The movement puppet of the replayed hero.
class ReplayedHeroMovement {
 public:
  virtual ~ReplayedHeroMovement() = default;

  // The movement puppet on the hero object; nullptr when it has none.
  static ReplayedHeroMovement* On(const engine::GameObject* hero);

  virtual hero::STATES State() const = 0;
  // Seconds the replayed hero stays ATTACKING; state events are ignored while it is above 0.
  virtual float ActAbillTimeInt() const = 0;
  virtual void SetActAbillTimeInt(float seconds) = 0;
  // Hands a soda can thrown in the replay to the replay player, which names it as the recording did.
  virtual void SendSodaCan(engine::GameObject* can) = 0;
};

// A building rebuilt for a replay (its tower puppet), which an ice drone freezes as it does a tower.
class ReplayedBuilding {
 public:
  virtual ~ReplayedBuilding() = default;

  // The puppet on the object or on one of its parents; nullptr when there is none.
  static ReplayedBuilding* InParent(const engine::GameObject* object);

  virtual void SetTowerFreezed(bool frozen) = 0;
};

}  // namespace game
