// The replay player's battle events, by action code.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "game/battle/artillery_bomb.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/unit_tags.h"
#include "game/combat/units/warrior.h"
#include "game/core/audio/music_player.h"
#include "game/core/language/language_manager.h"
#include "game/multiplayer/replay_artillery_bomb.h"
#include "game/multiplayer/replay_hero_movement.h"
#include "game/multiplayer/replay_play.h"
#include "game/multiplayer/replay_show_actions.h"
#include "game/multiplayer/replay_synchronize_troops.h"
#include "game/multiplayer/replay_tower_script.h"
#include "game/multiplayer/replay_warrior_script.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kContainer = "Container";  // the scene's effects and wrecks

// Returns a reference, so the fallback must be a static that outlives the call. It is used when
// the event carries something other than text.
const std::string& NameIn(const LogInfo& info) {
  static const std::string none;
  const auto* name = std::get_if<std::string>(&info.stuffOfInterest);
  return name ? *name : none;
}

// An event that carries no point gives the origin rather than failing.
Vector3 PointIn(const LogInfo& info) {
  const auto* point = std::get_if<Vector3>(&info.stuffOfInterest);
  return point ? *point : Vector3::zero();
}

float AmountIn(const LogInfo& info) {
  const double amount = engine::JsonToDouble(engine::Json(NameIn(info)), 0);
  // Infinity, NaN and anything of 1e9 or more count as 0, so the amount always fits into an int
  // when the damage branch rounds it.
  return std::isfinite(amount) && std::fabs(amount) < 1e9 ? float(amount) : 0.0f;
}

// Null passes through, so a failed name look-up needs no check of its own. The hero and soda cans
// are units too, but carry no troop puppet and give null here.
ReplayWarriorScript* TroopPuppet(GameObject* go) { return go ? go->GetComponent<ReplayWarriorScript>() : nullptr; }
ReplayTowerScript* TowerPuppet(GameObject* go) { return go ? go->GetComponent<ReplayTowerScript>() : nullptr; }

// The failed event is logged and playback goes on; the id tells which kind of event it was.
void LogMissing(const char* id) {
  engine::LogException(engine::GameError(std::string(id) + " - Target can't be assigned for Replay."));
}

// The effect at the object's x and z and the effect's height, under the effects container.
void Explosion(const engine::TemplateRef& effect, GameObject* at, float height) {
  // An unset effect is skipped, but `at` must be a live object, so callers run this before they
  // destroy it.
  if (!effect) return;
  const Vector3 p = at->transform()->position();
  // The effect is parented with its world position kept, so it lasts beyond the object that
  // exploded. Without a container it stays where it was made.
  GameObject* container = GameObject::FindWithTag(kContainer);
  if (GameObject* fx =
          engine::SceneLoader::Instantiate(effect.name, Vector3(p.x, height, p.z), engine::Quaternion::identity()))
    if (container) fx->transform()->SetParent(container->transform(), true);
}

}  // namespace

// The name is looked up among both units and buildings, since the same action code can concern
// either; each case then uses the look-up that gave a puppet of the kind it needs.
void ReplayPlay::PlayEvent(const LogInfo& info) {
  GameObject* unit = UnitNamed(info.go);
  GameObject* building = BuildingNamed(info.go);
  switch (info.action) {
    case 0: SendNewTroop(info); break;
    case 1:
      if (ReplayWarriorScript* troop = TroopPuppet(unit)) {
        troop->nearestPoint = PointIn(info);
        troop->GoToPickPos();
      }
      break;
    case 2:
      // The recorded target must still be in play, otherwise the shot is logged and skipped.
      // Attack takes no argument: a troop's target is set by action 3, whereas a tower is handed
      // its target directly.
      if (ReplayWarriorScript* troop = TroopPuppet(unit); troop && BuildingNamed(NameIn(info)))
        troop->Attack();
      else if (ReplayTowerScript* tower = TowerPuppet(building); tower && UnitNamed(NameIn(info)))
        tower->Shoot(UnitNamed(NameIn(info)));
      else
        LogMissing("6q7qhQXecv");
      break;
    case 3: {
      // The text "null" means that the target was given up, so it clears the field instead of
      // being looked up as a name.
      const bool cleared = NameIn(info) == "null";
      if (ReplayWarriorScript* troop = TroopPuppet(unit); troop && (cleared || BuildingNamed(NameIn(info))))
        troop->target = cleared ? nullptr : BuildingNamed(NameIn(info));
      else if (ReplayTowerScript* tower = TowerPuppet(building); tower && (cleared || UnitNamed(NameIn(info))))
        tower->warrior = cleared ? nullptr : UnitNamed(NameIn(info));
      else
        LogMissing("yktJszQFik");
      break;
    }
    case 4: DestroyGO(info.go); break;
    case 5: EndOfReplay(); break;
    case 6:
      // A heal for a unit no longer in play is dropped without a log entry, and HealTroop can rely
      // on a non-null object.
      if (unit) HealTroop(unit, AmountIn(info));
      break;
    case 7: Artillery(PointIn(info)); break;
    case 8:
      if (ReplayTowerScript* tower = TowerPuppet(building)) tower->lookingUp = true;
      break;
    case 9:
      if (ReplayTowerScript* tower = TowerPuppet(building)) tower->lookingUp = false;
      break;
    case 10:
      if (ReplayWarriorScript* troop = TroopPuppet(unit)) troop->NewClosestPoint(PointIn(info));
      break;
    case 11: {
      const float amount = AmountIn(info);
      // The puppets take the fractional amount, while BaseOfUnit takes whole points, so 12.6
      // becomes 13 for the hero. The troop puppet is tried first and a building last.
      if (ReplayWarriorScript* troop = TroopPuppet(unit))
        troop->Damage(amount);
      else if (BaseOfUnit* other = unit ? unit->GetComponent<BaseOfUnit>() : nullptr)
        other->Damage(engine::Mathf::RoundToInt(amount));  // the hero's puppet, a soda can
      else if (ReplayTowerScript* tower = TowerPuppet(building))
        tower->Damage(amount);
      else
        LogMissing("RCJ1zYQMCo");
      break;
    }
    case 12:
      if (replaySynchronizeTroops) replaySynchronizeTroops->Synchronize();
      if (replayShowActions) replayShowActions->ShowAction(ReplayShowActions::ActionsToShow::SynchroniseTroops);
      break;
    case 13: RotateTower(info.go, PointIn(info)); break;
    case 14: ArtilleryMarker(PointIn(info)); break;
    case 15:
    case 16: {
      // Only the exact text "True" switches on; any other text switches off.
      const bool on = NameIn(info) == "True";
      const auto icon = info.action == 15 ? ReplayShowActions::ActionsToShow::StopTroops
                                          : ReplayShowActions::ActionsToShow::FlareActive;
      // Both codes show or hide an icon, but only 15 changes the shared flag; 16 affects the
      // display alone.
      if (info.action == 15) stopWarriors = on;
      if (replayShowActions) {
        if (on)
          replayShowActions->ShowAction(icon);
        else
          replayShowActions->HideAction(icon);
      }
      break;
    }
    // Unknown codes are passed over, so one of them does not stop the playback.
    default: break;
  }
}

void ReplayPlay::SendNewTroop(const LogInfo& info) {
  auto known = troopInfos.find(info.go);
  // The event gives only the name and the spawn point; type and level come from the troop data
  // loaded by Prepare, and without them nothing can be made.
  if (known == troopInfos.end()) return;
  const TroopInfo& troopInfo = known->second;
  // Indexed by the recorded type number, so the order has to follow TROOP_TYPES. HERO has no place
  // here; a hero is made by SendNewHero.
  const engine::TemplateRef* templates[] = {&troop1Template, &troop2Template, &troop3Template, &troop4Template,
                                            &dronTemplate};
  // Must come before the array is indexed, as the number comes straight from the replay file.
  if (troopInfo.troopType < 0 || troopInfo.troopType > int(TROOP_TYPES::DRON)) {
    engine::LogException(engine::GameError("ejNCTmT6nt - Wrong troop type for Replay!"));
    return;
  }
  const Vector3 spawn = PointIn(info);
  GameObject* go =
      engine::SceneLoader::Instantiate(templates[troopInfo.troopType]->name, spawn, engine::Quaternion::identity());
  Warrior* live = go ? go->GetComponent<Warrior>() : nullptr;
  if (!live) {
    // A template without a Warrior cannot become a puppet, so the object is removed again instead
    // of being left standing in the scene.
    if (go) engine::Destroy(go);
    engine::LogException(engine::GameError("ejNCTmT6nt - Wrong troop type for Replay!"));
    return;
  }
  WaypointsMover* mover = live->waypointMover ? live->waypointMover.get() : go->GetComponent<WaypointsMover>();
  // Set before FollowPath is called further down, so the troop sets off along the right path.
  if (Path* path = PathStartingNear(spawn); path && mover) mover->Path = path;
  auto* puppet = go->AddComponent<ReplayWarriorScript>();
  puppet->replayPlay = this;
  puppet->troopType = TROOP_TYPES(troopInfo.troopType);
  const std::vector<int>& health = live->healthByLevel;
  // The level is held within the table: with health values of 100, 150 and 200, level 3 gives 200.
  // An empty table gives 0.
  puppet->maxHealth = health.empty() ? 0 : health[size_t(std::clamp(troopInfo.level, 0, int(health.size()) - 1))];
  puppet->health = float(puppet->maxHealth);
  puppet->waypointMover = mover;
  puppet->healthBar = live->healthSlider;
  puppet->healthSliderFillImg = live->healthSliderFillImg;
  puppet->shotSpawn = live->shotSpawn;
  puppet->projectile = live->projectile;
  puppet->replaySynchronizeTroops = replaySynchronizeTroops;
  puppet->warriorExplosion = live->warriorExplosion;
  puppet->warriorExplosionHeight = live->warriorExplosionHeight;
  puppet->warrBoostAnim = live->warrBoostAnim;
  // Destruction takes effect at the end of the frame, so the live script is switched off first to
  // keep it from acting beside the puppet. By now everything the puppet needs has been copied from
  // it.
  live->SetEnabled(false);
  engine::Destroy(live);
  puppet->FollowPath();
  // From here on later events can find the troop by name. A second send under the same name
  // replaces the handle but leaves the first object in the scene.
  troopsInPlay[info.go] = go;
  troopsInPlayToSend[puppet->troopType].push_back(go);
  Focus(go);
}

void ReplayPlay::DestroyGO(const std::string& name) {
  // Units are tried before buildings, so a name found among the units never reaches the building
  // part.
  if (GameObject* unit = UnitNamed(name)) {
    const ReplayWarriorScript* troop = TroopPuppet(unit);
    if (troop) Explosion(troop->warriorExplosion, unit, troop->warriorExplosionHeight);
    MusicPlayer::PlayTroopExplosionSound();
    engine::Destroy(unit);
    // The key stays with an empty handle. A second destroy event for the same unit then finds
    // neither unit nor building and is logged as missing.
    troopsInPlay[name] = nullptr;
    return;
  }
  GameObject* building = BuildingNamed(name);
  if (!building) {
    LogMissing("nLxsx07vaf");
    return;
  }
  // Its attackers go back to their paths; a troop with no point of return recorded takes its
  // nearest waypoint, as the live troop does when nothing is left (it records no new point when it
  // returns to the point it left).
  for (const auto& [troopName, go] : troopsInPlay) {
    ReplayWarriorScript* troop = TroopPuppet(go.get());
    if (!troop || troop->target.get() != building) continue;
    // Cleared before FollowPath, so the troop does not set off while still pointing at a building
    // that is about to go.
    troop->target = nullptr;
    if (!troop->closestPointAssigned && troop->waypointMover) {
      troop->closestPoint = troop->waypointMover->GetClosestWayPoint();
      troop->closestPointAssigned = true;
    }
    troop->FollowPath();
  }
  if (ReplayTowerScript* tower = TowerPuppet(building)) {
    // The wreck is part of the building, so it has to be moved out to the container before the
    // building is destroyed, or it would vanish with it. Its world position is kept.
    if (GameObject* wreck = tower->twBase.get())
      if (GameObject* container = GameObject::FindWithTag(kContainer))
        wreck->transform()->SetParent(container->transform(), true);
    Explosion(tower->defenseExplosion, building, tower->defenseExplosionHeight);
  }
  MusicPlayer::PlayDefenseExplosionSound();
  engine::Destroy(building);
  towersInPlay[name] = nullptr;
}

void ReplayPlay::HealTroop(GameObject* troop, float amount) {
  // Only troop puppets gain health here; any other unit with a "Canvas" child still shows the
  // number.
  if (ReplayWarriorScript* puppet = TroopPuppet(troop)) puppet->Heal(amount);
  engine::Transform* canvas = troop->transform()->Find("Canvas");
  if (!combatTextTemplate || !canvas) return;
  if (GameObject* text = engine::SceneLoader::Instantiate(combatTextTemplate.name, canvas)) {
    if (engine::Text* label = text->GetComponentInChildren<engine::Text>())
      label->text = "+" + ReplayNumberText(amount);
    // The floating number removes itself after two seconds.
    engine::Destroy(text, 2);
  }
}

void ReplayPlay::Artillery(Vector3 velocity) {
  if (!artilleryBombTemplate) return;
  // The event carries only the velocity; the starting point and the damage come from the replay's
  // artillery data and are the same for each shot.
  GameObject* bomb = engine::SceneLoader::Instantiate(artilleryBombTemplate.name, artilleryInfo.instPosition,
                                                      engine::Quaternion::identity());
  if (!bomb) return;
  auto* puppet = bomb->AddComponent<ReplayArtilleryBomb>();
  puppet->velocity = velocity;
  puppet->damage = artilleryInfo.damage;
  puppet->replayPlay = this;
  if (ArtilleryBomb* live = bomb->GetComponent<ArtilleryBomb>()) {
    // Copied before the live bomb script is removed, since the puppet needs the effect for its own
    // explosion.
    puppet->explosionPS = live->explosionPS;
    live->SetEnabled(false);
    engine::Destroy(live);
  }
  // An upper limit on its life, so a bomb that never hits anything does not stay in the scene.
  engine::Destroy(bomb, 10);
}

void ReplayPlay::ArtilleryMarker(Vector3 point) {
  if (!artilleryMarkerTemplate) return;
  GameObject* marker =
      engine::SceneLoader::Instantiate(artilleryMarkerTemplate.name, point, engine::Quaternion::identity());
  if (!marker) return;
  // Added at the back, which keeps the list oldest first, as RemoveOldestArtilleryMarker expects.
  artilleryMarkers.push_back(marker);
  engine::Destroy(marker, 10);
  Focus(marker);
}

void ReplayPlay::RotateTower(const std::string& name, Vector3 angles) {
  if (towersInPlayToRotate.count(name)) return;  // the turn in progress goes on
  // Only notes the goal; TurnTurrets does the turning from the same frame on, and drops the entry
  // if the building has no turret.
  towersInPlayToRotate[name] = angles;
}

void ReplayPlay::EndOfReplay() {
  ended = true;
  // Destroyed units are still in this map as empty handles; they give no puppet and are skipped.
  for (const auto& [name, go] : troopsInPlay)
    if (ReplayWarriorScript* troop = TroopPuppet(go.get())) troop->StopForGood();
  // The handle is typed as a plain component, hence the cast; it gives null when no hero was sent.
  if (auto* movement = dynamic_cast<ReplayHeroMovement*>(replayHeroMovement.get()))
    movement->SetState(hero::STATES::SLEEPING);
  if (rewardTitle) rewardTitle->text = LanguageManager::getString("replayEndTit");
  if (rewardBtnText) rewardBtnText->text = LanguageManager::getString("ok");
  // One reward other than zero is enough for the winning text: with 0 coins and 3 parts the group
  // is shown, with "0" beside the coins.
  const bool rewarded = coinReward != 0 || titaniumReward != 0 || partsReward != 0 || diamondReward != 0;
  if (rewardDesc) rewardDesc->text = LanguageManager::getString(rewarded ? "replayEndDescWin" : "replayEndDescLoss");
  if (rewarded) {
    if (coinText) coinText->text = std::to_string(coinReward);
    if (titaniumText) titaniumText->text = std::to_string(titaniumReward);
    if (partsText) partsText->text = std::to_string(partsReward);
    if (powerCellText) powerCellText->text = std::to_string(diamondReward);
  }
  // With nothing earned the whole group is hidden, so the number texts above can be left unset.
  if (rewardGroup) rewardGroup->SetActive(rewarded);
  if (rewardPanel) rewardPanel->SetActive(true);
}

}  // namespace game
