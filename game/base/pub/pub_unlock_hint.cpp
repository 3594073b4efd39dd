// The unlock hint: a locked hero's button opens the map and pulses the colour of the territory
// whose conquest unlocks the hero.
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "game/base/pub/hero_unlock_links.h"
#include "game/base/pub/pub_manager.h"
#include "game/core/anim/menu_pop_up_animation.h"

namespace game {

void PubManager::ShowMapToUnlock(int hero) {
  if (heroesMenu) heroesMenu->Hide();
  HeroUnlockMap* map = engine::GameObject::FindObjectOfType<HeroUnlockMap>();
  if (!map) return;
  map->OnMapActivate();
  if (hero < 0 || size_t(hero) >= heroTerrToUnlock.size()) return;
  // Has to come before the colour is read below; during a pulse the image holds a mixed colour,
  // which would then be kept as the original.
  ResetTerrPingPongColor();
  engine::Image* image = map->TerritoryButtonImage(heroTerrToUnlock[size_t(hero)]);
  if (!image) return;
  pingPongImage_ = image;
  pingPongOriginal_ = image->color;
  pingPongClock_ = 0;
  pingPong_ = true;
}

void PubManager::ResetTerrPingPongColor() {
  if (pingPong_ && pingPongImage_) pingPongImage_->color = pingPongOriginal_;
  pingPong_ = false;
  pingPongClock_ = 0;
  pingPongImage_ = nullptr;
}

void PubManager::PulseHint() {
  if (!pingPong_) return;
  pingPongClock_ += engine::Time::deltaTime();
  if (pingPongClock_ >= pingPongDuration) {
    ResetTerrPingPongColor();
    return;
  }
  engine::Color hint;
  // An unreadable colour or a lost image only skips the painting; the clock runs on and the hint
  // still ends.
  if (!pingPongImage_ || !engine::TryParseHtmlString(pingPongEffectColor, hint)) return;
  // The factor climbs from 0 to 1 and back over two units: with 2 cycles, 0.25 s is halfway, 0.5 s
  // the full hint colour and 1 s the original again.
  pingPongImage_->color =
      engine::Color::Lerp(pingPongOriginal_, hint, engine::Mathf::PingPong(pingPongClock_ * numberOfPingPongCycles, 1));
}

}  // namespace game
