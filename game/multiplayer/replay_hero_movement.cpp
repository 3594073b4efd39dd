#include "game/multiplayer/replay_hero_movement.h"

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/battle/hero/hero_movement.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/multiplayer/replay_hero_attack.h"
#include "game/multiplayer/replay_hero_player.h"

namespace game {

REDOUBT_COMPONENT(ReplayHeroMovement)

void ReplayHeroMovement::Fields(engine::FieldList<ReplayHeroMovement>& f) {
  REDOUBT_FIELD(f, nextWayPoint);
  REDOUBT_FIELD(f, wayPointToReach);
  REDOUBT_FIELD(f, rotateTarget);
  REDOUBT_FIELD(f, posToMove);
  REDOUBT_FIELD(f, speed);
  REDOUBT_FIELD(f, rotateSpeed);
  REDOUBT_FIELD(f, rotateAttackSpeed);
  REDOUBT_FIELD(f, privateRotateSpeed);
  REDOUBT_FIELD(f, waypointMover);
  REDOUBT_FIELD(f, actAbill);
  REDOUBT_FIELD(f, actAbillTimeInt);
  REDOUBT_FIELD(f, heroDead);
  REDOUBT_FIELD(f, animToTrigger);
  REDOUBT_FIELD(f, animCurTriggered);
  REDOUBT_FIELD(f, waypointMarkerTemplate);
  REDOUBT_FIELD(f, sandCastleExplosion);
  REDOUBT_FIELD(f, explosionHeight);
  REDOUBT_FIELD(f, replayHeroAttack);
}

void ReplayHeroMovement::SetVariables(HeroMovement&) {}
void ReplayHeroMovement::SetState(STATES v) { state_ = v; }
void ReplayHeroMovement::SetNextWayPoint(int) {}
void ReplayHeroMovement::SetWayPointToReach(int index) { wayPointToReach = index; }
void ReplayHeroMovement::NewWayPointMarker(engine::Vector3) {}
bool ReplayHeroMovement::MoveToTargetPoint(engine::Vector3, float) { return true; }
bool ReplayHeroMovement::LookPosition(engine::Vector3, float) { return true; }
bool ReplayHeroMovement::FollowPath() { return true; }

void ReplayHeroMovement::SendSodaCan(engine::GameObject* can) {
  ReplayHeroPlayer* player =
      replayHeroAttack ? dynamic_cast<ReplayHeroPlayer*>(replayHeroAttack->replayPlay.get()) : nullptr;
  if (player) player->SendSodaCan(can);
}

void ReplayHeroMovement::Update() {}
void ReplayHeroMovement::LateUpdate() {}

bool ReplayHeroMovement::ZuzoDadiva() const { return replayHeroAttack && replayHeroAttack->selectedHero == 2; }
void ReplayHeroMovement::Die() {}
engine::GameObject* ReplayHeroMovement::PathWaypoint(int) const { return nullptr; }
int ReplayHeroMovement::PathIndex(const engine::GameObject*) const { return -1; }

}  // namespace game
