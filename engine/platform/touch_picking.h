#pragma once
// The touch camera's picking half, a component beside MobileTouchCamera on the main camera's
// object. The camera hands it the taps and the drags it recognises:
//
// - A tap (a press released before the drag threshold) picks the nearest collider under the
//   finger whose object, or nearest parent, carries one of pickableTags. Another object than the
//   selected one: the old selection is let go (OnPickableTransformDeselected), the new one is
//   selected (OnPickableTransformSelected, then OnPickableTransformSelectedExtended with the long-
//   tap flag, longTapSeconds or more). The selected object tapped again: both selection events
//   again. A tap on nothing pickable lets the selection go. After the selection events, unless a
//   handler forbade it for this tap (ForbidFocusForThisTap) or focusOnSelect is off, the camera
//   flies to the object (FocusCameraOnItem).
// - Every new selection starts with the object not movable (a tap on the selected object keeps
//   its permission); a handler allows the move (SetSelectionMovable). A drag that begins on the selected, movable
//   object moves it instead of panning: OnPickableTransformMoveStarted once, then the object's x and z follow the
//   ground point under the finger (the grab offset kept, height kept), snapped to the grid when snapToGrid (cells of
//   snapUnitSize from snapOffset, turned by snapAngle degrees) and kept within the camera's bounds;
//   OnPickableTransformMoved after each change. isDragging() is true until the finger lifts, the camera is switched off
//   or the application loses focus.
// - A tap on nothing pickable that hits a collider raises OnPickItem with the nearest hit (after
//   letting the selection go), so a game can act on ground taps.
// - The selection is a weak handle: a destroyed object is no longer selected, and no event is
//   sent for it.
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/physics/raycast_hit.h"
#include "engine/ui/ui_event.h"

namespace engine {

class GameObject;

// The selection and how it was made, for OnPickableTransformSelectedExtended.
struct PickableSelection {
  GameObject* selectedTransform = nullptr;
  bool isLongTap = false;
};

class MobilePickingController : public Component {
 public:
  std::vector<std::string> pickableTags;  // tags of the objects a tap can pick
  bool snapToGrid = true;
  float snapUnitSize = 1;  // world units per grid cell
  Vector2 snapOffset;      // the grid's origin in x and z
  float snapAngle = 0;     // degrees the grid is turned around the vertical: 0 straight, 45 diagonal
  bool focusOnSelect = true;
  float longTapSeconds = 0.5f;  // real time

  UiEvent<GameObject*> OnPickableTransformSelected, OnPickableTransformDeselected, OnPickableTransformMoveStarted,
      OnPickableTransformMoved;
  UiEvent<PickableSelection> OnPickableTransformSelectedExtended;
  // A tap on nothing pickable that hit a collider, with the nearest hit; raised after the
  // selection is let go.
  UiEvent<RaycastHit> OnPickItem;

  static void Fields(FieldList<MobilePickingController>& f);

  // The selected object; nullptr when none is, or when it was destroyed.
  GameObject* SelectedPickableTransform() const;
  // The move permission of the current selection (reset at every selection and deselection).
  bool selectionMovable() const { return selectionMovable_; }
  void SetSelectionMovable(bool movable) { selectionMovable_ = movable; }
  // No focus flight after the tap being handled.
  void ForbidFocusForThisTap() { focusForbidden_ = true; }
  bool isDragging() const { return dragging_ && SelectedPickableTransform(); }

  // Selects the object as a tap would (nothing: lets the selection go), without a focus flight.
  void SelectPickableTransform(GameObject* target, bool isLongTap = false);
  // Lets the selection go (OnPickableTransformDeselected with it, which still sees it selected and
  // its move permission), if there is one.
  void DeSelect();
  // Where a position lands on the grid (x and z; y kept).
  Vector3 Snap(Vector3 position) const;

  // ---- fed by MobileTouchCamera ----
  void Tap(Vector2 screen, bool isLongTap);
  // True when the press lies on the selected, movable object: the drag moves it from now on.
  bool BeginDrag(Vector2 pressScreen);
  void DragTo(Vector2 screen);
  void EndDrag() { dragging_ = false; }

 private:
  // The pickable object under the screen point, or nullptr.
  GameObject* PickAt(Vector2 screen) const;
  bool GroundPoint(Vector2 screen, Vector3& out) const;
  GameObject* PickableOwner(GameObject* hit) const;

  Ref<GameObject> selected_;
  bool selectionMovable_ = false;
  bool focusForbidden_ = false;
  bool dragging_ = false;
  Vector3 grabOffset_;  // object position minus the grabbed ground point
};

}  // namespace engine
