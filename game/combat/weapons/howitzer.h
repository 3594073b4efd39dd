#pragma once
// The Howitzer (TOWER4): lobs a bomb on a ballistic arc at one target; the bomb (a ShotScript with
// isHowitzerBomb) splashes every troop within howitzerRadiusForDamage where it lands.
//
// Range bands: the candidate table (candidate_table.h) counts the rings a unit is inside; count 1
// (outermost ring only) is tracked, count 2 is the firing band, count 3 too close. A decoy's band
// is the number of ring radii (`ranges`, every sphere collider of the tower's tree, read at start)
// greater than its distance. Ring entries never trigger a new choice here.
//
// Each frame, unless the tower is frozen (then nothing at all, the timer included):
// - aiming (Update): timer runs, target or not. With a target: a non-decoy target outside the
//   firing band gives way to the units at count 2 (each change recorded, the last in table order
//   stays); then, the target listed, the turret base (movingBody's parent) turns toward it
//   (slerp by frame time × rotateSpeed, toward the target's direction with its height replaced
//   by the Howitzer's own), canShoot is set at an error under 2° in the firing band and cleared at
//   count 3, and the barrel (movingBody, local pitch `angle`, negative is raised) rises at
//   liftSpeed until past −liftAngle. Without a target the barrel sinks back to level.
// - firing (routine Shoot, after aiming): destroyed units leave the table; an empty table clears
//   the target; a missing or unlisted target, or a non-decoy while decoys are counted, is
//   replaced (a random decoy, else any listed unit at random, whatever its band); otherwise, with
//   canShoot and timer ≥ timeBetweenShots, a bomb leaves shotSpawn with the Howitzer's rotation,
//   the tower's ShotDamage, the splash radius and the velocity BallisticVel(target, liftAngle).
//   When there is no such velocity the frame is skipped: canShoot and the timer are kept.
//
// BallisticVel(target, angle), s the muzzle, g the length of the physics gravity: d = the level
// offset to the target, D its length, h = target.y − s.y + 0.5, a the angle in radians,
// D′ = D + h / tan a, speed = √(D′ g / sin 2a), along d raised by a. Nothing (no velocity) when
// the target stands under the muzzle (D = 0), or D′ g / sin 2a or the speed is not a positive
// finite number; so no NaN reaches a bomb.
//
// Refused when the weapon wakes, each logged with its id: a liftAngle outside (0°, 90°) or not a
// number (60 kept), a timeBetweenShots not above 0 (1 kept), and a howitzerRadiusForDamage not
// above 0 or not finite (the Howitzer then does not defend: a bomb without a radius hurts nobody).
// An upgrading Howitzer does not defend in "MainScene" and "MultiplayerEnemyScene". Targets and
// bombs go to replayLog when it is set (no aim or rest events); when the tower goes, its
// destruction is recorded and the listed troops choose again.
#include <optional>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "game/combat/weapons/candidate_table.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleRecording;
class Tower;

class Howitzer : public engine::Component {
 public:
  engine::Ref<Tower> tower;
  bool isDefense = false;
  float liftSpeed = 50;   // degrees per second
  float rotateSpeed = 5;  // slerp factor per second
  float liftAngle = 60;   // degrees
  float howitzerRadiusForDamage = 0;
  engine::Ref<BattleRecording> replayLog;
  float angle = 0;  // the barrel's pitch in degrees; negative is raised
  engine::TemplateRef projectile;
  float timeBetweenShots = 1;  // seconds
  engine::Ref<engine::GameObject> warrior;
  CandidateTable warriors;
  engine::Quaternion _lookRotation;
  engine::Vector3 _direction;
  float timer = 0;
  bool canShoot = false;
  int triggerCount = 0;
  bool sleepMode = true;
  std::vector<float> ranges;

  static void Fields(engine::FieldList<Howitzer>& f);

  // The launch velocity toward the point at the elevation (degrees); nothing when there is none.
  std::optional<engine::Vector3> BallisticVel(engine::Vector3 target, float elevation) const;
  // The unit's band: its ring count, or for a decoy the radii beyond its distance; -1 unlisted.
  int BandOf(const engine::GameObject* unit) const;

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
  void Aim(float dt);
  void MoveBarrel(float dt, bool raise);
  void RefuseBadData();
};

}  // namespace game
