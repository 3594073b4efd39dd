/*
 * Overwrites the object's rotation with a fixed one on each Update, so turns made in between do
 * not last.
 */
#include "game/combat/scenery/freeze_rotation.h"

#include "engine/object/transform.h"
#include "engine/object/type_registry.h"

namespace game {

void FreezeRotation::Fields(engine::FieldList<FreezeRotation>& f) { REDOUBT_FIELD(f, setRotationToCamera); }

void FreezeRotation::Update() { transform()->SetEulerAngles(setRotationToCamera); }

REDOUBT_COMPONENT(FreezeRotation)

}  // namespace game
