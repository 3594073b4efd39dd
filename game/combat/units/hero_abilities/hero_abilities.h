#pragma once
// What the three heroes' ability classes share. Each class is a component of the hero object (so
// its position is the hero's); hero combat binds the class of the sent hero and sets, before the
// first call, heroMovement, the troopsInPlay slot, shotSpawn (from the hero model) and, for Zad Ara
// and Zuzo Dadiva, towersInScene.
//
// - ClassicShot(tower, damage): the hero's ordinary shot: a `projectile` at shotSpawn's position
//   with no rotation, its ShotScript given the damage, the tower as target, warriorShooting and a
//   start rotation looking from the hero to the tower. Nothing for a missing tower, template or
//   muzzle. In a replay the target is the building object (its tower puppet has no Tower).
// - EnterAttacking(seconds): holds the hero ATTACKING that long (the movement's hold set, its queue
//   emptied, an ATTACKING step put first and taken); nothing in "ReplayScene" or without movement.
// - In "ReplayScene" the hero's state is the replay movement's (ReplayMovement), and the abilities
//   take building objects, since the replay's buildings are puppets without a Tower.
// - Boosts: a passive or an area marks a boosted unit with its WarrBoostAnim label ("25% Range")
//   and hides the label when the boost ends; units are held by handles, so a unit destroyed while
//   boosted is simply dropped.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "game/combat/units/hero_battle_links.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BaseOfUnit;
class HeroSteering;
class ReplayedHeroMovement;
class Tower;

// The slot through which an ability class reads the units in play.
using troopsInPlayDel = std::function<const TroopsInPlay&()>;

// Keeps `listed` the own units in play (all but the hero's list) within `radius` of `centre`: a unit
// coming within is added and `enter` is called on it once; a listed unit that is gone is dropped,
// one farther than `radius` is dropped after `leave`.
void TrackUnitsWithin(const TroopsInPlay& troops, std::vector<engine::Ref<BaseOfUnit>>& listed, engine::Vector3 centre,
                      float radius, const std::function<void(BaseOfUnit&)>& enter,
                      const std::function<void(BaseOfUnit&)>& leave);

class HeroAbilities : public engine::Component {
 public:
  // The movement of the same object; it lives and goes with the hero object, as this class does.
  HeroSteering* heroMovement = nullptr;
  troopsInPlayDel troopsInPlay;
  engine::Ref<engine::Transform> shotSpawn;
  engine::TemplateRef projectile;

  static void Fields(engine::FieldList<HeroAbilities>& f);

  void ClassicShot(Tower* tower, int damage);
  void ClassicShot(engine::GameObject* building, int damage);

  // Shows (or hides) a unit's boost label: a troop's warrBoostAnim, else one under the unit.
  static void ShowBoostMark(engine::GameObject* unit, const std::string& text);
  static void HideBoostMark(engine::GameObject* unit);

 protected:
  void EnterAttacking(float seconds);
  // Whether the hero's movement (in "ReplayScene" the replay movement) holds it ATTACKING.
  bool HeroAttacking() const;
  static bool InReplay();
  // The replayed hero's movement the class was given; none by default.
  virtual ReplayedHeroMovement* ReplayMovement() const { return nullptr; }
  // The units in play; empty while the slot is unset.
  const TroopsInPlay& Troops() const;
  // A shot of `templateName` from the muzzle at the building, as ClassicShot describes.
  void Shoot(const engine::TemplateRef& templateName, engine::GameObject* building, int damage);
  // The building object of a tower, or nullptr.
  static engine::GameObject* BuildingOf(Tower* tower);
};

}  // namespace game
