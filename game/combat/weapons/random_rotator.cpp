/*
 * Turns a tower's turret to randomly drawn yaws while its weapon is at rest. Start finds the
 * weapon and tower and calls NewGoal; Update asks WeaponRests and then lets Turn count down the
 * wait, step the angles and draw the next goal on arrival. WeaponRests also supplies the recorder
 * that Turn reports goals to, so it has to run before Turn.
 */
#include "game/combat/weapons/random_rotator.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/render/effect_random.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/combat/special/taunt_script.h"
#include "game/combat/towers/tower.h"
#include "game/combat/weapons/howitzer.h"
#include "game/combat/weapons/laser_shooting.h"
#include "game/combat/weapons/thunder_shooting.h"
#include "game/combat/weapons/tower_shooting.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

namespace {

// Degrees, measured over all three Euler angles together, so a part tilted on x or z is not at its
// goal until that tilt is gone too.
constexpr float kAtGoal = 0.1f;

}  // namespace

using engine::Vector3;

void RandomRotator::Fields(engine::FieldList<RandomRotator>& f) {
  REDOUBT_FIELD(f, towerShootingScript);
  REDOUBT_FIELD(f, howitzerScript);
  REDOUBT_FIELD(f, thunderShootingScript);
  REDOUBT_FIELD(f, laserShootingScript);
  REDOUBT_FIELD(f, tauntScript);
  REDOUBT_FIELD(f, tower);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, rotateSpeed);
  REDOUBT_FIELD(f, rotateAngleMin);
  REDOUBT_FIELD(f, rotateAngleMax);
  REDOUBT_FIELD(f, rotateIntervalMin);
  REDOUBT_FIELD(f, rotateIntervalMax);
}

void RandomRotator::Start() {
  towerShootingScript = GetComponentInParent<TowerShooting>();
  howitzerScript = GetComponentInParent<Howitzer>();
  thunderShootingScript = GetComponentInParent<ThunderShooting>();
  laserShootingScript = GetComponentInParent<LaserShooting>();
  tauntScript = GetComponentInParent<TauntScript>();
  tower = GetComponentInParent<Tower>();
  if (tower) {
    upgrading = tower->upgrading;
    freezed = tower->isTowerFreezed;
  }
  NewGoal();
}

void RandomRotator::Update() {
  // The flags are those copied at the end of the previous Update, so an upgrade or freeze shows
  // here a frame later. While Turn is skipped the timer stands still and the goal is kept.
  if (WeaponRests() && !upgrading && !freezed) Turn();
  if (tower) {
    upgrading = tower->upgrading;
    freezed = tower->isTowerFreezed;
  }
}

bool RandomRotator::WeaponRests() {
  auto takeRecorder = [this](const engine::Ref<BattleRecording>& weapons) {
    // A recorder already set is left alone; an empty one is tried again each frame, so a weapon
    // that gets its recorder late still passes it on.
    if (!replayLog) replayLog = weapons;
  };
  if (towerShootingScript) {
    takeRecorder(towerShootingScript->replayLog);
    return towerShootingScript->lookingUp;
  }
  if (howitzerScript) {
    takeRecorder(howitzerScript->replayLog);
    return howitzerScript->sleepMode;
  }
  if (thunderShootingScript) {
    takeRecorder(thunderShootingScript->replayLog);
    return thunderShootingScript->lookingUp;
  }
  if (laserShootingScript) {
    takeRecorder(laserShootingScript->replayLog);
    return laserShootingScript->sleepMode;
  }
  if (tauntScript) {
    takeRecorder(tauntScript->replayLog);
    return true;
  }
  // With no weapon found the turret does not turn.
  return false;
}

void RandomRotator::Turn() {
  engine::Transform* part = transform();
  timer += engine::Time::deltaTime();
  if (timer >= newTimerVal) {
    if (firstRotation && !replayLog) {
      // Once per goal, not on every step: the home base's turrets turn with no recorder at all.
      engine::LogException(engine::GameError("zH8qq1IoNK - ReplayLog is null in RandomRotator -> ProceedUpdate()."));
      firstRotation = false;
    } else if (firstRotation && replayLog->BattleInProgress()) {
      // Outside a battle firstRotation stays set, so a goal already being turned to is still
      // recorded on the first step after the battle starts.
      replayLog->newTowerRotation(tower ? tower->gameObject() : nullptr, destination);
      firstRotation = false;
    }
    // The step runs straight through the angle values without wrapping at 360: from yaw 350 to a
    // goal of 10 it goes down through 180.
    part->SetLocalEulerAngles(
        Vector3::MoveTowards(part->localEulerAngles(), destination, rotateSpeed * engine::Time::deltaTime()));
  }
  if (Vector3::Distance(part->localEulerAngles(), destination) < kAtGoal) NewGoal();
}

// Flipping the turn keeps the yaw in range: 300 + 90 = 390 is refused and gives 210, and 60 - 60 =
// 0 gives 120. Turns below 180 degrees from a yaw in range leave the flipped result in range as
// well.
float RandomRotator::NextYaw(float yaw, int turn) {
  const float turned = yaw + float(turn);
  return turned >= 0 && turned < 360 && turned != 0 ? turned : yaw - float(turn);
}

void RandomRotator::NewGoal() {
  timer = 0;
  newTimerVal = engine::EffectRandom::Range(rotateIntervalMin, rotateIntervalMax);
  int turn = engine::EffectRandom::Range(rotateAngleMin, rotateAngleMax);
  if (engine::EffectRandom::Range(0, 2) == 0) turn = -turn;
  // The turn is added to the last goal's yaw, not to the angle the part has now.
  yRotation = NextYaw(yRotation, turn);
  destination = {0, yRotation, 0};
  firstRotation = true;
}

REDOUBT_COMPONENT(RandomRotator)

}  // namespace game
