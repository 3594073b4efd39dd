#pragma once
// The Thunder Gun (TOWER5): strikes its target with a lightning bolt and, at the same moment,
// every attacker within thunderRangeToDealDamage (R) of the target, the damage falling off with
// the distance.
//
// Candidate table, ring entries and the random choice as the gun towers' (tower_shooting.h,
// candidate_table.h). Each frame, unless the tower is frozen:
// - aiming (Update): without an attack controller, FindInstantWarr first; then the gun towers'
//   aiming step (without periodic re-picks): timer runs while a target is set, movingBody turns
//   toward a count-1 target, canShoot is set under `precision` degrees of error and cleared at
//   count 2, and with no count-1 unit the weapon turns back to rest.
// - firing (routine Shoot, after aiming): destroyed units leave the table; an empty table clears
//   the target; a missing or unlisted target is replaced after a wait of 1 s of game time; else,
//   with canShoot and timer > timeBetweenShots − 1 (one second less, so 3 fires about every 2 s):
//   a bolt (boltEffect) from shotSpawn to the target, the thunder sound, ThunderAround(target), the
//   attack recorded, canShoot cleared and the timer reset.
//
// ThunderAround(centre): every living unit of every troopsInPlay list of the attack controller,
// and every decoy ("SodaCan") in the scene, at a distance d < R from the centre (strictly), gets
// a chain bolt from the centre, a surface lightning (lightningMesh over its mesh and collider for
// thunderMeshTime, unless it already has one) and a noted damage of RoundToInt((1 − d/R) ×
// damageByLevel[level] × (energyBoost + 1)) in single precision, with no 0.001; the noted damages
// are applied afterwards, in the order noted, to the units still standing. The centre itself is
// at d = 0 and takes the full damage.
//
// Refused when the weapon wakes, logged with its id: an R not above 0 or not finite (strikes then
// hurt nobody; the bolt still shows). Upgrading, recording and destruction as the gun towers'.
#include "engine/math/quaternion.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "game/combat/units/attack_links.h"
#include "game/combat/weapons/candidate_table.h"
#include "game/core/stores/link_ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseOfUnit;
class BattleRecording;
class Tower;

class ThunderShooting : public engine::Component {
 public:
  engine::Ref<Tower> tower;
  engine::Ref<BattleRecording> replayLog;
  bool isDefense = true;
  float thunderRangeToDealDamage = 0;  // R
  float timeBetweenShots = 1;          // seconds
  float thunderMeshTime = 0;           // seconds of surface lightning on a struck unit
  int lightningCount = 3;              // kept for the data; no rule reads it
  engine::TemplateRef boltEffect;
  engine::TemplateRef chainBoltEffect;
  engine::TemplateRef lightningMesh;
  float aimSpeed = 5;
  float precision = 0.25f;  // degrees
  float timer = 0;
  bool canShoot = false;
  engine::Ref<engine::GameObject> warrior;
  LinkRef<AttackTroops> instantiateWarrior;
  engine::Quaternion _lookRotation;
  engine::Vector3 _direction;
  int triggerCount = 0;
  bool initialize = false;
  CandidateTable warriors;
  bool lookingUp = true;
  bool targetingWarr = false;

  static void Fields(engine::FieldList<ThunderShooting>& f);
  static void Methods(engine::MethodList<ThunderShooting>& m);

  void AssignRandomWarr();
  // The attack controller of the scene; initialize tells whether there is one.
  void FindInstantWarr();
  void ThunderAround(engine::GameObject* centre);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroy() override;

 private:
  engine::Routine Shoot();
  void Fire();
  void SetTarget(engine::GameObject* unit);
  void TurnToRestWhenIdle(float dt);
  void Bolt(const engine::TemplateRef& effect, engine::Vector3 from, engine::GameObject* to);
  void CoverWithLightning(BaseOfUnit* unit);
};

}  // namespace game
