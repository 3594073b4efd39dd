// The attack controller's sends: one unit per tap of a widget button, and the spawner the attack
// waves and the tests share.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/object/game_object.h"
#include "engine/platform/joystick.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "game/battle/hero/hero_movement.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/instantiate_warrior_scenes.h"
#include "game/battle/set_up_enemy_scene.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_attack.h"
#include "game/combat/units/synchronize_troops.h"
#include "game/combat/units/warrior.h"
#include "game/core/language/language_manager.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/ui/warning_text.h"
#include "game/map/event_stage_manager.h"

namespace game {

namespace {

// GiveTargets leaves these four types out for troops that attack defenses only.
bool IsEconomyBuilding(TOWER_TYPES type) {
  return type == TOWER_TYPES::TELEPORT || type == TOWER_TYPES::GoldStock || type == TOWER_TYPES::TitaniumStock ||
         type == TOWER_TYPES::TitaniumMine;
}

}  // namespace

// The five troop and drone sends differ only in kind, template, level and waiting counter. The
// counter goes in by reference, so SendUnit lowers the member itself.
void InstantiateWarrior::SendTroop1(engine::Vector3 createPivot, Path* path) {
  SendUnit(TROOP_TYPES::TROOP1, troop1Template, LevelOfTroop1, outTroops1, createPivot, path);
}
void InstantiateWarrior::SendTroop2(engine::Vector3 createPivot, Path* path) {
  SendUnit(TROOP_TYPES::TROOP2, troop2Template, LevelOfTroop2, outTroops2, createPivot, path);
}
void InstantiateWarrior::SendTroop3(engine::Vector3 createPivot, Path* path) {
  SendUnit(TROOP_TYPES::TROOP3, troop3Template, LevelOfTroop3, outTroops3, createPivot, path);
}
void InstantiateWarrior::SendTroop4(engine::Vector3 createPivot, Path* path) {
  SendUnit(TROOP_TYPES::TROOP4, troop4Template, LevelOfTroop4, outTroops4, createPivot, path);
}
void InstantiateWarrior::SendDron(engine::Vector3 createPivot, Path* path) {
  SendUnit(TROOP_TYPES::DRON, dronTemplate, LevelOfDron, outDrons, createPivot, path);
}

// The hero does not go through SendUnit: it has no waiting counter and needs both a HeroMovement
// and a HeroAttack. outHero limits it to one send, and a failed creation leaves outHero false, so
// a later call can try again.
void InstantiateWarrior::SendHero(engine::Vector3 createPivot, Path* path) {
  if (EventBaseHoldsTroops()) return;
  // One hero per battle, and only the one brought: its buttons turn to "0" once it is out.
  if (outHero || selectedHero < 0) return;
  // Comes before the hero is made, so the recording has started by the time newTroopSend logs the
  // hero.
  FirstTroopSend();
  engine::GameObject* hero =
      engine::SceneLoader::Instantiate(heroTemplate.name, createPivot, engine::Quaternion::identity());
  HeroMovement* movement = hero ? hero->GetComponent<HeroMovement>() : nullptr;
  HeroAttack* attack = hero ? hero->GetComponent<HeroAttack>() : nullptr;
  // Both components are checked before any member is stored, so a faulty template leaves heroInst,
  // heroMovement and heroAttack as they were.
  if (!movement || !attack) {
    engine::LogException(engine::GameError("Tz5gHq1vNe - The template " + heroTemplate.name +
                                           " makes no hero with movement and combat; no hero is sent."));
    if (hero) engine::Destroy(hero);
    return;
  }
  heroInst = hero;
  heroMovement = movement;
  movement->selectHeroButton = selectHeroButton;
  movement->joystickObj = joystickObj;
  movement->joystick = joystickObj ? joystickObj->GetComponentInChildren<engine::Joystick>(true) : nullptr;
  // Called after the button, joystick object and joystick are handed over, so whatever it reads of
  // them is already set.
  movement->SetJoystick();

  heroAttack = attack;
  attack->warningText = warningText;
  attack->selectedHero = selectedHero;
  attack->attackAb1But = heroAttackAb1;
  attack->attackAb2But = heroAttackAb2;
  attack->heroLevel = heroLevel;
  attack->ab1Level = heroAb1Level;
  attack->ab2Level = heroAb2Level;
  attack->ab3Level = heroAb3Level;
  attack->instantiateWarrior = this;
  attack->manaPointsText = heroManaPointsText;
  attack->manaCost1Text = heroManaCost1Text;
  attack->manaCost2Text = heroManaCost2Text;
  // Kept last in this block: a level, button, label or link assigned after it would come too late
  // for anything it reads.
  attack->SetVariables();

  // PickableInBattle::HeroAlive looks for the hero in this list, so an unlisted hero would get no
  // walking orders. ListUnit is not used, so no path-end loss handler is attached to the hero.
  troopsInPlay[TROOP_TYPES::HERO].push_back(attack);
  if (movement->waypointMover) movement->waypointMover->Path = path;
  if (replayLog) replayLog->newTroopSend(hero, createPivot);
  // Set before the button refresh, so the refresh already sees the hero as sent.
  outHero = true;
  CheckButtonStatus();
}

void InstantiateWarrior::FirstTroopSend() {
  if (firstSend) return;
  firstSend = true;
  if (replayLog) replayLog->StartOfBattle(false);
}

// Besides answering, this shows a red warning when sending is held, so call it only for a real
// attempt to send, not as a silent query. Outside the enemy scene, or when the scene setup or its
// stage manager is missing, sends are not held.
bool InstantiateWarrior::EventBaseHoldsTroops() const {
  if (!attack_scene::Enemy() || !setUpEnemyScene) return false;
  auto* stages = dynamic_cast<EventStageManager*>(setUpEnemyScene->eventStageManager.get());
  if (!stages || !stages->troopsStoped) return false;
  if (warningText) warningText->ShowWarning(LanguageManager::getString("stEventSendTroop"), WarningText::kRed);
  return true;
}

// One tap sends one unit: the refusals come first, then creation, listing, recording, counting and
// targets. Returns nullptr when sending is held, none of the kind is waiting or the template
// fails; in each case the counts stay unchanged.
Warrior* InstantiateWarrior::SendUnit(TROOP_TYPES kind, const engine::TemplateRef& unitTemplate, int level,
                                      int& waiting, engine::Vector3 createPivot, Path* path) {
  if (EventBaseHoldsTroops()) return nullptr;
  // A kind with none left has a non-interactable button; a call from elsewhere sends nothing.
  if (waiting <= 0) return nullptr;
  // Placed after both refusals, so a tap that sends nothing cannot start the recording.
  FirstTroopSend();
  Warrior* unit = MakeUnit(unitTemplate.name, createPivot, path, level);
  if (!unit) return nullptr;
  // The counts follow the button's kind, the lists and losses the troop's own kind: a template of
  // another kind would set them apart.
  if (unit->troopType != kind)
    engine::LogException(engine::GameError("b7TqWm3xRk - The template " + unitTemplate.name +
                                           " makes a troop of kind " + std::to_string(int(unit->troopType)) +
                                           " for the send button of kind " + std::to_string(int(kind)) + "."));
  unit->synchronizeTroops = synchronizeTroops;
  // Listed before the counts change; this also attaches the handler that books the unit as lost if
  // its path ends early.
  ListUnit(*unit);
  if (replayLog) replayLog->newTroopSend(unit->gameObject(), createPivot);
  // Moves one unit from waiting to the field: with 3 waiting and 0 out, the counts become 2 and 1.
  // LeftField lowers the field count again later, while remainingTroops falls only when a loss is
  // booked.
  --waiting;
  ++troopsOnPlace[size_t(kind)];
  // Both refreshes follow the count changes, so they work from the new numbers.
  CheckButtonStatus();
  CheckHealButtonsStatus();
  // Drones get no targets here. Empty references are filtered out because GiveTargets dereferences
  // each building without a check.
  if (kind != TROOP_TYPES::DRON) {
    std::vector<Tower*> buildings;
    for (const auto& tower : towersInScene)
      if (tower) buildings.push_back(tower.get());
    GiveTargets(*unit, buildings);
  }
  return unit;
}

// Spawns at the path's first waypoint without touching waiting counts, field counts, buttons or
// the recording's start, so callers keep their own tally. Targets come from a search of the scene
// for towers, not from towersInScene.
Warrior* InstantiateWarrior::SpawnTroop(const std::string& troopTemplate, Path* path, int level) {
  // The order matters: the path, then its count, then the first waypoint are tested, so nothing is
  // read through a null path or from an empty list.
  if (!path || path->WaypointsCount() == 0 || !path->Waypoints[0]) {
    engine::LogException(engine::GameError("Nrvc12U4rc - A troop of " + troopTemplate +
                                           " cannot be sent: its path has no first waypoint."));
    return nullptr;
  }
  Warrior* troop = MakeUnit(troopTemplate, path->Waypoints[0]->transform()->position(), path, level);
  if (!troop) return nullptr;
  GiveTargets(*troop, engine::GameObject::FindObjectsOfType<Tower>());
  ListUnit(*troop);
  return troop;
}

// The creation step shared by SendUnit and SpawnTroop. It neither lists the troop nor gives it
// targets, so each caller does both after a non-null result.
Warrior* InstantiateWarrior::MakeUnit(const std::string& unitTemplate, engine::Vector3 at, Path* path, int level) {
  engine::GameObject* go = engine::SceneLoader::Instantiate(unitTemplate, at, engine::Quaternion::identity());
  Warrior* troop = go ? go->GetComponent<Warrior>() : nullptr;
  // The mover is required as well as the Warrior: its path is set below and ListUnit later
  // attaches a handler to it without a null check.
  if (!troop || !troop->waypointMover) {
    engine::LogException(engine::GameError("SVSJzhKAwC - The template " + unitTemplate +
                                           " makes no troop with a path mover; nothing is sent."));
    // The object may exist without the needed components; destroying it keeps a half-made unit out
    // of the scene.
    if (go) engine::Destroy(go);
    return nullptr;
  }
  troop->waypointMover->Path = path;
  troop->replayLog = replayLog;
  troop->SetLevel(level);
  return troop;
}

// Files the troop under its own troopType, the key BookLostTroop uses to remove it. Changing the
// type while the troop is listed would make that removal search the wrong list.
void InstantiateWarrior::ListUnit(Warrior& troop) {
  troopsInPlay[troop.troopType].push_back(&troop);
  // A troop removed at its path's end short of the castle is lost, so a path that misses the
  // finish zone cannot leave the battle waiting for it.
  // The handler lives on the troop's own mover, so the troop outlives every call of it (its own
  // handler has already marked it for destruction, which hides it from component look-ups).
  engine::Ref<InstantiateWarrior> self(this);
  Warrior* unit = &troop;
  // A troop whose fight is already over, such as one put to sleep when the hero dies or the player
  // goes home, is not booked as lost. Otherwise the loss leaves the list and, in a battle, lowers
  // both the remaining and the field counts.
  troop.waypointMover->AddOneWayFinished([self, unit](WaypointsMover&) {
    if (!self || unit->fightIsOver) return;
    self->BookLostTroop(*unit);
    self->LeftField(unit->troopType);
    self->CheckHealButtonsStatus();
  });
}

// Appends to the troop's targets without clearing them, so a second call would add the same
// buildings twice. TOWER8 is left out for every troop; a troop that attacks defenses only also
// skips the economy buildings, so given a TELEPORT and a TOWER8 it gets no target.
void InstantiateWarrior::GiveTargets(Warrior& troop, const std::vector<Tower*>& buildings) {
  for (Tower* building : buildings) {
    if (building->towerType == TOWER_TYPES::TOWER8) continue;
    if (troop.attackDefensesOnly && IsEconomyBuilding(building->towerType)) continue;
    troop.targets.push_back(building);
  }
}

}  // namespace game
