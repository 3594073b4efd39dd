#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/tree_changes.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/render/named_enum_codec.h"
#include "engine/render/screen.h"
#include "engine/ui/exact_component.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Parents before children, so a child is placed against its parent's settled rect, which is handed
// down rather than worked out again up the tree for every child. `parentRect` is null where the
// parent has no rect of its own yet.
void LayOut(GameObject* go, const Rect* parentRect) {
  if (!go->activeInHierarchy()) return;
  RectTransform* rt = RectTransform::Of(go);
  if (rt) parentRect ? rt->Sync(*parentRect) : rt->Sync();
  // Laying out moves and sizes rects only, so the lists walked here stay as they are.
  for (Component* c : go->components())
    if (auto* group = ComponentCast<LayoutGroup>(c); group && !c->isDestroying() && group->isActiveAndEnabled()) {
      group->ApplyLayout();
      group->KeepSettings();
    }
  Rect own;
  if (rt) own = parentRect ? rt->RectIn(*parentRect) : rt->rect();
  const std::vector<Transform*>& children = go->transform()->children();
  for (size_t i = 0; i < children.size(); ++i) LayOut(children[i]->gameObject(), rt ? &own : nullptr);
}

struct CanvasList {
  std::vector<Canvas*> live;  // every canvas in existence, attached or not
  std::vector<Canvas*> roots;
  // Worked out again only after a change to an object that holds a canvas (its place in the tree,
  // its activity) or after a canvas came or went: other objects come and go every frame.
  bool rootsValid = false;
  bool layingOut = false;  // the pass's own moves change nothing it has not placed yet
  // Reused by each working out of the roots: a unit dies every few frames, each with its canvas.
  std::vector<int> keys;  // the scene-order keys of the found canvases, one after another
  struct Found {
    size_t from, to;  // its key in `keys`
    Canvas* canvas;
  };
  std::vector<Found> found;
  std::vector<Canvas*> before;
};

CanvasList& Canvases() {
  static CanvasList* list = new CanvasList();
  return *list;
}

// Where an object stands in scene order, appended to `key`: its scene's place in the load order,
// then the sibling index of each object from its root down.
void AppendSceneOrderKey(const GameObject* go, std::vector<int>& key) {
  const size_t from = key.size();
  for (const Transform* t = go->transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
  const auto& scenes = World::loadedScenes();
  const auto at = std::find(scenes.begin(), scenes.end(), go->scene());
  key.push_back(int(at - scenes.begin()));  // the kept objects come after every loaded scene
  std::reverse(key.begin() + std::ptrdiff_t(from), key.end());
}

bool HoldsCanvas(const GameObject* go) {
  if (ExactComponent<Canvas>(go)) return true;
  for (const Transform* child : go->transform()->children())
    if (HoldsCanvas(child->gameObject())) return true;
  return false;
}

// The topmost canvas above a canvas's object, through the rect's findings where it has a rect.
Canvas* CanvasAbove(const Canvas* c) {
  if (const RectTransform* rt = RectTransform::Of(c->gameObject())) return rt->canvasAbove();
  const Transform* up = c->transform()->parent();
  return up ? RectTransform::TopCanvasAt(up->gameObject()) : nullptr;
}

std::vector<Canvas*> WorkOutRootCanvases() {
  auto& list = Canvases();
  list.keys.clear();
  list.found.clear();
  for (Canvas* c : list.live) {
    GameObject* go = c->gameObject();
    if (!go || !go->activeInHierarchy() || !go->scene()) continue;
    // One canvas per object counts, the first; a canvas under another is that one's own UI.
    if (ExactComponent<Canvas>(go) != c || !c->isRootCanvas()) continue;
    const size_t from = list.keys.size();
    AppendSceneOrderKey(go, list.keys);
    list.found.push_back({from, list.keys.size(), c});
  }
  const auto keyOf = [&](const CanvasList::Found& f) {
    return std::span<const int>(list.keys.data() + f.from, f.to - f.from);
  };
  std::sort(list.found.begin(), list.found.end(), [&](const CanvasList::Found& p, const CanvasList::Found& q) {
    const auto a = keyOf(p), b = keyOf(q);
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end())) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end())) return false;
    return p.canvas < q.canvas;
  });
  std::vector<Canvas*> out;
  out.reserve(list.found.size());
  for (const auto& f : list.found) out.push_back(f.canvas);
  return out;
}

}  // namespace

Canvas::Canvas() {
  static const bool listening = (tree_changes::Listen(&TreeChanged), true);
  (void)listening;
  Canvases().live.push_back(this);
  Canvases().rootsValid = false;
}

Canvas::~Canvas() {
  auto& list = Canvases();
  list.live.erase(std::remove(list.live.begin(), list.live.end(), this), list.live.end());
  list.rootsValid = false;
}

// A changed object lays out again the canvas its layout belongs to, the topmost one on or above
// it; and when it holds canvases, the list of root canvases may have changed.
void Canvas::TreeChanged(GameObject* go) {
  auto& list = Canvases();
  if (list.layingOut || !go->transform()) return;
  if (Canvas* top = RectTransform::TopCanvasAt(go)) top->laidOut_.dirty = true;
  if (list.rootsValid && HoldsCanvas(go)) list.rootsValid = false;
}

bool Canvas::isRootCanvas() const { return !CanvasAbove(this); }

Canvas* Canvas::rootCanvas() const {
  Canvas* above = CanvasAbove(this);
  return above ? above : const_cast<Canvas*>(this);
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->scaleFactor();
  if (!isScreenSpace()) return 1;
  const int width = Screen::width(), height = Screen::height();
  Scale& s = scale_;
  if (s.width != width || s.height != height || s.mode != scaleMode || s.reference != referenceResolution ||
      s.match != matchWidthOrHeight || s.constant != constantScaleFactor)
    s = {width, height, scaleMode, referenceResolution, matchWidthOrHeight, constantScaleFactor, WorkOutScaleFactor()};
  return s.factor;
}

float Canvas::WorkOutScaleFactor() const {
  float factor = 1;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
    factor = constantScaleFactor;
  } else if (referenceResolution.x > 0 && referenceResolution.y > 0) {
    // A minimised or 1 x 1 window still counts as one pixel each way: a factor of zero would
    // make the canvas infinitely large.
    float byWidth = std::log2(float(std::max(Screen::width(), 1)) / referenceResolution.x);
    float byHeight = std::log2(float(std::max(Screen::height(), 1)) / referenceResolution.y);
    factor = std::exp2(Mathf::LerpUnclamped(byWidth, byHeight, Mathf::Clamp01(matchWidthOrHeight)));
  }
  return std::isfinite(factor) && factor > 0 ? factor : 1;
}

Vector2 Canvas::sizeInCanvasUnits() const {
  float s = scaleFactor();
  return {float(std::max(Screen::width(), 1)) / s, float(std::max(Screen::height(), 1)) / s};
}

void Canvas::PlaceOnScreen() const {
  Transform* t = transform();
  float s = scaleFactor();
  Vector3 centre{float(Screen::width()) / 2, float(Screen::height()) / 2, 0};
  if (t->rotation() != Quaternion::identity()) t->SetRotation(Quaternion::identity());
  if (t->localScale() != Vector3(s, s, 1)) t->SetLocalScale({s, s, 1});
  if (t->position() != centre) t->SetPosition(centre);
}

void Canvas::Awake() { RectTransform::Ensure(gameObject()); }

std::vector<Canvas*> Canvas::RootCanvases() {
  auto& list = Canvases();
  if (!list.rootsValid) {
    std::vector<Canvas*> roots = WorkOutRootCanvases();
    // A canvas that was nested, or away, was laid out as part of another tree if at all.
    list.before.assign(list.roots.begin(), list.roots.end());
    std::sort(list.before.begin(), list.before.end());
    for (Canvas* c : roots)
      if (!std::binary_search(list.before.begin(), list.before.end(), c)) c->laidOut_.dirty = true;
    list.roots = std::move(roots);
    list.rootsValid = true;
  }
  return list.roots;
}

void Canvas::LayOutCanvases(bool all) {
  auto& list = Canvases();
  // Code may change a group's settings directly.
  for (LayoutGroup* group : LayoutGroup::All())
    if (group->gameObject() && group->isActiveAndEnabled() && group->SettingsChanged())
      TreeChanged(group->gameObject());
  const std::vector<Canvas*> roots = RootCanvases();
  struct Pass {
    bool& on;
    explicit Pass(bool& flag) : on(flag) { on = true; }
    ~Pass() { on = false; }
  } pass(list.layingOut);
  for (Canvas* c : roots) {
    LaidOut& state = c->laidOut_;
    const bool screen = c->followsScreen();
    const int width = screen ? Screen::width() : 0, height = screen ? Screen::height() : 0;
    const float scale = screen ? c->scaleFactor() : 1;
    if (screen != state.screen || width != state.width || height != state.height || scale != state.scale)
      state = {true, screen, width, height, scale};
    if (all || state.dirty) {
      LayOut(c->gameObject(), nullptr);
      state.dirty = false;
    } else if (screen) {
      // Keeps the canvas over the screen whatever code did to its pose.
      if (RectTransform* rt = RectTransform::Of(c->gameObject())) rt->Sync();
    }
  }
}

void Canvas::ForceUpdateCanvases() { LayOutCanvases(true); }
void Canvas::UpdateCanvases() { LayOutCanvases(false); }

template struct NamedEnumCodec<RenderMode>;
template struct NamedEnumCodec<CanvasScaleMode>;

void Canvas::Fields(FieldList<Canvas>& f) {
  REDOUBT_FIELD(f, renderMode);
  REDOUBT_FIELD(f, sortingOrder);
  REDOUBT_FIELD(f, overrideSorting);
  REDOUBT_FIELD(f, scaleMode);
  REDOUBT_FIELD(f, referenceResolution);
  REDOUBT_FIELD(f, matchWidthOrHeight);
  f("scaleFactor", &Canvas::constantScaleFactor);
}

REDOUBT_COMPONENT(Canvas)

}  // namespace engine
