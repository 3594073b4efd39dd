/*
 * Free functions that act on the building, arrows or camera passed to them and keep no state
 * between calls, so the caller holds the selection and decides when each one runs. A caller pairs
 * AttachArrows with ReleaseArrows, and ShowRanges true with false. PopForSelection is the one that
 * runs over several frames; the others finish at once.
 */
#include "game/base/picking/building_in_hand.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/platform/touch_camera.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "game/base/jobs/building_ui.h"
#include "game/combat/towers/ray_to_ground.h"
#include "game/combat/towers/tower.h"

namespace game::building_in_hand {

namespace {
constexpr float kPopSeconds = 0.25f;
constexpr float kEdgePixels = 60, kEdgePanStep = 0.5f;
}  // namespace

bool IsMine(const engine::GameObject* building) {
  // A missing building or one without a Tower counts as not a Mine.
  const Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
  return tower && tower->towerType == TOWER_TYPES::TOWER8;
}

bool SpotSuits(engine::GameObject* building, bool dropped) {
  // Without a RayToGround there is nothing to test the spot with, so it is reported as unsuitable.
  RayToGround* ray = building ? building->GetComponent<RayToGround>() : nullptr;
  if (!ray) return false;
  // The ground check comes first and gets the dropped flag; OnObject is asked only when the ground
  // passes.
  const bool ground = ray->CheckGround(dropped);
  return ground && !ray->OnObject();
}

engine::Routine PopForSelection(engine::Ref<engine::GameObject> building) {
  float elapsed = 0;
  // The building is tested again after each wait, because it may be destroyed while the swell
  // runs.
  while (elapsed < kPopSeconds && building) {
    // Half a sine wave fits into the 0.25 s: at 0.125 s the sine is 1 and the scale 1.2, at 0.25 s
    // it is back to 0.
    const float s = 1 + 0.2f * std::sin(elapsed * 4 * engine::Mathf::PI);
    building->transform()->SetLocalScale({s, s, s});
    co_await engine::WaitForNextFrame();
    elapsed += engine::Time::deltaTime();
  }
  // The last step falls short of the end, for example 1.025 at 0.24 s, so the exact scale is set
  // here.
  if (building) building->transform()->SetLocalScale(engine::Vector3::one());
}

void AttachArrows(engine::GameObject* arrows, engine::GameObject* building) {
  if (!arrows || !building) return;
  arrows->transform()->SetPosition(building->transform()->position());
  // The scale is set after the parent because it is relative to it; as a child the arrows also
  // follow the building's moves.
  arrows->transform()->SetParent(building->transform());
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

engine::Vector2 PointerPosition() {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  return {mouse.x, mouse.y};
}

bool OnScreenEdge(engine::Vector2 p) {
  const float width = float(engine::Screen::width()), height = float(engine::Screen::height());
  // Strict comparisons: on a 1920 wide screen x = 59 and x = 1861 are on the edge, 60 and 1860 are
  // not.
  return p.x < kEdgePixels || p.y < kEdgePixels || p.x > width - kEdgePixels || p.y > height - kEdgePixels;
}

void PanAtScreenEdge(engine::MobileTouchCamera* camera, engine::Vector2 p) {
  if (!camera || !OnScreenEdge(p)) return;
  const float width = float(engine::Screen::width()), height = float(engine::Screen::height());
  engine::Vector3 c = camera->transform()->position();
  const engine::Vector2 min = camera->boundaryMin, max = camera->boundaryMax;
  // At most one side per axis applies, while the two axes are independent, so a corner moves the
  // camera along both. MoveTowards doesn't overshoot: from 9.8 toward 10 it stops at 10.
  if (p.x < kEdgePixels)
    c = engine::Vector3::MoveTowards(c, {min.x, c.y, c.z}, kEdgePanStep);
  else if (p.x > width - kEdgePixels)
    c = engine::Vector3::MoveTowards(c, {max.x, c.y, c.z}, kEdgePanStep);
  // The boundary's y is compared with the camera's z; its height, c.y, stays the same.
  if (p.y < kEdgePixels)
    c = engine::Vector3::MoveTowards(c, {c.x, c.y, min.y}, kEdgePanStep);
  else if (p.y > height - kEdgePixels)
    c = engine::Vector3::MoveTowards(c, {c.x, c.y, max.y}, kEdgePanStep);
  camera->transform()->SetPosition(c);
}

}  // namespace game::building_in_hand
