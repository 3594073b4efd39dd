#pragma once
// The Laser Gun (TOWER6): sweeps a beam along the ground from near itself to 2 units beyond its
// target; a troop or decoy the beam touches is damaged at most once per intervalToDealDamage
// seconds of real time, and never on its first touch.
//
// Candidate table, ring entries and the random choice as the gun towers' (tower_shooting.h,
// candidate_table.h). The beam object (laserBeam, hidden) stays under the building and is put on
// shotSpawn, facing its way, at start and on every sweep frame, so it outlives the tower pool's
// model switches; at start it names this weapon as the listener of its ray
// (engine/platform/raycast_beam.h) when its template named none. Each frame, unless the tower is frozen (then nothing;
// a beam shown stays shown and keeps reporting hits):
// - while defending: pausing (`waiting`) counts `timing` up to timeBetweenShots; turning
//   (`looking`) slerps movingBody toward `lookAt` by aimSpeed × frame time until a frame turns it
//   less than `precision` degrees, which starts the sweep (`shooting`); it turns during the pause
//   too. Sweeping records the attack on its first frame only, shows the beam and moves `lookAt`
//   toward `enemyPos` at aimSpeed units per second, movingBody looking at it; within 0.3 the sweep
//   ends: beam hidden, pause begun, and the next sweep is set up in the same frame.
// - set-up (whenever not sweeping, turning or pausing): destroyed units leave the table; an
//   empty table clears the target; with multipleTargets a re-pick every changeTargetInterval;
//   then a listed target gets its sweep prepared (P the tower, T the target, r =
//   smallColliderRadius, n = normalised (T.x − P.x, T.y, T.z − P.z): lookAt = (P.x + r n.x, r n.y,
//   P.z + r n.z), enemyPos = T + 2n) and turning starts; an unlisted one is replaced. A target on
//   the tower, where n has no direction (or is not finite), starts no sweep.
// - then, with a target: sleepMode off, timers run, and a target not at count 1 gives way to the
//   first listed unit when that one is at count 1. Without one: sleepMode.
//
// HitToDealDamage(obj), called by the beam for the rigid body its ray hits first: only "Warrior"
// and "SodaCan" objects count (heroes never take laser damage). A first touch stores the real time
// (Time::realtimeSinceStartup, not scaled by the game speed) and deals nothing; a later one at
// least intervalToDealDamage after the stored time deals the tower's ShotDamage to the unit base
// on the object (a decoy's may sit on a child) and stores the time again. lastDamage holds
// handles: a destroyed unit's entry is dropped, so a new unit never inherits its clock.
// Upgrading, recording (targets and one attack per sweep) and destruction as the gun towers'.
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/platform/raycast_beam.h"
#include "game/combat/weapons/candidate_table.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleRecording;
class Tower;

class LaserShooting : public engine::Component, public engine::BeamHitListener {
 public:
  engine::Ref<BattleRecording> replayLog;
  engine::Ref<engine::GameObject> laserBeam;
  engine::Ref<Tower> tower;
  bool isDefense = true;
  float timeBetweenShots = 1;  // seconds of pause after each sweep
  bool multipleTargets = false;
  float changeTargetInterval = 10;
  int lightningCount = 3;  // kept for the data; no rule reads it
  float smallColliderRadius = 0;
  float intervalToDealDamage = 0;  // seconds of real time
  float aimSpeed = 5;              // slerp factor per second, and sweep speed in units per second
  float precision = 0.25f;         // degrees
  // Each unit's real time of its last damage or first touch.
  std::vector<std::pair<engine::Ref<engine::GameObject>, float>> lastDamage;
  engine::Ref<engine::GameObject> warrior;
  engine::Vector3 enemyPos;
  engine::Vector3 lookAt;
  bool shooting = false;
  float changeTargetTimer = 0;
  float timer = 0;
  CandidateTable warriors;
  int triggerCount = 0;
  bool waiting = false;
  bool looking = false;
  float timing = 0;
  bool firstCastOfSpell = false;
  bool sleepMode = false;

  static void Fields(engine::FieldList<LaserShooting>& f);
  static void Methods(engine::MethodList<LaserShooting>& m);

  void AssignRandomWarr();
  void HitToDealDamage(engine::GameObject* obj);
  void OnBeamHit(engine::GameObject& hit) override { HitToDealDamage(&hit); }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroy() override;

 private:
  void Turn(float dt);
  void Sweep(float dt);
  void SetUpNextSweep();
  // False when the target gives the sweep no direction.
  bool PrepareSweep();
  void ShowBeam(bool shown);
  void FollowMuzzle();
  void SetTarget(engine::GameObject* unit);
};

}  // namespace game
