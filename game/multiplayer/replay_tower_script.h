#pragma once
// A recorded building during playback, in place of its weapon. It decides nothing: the replayed
// events give it its target (warrior), switch its idle pose (lookingUp) and make it shoot; between
// them it turns smoothly. Frozen by a hero's ability it does nothing at all.
//
// - Sniper, Cannon, Machine Gun, Thunder Gun: the turning part is slerped by aimSpeed x dt toward
//   the target, or, idle or without one, toward (0, its yaw, 360).
// - Howitzer: the turning part's parent turns toward the target at rotateSpeed x dt while the barrel
//   rises at liftSpeed degrees per second up to liftAngle; without a target the barrel sinks until
//   its angle is no longer below 0 (the last step may pass 0).
// - Laser Gun: a target fixes the aim point on the building's aim circle and the end point 2 units
//   beyond the target; a shot sweeps the beam toward the end point at aimSpeed, and the beam stops
//   within 0.3 of it, ready to aim again.
// - Mine: once a troop entered its trigger it fades in over timeToReveal.
// Shots are played with no damage: the recorded damage events carry it. Health follows the damage
// events and the replayed bombs; the bar shows below the maximum.
#include <string>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "engine/ui/slider.h"
#include "game/combat/towers/tower_types.h"
#include "game/combat/units/hero_abilities/replay_ability_links.h"
#include "game/combat/units/replay_puppet_links.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ReplayPlay;

class ReplayTowerScript : public engine::Component, public ReplayedBuilding, public ReplayedTower {
 public:
  TOWER_TYPES towerType = TOWER_TYPES::TOWER1;
  int level = 0;
  int damage = 0;
  int maxHealth = 0;
  float health = 0;
  engine::Ref<engine::Slider> healthBar;
  engine::TemplateRef projectile;
  engine::Ref<engine::Transform> shotSpawn, movingBody;
  float aimSpeed = 5;
  float liftSpeed = 50;
  float rotateSpeed = 5;
  float liftAngle = 60;
  engine::TemplateRef boltEffect, chainBoltEffect, lightningMesh;
  float thunderRangeToDealDamage = 0;
  float thunderMeshTime = 0;
  float smallColliderRadius = 0;
  engine::Ref<engine::GameObject> laserBeam;
  bool shoot = false;
  bool looking = false;
  engine::Vector3 lookAt, enemyPos;
  float angle = 0;
  engine::Ref<engine::GameObject> warrior;
  bool lookingUp = true;
  engine::TemplateRef defenseExplosion;
  float defenseExplosionHeight = 2;
  engine::Ref<engine::GameObject> twBase;
  bool detonationCountDownStart = false;
  float timeToReveal = 1;
  float timeToRevealUpWard = 0;
  bool isTowerFreezed = false;
  engine::Ref<ReplayPlay> replayPlay;

  static void Fields(engine::FieldList<ReplayTowerScript>& f);

  void Shoot(engine::GameObject* target);
  // Zad Ara's ice drone freezes the puppet as it does a tower.
  void SetTowerFreezed(bool frozen) override { isTowerFreezed = frozen; }
  TOWER_TYPES ReplayedKind() const override { return towerType; }
  void Damage(float amount);
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void TurnTurret(float dt);
  void TurnHowitzer(float dt);
  void AimLaser(float dt);
  void RevealMine(float dt);
  void ShowHealth();
};

}  // namespace game
