#pragma once
// The root of a UI tree. A screen-space canvas covers the screen: its rect is the screen measured
// in canvas units, one unit being 1 / scaleFactor() pixels, so a layout written for the reference
// resolution keeps its proportions on any screen. A world-space canvas (labels and health bars over
// units) is a rect placed in the world like any object, seen and hit through the main camera.
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/render/named_enum.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
constexpr EnumName<RenderMode> kRenderModeNames[] = {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                                     {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                                                     {RenderMode::WorldSpace, "WorldSpace"}};
constexpr std::span<const EnumName<RenderMode>> EnumNames(RenderMode) { return kRenderModeNames; }
template <>
struct FieldCodec<RenderMode> : NamedEnumCodec<RenderMode> {};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
constexpr EnumName<CanvasScaleMode> kCanvasScaleModeNames[] = {
    {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
    {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
constexpr std::span<const EnumName<CanvasScaleMode>> EnumNames(CanvasScaleMode) { return kCanvasScaleModeNames; }
template <>
struct FieldCodec<CanvasScaleMode> : NamedEnumCodec<CanvasScaleMode> {};

class Canvas final : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Higher orders draw on top (and take the pointer first). A nested canvas uses its own order
  // only with overrideSorting.
  int sortingOrder = 0;
  bool overrideSorting = false;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1920, 1080};
  // 0 scales by the width ratio, 1 by the height ratio, between them a geometric blend.
  float matchWidthOrHeight = 0.5f;
  // The scale of ConstantPixelSize ("scaleFactor" in scene files).
  float constantScaleFactor = 1;

  static void Fields(FieldList<Canvas>& f);

  // No canvas above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  // A root screen-space canvas: its rect and pose follow the screen.
  bool followsScreen() const { return isScreenSpace() && isRootCanvas(); }
  // Screen pixels per canvas unit (the root canvas's; 1 for world space); finite and above zero even
  // for a minimised window.
  float scaleFactor() const;
  // The screen's size in canvas units.
  Vector2 sizeInCanvasUnits() const;
  // Puts a screen-following canvas's transform over the screen: centred, scaled by scaleFactor().
  void PlaceOnScreen() const;

  Canvas();
  ~Canvas() override;
  void Awake() override;

  // The active canvases with no canvas above them, in scene order. Kept as a list worked out from
  // the canvases alone, again only after canvases came or went, or objects holding canvases were
  // moved in the tree or (de)activated.
  static std::vector<Canvas*> RootCanvases();
  // Lays out every canvas now: rect positions follow their parents, layout groups place their
  // children.
  static void ForceUpdateCanvases();
  // Lays out only the canvases whose content changed since their last layout: a rect's anchors,
  // pivot, size or position, an object added, removed, moved in the tree, (de)activated or
  // (dis)abled below them, or the screen they cover. A canvas carried along in the world (a health
  // bar over a unit) keeps its layout. The frame's layout step runs it before drawing, and the
  // pointer handling before hit tests, which so find this frame's layout.
  static void UpdateCanvases();

 private:
  static void LayOutCanvases(bool all);
  // Lays out again, at the next pass, the canvas a changed object's layout belongs to.
  static void TreeChanged(GameObject* changed);
  float WorkOutScaleFactor() const;

  // What the canvas was last laid out for, when it is a root: a change below it, or of the screen
  // it covers, lays it out again.
  struct LaidOut {
    bool dirty = true;
    bool screen = false;
    int width = 0, height = 0;
    float scale = 1;
  };
  LaidOut laidOut_;
  // The last scale worked out, with the screen and the settings it was worked out from.
  struct Scale {
    int width = -1, height = -1;
    CanvasScaleMode mode = CanvasScaleMode::ConstantPixelSize;
    Vector2 reference;
    float match = 0, constant = 0;
    float factor = 1;
  };
  mutable Scale scale_;
};

}  // namespace engine
