/*
 * Builds two shared manoeuvres from the interface's queue calls. Both empty the queue first, so no
 * older step can follow the new one, and take the new step at once.
 */
#include "game/combat/units/hero_steering_links.h"

#include "engine/object/game_object.h"

namespace game {

HeroSteering* HeroSteering::On(const engine::GameObject* hero) {
  return hero ? hero->GetComponent<HeroSteering>() : nullptr;
}

void HeroSteering::EnterAttacking(float seconds) {
  SetActAbillTimeInt(seconds);
  ClearNextStates();
  InsertNextState(0, {hero::STATES::ATTACKING, -1, 0, {}});
  NextState();
}

void HeroSteering::TurnFirstTo(engine::Vector3 point) {
  ClearNextStates();
  InsertNextState(0, hero::PlannedStep::LookPosition(point));
  NextState();
}

}  // namespace game
