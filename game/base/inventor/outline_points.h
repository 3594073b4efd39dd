#pragma once
// The positions of a list of point objects, as outlines and walkways hand them out.
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/object.h"

namespace engine {
class GameObject;
}

namespace game {

// The positions in list order, missing objects left out; when `closed` and not empty, the first
// position once more at the end.
std::vector<engine::Vector3> OutlinePoints(const std::vector<engine::Ref<engine::GameObject>>& points, bool closed);

}  // namespace game
