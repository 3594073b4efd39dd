/*
 * Registers RectMask2D with the type registry; the class adds no behaviour.
 */
#include "engine/ui/rect_mask.h"

#include "engine/object/type_registry.h"

namespace engine {

REDOUBT_COMPONENT(RectMask2D)

}  // namespace engine
