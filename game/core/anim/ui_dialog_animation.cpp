/*
 * Runs a dialog's opening and closing as BETween tweens on two objects: the dialog panel and the
 * backdrop that holds this component. Activating the backdrop object is what opens the dialog,
 * through OnEnable; Hide's last tween deactivates it, so the next activation plays the opening
 * again. Without a panel only the backdrop is animated.
 */
#include "game/core/anim/ui_dialog_animation.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "game/core/anim/be_tween.h"
#include "game/core/audio/music_player.h"

namespace game::UIAnimation {

namespace {

constexpr float kAnimTime = 0.3f;
constexpr float kBackdropAlpha = 0.5f;

void EaseOut(BETween* tween) { tween->method = BETweenMethod::easeOut; }

}  // namespace

void UIDialogAnimation::Fields(engine::FieldList<UIDialogAnimation>& f) { REDOUBT_FIELD(f, dialog); }

void UIDialogAnimation::Methods(engine::MethodList<UIDialogAnimation>& m) { REDOUBT_METHOD(m, Hide); }

void UIDialogAnimation::OnEnable() {
  engine::GameObject* panel = dialog ? dialog->gameObject() : nullptr;
  // The same half size the scale tween starts from, set at once so the panel does not show at its
  // earlier size.
  if (panel) panel->transform()->SetLocalScale(engine::Vector3::one() * 0.5f);
  if (auto* backdrop = GetComponent<engine::Image>()) backdrop->color = engine::Color::clear();
  if (auto* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr) group->alpha = 0;
  MusicPlayer::PlayPanelOpendSound();
  if (panel) {
    BETween::scale(panel, kAnimTime, engine::Vector3::one() * 0.5f, engine::Vector3::one())->method =
        BETweenMethod::easeOutBack;
    EaseOut(BETween::alpha(panel, kAnimTime, 0, 1));
  }
  EaseOut(BETween::alpha(gameObject(), kAnimTime, 0, kBackdropAlpha));
}

void UIDialogAnimation::Hide() {
  if (engine::GameObject* panel = dialog ? dialog->gameObject() : nullptr) {
    EaseOut(BETween::scale(panel, kAnimTime, engine::Vector3::one(), engine::Vector3::one() * 1.3f));
    EaseOut(BETween::alpha(panel, kAnimTime, 1, 0));
  }
  EaseOut(BETween::alpha(gameObject(), kAnimTime, kBackdropAlpha, 0));
  // Waits as long as the fades last; going inactive sooner would cut them short.
  BETween::enable(gameObject(), 0.01f, false)->delay = kAnimTime;
}

REDOUBT_COMPONENT(UIDialogAnimation)

}  // namespace game::UIAnimation
