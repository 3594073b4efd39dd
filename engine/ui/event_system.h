#pragma once
// Routes the pointer to the UI. Each frame, right after the input module has updated, it lays the
// canvases out, hit-tests the mouse (or each finger) against the raycast targets and sends the
// pointer events (see pointer_events.h) to what is under it.
//
// Hit testing: graphics with raycastTarget in screen-space canvases, topmost first. Higher canvas
// sortingOrder is on top; within a canvas later objects in the tree (later siblings, children over
// their parents) are on top. Canvas groups with blocksRaycasts false let the pointer through, and
// RectMask2D cuts its subtree off outside its rect. World-space canvases are not hit-tested.
//
// The press goes to the topmost target's pointer-down handler; a click is a release over the same
// click handler that took the press, with no drag begun in between (a drag that starts on a button
// inside a scroll view releases the button without a click).
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class GameObject;

class EventSystem {
 public:
  // Over a UI raycast target, as of this frame's input: the mouse, or any finger.
  static bool IsPointerOverGameObject();
  // For one pointer: -1 the mouse, otherwise a finger id (finger 0 is the mouse when it stands in).
  static bool IsPointerOverGameObject(int pointerId);

  // The topmost raycast target under a screen point (pixels, origin bottom-left), or nullptr.
  static GameObject* Raycast(Vector2 screenPoint);
  // Every raycast target under the point, topmost first.
  static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);

  static GameObject* currentSelectedGameObject();
  // Tells the old selection OnDeselect and the new one OnSelect.
  static void SetSelectedGameObject(GameObject* go);

  // Presses and releases the object as a finger on it would: its (or its parents') pointer-down,
  // pointer-up and click handlers. Refused, with the reason in `whyNot`, when the object is not
  // active, has nothing to click, or its control or a canvas group above it is not interactable.
  static bool Click(GameObject* go, std::string* whyNot = nullptr);
  // The same for an object found by its path from a scene root ("Canvas/Panel/OkButton").
  static bool Click(const std::string& path, std::string* whyNot = nullptr);

  // Pixels the pointer must move from the press before a drag begins.
  static float pixelDragThreshold();
  static void SetPixelDragThreshold(float pixels);

  // Off: no pointer events, and the pointer is never over the UI.
  static bool enabled();
  static void SetEnabled(bool on);

  // This frame's pointer handling; the frame's input step runs it after Input::Update.
  static void Process();
  static void ResetForTests();
};

// Clicks a button (or any clickable UI object) as a player's finger would; see EventSystem::Click.
bool UiClick(GameObject* go, std::string* whyNot = nullptr);

}  // namespace engine
