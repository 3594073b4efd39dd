/*
 * Opens and closes a menu by creating BETween tweens, which carry the motion on after the call has
 * returned. ShowMenu first puts the panel and backdrop in their starting state, then starts the
 * tweens from that same state; Hide ends with a delayed tween that deactivates the object. The
 * items go through AddShopItem, either directly or after PopInActiveItems has picked out the
 * active ones.
 */
#include "game/core/anim/menu_pop_up_animation.h"

#include "engine/object/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/core/anim/be_tween.h"
#include "game/core/audio/music_player.h"

namespace game::UIAnimation {

namespace {

constexpr float kSlideTime = 0.3f;
constexpr float kBackdropAlpha = 0.5f;
const engine::Vector2 kBelowScreen{0, -600};
const engine::Vector2 kShown{0, 0};
const engine::Vector2 kLeftOfScreen{-702, 0};

void EaseOut(BETween* tween) { tween->method = BETweenMethod::easeOut; }

}  // namespace

void MenuPopUpAnimation::Fields(engine::FieldList<MenuPopUpAnimation>& f) {
  REDOUBT_FIELD(f, rtDialog);
  REDOUBT_FIELD(f, objs);
}

void MenuPopUpAnimation::Methods(engine::MethodList<MenuPopUpAnimation>& m) {
  REDOUBT_METHOD(m, ShowMenu);
  REDOUBT_METHOD(m, Hide);
  REDOUBT_METHOD(m, ShowHealingBtns);
  REDOUBT_METHOD(m, HideHealingBtns);
  REDOUBT_METHOD(m, ShowVictoryDefeatItem);
}

void MenuPopUpAnimation::ShowMenu() {
  gameObject()->SetActive(true);
  if (rtDialog) rtDialog->SetAnchoredPosition(kBelowScreen);
  // Clears the colour as well as the alpha. The fade below changes alpha only, so the image ends
  // half black whatever colour it had.
  if (auto* backdrop = GetComponent<engine::Image>()) backdrop->color = engine::Color::clear();
  MusicPlayer::PlayPanelOpendSound();
  if (rtDialog) EaseOut(BETween::anchoredPosition(rtDialog->gameObject(), kSlideTime, kBelowScreen, kShown));
  EaseOut(BETween::alpha(gameObject(), kSlideTime, 0, kBackdropAlpha));
  for (size_t i = 0; i < objs.size(); ++i) AddShopItem(objs[i].get(), int(i), 0.1f, true);
}

void MenuPopUpAnimation::Hide() {
  if (rtDialog) EaseOut(BETween::anchoredPosition(rtDialog->gameObject(), kSlideTime, kBelowScreen));
  EaseOut(BETween::alpha(gameObject(), kSlideTime, kBackdropAlpha, 0));
  // The fade lasts 0.3 s, so waiting 0.4 s lets it finish before the object goes off.
  BETween::enable(gameObject(), 0.01f, false)->delay = 0.4f;
}

void MenuPopUpAnimation::HideHealingBtns() {
  if (rtDialog) EaseOut(BETween::anchoredPosition(rtDialog->gameObject(), kSlideTime, kLeftOfScreen));
}

void MenuPopUpAnimation::ShowHealingBtns() { PopInActiveItems(0.1f, false); }

void MenuPopUpAnimation::ShowVictoryDefeatItem() { PopInActiveItems(0.2f, true); }

void MenuPopUpAnimation::PopInActiveItems(float popUpInterval, bool waitBeforeFirstBtnPopUps) {
  // Waits count places in this list, not in objs: if only items 0 and 2 are active, they become 0
  // and 1 and leave no gap.
  for (const auto& obj : objs)
    if (obj && obj->activeSelf()) activeObjs.push_back(obj);
  for (size_t i = 0; i < activeObjs.size(); ++i)
    AddShopItem(activeObjs[i].get(), int(i), popUpInterval, waitBeforeFirstBtnPopUps);
  activeObjs.clear();
}

void MenuPopUpAnimation::AddShopItem(engine::GameObject* go, int i, float popUpInterval,
                                     bool waitBeforeFirstBtnPopUps) {
  if (!go) return;
  // Hides the item during its wait, before its fade begins.
  if (auto* group = go->GetComponent<engine::CanvasGroup>()) group->alpha = 0;
  // Item 3 at 0.1 s intervals with the initial wait starts after 0.3 + 0.2 = 0.5 s.
  const float wait = float(i) * popUpInterval + (waitBeforeFirstBtnPopUps ? 0.2f : 0.0f);
  BETween::alpha(go, 0.1f, 0, 1)->delay = wait;
  BETween* swell = BETween::scale(go, 0.2f, engine::Vector3::one(), engine::Vector3::one() * 1.1f);
  swell->loopStyle = BETweenLoop::pingpong;
  swell->delay = wait;
}

REDOUBT_COMPONENT(MenuPopUpAnimation)

}  // namespace game::UIAnimation
