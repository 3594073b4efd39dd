#pragma once
// The part of a filled image that shows, as a convex polygon in the image's unit square (x right,
// y up, both 0..1), for a triangle fan from its first point. Horizontal and vertical fills cut
// the square; radial fills sweep around a corner (90°), an edge's middle (180°) or the centre
// (360°), starting at the fill origin, clockwise or not, as the image's fields say.
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/image.h"

namespace app::desktop {

std::vector<engine::Vector2> FilledPolygon(engine::FillMethod method, int origin, bool clockwise, float amount);

}  // namespace app::desktop
