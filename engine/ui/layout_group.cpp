/*
 * Arranges the children of a UI object in a row, a column or a grid. Each layout takes the active
 * children from LayoutChildren, measures the group's rect less its padding, and hands every child
 * a place and size through PlaceChild. Groups register themselves in a shared list that All()
 * exposes, and KeepSettings with SettingsChanged tells whether a group's settings differ from
 * those last kept.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/render/named_enum_codec.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Axis 0 is x and any other is y, which lets Arrange serve rows and columns with the same code.
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

std::vector<LayoutGroup*>& Groups() {
  // Not deleted, so groups destroyed late at exit can still take themselves off the list.
  static auto* groups = new std::vector<LayoutGroup*>();
  return *groups;
}

}  // namespace

LayoutGroup::LayoutGroup() { Groups().push_back(this); }

LayoutGroup::~LayoutGroup() {
  auto& groups = Groups();
  groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
}

const std::vector<LayoutGroup*>& LayoutGroup::All() { return Groups(); }

// Flattens the settings to numbers so that they compare as one vector. A setting missing from here
// can change without SettingsChanged noticing.
void LayoutGroup::AppendSettings(std::vector<float>& out) const {
  out.insert(out.end(), {float(padding.left), float(padding.right), float(padding.top), float(padding.bottom),
                         float(childAlignment)});
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<float>& out) const {
  LayoutGroup::AppendSettings(out);
  out.insert(out.end(), {spacing, float(childControlWidth), float(childControlHeight), float(childForceExpandWidth),
                         float(childForceExpandHeight)});
}

void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
  LayoutGroup::AppendSettings(out);
  out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, float(startCorner), float(startAxis),
                         float(constraint), float(constraintCount)});
}

bool LayoutGroup::SettingsChanged() const {
  // Kept between calls so that the check need not allocate each time.
  static std::vector<float> now;
  now.clear();
  AppendSettings(now);
  return now != keptSettings_;
}

void LayoutGroup::KeepSettings() {
  keptSettings_.clear();
  AppendSettings(keptSettings_);
}

RectTransform* LayoutGroup::ownRect() const { return RectTransform::Of(this); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform()->children())
    if (child->gameObject()->activeSelf() && !child->gameObject()->isDestroying())
      out.push_back(RectTransform::Ensure(child->gameObject()));
  return out;
}

void LayoutGroup::PlaceChild(RectTransform* child, float fromLeft, float fromTop, Vector2 size) const {
  // Anchored at the group's top-left corner: x grows right, y grows down from the top edge.
  child->SetAnchorMin({0, 1});
  child->SetAnchorMax({0, 1});
  child->SetSizeDelta(size);
  Vector2 pivot = child->pivot();
  // The anchored position is that of the pivot, so its share of the size is added. A child of 100
  // x 40 with its pivot in the middle, 10 from the left and 20 from the top, goes to (60, -40).
  child->SetAnchoredPosition({fromLeft + pivot.x * size.x, -(fromTop + (1 - pivot.y) * size.y)});
}

void HorizontalOrVerticalLayoutGroup::Arrange(bool vertical) {
  RectTransform* self = ownRect();
  std::vector<RectTransform*> children = LayoutChildren();
  if (!self || children.empty()) return;
  Rect r = self->rect();
  int main = vertical ? 1 : 0, cross = 1 - main;
  Vector2 inner{r.width - float(padding.horizontal()), r.height - float(padding.vertical())};
  Vector2 start{float(padding.left), float(padding.top)};
  // Fractions of spare room that go before the content, per axis (y measured from the top).
  Vector2 fraction{HorizontalFraction(childAlignment), FractionFromTop(childAlignment)};
  bool controlMain = vertical ? childControlHeight : childControlWidth;
  bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
  bool controlCross = vertical ? childControlWidth : childControlHeight;
  bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;

  std::vector<Vector2> sizes;
  // There is at least one child here, so the unsigned subtraction cannot wrap.
  float total = spacing * float(children.size() - 1);
  for (RectTransform* child : children) {
    // All sizes are read before the first child is placed, since PlaceChild changes them.
    sizes.push_back(child->rect().size());
    total += Get(sizes.back(), main);
  }
  float spare = Get(inner, main) - total;
  float slotExtra = expandMain && spare > 0 ? spare / float(children.size()) : 0;
  // Two children of 100 with spacing 20 in 300 leave 80 spare. Expanding gives each slot 40 more
  // and starts at the padding; otherwise centring starts 40 further in. If the content is too
  // long, spare is negative and centring lets it stick out at both ends.
  float position = Get(start, main) + (spare - slotExtra * float(children.size())) * Get(fraction, main);
  for (size_t i = 0; i < children.size(); ++i) {
    Vector2 size = sizes[i];
    float slot = Get(size, main) + slotExtra;
    float mainSize = controlMain ? slot : Get(size, main);
    // Across the main axis a child is stretched only when both control and expand are set;
    // otherwise it keeps its size and is aligned.
    float crossSize = controlCross && expandCross ? Get(inner, cross) : Get(size, cross);
    Vector2 at, placed;
    // A child whose size is not controlled keeps its size and is aligned inside its wider slot.
    Set(at, main, position + (slot - mainSize) * Get(fraction, main));
    Set(at, cross, Get(start, cross) + (Get(inner, cross) - crossSize) * Get(fraction, cross));
    Set(placed, main, mainSize);
    Set(placed, cross, crossSize);
    PlaceChild(children[i], at.x, at.y, placed);
    position += slot + spacing;
  }
}

void GridLayoutGroup::ApplyLayout() {
  RectTransform* self = ownRect();
  std::vector<RectTransform*> children = LayoutChildren();
  if (!self || children.empty()) return;
  Rect r = self->rect();
  int n = int(children.size());
  Vector2 inner{r.width - float(padding.horizontal()), r.height - float(padding.vertical())};
  auto fits = [](float room, float cell, float gap) {
    // n cells need n * cell + (n - 1) * gap, so the gap is added to both sides: room 320, cell 100
    // and gap 10 give 330 / 110 = 3. The small addition keeps an exact fit from rounding down to
    // one fewer, and a cell plus gap of zero or less yields 1 instead of a bad division.
    return cell + gap <= 0 ? 1 : std::max(1, int(std::floor((room + gap + 0.001f) / (cell + gap))));
  };
  int columns = 1, rows = 1;
  // At least 1, because it divides below.
  int count = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = count;
    // Rounds up: 7 children in 3 columns need 3 rows.
    rows = (n + columns - 1) / columns;
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = count;
    columns = (n + rows - 1) / rows;
  } else {
    columns = fits(inner.x, cellSize.x, spacing.x);
    rows = fits(inner.y, cellSize.y, spacing.y);
  }
  // Cells along the start axis per line, and the counts actually used.
  int perLine = startAxis == GridAxis::Horizontal ? columns : rows;
  int lines = (n + perLine - 1) / perLine;
  // Alignment counts only the columns in use: 2 children where 5 columns fit are centred as a
  // block of 2. The clamp is valid because n is at least 1.
  int usedColumns = startAxis == GridAxis::Horizontal ? std::clamp(columns, 1, n) : std::clamp(columns, 1, lines);
  int usedRows = startAxis == GridAxis::Horizontal ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, n);
  Vector2 needed{float(usedColumns) * cellSize.x + float(usedColumns - 1) * spacing.x,
                 float(usedRows) * cellSize.y + float(usedRows - 1) * spacing.y};
  Vector2 origin{float(padding.left) + (inner.x - needed.x) * HorizontalFraction(childAlignment),
                 float(padding.top) + (inner.y - needed.y) * FractionFromTop(childAlignment)};
  bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // With 3 cells per line, child 5 is at column 2, row 1 along the horizontal axis, and at
    // column 1, row 2 along the vertical one.
    int column = startAxis == GridAxis::Horizontal ? i % perLine : i / perLine;
    int row = startAxis == GridAxis::Horizontal ? i / perLine : i % perLine;
    // Mirrors within the used columns: of three, column 0 becomes 2 and column 1 stays.
    if (fromRight) column = usedColumns - 1 - column;
    if (fromBottom) row = usedRows - 1 - row;
    PlaceChild(children[i], origin.x + float(column) * (cellSize.x + spacing.x),
               origin.y + float(row) * (cellSize.y + spacing.y), cellSize);
  }
}

template struct NamedEnumCodec<GridCorner>;
template struct NamedEnumCodec<GridAxis>;
template struct NamedEnumCodec<GridConstraint>;

void RectOffset::Fields(FieldList<RectOffset>& f) {
  REDOUBT_FIELD(f, left);
  REDOUBT_FIELD(f, right);
  REDOUBT_FIELD(f, top);
  REDOUBT_FIELD(f, bottom);
}

void LayoutGroup::Fields(FieldList<LayoutGroup>& f) {
  REDOUBT_FIELD(f, padding);
  REDOUBT_FIELD(f, childAlignment);
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldList<HorizontalOrVerticalLayoutGroup>& f) {
  REDOUBT_FIELD(f, spacing);
  REDOUBT_FIELD(f, childControlWidth);
  REDOUBT_FIELD(f, childControlHeight);
  REDOUBT_FIELD(f, childForceExpandWidth);
  REDOUBT_FIELD(f, childForceExpandHeight);
}

void GridLayoutGroup::Fields(FieldList<GridLayoutGroup>& f) {
  REDOUBT_FIELD(f, cellSize);
  REDOUBT_FIELD(f, spacing);
  REDOUBT_FIELD(f, startCorner);
  REDOUBT_FIELD(f, startAxis);
  REDOUBT_FIELD(f, constraint);
  REDOUBT_FIELD(f, constraintCount);
}

REDOUBT_COMPONENT(LayoutGroup)
REDOUBT_COMPONENT_DERIVED(HorizontalOrVerticalLayoutGroup, LayoutGroup)
REDOUBT_COMPONENT_DERIVED(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
REDOUBT_COMPONENT_DERIVED(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
REDOUBT_COMPONENT_DERIVED(GridLayoutGroup, LayoutGroup)

}  // namespace engine
