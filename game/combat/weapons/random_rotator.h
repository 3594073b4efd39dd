#pragma once
// The idle turning of a tower's turret while its weapon rests. On start it finds the weapon and the
// Tower among its parents and draws a first goal. Every frame the first weapon it has (tower
// shooting, Howitzer, Thunder Gun, Laser Gun, Taunt Tower, in that order) decides: the turret
// turns while that weapon rests (a Taunt Tower always rests) and the tower is neither being
// upgraded nor frozen; its replayLog, when not set, is the weapon's.
//
// Turning: after a wait drawn from [rotateIntervalMin, rotateIntervalMax] the part's Euler angles
// move towards `destination` by rotateSpeed degrees per second. The first step towards each goal
// while a battle is recorded records the goal (BattleRecording::newTowerRotation); with no recorder that
// step logs zH8qq1IoNK instead, once per goal. Whenever the angles are within 0.1 of the goal (also during the
// wait) a new goal is drawn: a turn of rotateAngleMin to rotateAngleMax - 1 degrees, either way,
// from the last goal's yaw (see NextYaw).
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class BattleRecording;
class Howitzer;
class LaserShooting;
class TauntScript;
class ThunderShooting;
class Tower;
class TowerShooting;

class RandomRotator : public engine::Component {
 public:
  engine::Ref<TowerShooting> towerShootingScript;
  engine::Ref<Howitzer> howitzerScript;
  engine::Ref<ThunderShooting> thunderShootingScript;
  engine::Ref<LaserShooting> laserShootingScript;
  engine::Ref<TauntScript> tauntScript;
  engine::Ref<Tower> tower;
  engine::Ref<BattleRecording> replayLog;
  float rotateSpeed = 100;  // degrees per second
  int rotateAngleMin = 60, rotateAngleMax = 120;
  float rotateIntervalMin = 5, rotateIntervalMax = 10;  // seconds

  // ---- state ----
  float timer = 0, newTimerVal = 0;
  bool upgrading = false, freezed = false;
  engine::Vector3 destination;
  float yRotation = 0;
  bool firstRotation = true;

  static void Fields(engine::FieldList<RandomRotator>& f);
  void Start() override;
  void Update() override;

  // The goal's yaw after drawing a turn of `turn` degrees from `yaw`: yaw + turn when that lies in
  // [0, 360) and is not 0, else yaw - turn.
  static float NextYaw(float yaw, int turn);

 private:
  void NewGoal();
  void Turn();
  // Whether the first weapon found rests; takes its recorder when the rotator has none.
  bool WeaponRests();
};

}  // namespace game
