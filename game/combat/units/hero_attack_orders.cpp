// The hero's orders: the tower target, a tapped tower, the two abilities and their arming, the
// line of sight and the automatic target.
#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/physics/terrain.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/image.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_attack.h"
#include "game/combat/units/hero_steering_links.h"
#include "game/core/language/language_manager.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/ui/warning_text.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kMarkerSeconds = 2;
// Both the spacing of the height samples and the distance from the point at which the walk ends.
constexpr float kSightStep = 0.4f;
// Applies upwards as well as downwards.
constexpr float kSightDip = 0.1f;

}  // namespace

Tower* HeroAttack::TowerToAttack() const { return towerToAttack.get(); }

void HeroAttack::SetTowerToAttack(Tower* tower) {
  // A destroyed tower already reads as null, so clearing the target after that records nothing.
  if (towerToAttack.get() == tower) return;
  towerToAttack = tower;
  if (BattleRecording* log = Recorder()) log->newHeroTowerToAttack(tower ? tower->gameObject() : nullptr);
}

void HeroAttack::InputHandler(Tower* tower) {
  if (!tower) return;
  // Out of reach, the order is handed to the steering and the present target stays.
  if (Vector3::Distance(tower->transform()->position(), transform()->position()) > attackRange) {
    if (HeroSteering* steering = Steering()) steering->FarTowerAttack(tower);
    return;
  }
  if (tower->towerType == TOWER_TYPES::TOWER8) return;
  // The previous marker may still have part of its two seconds left; removing it keeps quick taps
  // from showing several.
  if (markerInstance) engine::Destroy(markerInstance.get());
  markerInstance = nullptr;
  if (towerMarkerTemplate)
    if (engine::GameObject* marker = engine::SceneLoader::Instantiate(towerMarkerTemplate.name, tower->transform())) {
      markerInstance = marker;
      engine::Destroy(marker, kMarkerSeconds);
    }
  if (BattleRecording* log = Recorder()) log->newHeroTowerMarkerInstance(tower->gameObject());
  SetTowerToAttack(tower);
  // Each accepted tap restarts the wait for the next shot, even on the tower already targeted. The
  // magazine and a running reload are left alone, unlike in FindTowerToAttack.
  attackCountDown = attackInterval;
}

// Costs 10, 20, 30 give 10 for the first use, 20 for the second and 30 from the third on. An
// ability number other than 1 reads the list of ability 2.
std::optional<int> HeroAttack::NextCost(int ability) const {
  const std::vector<int>& costs = ability == 1 ? abill1ManaCost : abill2ManaCost;
  const int used = ability == 1 ? numOfAbill1Used : numOfAbill2Used;
  if (costs.empty()) return std::nullopt;
  return costs[size_t(std::clamp(used, 0, int(costs.size()) - 1))];
}

// Nothing is paid until the last refusal has passed. The caller starts the cooldown and fires, so
// a true result must be followed by both.
bool HeroAttack::AcceptAbility(int ability, Vector3 target) {
  const float timer = ability == 1 ? abill1CooldownTimer : abill2CooldownTimer;
  if (timer > 0) {
    if (warningText) warningText->ShowWarning(LanguageManager::getString("abilNotPrepared"), WarningText::kRed);
    return false;
  }
  if (!CanSeePoint(target)) return false;
  // An ability without costs has nothing to pay with: it is refused as for too little energy.
  const std::optional<int> cost = NextCost(ability);
  if (!cost || manaPoints < *cost) {
    if (warningText) warningText->ShowWarning(LanguageManager::getString("lowEnergy"), WarningText::kRed);
    AbillityActivated(-1);
    return false;
  }
  // Passing -1 disarms whatever was armed, and also stays at -1 if nothing was.
  AbillityActivated(-1);
  HeroSteering* steering = Steering();
  if (steering) steering->SetActAbill(ability);
  manaPoints -= *cost;
  std::vector<int>& costs = ability == 1 ? abill1ManaCost : abill2ManaCost;
  int& used = ability == 1 ? numOfAbill1Used : numOfAbill2Used;
  // The cost was read before this step. The counter stops at the last index, 2 for three costs, so
  // later uses keep paying the last entry.
  if (used < int(costs.size()) - 1) ++used;
  return true;
}

void HeroAttack::UseAbillity1(Tower* tower) {
  if (!tower) return;
  const Vector3 at = tower->transform()->position();
  HeroSteering* steering = Steering();
  // Reach is tested before AcceptAbility, so an order from too far away costs nothing and keeps
  // the ability armed while the hero walks.
  if (Vector3::Distance(at, transform()->position()) > abill1Radius) {
    if (steering) steering->FarAttack1(tower);
    return;
  }
  if (!AcceptAbility(1, at)) return;
  if (!steering || steering->LookPosition(at, steering->RotateAttackSpeed())) {
    FireAbility1(tower);
  } else {
    // There is one waiting slot. With facing false, FirePendingAbility holds the order back until
    // the flag is set.
    rotateBefAttack = {1, tower, Vector3::zero(), false};
    steering->TurnFirstTo(at);
  }
  // Starts on acceptance, not on firing, so the time spent turning already counts towards the
  // cooldown.
  abill1CooldownTimer = abill1Cooldown;
}

// Same course as UseAbillity1, with a ground point in place of a tower, so nothing can vanish
// while the hero turns.
void HeroAttack::UseAbillity2(Vector3 point) {
  HeroSteering* steering = Steering();
  if (Vector3::Distance(point, transform()->position()) > abill2Radius) {
    if (steering) steering->FarAttack2(point);
    return;
  }
  if (!AcceptAbility(2, point)) return;
  if (!steering || steering->LookPosition(point, steering->RotateAttackSpeed())) {
    FireAbility2(point);
  } else {
    rotateBefAttack = {2, nullptr, point, false};
    steering->TurnFirstTo(point);
  }
  abill2CooldownTimer = abill2Cooldown;
}

void HeroAttack::FireAbility1(Tower* tower) {
  if (BattleRecording* log = Recorder()) log->newHeroAb1(tower ? tower->gameObject() : nullptr);
  if (Attack1) Attack1(tower);
  // An empty magazine makes ShotCycle start a reload. If a reload is already running, its filled
  // magazine is emptied too, and another full reload follows.
  remainingShots = 0;
}

void HeroAttack::FireAbility2(Vector3 point) {
  if (BattleRecording* log = Recorder()) log->newHeroAb2(point);
  if (Attack2) Attack2(point);
  remainingShots = 0;
}

void HeroAttack::AbillityActivated(int ability) {
  // The pulse may have stopped at any shade, so both buttons get their full colour back before the
  // new choice is pulsed.
  for (const auto& button : {attackAb1But, attackAb2But})
    if (button)
      if (auto* image = button->GetComponent<engine::Image>()) image->color = activeColor;
  // With 1 armed, pressing 1 gives -1 and pressing 2 gives 2.
  activeAb = ability == activeAb ? -1 : ability;
  // Only the model of hero 1 is searched for this ring. Any call that leaves ability 2 unarmed
  // hides it again.
  if (selectedHero == 1 && heroModel)
    if (engine::Transform* ring = heroModel->transform()->Find("Range_FrostyNapalm"))
      ring->gameObject()->SetActive(activeAb == 2);
}

// Walks from the hero towards the point in steps of 0.4 and compares each sample with the hero's
// own height, not with the sample before, so a gentle slope adds up and blocks too. A point 1 unit
// away is sampled at 0 and 0.4; at 0.8 the rest is short enough to stop. Without an active terrain
// nothing is in sight, which refuses abilities and automatic targets alike.
bool HeroAttack::CanSeePoint(Vector3 point) const {
  const engine::Terrain* terrain = engine::Terrain::activeTerrain();
  if (!terrain) return false;
  const Vector3 hero = transform()->position();
  const float ground = terrain->transform()->position().y;
  Vector3 at = hero;
  while (Vector3::Distance(at, point) > kSightStep) {
    // SampleHeight is relative to the terrain object, so its own height is added to get a world
    // height.
    if (std::abs(terrain->SampleHeight(at) + ground - hero.y) > kSightDip) return false;
    at = Vector3::MoveTowards(at, point, kSightStep);
  }
  return true;
}

void HeroAttack::FindTowerToAttack() {
  // While an ability is armed the player is aiming: no target is chosen meanwhile.
  if (TowerToAttack() || activeAb != -1) return;
  HeroBattle* battle = Battle();
  if (!battle) return;
  const Vector3 hero = transform()->position();
  std::vector<std::pair<float, Tower*>> candidates;
  for (const auto& ref : battle->TowersInScene()) {
    Tower* tower = ref.get();
    if (!tower || tower->towerType == TOWER_TYPES::TOWER8) continue;
    const float distance = Vector3::Distance(tower->transform()->position(), hero);
    // The distance is tested first, so the sight walk is done only for towers within reach.
    if (distance <= attackRange && CanSeePoint(tower->transform()->position()))
      candidates.emplace_back(distance, tower);
  }
  if (candidates.empty()) return;
  // The stable sort compares distances alone, which keeps equally distant towers in their listed
  // order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  SetTowerToAttack(candidates.front().second);
  // Cancels a reload still running from an earlier target; the first shot waits one full interval.
  reloadCountDown = 0;
  attackCountDown = attackInterval;
  remainingShots = shotsBefReaload;
}

const TroopsInPlay& HeroAttack::CurrentTroopsInPlay() const {
  // Static, so the returned reference stays valid when there is no battle.
  static const TroopsInPlay kNone;
  HeroBattle* battle = Battle();
  return battle ? battle->CurrentTroopsInPlay() : kNone;
}

HeroSteering* HeroAttack::Steering() const { return HeroSteering::On(gameObject()); }

// The linked controller is a plain Component, so it is cast; if it is absent or of another type,
// the scene is asked instead.
HeroBattle* HeroAttack::Battle() const {
  if (auto* battle = dynamic_cast<HeroBattle*>(instantiateWarrior.get())) return battle;
  return HeroBattle::InScene();
}

// Null without a battle, which is why callers test the result before recording.
BattleRecording* HeroAttack::Recorder() const {
  HeroBattle* battle = Battle();
  return battle ? battle->Recorder() : nullptr;
}

}  // namespace game
