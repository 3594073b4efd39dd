#include "engine/render/light.h"

#include "engine/object/type_registry.h"

namespace engine {

REDOUBT_COMPONENT(Light)

}  // namespace engine
