// Recording a battle. The replay files and their events come with the multiplayer subsystem;
// until then the recorder takes every call and keeps nothing, so the combat code that reports to
// it runs the same with or without a recording.
#include "game/multiplayer/replay_log.h"

namespace game {

void ReplayLog::newPickPosition(engine::GameObject*, engine::Vector3) {}
void ReplayLog::newAttack(engine::GameObject*, engine::GameObject*) {}
void ReplayLog::newTargetAssinged(engine::GameObject*, engine::GameObject*) {}
void ReplayLog::GameObjectDestroyed(engine::GameObject*) {}
void ReplayLog::towerLookedUp(engine::GameObject*) {}
void ReplayLog::towerTargeting(engine::GameObject*) {}
void ReplayLog::newClosestPoint(engine::GameObject*, engine::Vector3) {}
void ReplayLog::newDamage(engine::GameObject*, float) {}
void ReplayLog::SynchronizeTroops() {}
void ReplayLog::newTowerRotation(engine::GameObject*, engine::Vector3) {}
void ReplayLog::newArtillery(engine::GameObject*, engine::Vector3, engine::Vector3) {}
void ReplayLog::newHeal(engine::GameObject*, int) {}
void ReplayLog::FlareActive(bool) {}
void ReplayLog::StartOfBattle(bool) {}
void ReplayLog::newTroopSend(engine::GameObject*, engine::Vector3) {}
void ReplayLog::WarriorStopped(bool) {}
void ReplayLog::newHeroInsertState(int) {}
void ReplayLog::newHeroWayPointMarker(engine::Vector3) {}
void ReplayLog::newHeroRotateTarget(engine::Vector3) {}
void ReplayLog::newHeroPosToMove(engine::Vector3) {}
void ReplayLog::newHeroNextWayPoint(int) {}
void ReplayLog::newHeroWayPointToReach(int) {}
void ReplayLog::newHeroTowerToAttack(engine::GameObject*) {}
void ReplayLog::newHeroTowerMarkerInstance(engine::GameObject*) {}
void ReplayLog::newHeroAb1(engine::GameObject*) {}
void ReplayLog::newHeroAb2(engine::Vector3) {}
void ReplayLog::newHeroShoot() {}
void ReplayLog::newHeroReload() {}

}  // namespace game
