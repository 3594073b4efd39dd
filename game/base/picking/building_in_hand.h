#pragma once
// What the two pick-and-move controllers, the home base's and the garrison placement on a won
// territory, do alike with the building in hand: whether its spot suits it, the swell that shows
// it was taken, the move arrows that ride on it and its range rings.
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/routine.h"

namespace engine {
class GameObject;
class MobileTouchCamera;
}  // namespace engine

namespace game::building_in_hand {

// A Mine, which is placed freely instead of on the grid.
bool IsMine(const engine::GameObject* building);
// The building may stand where it is and nothing stands too close. `dropped`: it was let go
// there (a Mine then settles on its path's height).
bool SpotSuits(engine::GameObject* building, bool dropped);
// Swells the building to 1.2 and back over 0.25 s; its scale is 1 at the end.
engine::Routine PopForSelection(engine::Ref<engine::GameObject> building);
// Puts the move arrows on the building (its child, scale 1, shown); takes them off again
// (hidden, without a parent). Either may be missing.
void AttachArrows(engine::GameObject* arrows, engine::GameObject* building);
void ReleaseArrows(engine::GameObject* arrows);
// Shows or hides the building's range rings.
void ShowRanges(engine::GameObject* building, bool show);

// The screen position of the first touch, else of the mouse.
engine::Vector2 PointerPosition();
// The pointer lies within 60 px of the screen's edge.
bool OnScreenEdge(engine::Vector2 pointer);
// While a building is dragged with the pointer on the screen's edge, the camera moves toward its
// boundary corner on that side by at most 0.5 per frame along each axis (the screen's x along the
// ground's x, its y along z). Nothing off the edge or without a camera.
void PanAtScreenEdge(engine::MobileTouchCamera* camera, engine::Vector2 pointer);

}  // namespace game::building_in_hand
