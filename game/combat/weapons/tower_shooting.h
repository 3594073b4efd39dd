#pragma once
// The weapon of the three gun towers, Sniper (TOWER1), Cannon (TOWER2) and Machine Gun (TOWER3).
//
// Candidate table (warriors): every troop ("Warrior"), hero ("Hero", ignored in "MainScene") or
// decoy ("SodaCan") inside at least one of the tower's nested range rings (trigger colliders under
// the tower, heard through its body), with the number of rings it is inside. A unit is aimed at
// and fired at only at count 1; count 2 means it is inside the inner ring too. A decoy enters once,
// with count 1, and leaves the table as soon as it leaves any ring; while one is listed it is the
// preferred target. The table keeps insertion order and holds handles, so a destroyed unit whose
// slot is reused by a new object never stands for it.
//
// Each frame, unless the tower is frozen: the aiming step (Update) turns movingBody toward a
// count-1 target (slerp by frame time × aimSpeed) and sets canShoot once the aim error is below
// precision; with no count-1 unit it turns back to the rest pose (level, no roll). A target at the
// muzzle gives no direction: that frame's aim is skipped. Then the firing routine drops destroyed
// units, re-picks (AssignRandomWarr) when the target is gone or, with multipleTargets, every
// changeTargetInterval seconds, and fires a projectile once canShoot and timer > timeBetweenShots
// (timer counts only while a target is set). Damage is Tower::ShotDamage.
//
// At start, an upgrading tower stops defending in "MainScene" and "MultiplayerEnemyScene"; a
// weapon that does not defend ignores every unit. A zero or negative timeBetweenShots or
// changeTargetInterval, or a ring of no radius, is refused when the weapon wakes (logged; the
// interval keeps its default, the ring is switched off). Targets, aims, rests, shots and the
// tower's destruction go to replayLog when it is set. When the tower goes, the troops that
// were in its table choose their targets again.
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleRecording;
class Tower;

class TowerShooting : public engine::Component {
 public:
  struct Candidate {
    engine::Ref<engine::GameObject> unit;
    int rings = 0;
  };

  engine::Ref<Tower> tower;
  engine::Ref<BattleRecording> replayLog;
  bool isDefense = false;
  bool multipleTargets = false;
  float changeTargetInterval = 1;  // seconds
  engine::TemplateRef projectile;
  float timeBetweenShots = 1;  // seconds
  float aimSpeed = 5;
  float precision = 0.25f;  // degrees
  float timer = 0;
  float changeTargetTimer = 0;
  bool canShoot = false;
  engine::Quaternion _lookRotation;
  engine::Vector3 _direction;
  engine::Ref<engine::GameObject> warrior;  // the current target
  std::vector<Candidate> warriors;
  int triggerCount = 0;
  bool targetingWarr = false;
  bool lookingUp = true;
  int sodaCan = 0;

  static void Fields(engine::FieldList<TowerShooting>& f);
  static void Methods(engine::MethodList<TowerShooting>& m);

  // A new target: a random listed decoy, else a random unit at count 1; unchanged with neither.
  void AssignRandomWarr();
  // The unit's ring count, or -1 when it is not listed.
  int RingsOf(const engine::GameObject* unit) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroy() override;

 private:
  engine::Routine Shoot();
  void FiringStep();
  void Fire();
  void SetTarget(engine::GameObject* unit);
  void TurnToRestWhenIdle(float dt);
  Candidate* Find(const engine::GameObject* unit);
  void RefuseBadData();
};

}  // namespace game
