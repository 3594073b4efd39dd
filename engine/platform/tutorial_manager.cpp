/*
 * Plays one tutorial at a time as a state machine over playing_ and that tutorial's currentStage.
 * Load fills the list, StartTutorial, JumpToStage and CompleteStage lead into BeginStage, and
 * BeginStage takes the old stage's overlay down, finds targets, listens to the trigger, builds the
 * new overlay and runs the start calls. LateUpdate then repeats the lookup, the listening and the
 * placing while the stage plays. Calls made by a stage may themselves move the tutorial, so moves_
 * counts each stage change and CompleteStage compares it before going on.
 */
#include "engine/platform/tutorial_manager.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>

#include "engine/object/game_object.h"
#include "engine/object/method_arg.h"
#include "engine/object/type_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

const Json kPopupRect = {{"anchor", "bottom-center"}, {"size", {1000, 230}}, {"pos", {0, 40}}};

Json Label(const std::string& name, int fontSize, const char* align, Json rect) {
  return {
      {"name", name},
      {"rect", std::move(rect)},
      {"components",
       {{{"type", "Text"}, {"fontSize", fontSize}, {"align", align}, {"color", "#FFFFFF"}, {"raycastTarget", false}}}}};
}

// The widgets of a stage: highlight boxes under the pop-up, the pop-up with its text and, when the
// stage has it, its own button.
Json OverlayTree(const TutorialStage& stage, int sortingOrder) {
  // Children are added from back to front, highlights first and the pop-up last. ShowStage finds
  // the widgets again by the names given here ("Highlight0", "Popup/Text", "Popup/Button/Text"),
  // so a name changed here must change there too.
  Json children = Json::array();
  // A highlight is a frame with a faint fill, so the element inside stays readable.
  auto edge = [](const char* anchor, Json size) {
    // An edge stretches along its side of the box: in {0, 6} the 0 adds nothing to the box's width
    // and 6 is the thickness. The frame therefore fits whatever size Follow gives the box.
    return Json{{"name", anchor},
                {"rect", {{"anchor", anchor}, {"size", std::move(size)}}},
                {"components", {{{"type", "Image"}, {"color", "#FFD23A"}, {"raycastTarget", false}}}}};
  };
  for (size_t i = 0; i < stage.highlights.size(); ++i)
    children.push_back({{"name", "Highlight" + std::to_string(i)},
                        {"rect", {{"anchor", "bottom-left"}}},
                        {"components", {{{"type", "Image"}, {"color", "#FFD23A26"}, {"raycastTarget", false}}}},
                        {"children",
                         {edge("top-stretch", {0, 6}), edge("bottom-stretch", {0, 6}), edge("stretch-left", {6, 0}),
                          edge("stretch-right", {6, 0})}}});
  // The pop-up catches presses on itself, so a player tapping its text does not press a button it
  // hides; the highlights let presses through to what they frame.
  Json popup = {{"name", "Popup"},
                {"rect", stage.popupRect ? *stage.popupRect : kPopupRect},
                {"components", {{{"type", "Image"}, {"color", "#141A28EB"}}}}};
  // The negative size is taken off the pop-up's own size. At the default height of 230 a stage
  // with a button leaves 230 - 116 = 114 units of text, moved up by 38 to span 96 to 210, clear of
  // the button at 20 to 92. Without a button the text gets 190 units, centred.
  Json textRect = {
      {"anchor", "stretch"}, {"size", {-60, stage.popupButton ? -116 : -40}}, {"pos", {0, stage.popupButton ? 38 : 0}}};
  // The pop-up has no "children" yet; push_back on the null value that the lookup creates turns it
  // into an array.
  popup["children"].push_back(Label("Text", 34, "upper-left", textRect));
  if (stage.popupButton)
    popup["children"].push_back({{"name", "Button"},
                                 {"rect", {{"anchor", "bottom-right"}, {"size", {240, 72}}, {"pos", {-24, 20}}}},
                                 {"components", {{{"type", "Image"}, {"color", "#2E9E5B"}}, {{"type", "Button"}}}},
                                 {"children", {Label("Text", 32, "middle-center", {{"anchor", "stretch"}})}}});
  children.push_back(popup);
  return {{"name", "TutorialOverlay"},
          {"components", {{{"type", "Canvas"}, {"sortingOrder", sortingOrder}}}},
          {"children", children}};
}

// A text with no translation falls back to English, which may itself be empty. The language must
// be a valid index; SetLanguage lets no other through.
const std::string& InLanguage(const TutorialText& text, int language) {
  return text[size_t(language)].empty() ? text[0] : text[size_t(language)];
}

// The first match in component order wins, so an object with two components that offer the
// operation needs the component's name in the call. Components being destroyed or without type
// information are passed over.
Component* WithOperation(GameObject* go, const TutorialCall& call) {
  for (Component* c : go->components())
    if (!c->isDestroying() && c->typeInfo() && (call.component.empty() || c->typeInfo()->IsA(call.component)) &&
        c->typeInfo()->FindMethod(call.method))
      return c;
  return nullptr;
}

// A ref already set is left alone, which is how an object handed over at run time wins over the
// path. If the object is found but lacks the component, the ref stays empty and the next lookup
// tries again.
template <class T>
void FindByPath(Ref<T>& ref, const std::string& path) {
  if (ref || path.empty()) return;
  if (GameObject* go = GameObject::Find(path)) {
    if constexpr (std::is_same_v<T, GameObject>)
      ref = go;
    else
      ref = go->GetComponent<T>();
  }
}

}  // namespace

void TutorialManager::Fields(FieldList<TutorialManager>& f) {
  REDOUBT_FIELD(f, tutorialFile);
  REDOUBT_FIELD(f, sortingOrder);
}

// These names are what a call in a tutorial file can reach, so a stage's "onEnd" may for example
// name JumpToStage on this very manager. SetTrigger and SetArrowTarget are left to C++ callers.
void TutorialManager::Methods(MethodList<TutorialManager>& m) {
  REDOUBT_METHOD(m, StartTutorial);
  REDOUBT_METHOD(m, NextStage);
  REDOUBT_METHOD(m, JumpToStage);
  REDOUBT_METHOD(m, StopTutorial);
  REDOUBT_METHOD(m, SetLanguage);
}

REDOUBT_COMPONENT(TutorialManager)

void TutorialManager::Awake() { Load(); }

// The old list is dropped before anything can fail, so each early return leaves the manager with
// no tutorials. The error is logged as an exception but not thrown, and Awake completes normally.
void TutorialManager::Load() {
  tutorials_.clear();
  auto fail = [this](const std::string& why) {
    LogException(GameError("sfOQI9fSvG - Tutorial file \"" + tutorialFile + "\" of " + name() +
                           " can not be read, it has no tutorials: " + why));
  };
  // The name is joined to the "tutorials" folder below, so one that would lead elsewhere is
  // refused: "a/b.json" for its slash, ".." by the comparison.
  if (tutorialFile.empty() || tutorialFile == "." || tutorialFile == ".." ||
      tutorialFile.find_first_of("/\\") != std::string::npos)
    return fail("not a plain file name");
  std::string error;
  std::optional<Json> file =
      ReadJsonFile(std::filesystem::path(SceneLoader::assetsRoot()) / "tutorials" / tutorialFile, &error);
  if (!file) return fail(error);
  std::optional<std::vector<Tutorial>> read = ReadTutorials(*file, &error);
  if (!read) return fail(error);
  tutorials_ = std::move(*read);
}

// The index is checked before the playing tutorial is touched. Finish then resets the old
// tutorial's currentStage to -1 without running its "onEnd" calls; starting the tutorial that
// already plays restarts it at stage 0. A tutorial with no stages ends at once in BeginStage.
void TutorialManager::StartTutorial(int index) {
  if (index < 0 || index >= int(tutorials_.size())) {
    LogError("V6O36T0Q5k - " + name() + " has no tutorial " + std::to_string(index) + ", none starts.");
    return;
  }
  if (IsPlaying()) Finish();
  playing_ = index;
  BeginStage(0);
}

void TutorialManager::NextStage() { CompleteStage(); }

void TutorialManager::JumpToStage(int stage) {
  Tutorial* t = playingTutorialData();
  if (!t) return;
  // BeginStage would end the tutorial silently for a stage past the last and does not check for
  // negative ones, so both are caught here, where they can be logged.
  if (stage < 0 || stage >= int(t->stages.size())) {
    LogWarning("SmLXHoQ5p0 - Tutorial " + std::to_string(playing_) + " (" + t->name + ") of " + name() +
               " has no stage " + std::to_string(stage) + ": the tutorial stops.");
    Finish();
    return;
  }
  BeginStage(stage);
}

void TutorialManager::StopTutorial() {
  if (IsPlaying()) Finish();
}

// A pop-up on screen changes its text at once. With nothing playing the language is only stored,
// and the next stage shown uses it.
void TutorialManager::SetLanguage(int index) {
  if (index < 0 || index >= kTutorialLanguages) return;
  language_ = index;
  ShowTexts();
}

int TutorialManager::CurrentStage(int tutorial) const {
  return tutorial >= 0 && tutorial < int(tutorials_.size()) ? tutorials_[size_t(tutorial)].currentStage : -1;
}

// The pointer leads into tutorials_ and is good only until Load replaces the list.
TutorialStage* TutorialManager::StageAt(int tutorial, int stage) {
  if (tutorial < 0 || tutorial >= int(tutorials_.size())) return nullptr;
  std::vector<TutorialStage>& stages = tutorials_[size_t(tutorial)].stages;
  return stage >= 0 && stage < int(stages.size()) ? &stages[size_t(stage)] : nullptr;
}

Tutorial* TutorialManager::playingTutorialData() { return IsPlaying() ? &tutorials_[size_t(playing_)] : nullptr; }

// Handing over nullptr gives the choice back to the stage's path, which the next LateUpdate looks
// up again.
void TutorialManager::SetTrigger(int tutorial, int stage, Button* button) {
  TutorialStage* s = StageAt(tutorial, stage);
  if (!s) return;
  s->trigger = button;
  if (tutorial == playing_ && CurrentStage(tutorial) == stage) ListenToTrigger(*s);
}

// The old listener is removed first, so calling this every frame leaves one listener on the button
// and one press completes one stage. triggerKey_ belongs to listenedTrigger_ and has no meaning
// while that is empty.
void TutorialManager::ListenToTrigger(const TutorialStage& stage) {
  if (Button* old = listenedTrigger_.get()) old->onClick.RemoveListener(triggerKey_);
  listenedTrigger_ = stage.trigger;
  if (Button* trigger = listenedTrigger_.get()) triggerKey_ = trigger->onClick.AddListener([this] { CompleteStage(); });
}

// A stage without arrows gets one with the default offset and no path. Follow runs at once for the
// playing stage, so arrowsOnScreen is right before the next LateUpdate.
void TutorialManager::SetArrowTarget(int tutorial, int stage, GameObject* target) {
  TutorialStage* s = StageAt(tutorial, stage);
  if (!s) return;
  if (s->arrows.empty()) s->arrows.emplace_back();
  s->arrows[0].target = target;
  if (tutorial == playing_ && CurrentStage(tutorial) == stage) Follow();
}

// Needs playing_ to be a valid index and stage not to be negative. currentStage is set before
// ShowStage because the texts and positions are read through it. The "onStart" calls come last:
// one of them may begin another stage or stop the tutorial, and nothing after them relies on this
// stage still playing.
void TutorialManager::BeginStage(int stage) {
  Tutorial& t = tutorials_[size_t(playing_)];
  if (stage >= int(t.stages.size())) return Finish();
  LeaveStage();
  t.currentStage = stage;
  ++moves_;
  TutorialStage& s = t.stages[size_t(stage)];
  LookUpTargets(s);
  ListenToTrigger(s);
  ShowStage(s);
  RunCalls(s.onStart, "onStart");
}

// A path names an active object; one not found yet (a panel the player has still to open) is
// looked up again every frame while its stage plays.
void TutorialManager::LookUpTargets(TutorialStage& stage) {
  FindByPath(stage.trigger, stage.triggerPath);
  for (TutorialArrow& a : stage.arrows) FindByPath(a.target, a.targetPath);
  for (TutorialHighlight& h : stage.highlights) FindByPath(h.target, h.targetPath);
}

void TutorialManager::CompleteStage() {
  Tutorial* t = playingTutorialData();
  if (!t) return;
  // If an "onEnd" call of stage 2 jumps to stage 5, moves_ has changed when the calls return and
  // this method stops. Without the check it would add 1 to the new currentStage and skip on to
  // stage 6.
  const unsigned at = moves_;
  RunCalls(t->stages[size_t(t->currentStage)].onEnd, "onEnd");
  if (moves_ != at || !IsPlaying()) return;  // a call has moved the tutorial on already
  BeginStage(t->currentStage + 1);
}

// playing_ is still needed to reset the tutorial's own stage, so it is cleared after that.
// Counting the stop in moves_ lets a CompleteStage further up the call stack notice it.
void TutorialManager::Finish() {
  LeaveStage();
  tutorials_[size_t(playing_)].currentStage = -1;
  playing_ = -1;
  ++moves_;
}

// Also runs when no stage has been shown, so each ref is tested before use. The scene's trigger
// outlives the overlay and must lose its listener here, or a later press would complete a stage it
// does not belong to.
void TutorialManager::LeaveStage() {
  if (Button* trigger = listenedTrigger_.get()) trigger->onClick.RemoveListener(triggerKey_);
  listenedTrigger_ = nullptr;
  if (GameObject* overlay = overlay_.get()) {
    overlay->SetActive(false);
    Destroy(overlay);
  }
  overlay_ = nullptr;
  popupText_ = nullptr;
  buttonText_ = nullptr;
  popupButton_ = nullptr;
  highlightBoxes_.clear();
  arrows_.clear();
}

void TutorialManager::OnDestroy() { LeaveStage(); }

void TutorialManager::ShowStage(const TutorialStage& stage) {
  GameObject* overlay =
      SceneLoader::BuildObject(OverlayTree(stage, sortingOrder), nullptr, name() + " tutorial overlay");
  // Without an overlay the stage still plays: its scene trigger and NextStage work, but no pop-up,
  // highlights or arrows appear.
  if (!overlay) return;
  overlay_ = overlay;
  Transform* root = overlay->transform();
  // The unused pointer parameter is there so that T can be deduced from the typed null each call
  // passes.
  auto component = [root]<class T>(const char* path, T*) -> T* {
    Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  };
  popupText_ = component("Popup/Text", static_cast<Text*>(nullptr));
  buttonText_ = component("Popup/Button/Text", static_cast<Text*>(nullptr));
  popupButton_ = component("Popup/Button", static_cast<Button*>(nullptr));
  if (Button* own = popupButton_.get()) own->onClick.AddListener([this] { CompleteStage(); });
  // Box i belongs to highlight i of the stage; Follow pairs the two lists by index.
  for (size_t i = 0; i < stage.highlights.size(); ++i)
    highlightBoxes_.push_back(RectTransform::Of(root->Find("Highlight" + std::to_string(i))->gameObject()));
  ShowTexts();
  Follow();
}

void TutorialManager::ShowTexts() {
  Tutorial* t = playingTutorialData();
  if (!t) return;
  const TutorialStage& s = t->stages[size_t(t->currentStage)];
  if (Text* text = popupText_.get()) text->text = InLanguage(s.text, language_);
  if (Text* text = buttonText_.get()) text->text = InLanguage(s.buttonText, language_);
}

void TutorialManager::LateUpdate() {
  if (Tutorial* t = playingTutorialData()) {
    TutorialStage& s = t->stages[size_t(t->currentStage)];
    LookUpTargets(s);
    // The trigger's listener is added anew each frame: a trigger found only now gets it, and one
    // whose listeners the game has cleared to bind its buttons again (the build menu does so
    // each time it opens) gets it back.
    ListenToTrigger(s);
  }
  Follow();
}

namespace {

// The root of the canvas a UI element is drawn on, or nullptr.
const Canvas* RootCanvasOf(GameObject* go) {
  // The search starts at the element itself, so a canvas given as the target finds its own root.
  for (Transform* t = go->transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c->rootCanvas();
  return nullptr;
}

}  // namespace

// The centre of a UI element's rect, or a world object's point on the screen; false when it has
// none (missing, inactive, or behind the camera).
bool TutorialManager::ScreenPoint(GameObject* target, Vector2& point, Vector2& size) const {
  if (!target || !target->activeInHierarchy()) return false;
  if (RectTransform* rt = RectTransform::Of(target)) {
    Rect r = rt->screenRect();
    // An element of a world-space canvas (a send widget over an attack path) is seen through the
    // camera; its rect is in the canvas's plane, not on the screen.
    const Canvas* root = RootCanvasOf(target);
    if (root && !root->isScreenSpace() && !LocalRectToScreen(target->transform(), rt->rect(), ViewCamera(root), r))
      return false;
    point = {r.x + r.width / 2, r.y + r.height / 2};
    size = {r.width, r.height};
    return true;
  }
  // A world object's depth comes back in p.z, and one at or before the near plane is not seen. The
  // size of zero tells Follow that there is no rect to frame.
  Camera* camera = Camera::main();
  if (!camera) return false;
  Vector3 p = camera->WorldToScreenPoint(target->transform()->position());
  if (p.z <= camera->nearClipPlane) return false;
  point = {p.x, p.y};
  size = {0, 0};
  return true;
}

void TutorialManager::Follow() {
  arrows_.clear();
  Tutorial* t = playingTutorialData();
  GameObject* overlay = overlay_.get();
  if (!t || !overlay) return;
  const TutorialStage& s = t->stages[size_t(t->currentStage)];
  Canvas* canvas = overlay->GetComponent<Canvas>();
  // Screen points are in pixels and the boxes in canvas units, so dividing by the scale converts
  // one to the other.
  const float scale = canvas ? canvas->scaleFactor() : 1;
  for (size_t i = 0; i < s.highlights.size() && i < highlightBoxes_.size(); ++i) {
    RectTransform* box = highlightBoxes_[i].get();
    if (!box) continue;
    Vector2 point, size;
    const bool seen = ScreenPoint(s.highlights[i].target.get(), point, size);
    box->gameObject()->SetActive(seen);
    if (!seen) continue;
    // At scale 2 a 200x100 pixel button with padding 8 gets a box of 100 + 16 by 50 + 16, that is
    // 116x66 units. Centred on pixel (600, 400), or (300, 200) in units, its lower left corner
    // goes to (242, 167). A target without a size gets the highlight's own size.
    Vector2 extent =
        size.x > 0 || size.y > 0 ? size / scale + Vector2(2, 2) * s.highlights[i].padding : s.highlights[i].size;
    box->SetSizeDelta(extent);
    box->SetAnchoredPosition(point / scale - extent / 2);
  }
  for (const TutorialArrow& a : s.arrows) {
    Vector2 point, size;
    if (!ScreenPoint(a.target.get(), point, size)) continue;
    // The tip stops at a UI element's edge, so the arrow does not cover what it points at.
    Vector2 along = a.offset.magnitude() > 0 ? a.offset.normalized() : Vector2(0, 1);
    // For that button and the default offset (0, 140) the tip is 50 pixels above the centre, at
    // (600, 450), and the tail 140 * 2 pixels higher, at (600, 730).
    Vector2 tip = point + Vector2(along.x * size.x / 2, along.y * size.y / 2);
    arrows_.push_back({tip + a.offset * scale, tip, a.target->name()});
  }
}

void TutorialManager::RunCalls(const std::vector<TutorialCall>& calls, const char* list) {
  // Taken before the loop, since a call may move the tutorial; later messages still name the stage
  // the calls belong to.
  const int tutorial = playing_, stage = CurrentStage(playing_);
  for (size_t i = 0; i < calls.size(); ++i) {
    const TutorialCall& call = calls[i];
    // Each object is looked up just before its own call, so an earlier call can activate the
    // object a later one needs.
    GameObject* go = call.targetPath.empty() ? nullptr : GameObject::Find(call.targetPath);
    Component* target = go ? WithOperation(go, call) : nullptr;
    if (!target) {
      if (reported_.insert({tutorial, stage, list, i}).second) {
        const std::string what = go ? "\"" + call.targetPath + "\" has no operation " +
                                          (call.component.empty() ? "" : call.component + ".") + call.method
                                    : "no object \"" + call.targetPath + "\" is found";
        LogError("aadUVFtzVt - Tutorial " + std::to_string(tutorial) + " (" + tutorials_[size_t(tutorial)].name +
                 ") of " + name() + ", stage " + std::to_string(stage) + ", " + list + " call " + std::to_string(i) +
                 ": " + what + "; the call is skipped.");
      }
      continue;
    }
    MethodArg arg;
    if (call.arg) arg.value = *call.arg;
    // A call that throws a standard exception is logged, and the calls after it still run.
    try {
      TypeRegistry::CallMethod(target, call.method, arg);
    } catch (const std::exception& e) {
      LogError("RPAWtIIr63 - A tutorial stage's call " + call.method + " failed: " + e.what());
    }
  }
}

Button* TutorialManager::popupButton() const { return popupButton_.get(); }

Json TutorialManager::Describe() const {
  Json j = {{"file", tutorialFile}, {"tutorials", tutorials_.size()}, {"language", language_}};
  if (!IsPlaying()) {
    j["playing"] = nullptr;
    return j;
  }
  const Tutorial& t = tutorials_[size_t(playing_)];
  const TutorialStage& s = t.stages[size_t(t.currentStage)];
  j["playing"] = playing_;
  j["tutorial"] = t.name;
  j["stage"] = t.currentStage;
  j["stages"] = t.stages.size();
  j["text"] = InLanguage(s.text, language_);
  Json arrows = Json::array();
  // An arrow listed without a "tip" is not on the screen, and one with a null "target" has not
  // found its object yet.
  for (const TutorialArrow& a : s.arrows) {
    Json arrow = {{"target", a.target ? Json(a.target->name()) : Json()}};
    for (const ArrowOnScreen& shown : arrows_)
      if (a.target && shown.target == a.target->name()) arrow["tip"] = {shown.tip.x, shown.tip.y};
    arrows.push_back(arrow);
  }
  j["arrows"] = arrows;
  j["trigger"] = s.popupButton ? Json("popup") : s.trigger ? Json(s.trigger->gameObject()->name()) : Json();
  return j;
}

}  // namespace engine
