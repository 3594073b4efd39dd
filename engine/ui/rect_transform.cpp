/*
 * Lays out a UI object's rectangle against its parent's and keeps the Transform's x and y in step
 * with it. Sizes and anchor points are computed on demand by climbing to the parent rect, while
 * SyncWith decides whether the stored anchored position or localPosition is the truth. Setters
 * sync first, change a field, re-place the object where its reference point could move, then
 * report the change to the layout. Look-ups of the parent rect and the canvases are cached per
 * object and dropped through a shared round number when the tree changes. The end of the file
 * reads and writes the "rect" key of scene objects.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/tree_changes.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/exact_component.h"

namespace engine {
namespace {

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

// The rect's own layout and its children's depend on what changed.
void TellLayout(const RectTransform* rt) { tree_changes::Tell(rt->gameObject()); }

// The current round of look-ups; a rect's findings from an earlier round are looked up again.
uint64_t lookupRound = 1;

// Looked up once on the first call and kept, since the walks below compare type pointers for every
// component they pass.
const TypeInfo* RectType() {
  static const TypeInfo* type = TypeRegistry::ForType(typeid(RectTransform));
  return type;
}

const TypeInfo* CanvasType() {
  static const TypeInfo* type = TypeRegistry::ForType(typeid(Canvas));
  return type;
}

// An object's rect, or else its canvas (nullptr when it has none), in one pass over its components:
// where there is a rect, its own findings tell the rest.
RectTransform* RectOrCanvas(const GameObject* go, Canvas*& canvas) {
  // A rect wins wherever it stands in the component list, so a canvas met first is only remembered
  // until the loop ends. Components being destroyed are skipped, so a look-up made while one is
  // going away doesn't cache it.
  const TypeInfo* rectType = RectType();
  const TypeInfo* canvasType = CanvasType();
  Canvas* found = nullptr;
  for (Component* c : go->components()) {
    const TypeInfo* type = c->typeInfo();
    if (type == rectType && !c->isDestroying()) {
      canvas = nullptr;
      return static_cast<RectTransform*>(c);
    }
    if (type == canvasType && !found && !c->isDestroying()) found = static_cast<Canvas*>(c);
  }
  canvas = found;
  return nullptr;
}

}  // namespace

RectTransform::RectTransform() {
  // The static's initialiser runs once, so the first rect ever constructed registers the listener
  // and later ones add no second registration.
  static const bool listening = (tree_changes::ListenStructure(&TreeChanged), true);
  (void)listening;
}

// A null component means the tree itself changed shape, which always starts a new round. With a
// component, only rects and canvases matter, since nothing else is cached in Found.
void RectTransform::TreeChanged(GameObject* changed, const Component* component) {
  if (component) {
    if (component->typeInfo() != RectType() && component->typeInfo() != CanvasType()) return;
    // Below an object without children nothing looked at it: only its own rect has to look again.
    if (changed->transform()->children().empty()) {
      if (const RectTransform* rt = Of(changed)) rt->found_.round = 0;
      return;
    }
  }
  // Drops every rect's findings at once without visiting them: each one's stored round no longer
  // matches. The counter starts at 1 and Found's round at 0, so a new rect, or one reset to 0,
  // always misses.
  ++lookupRound;
}

// Fills the cache on a miss. With a rect on the parent, the parent's own findings supply the
// topmost canvas, so a miss climbs only as far as the first ancestor that is already current.
// Without one, the walk continues from the grandparent, and the parent's canvas counts only if
// nothing higher has one.
const RectTransform::Found& RectTransform::found() const {
  if (found_.round == lookupRound) return found_;
  Found f;
  f.round = lookupRound;
  f.own = ExactComponent<Canvas>(gameObject());
  if (const Transform* up = transform() ? transform()->parent() : nullptr) {
    f.parent = RectOrCanvas(up->gameObject(), f.parentCanvas);
    if (f.parent) {
      f.above = f.parent->topCanvas();
    } else {
      Canvas* higher = up->parent() ? TopCanvasAt(up->parent()->gameObject()) : nullptr;
      f.above = higher ? higher : f.parentCanvas;
    }
  }
  found_ = f;
  return found_;
}

// A canvas above outranks this object's own, because a nested canvas isn't the topmost.
Canvas* RectTransform::topCanvas() const {
  const Found& f = found();
  return f.above ? f.above : f.own;
}

Canvas* RectTransform::canvasAbove() const { return found().above; }

Canvas* RectTransform::TopCanvasAt(const GameObject* go) {
  Canvas* top = nullptr;
  // Climbs until it meets a rect, whose cached findings cover everything from there up. Until then
  // each canvas found replaces the one below it, so the highest remains; it is the answer if the
  // rect reports none.
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    Canvas* canvas;
    if (const RectTransform* rt = RectOrCanvas(t->gameObject(), canvas)) {
      Canvas* above = rt->topCanvas();
      return above ? above : top;
    }
    if (canvas) top = canvas;
  }
  return top;
}

// Needs all three: a canvas on this object, none above it, and screen space. A nested canvas
// therefore lays out by its anchors like other rects.
const Canvas* RectTransform::drivingCanvas() const {
  const Found& f = found();
  return f.own && !f.above && f.own->isScreenSpace() ? f.own : nullptr;
}

RectTransform* RectTransform::Of(const GameObject* go) { return ExactComponent<RectTransform>(go); }
RectTransform* RectTransform::Of(const Component* c) { return c ? Of(c->gameObject()) : nullptr; }

RectTransform* RectTransform::Ensure(GameObject* go) {
  if (!go) return nullptr;
  if (RectTransform* rt = Of(go)) return rt;
  return go->AddComponent<RectTransform>();
}

// The parent canvas is recorded only where the parent has no rect, so Ensure adds one there, and
// this const read can add a component to the parent. With neither, the result is an empty rect at
// the origin.
Rect RectTransform::parentRect() const {
  const Found& f = found();
  const RectTransform* prt = f.parent;
  // A canvas that has not woken yet still gives its children a rect.
  if (!prt && f.parentCanvas) prt = Ensure(f.parentCanvas->gameObject());
  return prt ? prt->rect() : Rect{};
}

// The anchors' span takes a share of the parent and the delta is added: in a parent 800 wide,
// anchors 0 to 1 with a delta of -40 give 760, while anchors that coincide give the delta alone.
Vector2 RectTransform::SizeIn(const Rect& parent) const {
  if (const Canvas* c = drivingCanvas()) return c->sizeInCanvasUnits();
  return Vector2::Scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

// The point anchoredPosition is measured from: the pivot's place between the two anchors. In a
// parent with x = -400 and width 800, anchors of 0 and 1 with pivot 0.5 give -400 + 800 * 0.5 = 0.
// The object's own size plays no part.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  Vector2 fraction = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parent.position() + Vector2::Scale(parent.size(), fraction);
}

// Local space has the pivot at the origin, so a width of 100 with pivot 0.25 runs from x = -25 to
// 75.
Rect RectTransform::RectIn(const Rect& parent) const {
  Vector2 size = SizeIn(parent);
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return RectIn(parentRect()); }

// Leaves z alone and writes the Transform only on a real difference. Recording the written
// position and its reference lets a later SyncWith tell a move made by other code from a change in
// the parent.
void RectTransform::Apply(const Rect& parent) const {
  Vector2 reference = AnchorReference(parent);
  Transform* t = transform();
  Vector3 local = t->localPosition();
  Vector2 want = reference + anchoredPosition_;
  if (XY(local) != want) t->SetLocalPosition({want.x, want.y, local.z});
  lastWritten_ = want;
  lastReference_ = reference;
  synced_ = true;
}

void RectTransform::Sync() const { SyncWith(nullptr); }
void RectTransform::Sync(const Rect& parentRect) const { SyncWith(&parentRect); }

// The order of the cases matters. A driving canvas places the object itself, so its position is
// only read back. After that, a position that differs from the last one written beats a changed
// reference, so when code moved the object and the parent was resized too, the move is kept.
void RectTransform::SyncWith(const Rect* given) const {
  Transform* t = transform();
  if (!t) return;
  t->laidOut_ = true;
  if (const Canvas* c = drivingCanvas()) {
    c->PlaceOnScreen();
    lastWritten_ = anchoredPosition_ = XY(t->localPosition());
    lastReference_ = {};
    synced_ = true;
    return;
  }
  const Rect parent = given ? *given : parentRect();
  Vector2 local = XY(t->localPosition());
  Vector2 reference = AnchorReference(parent);
  if (!synced_ && local == Vector2::zero()) {
    // New and never placed: it sits at its anchors, as a new UI object does.
    Apply(parent);
    return;
  }
  // With the reference at 400, a localPosition of 350 becomes an anchored position of -50, which
  // then holds when the parent changes.
  if (!synced_ || local != lastWritten_) {
    // New, or moved by code that wrote localPosition: that position is the truth.
    anchoredPosition_ = local - reference;
    lastWritten_ = local;
    lastReference_ = reference;
    synced_ = true;
    return;
  }
  // Same position but a new reference means the parent's rect moved or changed size, so the object
  // follows it.
  if (reference != lastReference_) Apply(parent);
}

void RectTransform::SyncChain() const {
  std::vector<const RectTransform*> chain;
  // Gathered from this object upwards, then walked in reverse so that ancestors are synced first.
  for (Transform* t = transform(); t; t = t->parent())
    if (const RectTransform* rt = Of(t->gameObject())) chain.push_back(rt);
  // Each rect's parent rect is the one just worked out when that one sits on its direct parent.
  const RectTransform* above = nullptr;
  Rect aboveRect;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const RectTransform* rt = *it;
    // An object without a rect between two rects breaks the hand-over: the lower rect must then
    // ask parentRect() instead of using the rect last worked out.
    const bool under = above && rt->transform()->parent() == above->transform();
    const Rect parent = under ? aboveRect : rt->parentRect();
    rt->Sync(parent);
    aboveRect = rt->RectIn(parent);
    above = rt;
  }
}

// Syncing before the change turns a localPosition written by code into an anchored position
// against the old anchors; done afterwards, it would be measured from the wrong reference. Apply
// then keeps that anchored position, so the object itself moves. SetAnchorMax and SetPivot work
// the same way.
void RectTransform::SetAnchorMin(Vector2 v) {
  if (v == anchorMin_) return;
  const Rect parent = parentRect();
  Sync(parent);
  anchorMin_ = v;
  Apply(parent);
  TellLayout(this);
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  const Rect parent = parentRect();
  Sync(parent);
  anchorMax_ = v;
  Apply(parent);
  TellLayout(this);
}

void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  const Rect parent = parentRect();
  Sync(parent);
  pivot_ = v;
  Apply(parent);
  TellLayout(this);
}

// On a driven rect this reports the canvas size, not the stored delta.
Vector2 RectTransform::sizeDelta() const {
  if (const Canvas* c = drivingCanvas()) return c->sizeInCanvasUnits();
  return sizeDelta_;
}

// No Apply is needed: the reference point doesn't depend on the size, so the rect grows or shrinks
// around its pivot.
void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  Sync();
  sizeDelta_ = v;
  TellLayout(this);
}

void RectTransform::SetLayout(Vector2 min, Vector2 max, Vector2 pivot, Vector2 sizeDelta,
                              std::optional<Vector2> anchoredPosition) {
  const bool moves = min != anchorMin_ || max != anchorMax_ || pivot != pivot_;
  const bool sizes = sizeDelta != sizeDelta_;
  if (!moves && !sizes && !anchoredPosition) return;
  const Rect parent = parentRect();
  Sync(parent);
  anchorMin_ = min;
  anchorMax_ = max;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  // Compared only after Sync, which may have just replaced anchoredPosition_ with a position
  // written by code.
  const bool placed = anchoredPosition && *anchoredPosition != anchoredPosition_;
  if (placed) anchoredPosition_ = *anchoredPosition;
  // A size alone leaves the object where it is, as SetSizeDelta does.
  if (moves || placed) Apply(parent);
  if (moves || sizes || placed) TellLayout(this);
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

// The equality test has to follow Sync. Before it, the stored value may be out of date, and asking
// for that old value after code moved the object would return without moving it back.
void RectTransform::SetAnchoredPosition(Vector2 v) {
  const Rect parent = parentRect();
  Sync(parent);
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  Apply(parent);
  TellLayout(this);
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 p = anchoredPosition();
  return {p.x, p.y, transform()->localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  SetAnchoredPosition(XY(v));
  // Read again after the call above, which may have written new x and y. Changing z alone isn't
  // taken as a move, since SyncWith compares only x and y.
  Vector3 local = transform()->localPosition();
  transform()->SetLocalPosition({local.x, local.y, v.z});
}

// Solves SizeIn for the delta: a width of 300 in a parent 800 wide with anchors 0 to 1 stores 300
// - 800 = -500.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect parent = parentRect();
  Sync(parent);
  if (axis == Axis::Horizontal)
    sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  TellLayout(this);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  Rect r = rect();
  corners[0] = {r.x, r.y, 0};
  corners[1] = {r.x, r.y + r.height, 0};
  corners[2] = {r.x + r.width, r.y + r.height, 0};
  corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  // TransformPoint goes through every ancestor's pose, so the whole chain has to be in line first,
  // not just this rect.
  SyncChain();
  GetLocalCorners(corners);
  for (int i = 0; i < 4; ++i) corners[i] = transform()->TransformPoint(corners[i]);
}

Rect RectTransform::screenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  // Taking the extremes of all four corners keeps the width and height from going negative when
  // the object is rotated or mirrored.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::fmin(x0, c[i].x);
    x1 = std::fmax(x1, c[i].x);
    y0 = std::fmin(y0, c[i].y);
    y1 = std::fmax(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  return RectTransformUtility::RectangleContainsScreenPoint(this, screenPoint);
}

namespace {

// The screen point projected along +z onto the transform's x-y plane, in its local space.
bool ProjectToLocal(const Transform* t, Vector2 screenPoint, Vector2& localPoint) {
  // The plane's normal is the transform's forward. When its z is nearly 0 the plane is seen
  // edge-on, and the division below would blow up.
  Vector3 normal = t->forward();
  if (std::fabs(normal.z) < 1e-6f) return false;
  Vector3 origin{screenPoint.x, screenPoint.y, 0};
  // Distance along +z from the screen point to the plane: for an unrotated rect at z = 5 it is 5.
  float distance = Vector3::Dot(t->position() - origin, normal) / normal.z;
  Vector3 local = t->InverseTransformPoint(origin + Vector3::forward() * distance);
  localPoint = {local.x, local.y};
  return true;
}

}  // namespace

// Syncs nothing, unlike the overload without a parent rect: the caller must have laid out the
// chain already and pass the current parent rect.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Rect& parentRect) const {
  Vector2 local;
  return ProjectToLocal(transform(), screenPoint, local) && RectIn(parentRect).Contains(local);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
  if (!rect) return false;
  Vector3 corners[4];
  rect->GetWorldCorners(corners);  // brings the poses of the chain up to date
  return ProjectToLocal(rect->transform(), screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect->rect().Contains(local);
}

bool ParseAnchorPreset(std::string_view name, Vector2& anchorMin, Vector2& anchorMax, Vector2& pivot) {
  // A single word sets one axis and leaves the other centred: "top" gives both anchors and the
  // pivot as (0.5, 1). With a dash, the vertical word comes first: "bottom-stretch" gives anchors
  // (0, 0) and (1, 0) with pivot (0.5, 0).
  std::string_view vertical = "middle", horizontal = "center";
  size_t dash = name.find('-');
  if (dash != std::string_view::npos) {
    vertical = name.substr(0, dash);
    horizontal = name.substr(dash + 1);
  } else if (name == "top" || name == "bottom") {
    vertical = name;
  } else if (name == "left" || name == "right") {
    horizontal = name;
  } else if (name == "stretch") {
    vertical = horizontal = "stretch";
  } else if (name != "center" && name != "middle") {
    return false;
  }
  // One axis: its anchors run from `lo` to `hi`; the pivot sits at the anchored edge.
  auto axis = [](std::string_view word, const char* low, const char* mid, const char* high, float& lo, float& hi,
                 float& piv) {
    if (word == low)
      lo = hi = piv = 0;
    else if (word == mid)
      lo = hi = piv = 0.5f;
    else if (word == high)
      lo = hi = piv = 1;
    else if (word == "stretch")
      lo = 0, hi = 1, piv = 0.5f;
    else
      return false;
    return true;
  };
  return axis(horizontal, "left", "center", "right", anchorMin.x, anchorMax.x, pivot.x) &&
         axis(vertical, "bottom", "middle", "top", anchorMin.y, anchorMax.y, pivot.y);
}

namespace {

// On bad input it warns and leaves `out` as it was, so callers preload it with the value to fall
// back on. Elements past the second are ignored here.
bool ReadVector2(const Json& j, Vector2& out, LoadContext& ctx) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) {
    ctx.Warn("rect: expected [x, y], got " + j.dump());
    return false;
  }
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

void ReadRectKey(GameObject* go, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) return ctx.Warn("\"rect\" must be an object");
  RectTransform* rt = RectTransform::Of(go);
  const bool fresh = !rt;
  if (fresh) rt = go->AddComponent<RectTransform>();
  // Starts from the current values, so keys left out keep what an existing rect has. The preset is
  // read before the explicit keys, which override it.
  Vector2 anchorMin = rt->anchorMin(), anchorMax = rt->anchorMax(), pivot = rt->pivot();
  if (auto it = j.find("anchor"); it != j.end()) {
    Vector2 presetPivot;
    if (!it->is_string() || !ParseAnchorPreset(it->get_ref<const std::string&>(), anchorMin, anchorMax, presetPivot))
      ctx.Warn("rect: unknown anchor " + it->dump());
    else if (!j.contains("pivot"))
      pivot = presetPivot;
  }
  if (auto it = j.find("anchorMin"); it != j.end()) ReadVector2(*it, anchorMin, ctx);
  if (auto it = j.find("anchorMax"); it != j.end()) ReadVector2(*it, anchorMax, ctx);
  if (auto it = j.find("pivot"); it != j.end()) ReadVector2(*it, pivot, ctx);
  Vector2 size = rt->sizeDelta();
  // Only a rect added here gets the stretched default, and only once the anchors are final:
  // "bottom-stretch" without "size" ends as [0, 100]. An explicit "size" still replaces it.
  if (fresh) {
    if (anchorMin.x != anchorMax.x) size.x = 0;
    if (anchorMin.y != anchorMax.y) size.y = 0;
  }
  if (auto it = j.find("size"); it != j.end()) ReadVector2(*it, size, ctx);
  std::optional<Vector2> pos;
  std::optional<float> z;
  if (auto it = j.find("pos"); it != j.end()) {
    if (Vector2 read; ReadVector2(*it, read, ctx)) {
      pos = read;
      if (it->size() >= 3 && (*it)[2].is_number()) z = (*it)[2].get<float>();
    }
  }
  // One call lays everything out; z follows it because SetLayout may write x and y, which are read
  // back and kept.
  rt->SetLayout(anchorMin, anchorMax, pivot, size, pos);
  if (z) {
    const Vector3 local = rt->transform()->localPosition();
    rt->transform()->SetLocalPosition({local.x, local.y, *z});
  }
}

Json Pair(Vector2 v) { return Json::array({double(v.x), double(v.y)}); }

void WriteRectKey(const GameObject* go, Json& j) {
  const RectTransform* rt = RectTransform::Of(go);
  if (!rt) return;
  // Writes the resolved anchors and pivot, never a preset name. Reading anchoredPosition syncs
  // first, so a position set by code is saved too.
  j["rect"] = {{"anchorMin", Pair(rt->anchorMin())},
               {"anchorMax", Pair(rt->anchorMax())},
               {"pivot", Pair(rt->pivot())},
               {"size", Pair(rt->sizeDelta())},
               {"pos", Pair(rt->anchoredPosition())}};
}

// The initialiser exists for its side effect of registering the key's reader and writer during
// static initialisation; the value itself isn't read.
[[maybe_unused]] const bool kRectKey = [] {
  SceneLoader::RegisterObjectKey("rect", ReadRectKey, WriteRectKey);
  return true;
}();

}  // namespace

REDOUBT_COMPONENT(RectTransform)

}  // namespace engine
