#include "engine/ui/canvas.h"

#include <cmath>
#include <functional>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/render/named_enum_codec.h"
#include "engine/render/screen.h"
#include "engine/ui/exact_component.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Parents before children, so a child is placed against its parent's settled rect.
void LayOut(GameObject* go) {
  if (!go->activeInHierarchy()) return;
  if (RectTransform* rt = RectTransform::Of(go)) rt->Sync();
  for (LayoutGroup* group : go->GetComponents<LayoutGroup>())
    if (group->isActiveAndEnabled()) group->ApplyLayout();
  for (Transform* child : std::vector<Transform*>(go->transform()->children())) LayOut(child->gameObject());
}

}  // namespace

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (ExactComponent<Canvas>(t->gameObject())) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = ExactComponent<Canvas>(t->gameObject())) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->scaleFactor();
  if (!isScreenSpace()) return 1;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float byWidth = std::log2(float(Screen::width()) / referenceResolution.x);
  float byHeight = std::log2(float(Screen::height()) / referenceResolution.y);
  return std::exp2(Mathf::LerpUnclamped(byWidth, byHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::sizeInCanvasUnits() const {
  float s = scaleFactor();
  return {float(Screen::width()) / s, float(Screen::height()) / s};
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
  std::vector<Canvas*> out;
  // Down from the scene roots, not into a canvas: what lies below one is its own UI.
  std::function<void(GameObject*)> visit = [&](GameObject* go) {
    if (!go->activeInHierarchy()) return;
    if (Canvas* c = ExactComponent<Canvas>(go)) {
      out.push_back(c);
      return;
    }
    for (Transform* child : go->transform()->children()) visit(child->gameObject());
  };
  std::vector<Scene*> scenes = World::loadedScenes();
  scenes.push_back(World::keptAcrossLoads());
  for (Scene* s : scenes)
    if (s)
      for (Transform* root : s->rootTransforms()) visit(root->gameObject());
  return out;
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : RootCanvases()) LayOut(c->gameObject());
}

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
