#include "game/multiplayer/replay_hero_attack.h"

#include "engine/object/type_registry.h"
#include "game/combat/units/hero_abilities/ice_ace_attacks.h"
#include "game/combat/units/hero_abilities/miss_hit_attacks.h"
#include "game/combat/units/hero_abilities/sand_castle_attacks.h"
#include "game/combat/units/hero_attack.h"
#include "game/multiplayer/replay_hero_movement.h"
#include "game/multiplayer/replay_hero_player.h"

namespace game {

REDOUBT_COMPONENT_DERIVED(ReplayHeroAttack, BaseOfUnit)

void ReplayHeroAttack::Fields(engine::FieldList<ReplayHeroAttack>& f) {
  REDOUBT_FIELD(f, selectedHero);
  REDOUBT_FIELD(f, heroModel);
  REDOUBT_FIELD(f, towerAttackMarkerTemplate);
  REDOUBT_FIELD(f, abValues);
  REDOUBT_FIELD(f, towerToAttack);
  REDOUBT_FIELD(f, reloading);
  REDOUBT_FIELD(f, replayHeroMovement);
  REDOUBT_FIELD(f, replayPlay);
}

void ReplayHeroAttack::SetVariables(HeroAttack&, const HeroStats& stats) { selectedHero = stats.selectedInd; }
void ReplayHeroAttack::NewTowerMarkerInstance(engine::GameObject*) {}
void ReplayHeroAttack::Shoot() {}
void ReplayHeroAttack::Reload() {}
void ReplayHeroAttack::UseAb1(engine::GameObject* building) {
  if (Attack1) Attack1(building);
}
void ReplayHeroAttack::UseAb2(engine::Vector3 point) {
  if (Attack2) Attack2(point);
}

const TroopsInPlay& ReplayHeroAttack::CurrentTroopsInPlay() const {
  static const TroopsInPlay kNone;
  const ReplayHeroPlayer* player = Player();
  return player ? player->TroopsInPlayToSend() : kNone;
}

void ReplayHeroAttack::Update() {}

ReplayHeroPlayer* ReplayHeroAttack::Player() const { return dynamic_cast<ReplayHeroPlayer*>(replayPlay.get()); }

void ReplayHeroAttack::BindAbilityClass() {}

}  // namespace game
