/*
 * Lists the palette's three colours as fields and registers the component's type.
 */
#include "engine/render/terrain_palette.h"

#include "engine/object/type_registry.h"

namespace engine {

void TerrainPalette::Fields(FieldList<TerrainPalette>& f) {
  REDOUBT_FIELD(f, low);
  REDOUBT_FIELD(f, high);
  REDOUBT_FIELD(f, steep);
}

REDOUBT_COMPONENT(TerrainPalette)

}  // namespace engine
