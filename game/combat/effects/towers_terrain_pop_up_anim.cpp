/*
 * Drops buildings to the ground at set times and shakes the camera as each one lands. Start pairs
 * the lists and sizes the landed marks; Update then handles the keys, advances the clock and moves
 * the buildings, in that order, so a key press takes effect in the same frame.
 */
#include "game/combat/effects/towers_terrain_pop_up_anim.h"

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/combat/effects/camera_shake.h"

namespace game {

namespace {

constexpr float kLandedWithin = 0.1f;

}  // namespace

using engine::Vector3;

void TowersTerrainPopUpAnim::Fields(engine::FieldList<TowersTerrainPopUpAnim>& f) {
  REDOUBT_FIELD(f, cameraShake);
  REDOUBT_FIELD(f, upPosition);
  REDOUBT_FIELD(f, speed);
  REDOUBT_FIELD(f, towers);
  REDOUBT_FIELD(f, timers);
}

void TowersTerrainPopUpAnim::Start() {
  cameraShake = CameraShake::OnMainCamera();
  if (towers.size() != timers.size()) {
    engine::LogException(
        engine::GameError("JGq3vT7bXe - The drop test's buildings and times do not pair up; the test is off."));
    refused_ = true;
  }
  once.assign(towers.size(), false);
}

void TowersTerrainPopUpAnim::Update() {
  if (refused_) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::R)) {
    once.assign(towers.size(), false);
    for (const engine::Ref<engine::GameObject>& tower : towers) {
      if (!tower) continue;
      const Vector3 at = tower->transform()->position();
      tower->transform()->SetPosition({at.x, upPosition, at.z});
    }
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::T)) {
    timer = 0;
    // The press that stops the clock also zeroes it, so a building with a time above 0 hangs where
    // it is until the next press.
    fired = !fired;
  }
  if (fired) timer += engine::Time::deltaTime();
  for (size_t i = 0; i < timers.size(); ++i) {
    // The equal lengths checked in Start are what make towers[i] and once[i] valid here.
    if (timer < timers[i] || !towers[i]) continue;
    engine::Transform* t = towers[i]->transform();
    const Vector3 ground{t->position().x, 0, t->position().z};
    t->SetPosition(Vector3::MoveTowards(t->position(), ground, speed * engine::Time::deltaTime()));
    // A landed building meets the distance test in every later frame; without its mark it would
    // restart the shake each time.
    if (Vector3::Distance(t->position(), ground) < kLandedWithin && !once[i]) {
      once[i] = true;
      if (cameraShake) cameraShake->ShakeGround(1);
    }
  }
}

REDOUBT_COMPONENT(TowersTerrainPopUpAnim)

}  // namespace game
