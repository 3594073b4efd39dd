#pragma once
// How a UI object is seen on the screen. A screen-space canvas lies on the screen itself: its world
// x and y are screen pixels and the view runs along +z. A world-space canvas is seen through the
// main camera, as the desktop draws it: its objects' world poses (their transform's world matrix,
// scale included) are projected to the screen, and a screen point is the camera's ray through it.
#include "engine/math/vector.h"
#include "engine/ui/rect.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Transform;

// The camera a root canvas is seen through: nullptr for a screen-space canvas, the main camera for
// a world-space one.
const Camera* ViewCamera(const Canvas* rootCanvas);
// Whether a world-space canvas can be seen at all (there is a camera to see it through).
bool IsSeen(const Canvas* rootCanvas);

// Where the pointer at a screen point meets the plane of a transform's x-y plane, in its local
// space, and how far along the view that is (for world space, from the camera). False when the
// plane is edge-on or the point lies behind the camera.
bool ScreenPointToLocal(const Transform* t, Vector2 screenPoint, const Camera* camera, Vector2& localPoint,
                        float& distance);

// The screen-space box around a local rectangle of the transform (its rect, or a part of it);
// false when a corner lies behind the camera or off the numbers.
bool LocalRectToScreen(const Transform* t, const Rect& local, const Camera* camera, Rect& screenBox);

// The overlap of two rectangles; empty (zero size) when they do not overlap.
Rect Intersection(const Rect& a, const Rect& b);

}  // namespace engine
