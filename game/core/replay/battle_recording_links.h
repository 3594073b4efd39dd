#pragma once
// What the buildings, troops, hero and battle set-up ask of the battle recorder, which is built in a
// higher subsystem: one call per recorded event, whether a battle is being recorded, and the home
// scene's launch of a recorded battle. The recorder derives from this, so the scene data references
// that name it reach it here and this subsystem names no higher one. The recorder decides what each
// event keeps (an unknown actor or target drops the event).
#include <string>

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace engine {
class DateTime;
class GameObject;
}  // namespace engine

namespace game {

class BattleRecording : public engine::Component {
 public:
  ~BattleRecording() override;

  // The recorder of the loaded scenes (each battle scene and the home scene has one); nullptr when
  // there is none. Found once until the scene's objects change.
  static BattleRecording* InScene();

  // True from the start of a recording until its end.
  virtual bool BattleInProgress() const = 0;

  // ---- the battle's events ----
  // A new recording with the clock at 0 and the buildings standing now.
  virtual void StartOfBattle(bool isDefense) = 0;
  // A troop, soda can or the hero entering the field at that point.
  virtual void newTroopSend(engine::GameObject* unit, engine::Vector3 spawnPoint) = 0;
  // A troop's new attack point.
  virtual void newPickPosition(engine::GameObject* troop, engine::Vector3 point) = 0;
  // One shot of a unit at a building or of a building at a unit.
  virtual void newAttack(engine::GameObject* attacker, engine::GameObject* attacked) = 0;
  // A target chosen; nullptr when cleared.
  virtual void newTargetAssinged(engine::GameObject* chooser, engine::GameObject* target) = 0;
  // A troop or a building destroyed.
  virtual void ObjectDestroyed(engine::GameObject* destroyed) = 0;
  // A troop healed by that amount.
  virtual void newHeal(engine::GameObject* troop, float amount) = 0;
  // An artillery bomb launched with that velocity at that ground point.
  virtual void newArtillery(engine::GameObject* bomb, engine::Vector3 velocity, engine::Vector3 target) = 0;
  // A building back in its idle pose; a building starting to aim.
  virtual void towerLookedUp(engine::GameObject* tower) = 0;
  virtual void towerTargeting(engine::GameObject* tower) = 0;
  // A troop heading back to its path at that point.
  virtual void newClosestPoint(engine::GameObject* troop, engine::Vector3 point) = 0;
  // Damage taken by a unit or a building.
  virtual void newDamage(engine::GameObject* victim, float amount) = 0;
  // A merge order of the marching troops.
  virtual void SynchronizeTroops() = 0;
  // A building's idle turret turning to these Euler angles.
  virtual void newTowerRotation(engine::GameObject* building, engine::Vector3 eulerAngles) = 0;
  // The player halted the troops (true) or let them go on; the flare switched.
  virtual void WarriorStopped(bool stopped) = 0;
  virtual void FlareActive(bool active) = 0;
  // The hero's events: its new state, the ground point of a tap, its new turn target, its new
  // straight-walk target, the path index of its next waypoint, the index where its path walk ends,
  // its new building target (nullptr when dropped), the marker on a tapped building, ability 1 at a
  // building, ability 2 at a ground point, a shot, a reload.
  virtual void newHeroInsertState(int state) = 0;
  virtual void newHeroWayPointMarker(engine::Vector3 point) = 0;
  virtual void newHeroRotateTarget(engine::Vector3 point) = 0;
  virtual void newHeroPosToMove(engine::Vector3 point) = 0;
  virtual void newHeroNextWayPoint(int index) = 0;
  virtual void newHeroWayPointToReach(int index) = 0;
  virtual void newHeroTowerToAttack(engine::GameObject* tower) = 0;
  virtual void newHeroTowerMarkerInstance(engine::GameObject* tower) = 0;
  virtual void newHeroAb1(engine::GameObject* tower) = 0;
  virtual void newHeroAb2(engine::Vector3 point) = 0;
  virtual void newHeroShoot() = 0;
  virtual void newHeroReload() = 0;

  // ---- playback ----
  // Launches the replay of the battle that started at `dateTime` from the battle history list
  // `type` ("Attack" or "Defense"): a routine the caller starts.
  virtual engine::Routine PlayReplay(engine::DateTime dateTime, std::string type) = 0;
};

}  // namespace game
