#pragma once
// What the two pick-and-move controllers, the home base's and the garrison placement on a won
// territory, do alike with the building in hand: whether its spot suits it, the swell that shows
// it was taken, the move arrows that ride on it and its range rings.
#include "engine/object/component.h"
#include "engine/object/routine.h"

namespace engine {
class GameObject;
}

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

}  // namespace game::building_in_hand
