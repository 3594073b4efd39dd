/*
 * Checks, animates and decorates the building a player is moving, without keeping any state
 * between calls. The functions take the building or arrows from the caller and accept null. The
 * selection swell alone runs over several frames, as a routine.
 */
#include "game/base/building_in_hand.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "game/base/building_ui.h"
#include "game/combat/ray_to_ground.h"
#include "game/combat/tower.h"

namespace game::building_in_hand {

namespace {
constexpr float kPopSeconds = 0.25f;
}

bool IsMine(const engine::GameObject* building) {
  const Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
  return tower && tower->towerType == TOWER_TYPES::TOWER8;
}

bool SpotSuits(engine::GameObject* building, bool dropped) {
  RayToGround* ray = building ? building->GetComponent<RayToGround>() : nullptr;
  // A building without a RayToGround is refused, so its spot never suits.
  if (!ray) return false;
  const bool ground = ray->CheckGround(dropped);
  return ground && !ray->OnObject();
}

engine::Routine PopForSelection(engine::Ref<engine::GameObject> building) {
  float elapsed = 0;
  while (elapsed < kPopSeconds && building) {
    // Over 0.25 s the sine's argument runs from 0 to pi, a single half wave: scale 1 at the start,
    // 1.2 at 0.125 s.
    const float s = 1 + 0.2f * std::sin(elapsed * 4 * engine::Mathf::PI);
    building->transform()->SetLocalScale({s, s, s});
    co_await engine::WaitForNextFrame();
    elapsed += engine::Time::deltaTime();
  }
  // Frames rarely end exactly at 0.25 s, so the scale is set back explicitly, provided the
  // building still exists.
  if (building) building->transform()->SetLocalScale(engine::Vector3::one());
}

void AttachArrows(engine::GameObject* arrows, engine::GameObject* building) {
  if (!arrows || !building) return;
  arrows->transform()->SetPosition(building->transform()->position());
  arrows->transform()->SetParent(building->transform());
  // Set after the parent, so that the scale of 1 is relative to the building.
  arrows->transform()->SetLocalScale(engine::Vector3::one());
  arrows->SetActive(true);
}

void ReleaseArrows(engine::GameObject* arrows) {
  if (!arrows) return;
  arrows->SetActive(false);
  arrows->transform()->SetParent(nullptr);
}

void ShowRanges(engine::GameObject* building, bool show) {
  if (const BuildingUI* ui = building ? building->GetComponent<BuildingUI>() : nullptr)
    for (const auto& range : ui->ranges)
      if (range) range->SetActive(show);
}

}  // namespace game::building_in_hand
