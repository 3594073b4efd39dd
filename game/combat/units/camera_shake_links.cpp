/*
 * Finds the camera by name on each call and asks that object alone, not its children.
 */
#include "game/combat/units/camera_shake_links.h"

#include "engine/object/game_object.h"

namespace game {

GroundShake* GroundShake::OnMainCamera() {
  engine::GameObject* camera = engine::GameObject::Find("Main Camera");
  return camera ? camera->GetComponent<GroundShake>() : nullptr;
}

}  // namespace game
