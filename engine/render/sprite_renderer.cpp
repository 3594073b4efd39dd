/*
 * Lists the sprite's own fields and registers the type as derived from Renderer, which lists the
 * shared ones.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/object/type_registry.h"

namespace engine {

void SpriteRenderer::Fields(FieldList<SpriteRenderer>& f) {
  REDOUBT_FIELD(f, sprite);
  REDOUBT_FIELD(f, color);
  REDOUBT_FIELD(f, flipX);
  REDOUBT_FIELD(f, flipY);
}

REDOUBT_COMPONENT_DERIVED(SpriteRenderer, Renderer)

}  // namespace engine
