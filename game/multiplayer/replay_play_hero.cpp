// The replay player's hero events, by action.
#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "game/battle/hero/hero_movement.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/units/hero_attack.h"
#include "game/multiplayer/replay_hero_attack.h"
#include "game/multiplayer/replay_hero_movement.h"
#include "game/multiplayer/replay_play.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

// A payload of any other type yields the zero vector, where std::get would throw.
Vector3 PointIn(const HeroInfo& info) {
  const auto* point = std::get_if<Vector3>(&info.stuffOfInterest1);
  return point ? *point : Vector3::zero();
}

// Returns -1 for a payload that holds no int; PlayHeroEvent hands that value on to the waypoint
// setters as it is.
int IndexIn(const HeroInfo& info) {
  const auto* index = std::get_if<int>(&info.stuffOfInterest1);
  return index ? *index : -1;
}

}  // namespace

std::vector<GameObject*> ReplayPlay::BuildingsInPlay() const {
  std::vector<GameObject*> buildings;
  for (const auto& [name, building] : towersInPlay) buildings.push_back(building.get());
  return buildings;
}

GameObject* ReplayPlay::HeroTarget(const HeroInfo& info) const {
  const auto* name = std::get_if<std::string>(&info.stuffOfInterest1);
  return name ? BuildingNamed(*name) : nullptr;
}

void ReplayPlay::PlayHeroEvent(const HeroInfo& info) {
  // The hero must be sent before the lookups below, because action 0 is what creates the two
  // components that the other actions need.
  if (info.action == 0) {
    SendNewHero(PointIn(info));
    return;
  }
  auto* attack = dynamic_cast<ReplayHeroAttack*>(replayHeroAttack.get());
  auto* movement = dynamic_cast<ReplayHeroMovement*>(replayHeroMovement.get());
  if (!attack || !movement) return;  // no hero sent, or gone
  switch (info.action) {
    case 1: movement->SetState(hero::STATES(info.state)); break;
    case 2:
      movement->actAbill = 1;
      attack->UseAb1(HeroTarget(info));
      break;
    case 3:
      movement->actAbill = 2;
      attack->UseAb2(PointIn(info));
      break;
    // A payload without a name sets the target to null here, while action 5 skips the marker when
    // no building is found.
    case 4: attack->towerToAttack = HeroTarget(info); break;
    case 5:
      if (GameObject* building = HeroTarget(info)) attack->NewTowerMarkerInstance(building);
      break;
    case 6: movement->NewWayPointMarker(PointIn(info)); break;
    case 7: attack->Shoot(); break;
    case 8: attack->Reload(); break;
    case 9: movement->rotateTarget = PointIn(info); break;
    case 10: movement->posToMove = PointIn(info); break;
    case 11: movement->SetNextWayPoint(IndexIn(info)); break;
    case 12: movement->SetWayPointToReach(IndexIn(info)); break;
    default: break;
  }
}

void ReplayPlay::SendNewHero(Vector3 point) {
  if (aciveHero || heroStats.selectedInd < 0) return;  // one hero per recording, and only a named one
  GameObject* hero = heroTemplate
                         ? engine::SceneLoader::Instantiate(heroTemplate.name, point, engine::Quaternion::identity())
                         : nullptr;
  HeroAttack* liveAttack = hero ? hero->GetComponent<HeroAttack>() : nullptr;
  HeroMovement* liveMovement = hero ? hero->GetComponent<HeroMovement>() : nullptr;
  // Leaving here keeps aciveHero and the replay references unset, so nothing half built is
  // registered, and the instance is destroyed rather than left standing in the scene.
  if (!liveAttack || !liveMovement) {
    engine::LogException(engine::GameError("Kd5wNz2Qhx - The replay's hero template " + heroTemplate.name +
                                           " makes no hero with movement and combat; the hero is left out."));
    if (hero) engine::Destroy(hero);
    return;
  }
  // The recorded choice and levels go onto the live attack first, since SetVariables below takes
  // that component as its source for the replay one.
  liveAttack->selectedHero = heroStats.selectedInd;
  liveAttack->heroLevel = heroStats.level;
  liveAttack->ab1Level = heroStats.ab1Level;
  liveAttack->ab2Level = heroStats.ab2Level;
  liveAttack->ab3Level = heroStats.ab3Level;
  auto* attack = hero->AddComponent<ReplayHeroAttack>();
  auto* movement = hero->AddComponent<ReplayHeroMovement>();
  attack->replayHeroMovement = movement;
  attack->replayPlay = this;
  movement->replayHeroAttack = attack;
  attack->SetVariables(*liveAttack, heroStats);
  // The path is swapped on the live mover before movement->SetVariables takes liveMovement as its
  // source; with no path near the point, the mover keeps the one it has.
  if (Path* path = PathStartingNear(point); path && liveMovement->waypointMover)
    liveMovement->waypointMover->Path = path;
  movement->SetVariables(*liveMovement);
  // The live pair goes last, after both SetVariables calls have used it; otherwise it would stay
  // on the hero beside the replay pair.
  for (engine::Component* live :
       {static_cast<engine::Component*>(liveAttack), static_cast<engine::Component*>(liveMovement)}) {
    live->SetEnabled(false);
    engine::Destroy(live);
  }
  aciveHero = hero;
  replayHeroAttack = attack;
  replayHeroMovement = movement;
  // Being in troopsInPlay also puts the hero within reach of the chain bolts in
  // ReplayTowerScript::Shoot, which walks that map.
  troopsInPlay["hero"] = hero;
  troopsInPlayToSend[TROOP_TYPES::HERO].push_back(hero);
  unitsForHero[TROOP_TYPES::HERO].push_back(attack);
  Focus(hero);
}

}  // namespace game
