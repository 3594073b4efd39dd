#pragma once
// The battle recorder of every battle scene and of the home scene. While a battle is being
// recorded each recording operation appends one event stamped with the battle clock; otherwise it
// does nothing. Troops are named by the replay name their spawner registered, buildings by the
// one given when the battle started. Callers skip the calls while they have no recorder.
//
// The recorder, the battle history and the playback each define their own operations in a file of
// their own in this folder; this header is the one list of the class's fields and operations.
#include <string>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/routine.h"
#include "engine/services/date_time.h"

namespace engine {
class GameObject;
}

namespace game {

class ReplayLog : public engine::Component {
 public:
  // True while a battle is being recorded.
  bool battleInProgress = false;

  // The recorder of the loaded scenes (each battle scene and the home scene has one); nullptr when
  // there is none. Other subsystems reach the recorder only through this.
  static ReplayLog* InScene();

  // ---- recording (event numbers as stored in the replay file) ----
  // 1: a troop's new attack point.
  void newPickPosition(engine::GameObject* troop, engine::Vector3 point);
  // 2: one hit or shot; a tower attacker's event carries the attacked unit's replay name.
  void newAttack(engine::GameObject* attacker, engine::GameObject* defender);
  // 3: a troop or hero chose a building, or a tower chose a unit; "null" when the target was cleared.
  void newTargetAssinged(engine::GameObject* assigning, engine::GameObject* newTarget);
  // 4: a troop or a building of the battle was destroyed; any other object adds an event without a
  // name; nothing for a missing object.
  void GameObjectDestroyed(engine::GameObject* destroyed);
  // 8: the tower returned to its rest pose. 9: the tower started aiming.
  void towerLookedUp(engine::GameObject* tower);
  void towerTargeting(engine::GameObject* tower);
  // 10: the troop heads back to its path at that point.
  void newClosestPoint(engine::GameObject* troop, engine::Vector3 point);
  // 11: damage taken, with the unit's replay name when known.
  void newDamage(engine::GameObject* unit, float amount);
  // 12: a merge order of the marching troops.
  void SynchronizeTroops();
  // 13: the building's turning part turns to these Euler angles.
  void newTowerRotation(engine::GameObject* building, engine::Vector3 eulerAngles);
  // An artillery bomb fired with that launch velocity at the target point.
  void newArtillery(engine::GameObject* bomb, engine::Vector3 velocity, engine::Vector3 target);
  // A troop healed by that amount.
  void newHeal(engine::GameObject* troop, int amount);
  // The flare mode switched on or off.
  void FlareActive(bool active);
  // The recording of a battle starts (defence: a home-base wave, else an attack).
  void StartOfBattle(bool defence);
  // A troop, drone or hero sent from that spawn point.
  void newTroopSend(engine::GameObject* unit, engine::Vector3 spawnPoint);
  // The player halted the troops (true) or let them go on.
  void WarriorStopped(bool stopped);
  // The hero's events: 1 its new state (as stored), 6 the ground point of a tap, 9 its new turn
  // target, 10 its new straight-walk target, 11 the path index of its new next waypoint, 12 the
  // index where its path walk ends.
  void newHeroInsertState(int state);
  void newHeroWayPointMarker(engine::Vector3 point);
  void newHeroRotateTarget(engine::Vector3 point);
  void newHeroPosToMove(engine::Vector3 point);
  void newHeroNextWayPoint(int index);
  void newHeroWayPointToReach(int index);
  // The hero's combat: its new tower target (nullptr when dropped), the marker on a tapped tower,
  // ability 1 fired at a tower, ability 2 fired at a ground point, a shot, a reload.
  void newHeroTowerToAttack(engine::GameObject* tower);
  void newHeroTowerMarkerInstance(engine::GameObject* tower);
  void newHeroAb1(engine::GameObject* tower);
  void newHeroAb2(engine::Vector3 point);
  void newHeroShoot();
  void newHeroReload();

  // ---- playback ----
  // Launches the replay of the battle that started at `dateTime` from the battle history list
  // `type` ("Attack" or "Defense"; the two names a replay file can carry, any other is refused).
  // A routine the caller starts: it covers the screen, marks the battle as the one to play in the
  // history file, saves the game and loads "ReplayScene".
  engine::Routine PlayReplay(engine::DateTime dateTime, std::string type);
};

}  // namespace game
