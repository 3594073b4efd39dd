// Recording a battle: the snapshot at its start, the unit registry and the events.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/battle/artillery.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_attack.h"
#include "game/combat/units/unit_tags.h"
#include "game/combat/units/warrior.h"
#include "game/combat/weapons/random_rotator.h"
#include "game/core/stores/json_extension.h"
#include "game/multiplayer/replay_log.h"

namespace game {

namespace {

// Soda cans are not covered here; newDamage tests for their tag itself.
bool IsUnitSide(const engine::GameObject* go) {
  return go->CompareTag(unit_tags::kWarrior) || go->CompareTag(unit_tags::kHero);
}

// The building standing exactly at that point: a defence first, else the Teleport.
engine::GameObject* findTheTower(engine::Vector3 position) {
  // The order of the tags gives defences priority. The comparison is exact, so the position has to
  // come through the tower's serialized record unchanged.
  for (const char* tag : {unit_tags::kDefense, unit_tags::kTeleport})
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag))
      if (go->transform()->position() == position) return go;
  return nullptr;
}

// The idle turret among the building's children.
engine::Transform* IdleTurretOf(engine::GameObject* building) {
  // Searches depth first and returns the first match; the building itself is not tested.
  for (engine::Transform* child : building->transform()->children()) {
    engine::GameObject* go = child->gameObject();
    if (go->GetComponent<RandomRotator>()) return child;
    if (engine::Transform* deeper = IdleTurretOf(go)) return deeper;
  }
  return nullptr;
}

}  // namespace

void ReplayLog::Update() {
  // This is the clock of the recording: Record and RecordHero stamp their entries with it, and it
  // stands still outside a battle.
  if (battleInProgress) timeOfBattle += engine::Time::deltaTime();
}

// Clears the previous recording, then names the towers and notes their idle turret angles. It has
// to run before any event, since events about objects without a name are dropped.
void ReplayLog::StartOfBattle(bool isDefense) {
  timeOfBattle = 0;
  battleInProgress = true;
  defense = isDefense;
  logInfos.clear();
  heroInfo.clear();
  heroStats = HeroStats{};
  troopToTroopInfo.clear();
  sodaCanNum = 0;
  towerNameGODic.clear();
  saveableItems.clear();
  towerNameRotationDic.clear();
  artilleryInfo.clear();

  int index = 0;
  for (Tower* tower : engine::GameObject::FindObjectsOfType<Tower>()) {
    engine::Json record = tower->Serialize();
    // The number advances even if no building is found below, so names keep matching the records:
    // if Tower1 has no building, the next one is still Tower2.
    const std::string name = "Tower" + std::to_string(index++);
    record["name"] = name;
    const auto position =
        record.contains("position") ? JSONExtension::DictionaryToVector3(record["position"]) : std::nullopt;
    engine::GameObject* building = position ? findTheTower(*position) : nullptr;
    // The record is kept whether or not a building was found; just the naming of a scene object is
    // skipped.
    saveableItems.push_back(std::move(record));
    if (!building) {
      engine::LogException(engine::GameError("UkBixHjbQQ - Right tower can´t be found in ReplayLog."));
      continue;
    }
    // If two towers lead to the same building, it keeps the first name.
    if (!BuildingName(building)) towerNameGODic.emplace_back(building, name);
  }
  // Buildings without an idle turret get no angle entry.
  for (const auto& [building, name] : towerNameGODic) {
    engine::Transform* turret = building ? IdleTurretOf(building.get()) : nullptr;
    if (!turret) continue;
    const bool known = std::any_of(towerNameRotationDic.begin(), towerNameRotationDic.end(),
                                   [&](const auto& entry) { return entry.first == name; });
    if (!known) towerNameRotationDic.emplace_back(name, turret->eulerAngles());
  }
  // This date identifies the battle in the file path and the history; WriteToLog may move it on by
  // some seconds.
  dateOfStartBattle = engine::Clock::Now();
}

// Registers the unit under a name that later events use. The registry counts all kinds of units,
// so warrior, soda can, warrior become Troop0, SodaCan0 and Troop2. A soda can is registered
// without an event.
void ReplayLog::newTroopSend(engine::GameObject* unit, engine::Vector3 spawnPoint) {
  if (!unit) return;
  std::string name = "Troop" + std::to_string(troopToTroopInfo.size());
  if (unit->CompareTag(unit_tags::kWarrior)) {
    const Warrior* warrior = unit->GetComponent<Warrior>();
    const int type = warrior ? int(warrior->troopType) : 0;
    const int level = warrior ? warrior->Level() : 0;
    troopToTroopInfo.emplace_back(unit, TroopInfo{type, level, name});
    Record(0, name, spawnPoint);
  } else if (unit->CompareTag(unit_tags::kSodaCan)) {
    troopToTroopInfo.emplace_back(unit, TroopInfo{int(TROOP_TYPES::HERO), 0, "SodaCan" + std::to_string(sodaCanNum++)});
  } else if (unit->CompareTag(unit_tags::kHero)) {
    RecordHero(0, spawnPoint);
    const HeroAttack* hero = unit->GetComponent<HeroAttack>();
    // Taken before the hero is registered below, because that entry copies its level from
    // heroStats.
    if (hero)
      heroStats = HeroStats{hero->selectedHero, hero->heroLevel, hero->ab1Level, hero->ab2Level, hero->ab3Level};
    troopToTroopInfo.emplace_back(unit, TroopInfo{int(TROOP_TYPES::HERO), heroStats.level, "hero"});
  }
}

void ReplayLog::newPickPosition(engine::GameObject* troop, engine::Vector3 point) {
  if (const std::string* name = UnitName(troop)) Record(1, *name, point);
}

// One side must be a registered unit and the other a named building; an attack between two units
// is not recorded.
void ReplayLog::newAttack(engine::GameObject* attacker, engine::GameObject* attacked) {
  if (!attacker || !attacked) return;
  const bool unitSide = IsUnitSide(attacker);
  const std::string* name = unitSide ? UnitName(attacker) : BuildingName(attacker);
  const std::string* other = unitSide ? BuildingName(attacked) : UnitName(attacked);
  if (name && other) Record(2, *name, *other);
}

void ReplayLog::newTargetAssinged(engine::GameObject* chooser, engine::GameObject* target) {
  if (!battleInProgress || !chooser) return;
  const bool unitSide = IsUnitSide(chooser);
  const std::string* name = unitSide ? UnitName(chooser) : BuildingName(chooser);
  if (!name) return;
  // Losing the target is an event of its own, stored as the text "null". A target without a name,
  // by contrast, records nothing.
  if (!target) return Record(3, *name, std::string("null"));
  if (const std::string* other = unitSide ? BuildingName(target) : UnitName(target)) Record(3, *name, *other);
}

void ReplayLog::ObjectDestroyed(engine::GameObject* destroyed) {
  if (!battleInProgress || !destroyed) return;
  const std::string* name = destroyed->CompareTag(unit_tags::kWarrior) ? UnitName(destroyed) : BuildingName(destroyed);
  if (name) Record(4, *name, std::string());
}

// The flag makes a second call do nothing, so a battle gets one end event from here, and clearing
// it stops the clock.
void ReplayLog::EndOfReplay() {
  if (!battleInProgress) return;
  Record(5, "", std::string());
  battleInProgress = false;
}

void ReplayLog::newHeal(engine::GameObject* troop, float amount) {
  if (const std::string* name = UnitName(troop)) Record(6, *name, ReplayNumberText(amount));
}

void ReplayLog::newArtillery(engine::GameObject* bomb, engine::Vector3 velocity, engine::Vector3 target) {
  // The first bomb alone sets the firing point and damage; later shots add just their two events.
  // Without an artillery table the damage is 0.
  if (artilleryInfo.empty() && bomb) {
    const ArtilleryLevel* table = artillery ? artillery.get() : Artillery::InScene();
    artilleryInfo.push_back(ArtilleryInfo{bomb->transform()->position(), table ? table->Damage() : 0});
  }
  // Each shot makes two entries with the same time, the target ahead of the velocity.
  Record(14, "", target);
  Record(7, "", velocity);
}

void ReplayLog::towerLookedUp(engine::GameObject* tower) {
  if (!battleInProgress) return;
  if (const std::string* name = BuildingName(tower)) Record(8, *name, std::string());
}

void ReplayLog::towerTargeting(engine::GameObject* tower) {
  if (!battleInProgress) return;
  if (const std::string* name = BuildingName(tower)) Record(9, *name, std::string());
}

void ReplayLog::newClosestPoint(engine::GameObject* troop, engine::Vector3 point) {
  if (const std::string* name = UnitName(troop)) Record(10, *name, point);
}

void ReplayLog::newDamage(engine::GameObject* victim, float amount) {
  if (!victim) return;
  const bool unit = IsUnitSide(victim) || victim->CompareTag(unit_tags::kSodaCan);
  if (const std::string* name = unit ? UnitName(victim) : BuildingName(victim))
    Record(11, *name, ReplayNumberText(amount));
}

void ReplayLog::SynchronizeTroops() {
  if (battleInProgress) Record(12, "", std::string());
}

void ReplayLog::newTowerRotation(engine::GameObject* building, engine::Vector3 eulerAngles) {
  if (const std::string* name = BuildingName(building)) Record(13, *name, eulerAngles);
}

void ReplayLog::WarriorStopped(bool stopped) {
  // The payload can hold text or a vector but no bool, so the state is written as a word.
  if (battleInProgress) Record(15, "", std::string(stopped ? "True" : "False"));
}

void ReplayLog::FlareActive(bool active) {
  if (battleInProgress) Record(16, "", std::string(active ? "True" : "False"));
}

// ---- the hero ----

void ReplayLog::newHeroInsertState(int state) { RecordHero(1, std::monostate{}, state); }
void ReplayLog::newHeroWayPointMarker(engine::Vector3 point) { RecordHero(6, point); }
void ReplayLog::newHeroRotateTarget(engine::Vector3 point) { RecordHero(9, point); }
void ReplayLog::newHeroPosToMove(engine::Vector3 point) { RecordHero(10, point); }
// The index stays an int in memory and becomes text when HeroEntry writes it.
void ReplayLog::newHeroNextWayPoint(int index) { RecordHero(11, index); }
void ReplayLog::newHeroWayPointToReach(int index) { RecordHero(12, index); }
// An event without payload, which gives a three-item entry in the file.
void ReplayLog::newHeroShoot() { RecordHero(7, std::monostate{}); }
void ReplayLog::newHeroReload() { RecordHero(8, std::monostate{}); }
void ReplayLog::newHeroAb2(engine::Vector3 point) { RecordHero(3, point); }

void ReplayLog::newHeroTowerToAttack(engine::GameObject* tower) {
  // No tower is recorded as "null", while a tower without a name is skipped.
  if (!tower) return RecordHero(4, std::string("null"));
  if (const std::string* name = BuildingName(tower)) RecordHero(4, *name);
}

void ReplayLog::newHeroTowerMarkerInstance(engine::GameObject* tower) {
  if (const std::string* name = BuildingName(tower)) RecordHero(5, *name);
}

void ReplayLog::newHeroAb1(engine::GameObject* tower) {
  if (const std::string* name = BuildingName(tower)) RecordHero(2, *name);
}

// ---- helpers ----

void ReplayLog::Record(int action, std::string go, std::variant<std::string, engine::Vector3> payload) {
  // Appends without asking whether a battle is running; callers that need that test make it
  // themselves. The payload type must agree with LogInfo::CarriesVector for the action, or
  // ReadLogInfo will refuse the whole replay.
  logInfos.push_back(LogInfo{timeOfBattle, action, std::move(go), std::move(payload)});
}

void ReplayLog::RecordHero(int action, std::variant<std::monostate, engine::Vector3, std::string, int> payload,
                           int state) {
  // Here too the payload must fit the action: the reader expects a vector, a name, an index or
  // nothing according to its number.
  heroInfo.push_back(HeroInfo{timeOfBattle, action, state, std::move(payload)});
}

// Finds the unit by identity, not by name. The pointer leads into the registry, so use it at once
// and do not keep it while units are added or the registry is cleared.
const std::string* ReplayLog::UnitName(const engine::GameObject* unit) const {
  if (!unit) return nullptr;
  for (const auto& [object, info] : troopToTroopInfo)
    if (object == unit) return &info.go;
  return nullptr;
}

// The same lookup for buildings. A null result covers both a null object and one that
// StartOfBattle did not name, and callers drop the event in either case.
const std::string* ReplayLog::BuildingName(const engine::GameObject* building) const {
  if (!building) return nullptr;
  for (const auto& [object, name] : towerNameGODic)
    if (object == building) return &name;
  return nullptr;
}

}  // namespace game
