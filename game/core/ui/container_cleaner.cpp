/*
 * Clears the children of its own object through Clean, which is also registered as a method.
 */
#include "game/core/ui/container_cleaner.h"

#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"

namespace game {

void ContainerCleaner::Clean() {
  // Walks a copy of the child list, so the loop does not rely on the transform's own list while
  // objects are being destroyed.
  const std::vector<engine::Transform*> children = transform()->children();
  for (engine::Transform* child : children) engine::Destroy(child->gameObject());
}

void ContainerCleaner::Methods(engine::MethodList<ContainerCleaner>& m) { REDOUBT_METHOD(m, Clean); }

REDOUBT_COMPONENT(ContainerCleaner)

}  // namespace game
