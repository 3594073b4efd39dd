#pragma once
// The game's own tween: one component per running animation of a position, rotation, scale,
// alpha, colour, active state, anchored position or rectangle size. Every tween of a scene lives
// on that scene's one holder object named "BETween" (made on demand), not on the object it
// animates, so switching the animated object off does not stop its tweens; they die with the
// scene. A tween runs on real time unless told otherwise, so menus still animate while the game
// is paused (time scale 0), and it removes itself when it ends.
//
// The creators return the new tween; callers set `method`, `delay`, `loopStyle` and the callbacks
// right away, before the next frame starts it:
//
//   BETween::alpha(panel, 0.3f, 0, 0.5f)->method = BETweenMethod::easeOut;
//
// A creator given a start value applies it when the tween starts (after its delay); one without
// starts from the object's present value and writes nothing until it runs.
#include <functional>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/anim/be_tween_types.h"

namespace game::UIAnimation {

class BETween : public engine::Component {
 public:
  static constexpr const char* kHolderName = "BETween";

  // ---- settings, free to change right after creation ----
  BETweenType type = BETweenType::position;
  BETweenMethod method = BETweenMethod::linear;
  // Runs this many times; 0 or less runs for ever.
  int loopCount = 1;
  BETweenLoop loopStyle = BETweenLoop::normal;
  float delay = 0;     // seconds before the tween starts
  float duration = 0;  // seconds of one run (one way, for pingpong)
  bool ignoreTimeScale = true;
  std::function<void()> onStart;
  std::function<void(float)> onUpdate;  // the ratio before easing
  std::function<void()> onFinish;

  // ---- targets, taken from the animated object at creation; each may be absent ----
  engine::Ref<engine::GameObject> goTarget;
  engine::Ref<engine::Transform> tr;
  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::MeshRenderer> meshRender;

  // ---- state; every kind carries its value as three floats ----
  engine::Vector3 from, to, current;
  float timeCurrent = 0, timeStart = 0, timeDelta = 0, timeActual = 0, timeAge = 0;
  bool Increase = true;  // pingpong: on the way out
  bool Started = false, End = false, applyFrom = false;

  // A new tween of the kind for the object, on the scene's holder object.
  static BETween* add(engine::GameObject* go, float _duration, BETweenType type);

  // Creators: (object, duration, start, target) applies the start; (object, duration, target)
  // starts from the present value.
  static BETween* position(engine::GameObject* go, float duration, engine::Vector3 from, engine::Vector3 to);
  static BETween* position(engine::GameObject* go, float duration, engine::Vector3 to);
  // Euler angles in degrees.
  static BETween* rotation(engine::GameObject* go, float duration, engine::Vector3 from, engine::Vector3 to);
  static BETween* rotation(engine::GameObject* go, float duration, engine::Vector3 to);
  static BETween* scale(engine::GameObject* go, float duration, engine::Vector3 from, engine::Vector3 to);
  static BETween* scale(engine::GameObject* go, float duration, engine::Vector3 to);
  static BETween* alpha(engine::GameObject* go, float duration, float from, float to);
  static BETween* alpha(engine::GameObject* go, float duration, float to);
  // Red, green and blue; alpha is left alone.
  static BETween* color(engine::GameObject* go, float duration, engine::Color from, engine::Color to);
  static BETween* color(engine::GameObject* go, float duration, engine::Color to);
  // The object is active while the value is above 0.5 (and at the end, exactly per the target).
  static BETween* enable(engine::GameObject* go, float duration, bool from, bool to);
  static BETween* enable(engine::GameObject* go, float duration, bool to);
  static BETween* anchoredPosition3D(engine::GameObject* go, float duration, engine::Vector3 from, engine::Vector3 to);
  static BETween* anchoredPosition3D(engine::GameObject* go, float duration, engine::Vector3 to);
  static BETween* anchoredPosition(engine::GameObject* go, float duration, engine::Vector2 from, engine::Vector2 to);
  static BETween* anchoredPosition(engine::GameObject* go, float duration, engine::Vector2 to);
  // The rectangle's size relative to its anchors (its size delta).
  static BETween* size(engine::GameObject* go, float duration, engine::Vector2 from, engine::Vector2 to);
  static BETween* size(engine::GameObject* go, float duration, engine::Vector2 to);

  // The eased ratio; 0 for a value that is no method.
  static float Transition(BETweenMethod _method, float ratio);
  // Writes a value to the target, by kind.
  void ApplyValue(engine::Vector3 value);
  // Marks the tween started, writes the start value when it was given, then calls onStart.
  void ApplyStart();
  // Removes the tween.
  void Clear();
  // The real time since the previous step, in whole milliseconds (the rest carried to the next
  // step), at most one second.
  float UpdateRealTimeDelta();

  void Start() override;
  void Update() override;

 private:
  // The present value of the target for this kind.
  engine::Vector3 PresentValue() const;
  void ApplyAlpha(float a);
  void ApplyColor(engine::Vector3 rgb);
  // Moves the ratio past the end of a run into the next one, marking the end of the tween.
  float WrapRatio(float ratio);
  static BETween* Make(engine::GameObject* go, float duration, BETweenType type, engine::Vector3 from,
                       engine::Vector3 to);
  static BETween* MakeFromPresent(engine::GameObject* go, float duration, BETweenType type, engine::Vector3 to);
};

}  // namespace game::UIAnimation
