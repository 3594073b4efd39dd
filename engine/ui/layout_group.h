#pragma once
// Components that place their active children in their rect: in a column, a row or a grid.
// Children are anchored to the group's top-left corner and keep their own sizes unless the group
// controls them. The layout runs with the canvases' layout pass (Canvas::UpdateCanvases), for a
// canvas whose content changed; a group's settings changed by code count as such a change.
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/render/named_enum.h"
#include "engine/ui/alignment.h"

namespace engine {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  static void Fields(FieldList<RectOffset>& f);
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  Alignment childAlignment = Alignment::UpperLeft;

  static void Fields(FieldList<LayoutGroup>& f);

  LayoutGroup();
  ~LayoutGroup() override;
  // Every group in existence, attached or not.
  static const std::vector<LayoutGroup*>& All();

  // Places the children now.
  virtual void ApplyLayout() = 0;
  // Whether the settings differ from those the children were last placed with (true before the
  // first time), and keeping them after placing.
  bool SettingsChanged() const;
  void KeepSettings();

 protected:
  // Appends every setting ApplyLayout reads.
  virtual void AppendSettings(std::vector<float>& out) const;
  RectTransform* ownRect() const;
  // The active children, in order.
  std::vector<RectTransform*> LayoutChildren() const;
  // Puts a child's rect at a distance from the group's left and top edges.
  void PlaceChild(RectTransform* child, float fromLeft, float fromTop, Vector2 size) const;

 private:
  std::vector<float> keptSettings_;
};

// A row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup) with spacing between children.
// childForceExpand spreads spare room over the children's slots; with childControl the children
// are also resized to fill their slots.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  static void Fields(FieldList<HorizontalOrVerticalLayoutGroup>& f);

 protected:
  void AppendSettings(std::vector<float>& out) const override;
  void Arrange(bool vertical);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void ApplyLayout() override { Arrange(false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void ApplyLayout() override { Arrange(true); }
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
constexpr EnumName<GridCorner> kGridCornerNames[] = {{GridCorner::UpperLeft, "UpperLeft"},
                                                     {GridCorner::UpperRight, "UpperRight"},
                                                     {GridCorner::LowerLeft, "LowerLeft"},
                                                     {GridCorner::LowerRight, "LowerRight"}};
constexpr std::span<const EnumName<GridCorner>> EnumNames(GridCorner) { return kGridCornerNames; }
template <>
struct FieldCodec<GridCorner> : NamedEnumCodec<GridCorner> {};

enum class GridAxis { Horizontal, Vertical };
constexpr EnumName<GridAxis> kGridAxisNames[] = {{GridAxis::Horizontal, "Horizontal"},
                                                 {GridAxis::Vertical, "Vertical"}};
constexpr std::span<const EnumName<GridAxis>> EnumNames(GridAxis) { return kGridAxisNames; }
template <>
struct FieldCodec<GridAxis> : NamedEnumCodec<GridAxis> {};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
constexpr EnumName<GridConstraint> kGridConstraintNames[] = {{GridConstraint::Flexible, "Flexible"},
                                                             {GridConstraint::FixedColumnCount, "FixedColumnCount"},
                                                             {GridConstraint::FixedRowCount, "FixedRowCount"}};
constexpr std::span<const EnumName<GridConstraint>> EnumNames(GridConstraint) { return kGridConstraintNames; }
template <>
struct FieldCodec<GridConstraint> : NamedEnumCodec<GridConstraint> {};

// Cells of one size, filled from startCorner along startAxis. Flexible fits as many columns (and
// rows) as the rect holds; a fixed count sets the columns or rows and the other count follows.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  static void Fields(FieldList<GridLayoutGroup>& f);

  void ApplyLayout() override;

 protected:
  void AppendSettings(std::vector<float>& out) const override;
};

}  // namespace engine
