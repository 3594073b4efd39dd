// The tween's creators and how each kind reads and writes its target.
#include <string>

#include "engine/services/log.h"
#include "game/core/anim/be_tween.h"

namespace game::UIAnimation {

namespace {

// The one material property through which alpha and colour tweens read and write a mesh renderer.
constexpr const char* kTint = "_TintColor";

// Drops the alpha: (1, 0.5, 0, 0.3) becomes (1, 0.5, 0).
engine::Vector3 RGB(engine::Color c) { return {c.r, c.g, c.b}; }

// Builds a line such as "ZP9WbzkfM9 - BETween handled exception: Transform is null - POSITION
// hasn't been set." Each caller passes its own id, so a log line leads back to one case of
// ApplyValue.
void LogMissing(const char* id, const char* what, const char* kind) {
  engine::LogException(engine::GameError(std::string(id) + " - BETween handled exception: " + what + " is null - " +
                                         kind + " hasn't been set."));
}

// The renderer's first material, when it has one.
const engine::Material* FirstMaterial(const engine::MeshRenderer* renderer) {
  // The list is checked for being empty before the first material is asked for. The result serves
  // for reading and as a test that there is something to tint; writes go through materials()
  // instead.
  return renderer && !renderer->sharedMaterials().empty() ? renderer->sharedMaterial().get() : nullptr;
}

}  // namespace

// The tween component goes on one shared holder object, found by name and created on first need,
// not on the target. The target's parts are looked up once here, so later steps use these
// references instead of searching again. The caller gets the tween back to set delay, method or
// loopStyle on it.
BETween* BETween::add(engine::GameObject* go, float _duration, BETweenType type) {
  engine::GameObject* holder = engine::GameObject::Find(kHolderName);
  if (!holder) holder = engine::GameObject::Create(kHolderName);
  BETween* tween = holder->AddComponent<BETween>();
  tween->goTarget = go;
  // With a null go the tween is still made, but none of these references is filled in;
  // PresentValue then falls back to its defaults.
  if (go) {
    tween->tr = go->transform();
    tween->rt = engine::RectTransform::Of(go);
    tween->canvasGroup = go->GetComponent<engine::CanvasGroup>();
    tween->image = go->GetComponent<engine::Image>();
    tween->meshRender = go->GetComponent<engine::MeshRenderer>();
  }
  tween->duration = _duration;
  tween->type = type;
  return tween;
}

// For tweens with a given start. Only the tween is filled in here: the target is not touched, and
// applyFrom is set to mark that from was given and not read from the target.
BETween* BETween::Make(engine::GameObject* go, float duration, BETweenType type, engine::Vector3 from,
                       engine::Vector3 to) {
  BETween* tween = add(go, duration, type);
  tween->from = from;
  tween->to = to;
  tween->applyFrom = true;
  return tween;
}

// For tweens that start from what the target shows. The value is read at creation, so a delay set
// on the returned tween afterwards has no part in it. add must come first, because PresentValue
// depends on the type and references it stores.
BETween* BETween::MakeFromPresent(engine::GameObject* go, float duration, BETweenType type, engine::Vector3 to) {
  BETween* tween = add(go, duration, type);
  tween->from = tween->PresentValue();
  tween->to = to;
  return tween;
}

// Packs the target's current state into a Vector3 in the layout ApplyValue unpacks, with unused
// components at 0. The two switches must agree for each kind.
engine::Vector3 BETween::PresentValue() const {
  switch (type) {
    case BETweenType::position: return tr ? tr->localPosition() : engine::Vector3();
    case BETweenType::rotation: return tr ? tr->localEulerAngles() : engine::Vector3();
    case BETweenType::scale: return tr ? tr->localScale() : engine::Vector3();
    // The order canvas group, image, material must stay the same as in ApplyAlpha, or a tween
    // would start from one part's alpha and write to another's. With none of them the start is 1,
    // fully opaque.
    case BETweenType::alpha: {
      float a = 1;
      if (canvasGroup)
        a = canvasGroup->alpha;
      else if (image)
        a = image->color.a;
      else if (const engine::Material* m = FirstMaterial(meshRender.get()))
        a = m->GetColor(kTint).a;
      return {a, 0, 0};
    }
    // A canvas group has no colour, so only the image and then the first material are asked;
    // white, (1, 1, 1), stands in when there is neither.
    case BETweenType::color:
      if (image) return RGB(image->color);
      if (const engine::Material* m = FirstMaterial(meshRender.get())) return RGB(m->GetColor(kTint));
      return RGB(engine::Color::white());
    // The start is 0 whether or not the object is active, so enabling runs from 0 to 1 and
    // disabling from 0 to 0.
    case BETweenType::active: return {};
    case BETweenType::anchoredPosition3D:  // at depth 0
    case BETweenType::anchoredPosition: {
      const engine::Vector2 p = rt ? rt->anchoredPosition() : engine::Vector2();
      return {p.x, p.y, 0};
    }
    case BETweenType::size: {
      const engine::Vector2 s = rt ? rt->sizeDelta() : engine::Vector2();
      return {s.x, s.y, 0};
    }
  }
  // Reached only when type holds a number outside the enumerators, since each case above returns.
  return {};
}

// Writes to the first part found and leaves the others alone: an object with both a canvas group
// and an image has only the group faded. With no part to write to, nothing happens and nothing is
// logged.
void BETween::ApplyAlpha(float a) {
  if (canvasGroup) {
    canvasGroup->alpha = a;
  } else if (image) {
    image->color.a = a;
  } else if (FirstMaterial(meshRender.get())) {
    // Each material gets the same alpha but keeps its own colour. PresentValue reads only the
    // first one, so materials that began with different alphas are levelled by the first write.
    for (engine::Material* m : meshRender->materials()) {
      engine::Color c = m->GetColor(kTint);
      c.a = a;
      m->SetColor(kTint, c);
    }
  }
}

// Keeps the present alpha, so a colour tween and an alpha tween can run on the same image or
// material without undoing each other.
void BETween::ApplyColor(engine::Vector3 rgb) {
  if (image) {
    image->color = {rgb.x, rgb.y, rgb.z, image->color.a};
  } else if (FirstMaterial(meshRender.get())) {
    for (engine::Material* m : meshRender->materials()) {
      // Read for each material, as their alphas may differ.
      const float a = m->GetColor(kTint).a;
      m->SetColor(kTint, {rgb.x, rgb.y, rgb.z, a});
    }
  }
}

// Writes one tween value to the target without clamping it. A missing Transform or RectTransform
// is logged and the write skipped; the alpha, colour and active kinds skip a missing part
// silently.
void BETween::ApplyValue(engine::Vector3 value) {
  switch (type) {
    case BETweenType::position:
      if (tr)
        tr->SetLocalPosition(value);
      else
        LogMissing("ZP9WbzkfM9", "Transform", "POSITION");
      return;
    case BETweenType::rotation:
      if (tr)
        tr->SetLocalEulerAngles(value);
      else
        LogMissing("Ll58wdOA5W", "Transform", "ROTATION");
      return;
    case BETweenType::scale:
      if (tr)
        tr->SetLocalScale(value);
      else
        LogMissing("kSSo6VF0e4", "Transform", "SCALE");
      return;
    case BETweenType::alpha: ApplyAlpha(value.x); return;
    case BETweenType::color: ApplyColor(value); return;
    case BETweenType::active:
      // The number becomes a switch at the midpoint: 0.5 is still off, 0.51 is on. A run from 0 to
      // 1 therefore turns the object on part of the way through, not at its start.
      if (goTarget) goTarget->SetActive(value.x > 0.5f);
      return;
    case BETweenType::anchoredPosition3D:
      if (rt)
        rt->SetAnchoredPosition3D(value);
      else
        LogMissing("GhAKdD0mAM", "RectTransform", "AnchoredPosition3D");
      return;
    // Only x and y are used here and for size; the z that the creators fill with 0 is dropped.
    case BETweenType::anchoredPosition:
      if (rt)
        rt->SetAnchoredPosition({value.x, value.y});
      else
        LogMissing("3E5YYqrIXx", "RectTransform", "AnchoredPosition");
      return;
    case BETweenType::size:
      if (rt)
        rt->SetSizeDelta({value.x, value.y});
      else
        LogMissing("DCaD0lGLQK", "RectTransform", "Size");
      return;
  }
}

// ---- creators ----

BETween* BETween::position(engine::GameObject* go, float duration, engine::Vector3 from, engine::Vector3 to) {
  return Make(go, duration, BETweenType::position, from, to);
}
BETween* BETween::position(engine::GameObject* go, float duration, engine::Vector3 to) {
  return MakeFromPresent(go, duration, BETweenType::position, to);
}
BETween* BETween::rotation(engine::GameObject* go, float duration, engine::Vector3 from, engine::Vector3 to) {
  return Make(go, duration, BETweenType::rotation, from, to);
}
BETween* BETween::rotation(engine::GameObject* go, float duration, engine::Vector3 to) {
  return MakeFromPresent(go, duration, BETweenType::rotation, to);
}
BETween* BETween::scale(engine::GameObject* go, float duration, engine::Vector3 from, engine::Vector3 to) {
  return Make(go, duration, BETweenType::scale, from, to);
}
BETween* BETween::scale(engine::GameObject* go, float duration, engine::Vector3 to) {
  return MakeFromPresent(go, duration, BETweenType::scale, to);
}
// The alpha travels in x alone, which is the component ApplyValue hands to ApplyAlpha.
BETween* BETween::alpha(engine::GameObject* go, float duration, float from, float to) {
  return Make(go, duration, BETweenType::alpha, {from, 0, 0}, {to, 0, 0});
}
BETween* BETween::alpha(engine::GameObject* go, float duration, float to) {
  return MakeFromPresent(go, duration, BETweenType::alpha, {to, 0, 0});
}
// The alphas of both colours are discarded by RGB, so fading needs a separate alpha tween.
BETween* BETween::color(engine::GameObject* go, float duration, engine::Color from, engine::Color to) {
  return Make(go, duration, BETweenType::color, RGB(from), RGB(to));
}
BETween* BETween::color(engine::GameObject* go, float duration, engine::Color to) {
  return MakeFromPresent(go, duration, BETweenType::color, RGB(to));
}
// The states travel as 1 and 0 in x, to either side of ApplyValue's 0.5 threshold.
BETween* BETween::enable(engine::GameObject* go, float duration, bool from, bool to) {
  return Make(go, duration, BETweenType::active, {from ? 1.0f : 0.0f, 0, 0}, {to ? 1.0f : 0.0f, 0, 0});
}
BETween* BETween::enable(engine::GameObject* go, float duration, bool to) {
  return MakeFromPresent(go, duration, BETweenType::active, {to ? 1.0f : 0.0f, 0, 0});
}
BETween* BETween::anchoredPosition3D(engine::GameObject* go, float duration, engine::Vector3 from, engine::Vector3 to) {
  return Make(go, duration, BETweenType::anchoredPosition3D, from, to);
}
BETween* BETween::anchoredPosition3D(engine::GameObject* go, float duration, engine::Vector3 to) {
  return MakeFromPresent(go, duration, BETweenType::anchoredPosition3D, to);
}
BETween* BETween::anchoredPosition(engine::GameObject* go, float duration, engine::Vector2 from, engine::Vector2 to) {
  return Make(go, duration, BETweenType::anchoredPosition, {from.x, from.y, 0}, {to.x, to.y, 0});
}
BETween* BETween::anchoredPosition(engine::GameObject* go, float duration, engine::Vector2 to) {
  return MakeFromPresent(go, duration, BETweenType::anchoredPosition, {to.x, to.y, 0});
}
BETween* BETween::size(engine::GameObject* go, float duration, engine::Vector2 from, engine::Vector2 to) {
  return Make(go, duration, BETweenType::size, {from.x, from.y, 0}, {to.x, to.y, 0});
}
BETween* BETween::size(engine::GameObject* go, float duration, engine::Vector2 to) {
  return MakeFromPresent(go, duration, BETweenType::size, {to.x, to.y, 0});
}

}  // namespace game::UIAnimation
