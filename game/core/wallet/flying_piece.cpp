/*
 * Moves one piece through two phases, a burst away from where it was made and then a flight to its
 * counter. Start fixes the origin, the wait and the tilt; Update eases to the burst point until
 * moveToUI turns true and from then on only calls Fly. Derived classes supply the tilt and the
 * target, and the wallet hears of the approach through the static wait flags of ResourcesScript.
 */
#include "game/core/wallet/flying_piece.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/effect_random.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/core/audio/music_player.h"
#include "game/core/wallet/resources_script.h"

namespace game {

namespace {

constexpr float kClearsWaitWithin = 5;
constexpr float kArrivesWithin = 0.1f;

}  // namespace

using engine::Vector3;

FlyingPiece::FlyingPiece(float burstSpeedDefault, float toUiSpeedDefault, float burstHeightDefault,
                         int burstAngleDefault)
    : burstSpeed(burstSpeedDefault),
      toUiSpeed(toUiSpeedDefault),
      burstHeight(burstHeightDefault),
      burstAngle(burstAngleDefault) {}

void FlyingPiece::Start() {
  // Read once as the burst's origin, so the maker must have placed the piece by now.
  startPos = transform()->position();
  toUiDelayTime = engine::EffectRandom::Range(toUiDelayTimeMin, toUiDelayTimeMax);
  randomDirection = Tilt();
  // Turning the piece also turns its up axis, along which Update bursts: a height of 8 tilted 15
  // degrees about x goes about 7.7 up and 2.1 sideways.
  transform()->Rotate(randomDirection);
}

void FlyingPiece::Update() {
  if (!moveToUI) {
    engine::Transform* t = transform();
    const Vector3 burstPoint = startPos + t->up() * burstHeight;
    const Vector3 at = t->position();
    // The cap at 1 keeps a long frame from overshooting: speed 4 over 0.5 s would give a factor of
    // 2.
    t->SetPosition(at + (burstPoint - at) * std::min(1.0f, burstSpeed * engine::Time::deltaTime()));
    if (Vector3::Distance(t->position(), burstPoint) < toUiSpeedUp) {
      timer += engine::Time::deltaTime();
      if (timer >= toUiDelayTime) moveToUI = true;
    }
    if (!moveToUI) return;
  }
  Fly();
}

void FlyingPiece::Fly() {
  Vector3 target;
  // Without a target the piece stays where it is and asks again next frame, its wait flag
  // untouched.
  if (!Target(target)) return;
  engine::Transform* t = transform();
  t->SetPosition(Vector3::MoveTowards(t->position(), target, toUiSpeed * engine::Time::deltaTime()));
  const float distance = Vector3::Distance(t->position(), target);
  if (distance >= kClearsWaitWithin) return;

  // The flag is one per resource, not per piece, so the first piece to come near releases the
  // counter for the whole batch.
  ClearWaitFlag();
  if (distance >= kArrivesWithin) return;
  PlayArrivalSound();
  engine::Destroy(gameObject());
}

bool FlyingPiece::KindIsKnown() const {
  if (resourceType == 0) {
    engine::LogWarning(UnsetKindWarning());
    return false;
  }
  if (resourceType == 1 || resourceType == 2 || (resourceType == 3 && FliesPowerCells())) return true;
  engine::LogWarning("No such resources type exists.");
  return false;
}

void FlyingPiece::ClearWaitFlag() const {
  if (!KindIsKnown()) return;
  if (resourceType == 1) ResourcesScript::waitForCoins = false;
  if (resourceType == 2) ResourcesScript::waitForTit = false;
  if (resourceType == 3) ResourcesScript::waitForPC = false;
}

void FlyingPiece::PlayArrivalSound() const {
  if (!KindIsKnown()) return;
  if (resourceType == 1) MusicPlayer::PlayCoinReachedSound();
  if (resourceType == 2) MusicPlayer::PlayTitReachedSound();
  if (resourceType == 3) MusicPlayer::PlayPcReachedSound();
}

}  // namespace game
