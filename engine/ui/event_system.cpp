/*
 * Turns mouse and finger input into pointer events on UI objects, and lets code tap a control by
 * script. Each frame Process refreshes the layout, Pointer hit-tests a pointer's position, and
 * Press, Drag, Release and MoveHover send the events to handlers on the hit object or its parents.
 * What must last between frames (pointer data, selection, settings) sits in one EventState behind
 * E(). RaycastLaidOut reads rects as they stand, so the canvases must be up to date before it
 * runs. Click and PressDirectly reuse Press and Release with temporary pointer data.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_view.h"
#include "engine/ui/exact_component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_snapshot.h"

namespace engine {
namespace {

constexpr int kMouse = -1;
// Click and PressDirectly put this id on a local PointerEventData. It is not used as a key in
// pointers or overUi, so a scripted tap adds no entry to either map.
constexpr int kScripted = -2;

struct EventState {
  // Kept from frame to frame, because the press position, the pressed object and the hovered
  // object must outlive the frame that set them. A finger's entry is erased when the finger lifts.
  std::map<int, PointerEventData> pointers;
  std::map<int, bool> overUi;
  Ref<GameObject> selected;
  // True while OnDeselect and OnSelect run, so a handler that changes the selection again is
  // ignored instead of recursing.
  bool selecting = false;
  float dragThreshold = 10;
  bool enabled = true;
};

// Allocated once and not deleted, so the state stays usable while other static objects are
// destroyed at exit.
EventState& E() {
  static EventState* s = new EventState();
  return *s;
}

// ---- hit testing ----

struct Hit {
  GameObject* go;
  bool worldSpace;
  float canvasDistance;  // world space: how far from the camera the pointer meets its root canvas
  int canvasIndex;       // which root canvas, so one canvas's hits stay together
  int order;             // the canvas's sorting order
  int sequence;          // the position in the walk over the trees: later is on top
};

struct Walk {
  std::vector<Hit> hits;
  int sequence = 0;
  // The root canvas being walked, and the pointer's ray into it.
  Ray ray;
  // The near bound for RayToLocal: the camera's near clip plane, or minus infinity for a canvas
  // that has no camera.
  float nearest = 0;
  bool worldSpace = false;
  float canvasDistance = 0;
  int canvasIndex = 0;
};

// False both when RayToLocal finds no point and when the point lies outside the rect; `local` is
// read only after RayToLocal has succeeded.
bool Contains(const Walk& w, const Transform* t, const Rect& rect) {
  Vector2 local;
  float distance = 0;
  return RayToLocal(t, w.ray, w.nearest, local, distance) && rect.Contains(local);
}

// The walk passes each object's rect to its children, so no rect is worked out twice; the tree has
// been laid out just before.
void Visit(GameObject* go, const Rect& parentRect, int order, bool blocks, Walk& w) {
  if (!go->activeInHierarchy()) return;
  if (Canvas* c = ExactComponent<Canvas>(go)) {
    // A disabled canvas removes its whole subtree from the hit test, nested canvases included.
    if (!c->enabled()) return;
    // `order` is passed by value, so a nested canvas that overrides sorting changes it for its own
    // subtree and not for its siblings.
    if (c->overrideSorting || c->isRootCanvas()) order = c->sortingOrder;
  }
  for (Component* c : go->components())
    if (IsExactly<CanvasGroup>(c) && c->enabled()) {
      auto* g = static_cast<CanvasGroup*>(c);
      // A group normally can only narrow what it inherits: once a parent has blocksRaycasts false,
      // the children stay transparent to the pointer. With ignoreParentGroups the group's own flag
      // replaces the inherited one, so a subtree can take the pointer again.
      blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
  RectTransform* rt = RectTransform::Of(go);
  Rect own = rt ? rt->RectIn(parentRect) : Rect{};
  if (RectMask2D* mask = ExactComponent<RectMask2D>(go);
      mask && mask->enabled() && rt && !Contains(w, go->transform(), own))
    return;
  // Taken before the children are visited, so a child gets a higher number than its parent and
  // sorts above it.
  int sequence = w.sequence++;
  if (blocks && rt)
    for (Graphic* g : go->GetComponents<Graphic>())
      if (g->enabled() && g->raycastTarget) {
        if (Contains(w, go->transform(), own))
          w.hits.push_back({go, w.worldSpace, w.canvasDistance, w.canvasIndex, order, sequence});
        // One matching graphic is enough: an object with several graphics shares one rect and is
        // listed at most once.
        break;
      }
  for (Transform* child : go->transform()->children()) Visit(child->gameObject(), own, order, blocks, w);
}

// Screen-space canvases lie over everything, the higher sorting order on top; below them the
// world-space canvases, the nearest to the camera first; inside a canvas the later object is on top.
bool Above(const Hit& a, const Hit& b) {
  if (a.worldSpace != b.worldSpace) return !a.worldSpace;
  if (a.worldSpace && a.canvasIndex != b.canvasIndex) {
    // Hits are ordered by their root canvas before anything else, so the sorting order of one
    // world-space canvas cannot lift it over a nearer one. At equal distances the index decides,
    // which keeps each canvas's hits together.
    if (a.canvasDistance != b.canvasDistance) return a.canvasDistance < b.canvasDistance;
    return a.canvasIndex < b.canvasIndex;
  }
  // Order 5 with sequence 2 comes before order 0 with sequence 9. With equal orders the later
  // visit wins, also between two screen-space root canvases, as the sequence runs on from one to
  // the next.
  return a.order != b.order ? a.order > b.order : a.sequence > b.sequence;
}

// Does not lay anything out itself; RaycastAll and Process call Canvas::UpdateCanvases first.
std::vector<GameObject*> RaycastLaidOut(Vector2 screenPoint) {
  Walk w;
  for (Canvas* c : Canvas::RootCanvases()) {
    ++w.canvasIndex;
    if (!IsSeen(c)) continue;
    const Camera* camera = ViewCamera(c);
    w.ray = PointerRay(screenPoint, camera);
    w.nearest = camera ? camera->nearClipPlane : -INFINITY;
    w.worldSpace = !c->isScreenSpace();
    w.canvasDistance = 0;
    Vector2 local;
    // The ray may miss the root's plane and still meet a child turned another way, so the canvas
    // is walked all the same, but it sorts behind those with a finite distance.
    if (w.worldSpace && !RayToLocal(c->transform(), w.ray, w.nearest, local, w.canvasDistance))
      w.canvasDistance = INFINITY;
    RectTransform* rt = RectTransform::Ensure(c->gameObject());
    // The walk starts from the rect around the root, because Visit works out the root's own rect
    // from its parent's.
    Visit(c->gameObject(), rt->parentRect(), c->sortingOrder, true, w);
  }
  std::stable_sort(w.hits.begin(), w.hits.end(), Above);
  std::vector<GameObject*> out;
  for (const Hit& h : w.hits) out.push_back(h.go);
  return out;
}

// ---- handlers ----

template <class H>
std::vector<H*> HandlersOn(GameObject* go) {
  // The handlers are collected before any is called, so one that adds or removes components does
  // not disturb the loop over components(). A null object gives an empty list, which lets callers
  // pass one without a check.
  std::vector<H*> out;
  if (!go) return out;
  for (Component* c : go->components())
    if (!c->isDestroying() && c->isActiveAndEnabled())
      if (H* h = ComponentCast<H>(c)) out.push_back(h);
  return out;
}

// The object itself or its nearest parent with an enabled handler of the kind.
template <class H>
GameObject* HandlerObject(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
  return nullptr;
}

// Each handler has its own try block, so one that throws a std::exception is logged and the
// remaining handlers still run.
template <class H, class F>
void Execute(GameObject* go, F&& f) {
  for (H* h : HandlersOn<H>(go)) {
    try {
      f(*h);
    } catch (const std::exception& e) {
      LogError(std::string("A pointer event handler on \"") + go->name() + "\" threw: " + e.what());
    }
  }
}

template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
  // The target is chosen before its handlers run, and it is returned even if one of them threw.
  GameObject* target = HandlerObject<H>(go);
  if (target) Execute<H>(target, f);
  return target;
}

void SendDown(PointerEventData& d) {
  GameObject* hit = d.hit.get();
  // A press elsewhere drops the selection, unless it lands on the selected control again.
  if (HandlerObject<Selectable>(hit) != E().selected.get()) EventSystem::SetSelectedGameObject(nullptr);
  // Runs after the old selection was dropped, so a selection made inside OnPointerDown survives
  // the press. The handlers run before pointerPress is set for this press.
  GameObject* pressed = ExecuteHierarchy<PointerDownHandler>(hit, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
  // With no pointer-down handler in the chain, the click handler counts as pressed; otherwise
  // Release would have nothing to compare and no click would follow.
  if (!pressed) pressed = HandlerObject<PointerClickHandler>(hit);
  d.pointerPress = pressed;
  // Looked up apart from the pressed object, since they can differ: for a button inside a scroll
  // view, pointerPress is the button and pointerDrag the view.
  d.pointerDrag = HandlerObject<DragHandler>(hit);
}

void Press(PointerEventData& d) {
  d.eligibleForClick = true;
  d.dragging = false;
  d.delta = {};
  // Drag measures its threshold from here, not from the previous frame's position.
  d.pressPosition = d.position;
  SendDown(d);
}

// Sends pointer-up, then the click, then end-drag, and clears the press only afterwards, so the
// handlers still see it in `d`.
void Release(PointerEventData& d, bool canClick) {
  GameObject* pressed = d.pointerPress.get();
  Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* clickTarget = HandlerObject<PointerClickHandler>(d.hit.get());
  // Pressing button A and releasing over button B gives A its OnPointerUp and neither a click.
  // `canClick` is false for a cancelled touch.
  if (canClick && pressed && pressed == clickTarget && d.eligibleForClick)
    Execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.dragging) Execute<EndDragHandler>(d.pointerDrag.get(), [&](EndDragHandler& h) { h.OnEndDrag(d); });
  d.pointerPress.reset();
  d.pointerDrag.reset();
  d.dragging = false;
  d.eligibleForClick = false;
}

void Drag(PointerEventData& d) {
  GameObject* dragged = d.pointerDrag.get();
  if (!dragged) return;
  // With a threshold of 10 and a press at (100, 100), the pointer at (106, 100) is 6 away and
  // nothing starts; at (106, 108) it is exactly 10 away and the drag begins. A threshold of 0
  // starts it at once, without movement.
  if (!d.dragging && (d.position - d.pressPosition).magnitude() >= E().dragThreshold) {
    Execute<BeginDragHandler>(dragged, [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
    // The press was the start of a drag: the pressed control lets go without a click.
    if (d.pointerPress.get() != dragged) {
      // Clearing pointerPress keeps Release from sending a second OnPointerUp. When the pressed
      // object is also the dragged one, this block is skipped and it stays pressed.
      Execute<PointerUpHandler>(d.pointerPress.get(), [&](PointerUpHandler& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      d.pointerPress.reset();
    }
  }
  // The frame that begins the drag also sends its first OnDrag; a frame without movement sends
  // none.
  if (d.dragging && d.delta != Vector2()) Execute<DragHandler>(dragged, [&](DragHandler& h) { h.OnDrag(d); });
}

// The object first, then its parents up to the root; empty for null.
std::vector<GameObject*> Chain(GameObject* go) {
  std::vector<GameObject*> out;
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) out.push_back(t->gameObject());
  return out;
}

// Exit to the objects the pointer left, enter to the ones it reached; their common parents stay.
void MoveHover(PointerEventData& d, GameObject* now) {
  GameObject* before = d.pointerEnter.get();
  if (before == now) return;
  std::vector<GameObject*> oldChain = Chain(before), newChain = Chain(now);
  auto inNew = [&](GameObject* g) { return std::find(newChain.begin(), newChain.end(), g) != newChain.end(); };
  auto inOld = [&](GameObject* g) { return std::find(oldChain.begin(), oldChain.end(), g) != oldChain.end(); };
  // Moving from Panel/A to Panel/B sends exit to A and enter to B, and nothing to Panel. Exit
  // handlers still see the old object in pointerEnter, enter handlers the new one.
  for (GameObject* g : oldChain)
    if (!inNew(g)) Execute<PointerExitHandler>(g, [&](PointerExitHandler& h) { h.OnPointerExit(d); });
  d.pointerEnter = now;
  for (GameObject* g : newChain)
    if (!inOld(g)) Execute<PointerEnterHandler>(g, [&](PointerEnterHandler& h) { h.OnPointerEnter(d); });
}

PointerEventData& Pointer(int id, Vector2 position) {
  // Creates the entry on first sight. The delta is then measured from the default position, and
  // Press sets it back to zero before a drag can read it.
  PointerEventData& d = E().pointers[id];
  d.pointerId = id;
  d.delta = position - d.position;
  d.position = position;
  std::vector<GameObject*> hits = RaycastLaidOut(position);
  d.hit = hits.empty() ? nullptr : hits.front();
  E().overUi[id] = d.hit.get() != nullptr;
  return d;
}

void ProcessMouse() {
  // No pointer yet: nothing is under it and nothing can be pressed.
  if (!Input::mousePresent()) return;
  Vector3 m = Input::mousePosition();
  PointerEventData& d = Pointer(kMouse, {m.x, m.y});
  // Down is handled before up, so a press and release within one frame still make a full click.
  if (Input::GetMouseButtonDown(0)) Press(d);
  if (Input::GetMouseButtonUp(0)) Release(d, true);
  MoveHover(d, d.hit.get());
  if (Input::GetMouseButton(0)) Drag(d);
}

void ProcessTouch(const Touch& t) {
  PointerEventData& d = Pointer(t.fingerId, t.position);
  switch (t.phase) {
    case TouchPhase::Began:
      // Hover moves first, so the object gets its enter before its pointer-down.
      MoveHover(d, d.hit.get());
      Press(d);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      MoveHover(d, d.hit.get());
      Drag(d);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      Release(d, t.phase == TouchPhase::Ended);
      // A lifted finger hovers over nothing, so everything it was over gets an exit.
      MoveHover(d, nullptr);
      // Must come last, as `d` refers to the erased entry. The overUi entry remains, so
      // IsPointerOverGameObject still answers for this finger during the frame in which it lifts.
      E().pointers.erase(t.fingerId);
      break;
  }
}

// Returns false so that a check can store its reason and leave in one statement.
bool Refuse(std::string* whyNot, const std::string& reason) {
  if (whyNot) *whyNot = reason;
  return false;
}

}  // namespace

bool EventSystem::IsPointerOverGameObject() {
  for (auto& [id, over] : E().overUi)
    if (over) return true;
  return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  auto& over = E().overUi;
  // When the mouse stands in for touches, Process files it under the mouse's id, so finger 0 must
  // be looked up there.
  if (pointerId == 0 && Input::touchesFromMouse()) pointerId = kMouse;
  auto it = over.find(pointerId);
  return it != over.end() && it->second;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) {
  Canvas::UpdateCanvases();
  return RaycastLaidOut(screenPoint);
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) {
  std::vector<GameObject*> all = RaycastAll(screenPoint);
  return all.empty() ? nullptr : all.front();
}

GameObject* EventSystem::currentSelectedGameObject() { return E().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
  EventState& s = E();
  if (s.selecting) {
    LogWarning("EventSystem: the selection changed while it was changing; ignored");
    return;
  }
  GameObject* before = s.selected.get();
  if (before == go) return;
  s.selecting = true;
  // Stored before the callbacks, so both OnDeselect and OnSelect already read the new object from
  // currentSelectedGameObject.
  s.selected = go;
  for (Selectable* sel : HandlersOn<Selectable>(before)) sel->OnDeselect();
  for (Selectable* sel : HandlersOn<Selectable>(go)) sel->OnSelect();
  s.selecting = false;
}

bool EventSystem::TakesPress(GameObject* go, std::string* whyNot) {
  if (!go) return Refuse(whyNot, "no such object");
  if (!go->activeInHierarchy()) return Refuse(whyNot, "\"" + go->name() + "\" is not active");
  for (Transform* t = go->transform(); t; t = t->parent())
    if (Canvas* c = ExactComponent<Canvas>(t->gameObject()); c && !c->enabled())
      return Refuse(whyNot, "its canvas is switched off");
  GameObject* clickTarget = HandlerObject<PointerClickHandler>(go);
  GameObject* downTarget = HandlerObject<PointerDownHandler>(go);
  if (!clickTarget && !downTarget) return Refuse(whyNot, "\"" + go->name() + "\" has nothing to click");
  if (!CanvasGroup::AllowsInteraction(go)) return Refuse(whyNot, "a canvas group above it is not interactable");
  // Looks at the click control where there is one, and at the pointer-down control otherwise.
  for (Selectable* sel : HandlersOn<Selectable>(clickTarget ? clickTarget : downTarget))
    if (!sel->IsInteractable()) return Refuse(whyNot, "\"" + sel->name() + "\" is not interactable");
  return true;
}

// The same choice SendDown makes for pointerPress, so TapPoint can tell in advance which control a
// press would reach.
GameObject* EventSystem::PressTarget(GameObject* hit) {
  GameObject* down = HandlerObject<PointerDownHandler>(hit);
  return down ? down : HandlerObject<PointerClickHandler>(hit);
}

bool EventSystem::TapPoint(GameObject* go, Vector2& point, std::string* whyNot) {
  if (!TakesPress(go, whyNot)) return false;
  UiObject seen;
  if (!DescribeUiObject(go, seen)) return Refuse(whyNot, "\"" + go->name() + "\" is on no canvas that is drawn");
  if (!seen.placed) return Refuse(whyNot, "behind the camera");
  if (!seen.visible()) return Refuse(whyNot, seen.clippedByMask ? "cut off by a mask above it" : "outside the screen");
  // The centre first; where something covers it, the first point of a grid over the visible rect
  // that reaches the object (the backdrop around a dialog is tapped beside the dialog).
  GameObject* target = PressTarget(go);
  auto reaches = [&](Vector2 p, GameObject** top) {
    std::vector<GameObject*> hits = RaycastLaidOut(p);
    *top = hits.empty() ? nullptr : hits.front();
    if (!*top) return false;
    for (Transform* t = (*top)->transform(); t; t = t->parent())
      if (t->gameObject() == go) return true;
    // A label on a button presses the button, as a finger on it would.
    return PressTarget(*top) == target;
  };
  const Rect& r = seen.visibleRect;
  GameObject* atCentre = nullptr;
  // Written before the covered test: a refusal because of a cover leaves the centre in `point`,
  // while the earlier refusals leave it untouched.
  point = r.center();
  if (reaches(point, &atCentre)) return true;
  constexpr int kSteps = 8;
  for (int j = 0; j < kSteps; ++j)
    for (int i = 0; i < kSteps; ++i) {
      // Samples the middle of each cell: for x 0 and width 80 the columns are 5, 15, up to 75, so
      // no sample lies on the rect's edge.
      Vector2 p{r.x + r.width * (float(i) + 0.5f) / kSteps, r.y + r.height * (float(j) + 0.5f) / kSteps};
      GameObject* top = nullptr;
      if (reaches(p, &top)) {
        point = p;
        return true;
      }
    }
  if (!atCentre) return Refuse(whyNot, "nothing under its centre takes the pointer");
  return Refuse(whyNot, "covered by " + UiPath(atCentre));
}

bool EventSystem::TapPoint(const std::string& path, Vector2& point, std::string* whyNot) {
  GameObject* go = FindUiObject(path);
  if (!go) return Refuse(whyNot, "no object at \"" + path + "\"");
  return TapPoint(go, point, whyNot);
}

bool EventSystem::Click(GameObject* go, std::string* whyNot) {
  Vector2 point;
  if (!TapPoint(go, point, whyNot)) return false;
  PointerEventData d;
  d.pointerId = kScripted;
  d.position = point;
  std::vector<GameObject*> hits = RaycastLaidOut(point);
  // The list cannot be empty: TapPoint succeeds only where the same hit test found something, and
  // no handler has run since.
  d.hit = hits.front();
  Press(d);
  // The hit is not tested again after the press, so both halves see the same object even if a
  // handler moved or covered it.
  Release(d, true);
  return true;
}

bool EventSystem::Click(const std::string& path, std::string* whyNot) {
  GameObject* go = FindUiObject(path);
  if (!go) return Refuse(whyNot, "no object at \"" + path + "\"");
  return Click(go, whyNot);
}

bool EventSystem::PressDirectly(GameObject* go, std::string* whyNot) {
  if (!TakesPress(go, whyNot)) return false;
  PointerEventData d;
  d.pointerId = kScripted;
  // No hit test gives a position here, so handlers that read one get the centre of the object's
  // rect on the screen.
  if (RectTransform* rt = RectTransform::Of(go)) d.position = rt->screenRect().center();
  d.hit = go;
  Press(d);
  Release(d, true);
  return true;
}

float EventSystem::pixelDragThreshold() { return E().dragThreshold; }
void EventSystem::SetPixelDragThreshold(float pixels) { E().dragThreshold = std::max(0.0f, pixels); }
bool EventSystem::enabled() { return E().enabled; }
void EventSystem::SetEnabled(bool on) { E().enabled = on; }

void EventSystem::Process() {
  EventState& s = E();
  // Cleared before the early returns, so a disabled system or a frame without a pointer reports
  // nothing under the pointer.
  s.overUi.clear();
  if (!s.enabled) return;
  const bool fingers = Input::touchCount() > 0 && !Input::touchesFromMouse();
  // With no pointer there is nothing to hit, and the frame's own layout step lays the canvases out.
  if (!fingers && !Input::mousePresent()) return;
  Canvas::UpdateCanvases();
  if (fingers) {
    for (const Touch& t : Input::touches()) ProcessTouch(t);
  } else {
    ProcessMouse();
  }
}

// Assigns over the same object, so references handed out by E() stay valid while the threshold,
// the enabled flag and the selection return to their defaults.
void EventSystem::ResetForTests() { E() = EventState(); }
REDOUBT_REGISTER_TEST_RESET(EventSystem::ResetForTests);

bool UiClick(GameObject* go, std::string* whyNot) { return EventSystem::Click(go, whyNot); }

}  // namespace engine
