/*
 * Turns its object a little each frame, scaling the step by frame time so the speed does not
 * depend on the frame rate.
 */
#include "game/combat/effects/rotate_around_worlds_y.h"

#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/time/time.h"

namespace game {

void RotateAroundWorldsY::Fields(engine::FieldList<RotateAroundWorldsY>& f) {
  REDOUBT_FIELD(f, rotateZ);
  REDOUBT_FIELD(f, reverseDir);
  REDOUBT_FIELD(f, rotateSpeed);
}

void RotateAroundWorldsY::Update() {
  const float degrees = rotateSpeed * engine::Time::deltaTime();
  // reverseDir counts only together with rotateZ; the turn about the up axis ignores it.
  if (!rotateZ)
    transform()->Rotate({0, degrees, 0});
  else
    transform()->Rotate({0, 0, reverseDir ? degrees : -degrees});
}

REDOUBT_COMPONENT(RotateAroundWorldsY)

}  // namespace game
