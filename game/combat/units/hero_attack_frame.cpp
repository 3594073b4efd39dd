// The hero's combat frame by frame: cooldowns, the pulsing ability buttons, the ability class's
// own step, the shot and reload cycle, the pending ability and the energy labels.
#include <string>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_attack.h"
#include "game/combat/units/hero_steering_links.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/stores/scene_names.h"

namespace game {

using engine::Vector3;
using hero::STATES;

namespace {

// Gates the whole of Update, not just the pulsing of the buttons.
bool PulseScene() {
  const std::string scene = engine::SceneManager::GetActiveSceneName();
  return scene != scene_names::kMain && scene != scene_names::kReplay;
}

}  // namespace

void HeroAttack::Update() {
  if (!PulseScene()) return;
  HeroBattle* battle = Battle();
  if (battle && battle->HeroDead()) return;
  const float dt = engine::Time::deltaTime();
  // A timer stops at the first value of 0 or less and may end slightly negative, so readers test
  // for > 0 and not for equality.
  if (abill1CooldownTimer > 0) abill1CooldownTimer -= dt;
  if (abill2CooldownTimer > 0) abill2CooldownTimer -= dt;
  PulseButtons();
  if (heroUpdate) heroUpdate();
  HeroSteering* steering = Steering();
  // ShotCycle uses the target without a null test and relies on this check. Without steering the
  // cycle still runs and can reload, but no shot leaves, as firing needs the SHOT_READY state.
  if (TowerToAttack() && activeAb == -1 && (!steering || steering->State() != STATES::ATTACKING)) ShotCycle(dt);
  FirePendingAbility();
  ShowLabels();
}

void HeroAttack::PulseButtons() {
  // PingPong swings between 0 and 0.5, so lerp runs 0 to 1 and back once a second: 0.5 at 0.25 s,
  // 1 at 0.5 s, 0.5 again at 0.75 s.
  lerp = 2 * engine::Mathf::PingPong(engine::Time::time(), 0.5f);
  lerpColor = engine::Color::Lerp(disabledColor, activeColor, lerp);
  const std::pair<int, engine::GameObject*> buttons[] = {{1, attackAb1But.get()}, {2, attackAb2But.get()}};
  for (const auto& [ability, button] : buttons)
    if (activeAb == ability && button)
      if (auto* image = button->GetComponent<engine::Image>()) image->color = lerpColor;
}

// With an interval of 0.5 s and a reload of 2 s, the last shot leaves attackCountDown at 0.5. It
// stands still during the reload, so the next shot comes about 2.5 s later.
void HeroAttack::ShotCycle(float dt) {
  Tower* target = TowerToAttack();
  if (Vector3::Distance(target->transform()->position(), transform()->position()) > attackRange) {
    SetTowerToAttack(nullptr);
    return;
  }
  if (reloadCountDown > 0) {
    reloadCountDown -= dt;
  } else if (remainingShots != 0) {
    reloading = false;
    attackCountDown -= dt;
    HeroSteering* steering = Steering();
    // The countdown may run below 0 while the hero is still turning; the shot then goes off in the
    // first ready frame.
    if (attackCountDown <= 0 && steering && steering->State() == STATES::SHOT_READY) {
      if (BattleRecording* log = Recorder()) log->newHeroShoot();
      if (classicShot) classicShot(target, DamageAtLevel());
      attackCountDown = attackInterval;
      --remainingShots;
    }
  } else {
    if (BattleRecording* log = Recorder()) log->newHeroReload();
    reloading = true;
    reloadCountDown = reloadTime;
    // The magazine is filled when the reload starts, and the countdown above keeps it from being
    // used until the time is up.
    remainingShots = shotsBefReaload;
  }
}

void HeroAttack::FirePendingAbility() {
  if (!rotateBefAttack.facing) return;
  const PendingAbility pending = rotateBefAttack;
  if (pending.ability != 1 && pending.ability != 2) return;
  // Cleared before firing, so the ability goes off once and an order made from within the
  // ability's slot is not wiped out afterwards.
  rotateBefAttack = PendingAbility{};
  if (pending.ability == 2)
    FireAbility2(pending.point);
  else
    FireAbility1(pending.tower.get());
}

void HeroAttack::ShowLabels() {
  if (manaPointsText) manaPointsText->text = std::to_string(manaPoints);
  const std::pair<int, engine::Text*> labels[] = {{1, manaCost1Text.get()}, {2, manaCost2Text.get()}};
  for (const auto& [ability, label] : labels)
    if (label) {
      // The same lookup decides the payment, so the label shows what the next accepted use will
      // take.
      const std::optional<int> cost = NextCost(ability);
      label->text = cost ? std::to_string(*cost) : std::string();
    }
}

}  // namespace game
