#pragma once
// What the UI shows on the screen now, object by object: the one account that a scripted tap, a
// lookup by drawn text and the headless runner's dump all read.
//
// Each active object under an enabled root canvas that is seen (screen space, or world space with
// a main camera), in drawing order: world-space canvases first, then the screen-space ones by
// sorting order, each tree parents before children. Per object:
// - its path of names from its scene root ("Canvas/Panel/OkButton");
// - the text drawn on it: the text of an enabled Text on the object (the language table has
//   already put the player's language there);
// - whether a tap on it does something: an enabled raycast-target graphic on it, no canvas group
//   above it letting the pointer through, and a pointer-down or click handler on it or above it
//   that is interactable (its own switch and the canvas groups above it), and which control that is;
// - its rect on the screen (pixels, origin bottom-left): the box around its corners, world-space
//   ones projected through the camera, and the part of that left after the masks (RectMask2D)
//   above it and the screen's edges cut it; an object behind the camera has no rect.
// The layout is brought up to date first.
#include <string>
#include <vector>

#include "engine/object/object.h"
#include "engine/ui/rect.h"

namespace engine {

class GameObject;

struct UiObject {
  Ref<GameObject> object;
  std::string path;
  bool hasText = false;
  std::string text;
  bool takesTap = false;
  Ref<GameObject> control;  // when it takes a tap: the control the tap reaches (itself, or a parent)
  bool worldSpace = false;
  bool placed = false;         // it has a rect on the screen (not behind the camera)
  Rect screenRect;             // unclipped
  bool clippedByMask = false;  // on the screen, but the masks above it leave none of it
  Rect visibleRect;            // clipped by the masks and the screen; zero size when none shows
  bool visible() const { return visibleRect.width > 0 && visibleRect.height > 0; }
};

std::vector<UiObject> UiSnapshot();
// One object's entry; false when it is not active under an enabled, seen root canvas.
bool DescribeUiObject(GameObject* go, UiObject& out);
// The one control that shows `text`: a label on the screen (some of it visible) whose drawn text it
// is exactly, and the control a tap on the label (or else on its nearest parent that takes a tap)
// reaches. False, with the reason
// naming the objects, when no control shows it or several do.
// With `pick` N above 0, the Nth of several (counted from 1, in drawing order, as the reason for
// several lists them): two send widgets that show the same counts.
bool ControlShowing(const std::string& text, GameObject*& control, std::string* whyNot = nullptr, int pick = 0);
// The object at a path of names from a scene root ("Canvas/Panel/OkButton"), active or not; the
// first of like-named siblings.
GameObject* FindUiObject(const std::string& path);
// Names from the scene root joined by "/".
std::string UiPath(const GameObject* go);

}  // namespace engine
