/*
 * Runs the aiming mode in which a tap on the ground fires a bomb. Button switches the mode, Update
 * blinks the button and notes in canShoot whether the press is a tap or a camera drag, and the
 * release starts SendOutArtillery. That routine makes all its checks before it places a marker,
 * takes a bomb from the attack controller's stock and launches the projectile. The marker list is
 * shared with the bombs, which take entries off its front as they explode.
 */
#include "game/battle/artillery.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/battle/artillery_bomb.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/tutorial/tutorial_controller.h"
#include "game/combat/weapons/ballistic_vel.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/stores/scene_names.h"

namespace game {

REDOUBT_COMPONENT(Artillery)

namespace {

// A layer mask has one bit for each layer: 1 << 8 = 256.
constexpr int kGroundMask = 256;  // layer 8, where the ground lies
constexpr float kRayLength = 1000;
// This also limits the flight: a bomb whose arc takes longer is removed before it lands.
constexpr float kBombLifetime = 10;  // seconds

bool InBattleScene() {
  const std::string scene = engine::SceneManager::GetActiveSceneName();
  return scene == scene_names::kEnemy || scene == scene_names::kMultiplayerEnemy;
}

// A tutorial of "EnemyScene" plays.
bool TutorialPlays() {
  if (engine::SceneManager::GetActiveSceneName() != scene_names::kEnemy) return false;
  const TutorialController* tutorial = TutorialController::InScene();
  return tutorial && tutorial->tmManager && tutorial->tmManager->IsPlaying();
}

// True in the frame where mouse button 0 comes up or a touch ends. A touch in another phase, such
// as a cancelled one, does not pass the touch test.
bool PointerReleased() {
  if (engine::Input::GetMouseButtonUp(0)) return true;
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.phase == engine::TouchPhase::Ended) return true;
  return false;
}

}  // namespace

void Artillery::Fields(engine::FieldList<Artillery>& f) {
  REDOUBT_FIELD(f, touchCamera);
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, artilleryBomb);
  REDOUBT_FIELD(f, artilleryBtn);
  REDOUBT_FIELD(f, artilleryMarker);
  REDOUBT_FIELD(f, damageByLevel);
  REDOUBT_FIELD(f, unitSizeByLevel);
  REDOUBT_FIELD(f, priceByLevel);
  REDOUBT_FIELD(f, produceTimeByLevel);
  REDOUBT_FIELD(f, artilleryBombLevel);
  REDOUBT_FIELD(f, artilleryOn);
  REDOUBT_FIELD(f, shootAngle);
  REDOUBT_FIELD(f, canShoot);
  REDOUBT_FIELD(f, disabledColor);
  REDOUBT_FIELD(f, activeColor);
}

void Artillery::Methods(engine::MethodList<Artillery>& m) { REDOUBT_METHOD(m, Button); }

Artillery* Artillery::InScene() {
  engine::GameObject* manager = engine::GameObject::Find("ArtilleryManager");
  return manager ? manager->GetComponent<Artillery>() : nullptr;
}

// Only the magnitude of the physics gravity enters the calculation. The bomb falls by
// ArtilleryBomb::kGravity instead, so the shot meets its target only while the two values agree.
std::optional<engine::Vector3> Artillery::BallisticVel(engine::Vector3 target, float angle) const {
  return game::BallisticVel(transform()->position(), target, angle, engine::Physics::gravity.magnitude());
}

// ---- the mode and its button ----

void Artillery::Start() {
  if (instantiateWarrior) instantiateWarrior->abilityUsedCount = 0;
  // PaintButton writes the whole block back to the button, so the values it does not set itself
  // must first be copied from the button here.
  if (InBattleScene() && artilleryBtn) cb = artilleryBtn->colors;
}

void Artillery::PaintButton(engine::Color color) {
  cb.normalColor = cb.highlightedColor = cb.pressedColor = cb.selectedColor = color;
  if (artilleryBtn) artilleryBtn->colors = cb;
}

void Artillery::Button() {
  artilleryOn = !artilleryOn;
  if (!artilleryOn) {
    // Update returns at once while the mode is off, so the button must be repainted here or it
    // would keep the last colour of its blink.
    PaintButton(disabledColor);
    lerp = 0;
  } else if (instantiateWarrior && instantiateWarrior->heroSelectForFlareArti) {
    instantiateWarrior->SwitchHeroSelectedBool(false);
  }
}

void Artillery::Update() {
  if (!artilleryOn) return;
  // One blink lasts a second of game time. At 3.25 s PingPong gives 0.25 and lerp is 0.5, halfway
  // between the colours; at 3.5 s lerp is 1, and at 4 s it is back at 0.
  lerp = 2 * engine::Mathf::PingPong(engine::Time::time(), 0.5f);
  lerpColor = engine::Color::Lerp(disabledColor, activeColor, lerp);
  PaintButton(lerpColor);
  // Stands after the painting, so the button keeps blinking under the pointer, while a press or
  // release over the UI neither changes canShoot nor fires.
  if (engine::EventSystem::IsPointerOverGameObject()) return;
  // During a battle tutorial a press alone does not aim: the tutorial's tap on its marked tower does.
  if (engine::Input::pointerHeld() && !TutorialPlays()) canShoot = !(touchCamera && touchCamera->isDragging());
  // Outside a tutorial canShoot still holds the answer of the last held frame. If the camera was
  // being dragged then, the routine ends without a shot.
  if (PointerReleased()) StartCoroutine(SendOutArtillery());
}

// ---- firing ----

engine::Routine Artillery::SendOutArtillery() {
  // Nothing in this routine waits, so no frame passes between the checks and the spending below.
  if (!canShoot || !instantiateWarrior) co_return;
  const engine::Camera* camera = engine::Camera::main();
  engine::RaycastHit hit;
  if (!camera ||
      !engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit, kRayLength, kGroundMask))
    co_return;
  if (instantiateWarrior->artilleryBombOutCount <= 0) co_return;
  const std::optional<engine::Vector3> velocity = BallisticVel(hit.point, shootAngle);
  if (!velocity) co_return;  // no real launch speed reaches the point: nothing fired, nothing spent

  // Markers join at the back and Explode removes the front one. With bombs A and B in flight, the
  // first explosion removes A's marker, even if B lands first.
  if (artilleryMarker)
    artilleryMarkerObjs.push_back(
        engine::SceneLoader::Instantiate(artilleryMarker.name, hit.point, engine::Quaternion::identity()));
  instantiateWarrior->FirstTroopSend();
  instantiateWarrior->artilleryBombOutCount -= 1;
  // Called after the subtraction, so the controller sees the new count: 0 once the last bomb is
  // fired.
  instantiateWarrior->CheckButtonStatus();
  instantiateWarrior->abilityUsedCount += 1;

  // The velocity was calculated from this object's position, so the bomb has to start exactly
  // there.
  engine::GameObject* bomb =
      engine::SceneLoader::Instantiate(artilleryBomb.name, transform()->position(), engine::Quaternion::identity());
  ball = bomb;
  if (!bomb) co_return;
  if (ArtilleryBomb* flight = bomb->GetComponent<ArtilleryBomb>()) flight->velocity = *velocity;
  if (replayLog) replayLog->newArtillery(bomb, *velocity, hit.point);
  engine::Destroy(bomb, kBombLifetime);
}

// ---- the save section ----

engine::Json Artillery::Serialize() const { return {{"ArtilleryBombLevel", artilleryBombLevel}}; }

void Artillery::Deserialize(const engine::Json& section) {
  // On a section that is not a JSON object, find returns end, so a null section takes the logged
  // path as well.
  auto it = section.find("ArtilleryBombLevel");
  if (it == section.end() || !it->is_number()) {
    engine::LogException(
        engine::GameError("Qm4TzaW7rB - The ArtilleryBombLevel section has no usable level; it stays " +
                          std::to_string(artilleryBombLevel) + "."));
    return;
  }
  // The clamp comes before the narrowing to int: a stored 5000000000 becomes 2147483647 instead of
  // wrapping to an unrelated level. Negative levels within the int range pass unchanged.
  artilleryBombLevel = int(std::clamp<int64_t>(engine::JsonToInt64(*it, artilleryBombLevel), INT32_MIN, INT32_MAX));
}

}  // namespace game
