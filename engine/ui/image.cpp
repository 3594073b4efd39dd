#include "engine/ui/image.h"

#include "engine/object/type_registry.h"

namespace engine {

REDOUBT_COMPONENT_DERIVED(Image, Graphic)

}  // namespace engine
