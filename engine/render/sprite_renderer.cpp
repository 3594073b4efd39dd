#include "engine/render/sprite_renderer.h"

#include "engine/object/type_registry.h"

namespace engine {

REDOUBT_COMPONENT_DERIVED(SpriteRenderer, Renderer)

}  // namespace engine
