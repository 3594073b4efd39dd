#pragma once
// Routes the pointer to the UI. Each frame, right after the input module has updated, it brings
// the layout up to date (only what changed since the frame's layout step), hit-tests the mouse (or
// each finger) against the raycast targets and sends the pointer events (see pointer_events.h) to
// what is under it.
//
// Hit testing: graphics with raycastTarget, topmost first. Screen-space canvases lie over
// everything, the higher sortingOrder on top. Below them lie the world-space canvases, seen through
// the main camera (canvas_view.h: the pointer is the camera's ray through the screen point, met
// with each object's plane as its world matrix places it); the one whose plane the ray meets
// nearest the camera is on top. Within a canvas later objects in the tree (later siblings,
// children over their parents) are on top. Canvas groups with blocksRaycasts false let the pointer
// through, and RectMask2D cuts its subtree off outside its rect.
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

  // Whether a press on the object would do something: it is active, its canvases are on, it or a
  // parent has a pointer-down or click handler, and that control and the canvas groups above it
  // are interactable. Otherwise false, with the reason in `whyNot`.
  static bool TakesPress(GameObject* go, std::string* whyNot = nullptr);
  // The control a press on `hit` reaches: the object itself or its nearest parent with a
  // pointer-down handler, else with a click handler; nullptr when there is none.
  static GameObject* PressTarget(GameObject* hit);
  // Where a finger would tap the object: the centre of its visible rect (ui_snapshot.h), provided
  // it takes a press and the topmost hit there is the object, one of its children, or a graphic
  // that passes the press to the same control (a label on a button). Where something else covers
  // the centre, the first point of an 8 x 8 grid over the visible rect that reaches the object
  // (the backdrop beside a dialog). Refused with the reason (the cover named is the centre's):
  // "covered by Canvas/Cover", "outside the screen", "cut off by a mask above it", "behind the
  // camera", "... is on no canvas that is drawn", or those of TakesPress.
  static bool TapPoint(GameObject* go, Vector2& point, std::string* whyNot = nullptr);
  // The same for an object found by its path from a scene root ("Canvas/Panel/OkButton").
  static bool TapPoint(const std::string& path, Vector2& point, std::string* whyNot = nullptr);

  // Taps the object as a finger would, at once: at its TapPoint, the press and the release go to
  // what the hit test finds there. Refused as TapPoint refuses.
  static bool Click(GameObject* go, std::string* whyNot = nullptr);
  static bool Click(const std::string& path, std::string* whyNot = nullptr);
  // Presses and releases the object itself, past the hit test: for the rare check of a control
  // that is not drawn where a finger could reach it. Refused as TakesPress refuses.
  static bool PressDirectly(GameObject* go, std::string* whyNot = nullptr);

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

// Taps a button (or any clickable UI object) where it is drawn, as a player's finger would; see
// EventSystem::Click.
bool UiClick(GameObject* go, std::string* whyNot = nullptr);

}  // namespace engine
