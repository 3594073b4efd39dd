#include "engine/ui/text.h"

#include "engine/object/type_registry.h"

namespace engine {

REDOUBT_COMPONENT_DERIVED(Text, Graphic)

}  // namespace engine
