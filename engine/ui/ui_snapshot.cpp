/*
 * Builds flat descriptions of the live UI by walking canvas trees, and resolves a label or a path
 * to an object. A View travels down each tree: Walk takes it by value and Describe narrows its
 * clip at each mask, so a mask affects its own subtree but not its siblings. ControlShowing
 * searches a whole snapshot, while DescribeUiObject repeats the same Describe steps along one
 * chain of ancestors. Both bring the layout up to date before any rect is read.
 */
#include "engine/ui/ui_snapshot.h"

#include <algorithm>
#include <map>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_view.h"
#include "engine/ui/event_system.h"
#include "engine/ui/exact_component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// What an object's ancestors pass down: the camera its canvas is seen through and the screen part
// the masks above it leave.
struct View {
  const Camera* camera = nullptr;
  bool worldSpace = false;
  Rect clip;
};

Rect WholeScreen() { return {0, 0, float(Screen::width()), float(Screen::height())}; }

bool HasMask(const GameObject* go) {
  RectMask2D* mask = ExactComponent<RectMask2D>(go);
  return mask && mask->enabled();
}

// The object's entry, and what its children inherit (its own mask cuts them and itself).
UiObject Describe(GameObject* go, View& view) {
  UiObject o;
  o.object = go;
  o.path = UiPath(go);
  o.worldSpace = view.worldSpace;
  // The first enabled Text supplies the text, even when it is empty; hasText keeps later ones from
  // replacing it.
  for (Component* c : go->components()) {
    if (c->isDestroying() || !c->enabled()) continue;
    if (auto* text = dynamic_cast<Text*>(c); text && !o.hasText) {
      o.hasText = true;
      o.text = text->text;
    }
  }
  RectTransform* rt = RectTransform::Of(go);
  o.placed = rt && LocalRectToScreen(go->transform(), rt->rect(), view.camera, o.screenRect);
  // The clip is narrowed before visibleRect is computed. A mask without a screen rect leaves an
  // empty clip, so nothing under it counts as visible.
  if (HasMask(go)) view.clip = o.placed ? Intersection(view.clip, o.screenRect) : Rect{};
  if (o.placed) {
    o.visibleRect = Intersection(view.clip, o.screenRect);
    const Rect onScreen = Intersection(WholeScreen(), o.screenRect);
    // Tells masked from merely off-screen. On an 800 pixel wide screen, an object at x 900 has no
    // on-screen part, so the flag stays false; one spanning x 100 to 150 under a mask spanning 300
    // to 500 sets it.
    o.clippedByMask = !o.visible() && onScreen.width > 0 && onScreen.height > 0;
  }
  bool target = false;
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->enabled() && g->raycastTarget) target = true;
  o.takesTap = target && o.placed && CanvasGroup::BlocksRaycasts(go) && EventSystem::TakesPress(go);
  if (o.takesTap) o.control = EventSystem::PressTarget(go);
  return o;
}

void Walk(GameObject* go, View view, std::vector<UiObject>& out) {
  // Returning here, or at a disabled nested canvas, drops the whole subtree, not just this object.
  if (!go->activeInHierarchy()) return;
  if (Canvas* c = ExactComponent<Canvas>(go); c && !c->enabled()) return;
  out.push_back(Describe(go, view));
  for (Transform* child : go->transform()->children()) Walk(child->gameObject(), view, out);
}

View ViewOf(const Canvas* root) {
  View v;
  v.camera = ViewCamera(root);
  v.worldSpace = !root->isScreenSpace();
  v.clip = WholeScreen();
  return v;
}

}  // namespace

GameObject* FindUiObject(const std::string& path) {
  size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  std::vector<Scene*> scenes = World::loadedScenes();
  // Searched last, so an object in a loaded scene wins over one at the same path here.
  scenes.push_back(World::keptAcrossLoads());
  for (Scene* s : scenes) {
    if (!s) continue;
    for (Transform* root : s->rootTransforms()) {
      if (root->gameObject()->name() != rootName) continue;
      if (slash == std::string::npos) return root->gameObject();
      // "A/B/C" looks for "B/C" under a root named "A". A miss does not end the search, since
      // another root may share the name.
      if (Transform* t = root->Find(path.substr(slash + 1))) return t->gameObject();
    }
  }
  return nullptr;
}

std::string UiPath(const GameObject* go) {
  std::string path;
  // Climbs from the object and prepends each parent's name; a null object gives an empty path.
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  return path;
}

std::vector<UiObject> UiSnapshot() {
  Canvas::ForceUpdateCanvases();
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::RootCanvases())
    if (c->enabled() && IsSeen(c)) roots.push_back(c);
  // The sort is stable, so canvases with equal sorting order keep the order RootCanvases gave
  // them.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->isScreenSpace() != b->isScreenSpace()) return !a->isScreenSpace();
    return a->sortingOrder < b->sortingOrder;
  });
  std::vector<UiObject> out;
  for (Canvas* c : roots) Walk(c->gameObject(), ViewOf(c), out);
  return out;
}

bool ControlShowing(const std::string& text, GameObject*& control, std::string* whyNot, int pick) {
  std::vector<UiObject> ui = UiSnapshot();
  std::map<const GameObject*, const UiObject*> byObject;
  // The map points into ui, which must not grow or be reordered while the map is in use.
  for (const UiObject& o : ui) byObject[o.object.get()] = &o;
  std::vector<GameObject*> controls;
  std::vector<std::string> labelsOnly;  // labels that show the text on nothing that takes a tap
  for (const UiObject& o : ui) {
    if (!o.hasText || o.text != text || !o.visible()) continue;
    GameObject* found = nullptr;
    // The climb starts at the label itself and stops at the nearest object that takes a tap.
    // Parents above the root canvas are not in the snapshot and are passed over.
    for (Transform* t = o.object->transform(); t && !found; t = t->parent()) {
      auto it = byObject.find(t->gameObject());
      if (it != byObject.end() && it->second->takesTap) found = it->second->control.get();
    }
    if (!found)
      labelsOnly.push_back(o.path);
    else if (std::find(controls.begin(), controls.end(), found) == controls.end())
      controls.push_back(found);
  }
  auto list = [](const std::vector<std::string>& paths) {
    std::string out;
    for (const std::string& p : paths) out += (out.empty() ? "" : ", ") + p;
    return out;
  };
  // With three controls, pick 2 gives controls[1] and pick 4 falls through to the refusal. Testing
  // the sign first keeps a negative pick from turning into a huge size_t. The control argument is
  // written only on success.
  if (pick > 0 && size_t(pick) <= controls.size()) {
    control = controls[size_t(pick) - 1];
    return true;
  }
  if (pick <= 0 && controls.size() == 1) {
    control = controls.front();
    return true;
  }
  if (whyNot) {
    if (controls.empty() && labelsOnly.empty())
      *whyNot = "no object shows \"" + text + "\"";
    else if (controls.empty())
      *whyNot = "\"" + text + "\" is shown only where a tap does nothing: " + list(labelsOnly);
    else if (pick > 0)
      *whyNot = "only " + std::to_string(controls.size()) + " controls show \"" + text + "\"";
    else {
      std::vector<std::string> paths;
      for (GameObject* c : controls) paths.push_back(UiPath(c));
      *whyNot = "several controls show \"" + text + "\": " + list(paths);
    }
  }
  return false;
}

bool DescribeUiObject(GameObject* go, UiObject& out) {
  if (!go || !go->activeInHierarchy()) return false;
  std::vector<GameObject*> chain;  // from the root canvas down to the object
  Canvas* root = nullptr;
  for (Transform* t = go->transform(); t; t = t->parent()) {
    chain.push_back(t->gameObject());
    if (Canvas* c = ExactComponent<Canvas>(t->gameObject())) {
      if (!c->enabled()) return false;
      // Overwritten at each canvas on the way up, so it ends as the topmost one.
      root = c;
    }
  }
  if (!root || !IsSeen(root)) return false;
  Canvas::ForceUpdateCanvases();
  // Drop the objects above the root canvas, then walk down as the snapshot does.
  while (chain.back() != root->gameObject()) chain.pop_back();
  View view = ViewOf(root);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // Ancestors are described only for their effect on the view; their entries are discarded until
    // the object itself is reached.
    UiObject o = Describe(*it, view);
    if (*it == go) {
      out = o;
      return true;
    }
  }
  return false;
}

}  // namespace engine
