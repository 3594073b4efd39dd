/*
 * Start hands the whole game object, not just this component, to the engine's delayed destroy, so
 * no per-frame countdown is needed.
 */
#include "game/combat/weapons/effect_destroyer.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"

namespace game {

void EffectDestroyer::Fields(engine::FieldList<EffectDestroyer>& f) { REDOUBT_FIELD(f, destroyDelay); }

void EffectDestroyer::Start() { engine::Destroy(gameObject(), destroyDelay); }

REDOUBT_COMPONENT(EffectDestroyer)

}  // namespace game
