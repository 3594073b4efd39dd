#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle by anchors, a pivot, a
// size delta and an anchored position.
//
// It is a component beside the object's Transform, not a replacement for it: the Transform keeps
// the hierarchy and the pose, and the RectTransform keeps localPosition's x and y equal to the
// anchor reference point plus the anchored position. When the parent's rectangle changes (the
// screen is resized, a layout group moves things), the next read or layout pass moves the object
// so its anchored position holds; when code writes localPosition directly (a tween, SetParent
// keeping the world pose), that position is taken as the new anchored position.
//
// Scene files give it with the object key "rect":
//   "rect": { "anchor": "bottom-stretch", "size": [0, 40], "pos": [0, 80] }
// "anchor" is a preset "<top|middle|bottom|stretch>-<left|center|right|stretch>" (or one word:
// "center", "stretch", "top", "left", ...), and it also sets the pivot to the anchored corner or
// edge unless "pivot" is given. "anchorMin", "anchorMax" and "pivot" may be given directly. "size"
// is the size delta; on a new object it defaults to [100, 100], and to 0 along stretched axes.
// "pos" is the anchored position; a third number is localPosition's z.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/object/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform();

  // The RectTransform of an object (or of a component's object), or nullptr.
  static RectTransform* Of(const GameObject* go);
  static RectTransform* Of(const Component* c);
  // Adds one with a new UI object's defaults (centred anchors and pivot, 100 x 100) when missing.
  static RectTransform* Ensure(GameObject* go);

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 sizeDelta() const;
  void SetSizeDelta(Vector2 v);
  // Sets the anchors, the pivot, the size delta and, when given, the anchored position at once,
  // ending where the setters in that order would, with the parent's rect worked out once.
  void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                 std::optional<Vector2> anchoredPosition = {});
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 v);

  // The rectangle in the object's own local space (its pivot at the origin).
  Rect rect() const;
  // Sets the size along one axis by changing the size delta, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Corners in the object's local space and in world space: bottom-left, top-left, top-right,
  // bottom-right. Under a screen-space canvas world x and y are screen pixels.
  void GetLocalCorners(Vector3 corners[4]) const;
  void GetWorldCorners(Vector3 corners[4]) const;
  // The screen-space box around the world corners.
  Rect screenRect() const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  // The parent's rectangle (in the parent's local space); empty when the parent has no rect.
  Rect parentRect() const;
  // For walks down a laid-out tree that pass the parent's rect along instead of asking up the
  // tree each time: the rect, and the screen-point test, given the parent's rect.
  Rect RectIn(const Rect& parentRect) const;
  bool ContainsScreenPoint(Vector2 screenPoint, const Rect& parentRect) const;
  // Brings localPosition in line with the layout (see the top of this file). Reads do it already.
  void Sync() const;
  // The same, given the parent's rect, for a layout pass going down the tree.
  void Sync(const Rect& parentRect) const;

  // The topmost canvas on this object or above it, and the topmost one above it alone; nullptr when
  // there is none.
  Canvas* topCanvas() const;
  Canvas* canvasAbove() const;
  // The topmost canvas on an object or above it, whether or not the object has a rect.
  static Canvas* TopCanvasAt(const GameObject* go);

  void Awake() override { Sync(); }

 private:
  // What the rect looks up on its object and above it, found once and kept while the tree around
  // it keeps its shape: a move in the tree, a rect or canvas added or going away, or an object
  // going away starts a new round of look-ups (see TreeChanged). Canvas settings and the screen
  // are read afresh each time.
  struct Found {
    uint64_t round = 0;
    RectTransform* parent = nullptr;  // the parent object's rect
    Canvas* parentCanvas = nullptr;   // the parent object's canvas, when it has no rect
    Canvas* own = nullptr;            // this object's canvas
    Canvas* above = nullptr;          // the topmost canvas above this object
  };
  const Found& found() const;
  static void TreeChanged(GameObject* changed, const Component* component);
  // The canvas whose screen this rect follows, if it is on a root screen-space canvas.
  const Canvas* drivingCanvas() const;
  Vector2 SizeIn(const Rect& parent) const;
  Vector2 AnchorReference(const Rect& parent) const;
  // Places the object at the anchor reference point plus the anchored position.
  void Apply(const Rect& parent) const;
  // Syncs against the given parent rect, or against parentRect() when none is given.
  void SyncWith(const Rect* parent) const;
  // Syncs every rect from the topmost one down to this one, handing each rect to the child below.
  void SyncChain() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_;
  mutable Vector2 lastWritten_;  // localPosition's x and y as this component last left them
  mutable Vector2 lastReference_;
  mutable bool synced_ = false;
  mutable Found found_;
};

// Conversions between screen points and rectangles (screen-space canvases: the screen point is
// projected along the view axis onto the rectangle's plane).
class RectTransformUtility {
 public:
  // The point in the rectangle's local space; false when the rectangle is edge-on.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
};

// Reads an anchor preset ("top-right", "bottom-stretch", "center"); false for an unknown name.
bool ParseAnchorPreset(std::string_view name, Vector2& anchorMin, Vector2& anchorMax, Vector2& pivot);

}  // namespace engine
