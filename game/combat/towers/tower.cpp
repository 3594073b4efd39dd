/*
 * Adds to the base unit what a building needs: its kind, upgrade state, energy boost, attacker
 * counters and the way to its battle recorder. Serialize and Deserialize share their keys, yet the
 * upgrade state is read back in just two scenes, which differ in how they write the flags.
 * SerializeForTowerWriter builds a smaller record of its own. When a key read here is missing or
 * unusable, the problem is logged, the field keeps its value and reading goes on with the next
 * key.
 */
#include "game/combat/towers/tower.h"

#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/special/shield_gen_script.h"
#include "game/combat/special/taunt_script.h"
#include "game/combat/special/teleport.h"
#include "game/combat/towers/recorder_holder.h"
#include "game/combat/weapons/howitzer.h"
#include "game/combat/weapons/laser_shooting.h"
#include "game/combat/weapons/thunder_shooting.h"
#include "game/combat/weapons/tower_shooting.h"
#include "game/core/producers/gold_stock_script.h"
#include "game/core/producers/titanium_stock_script.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/stores/json_extension.h"
#include "game/core/stores/scene_names.h"

namespace game {

// upgStartTime is not in this list; ReadUpgradeState fills it from the record.
void Tower::Fields(engine::FieldList<Tower>& f) {
  REDOUBT_FIELD(f, towerType);
  REDOUBT_FIELD(f, shotTarget);
  REDOUBT_FIELD(f, upgrading);
  REDOUBT_FIELD(f, upgTotalTime);
  REDOUBT_FIELD(f, firstBuild);
  REDOUBT_FIELD(f, overwriteLevel);
  REDOUBT_FIELD(f, warriors1Attacking);
  REDOUBT_FIELD(f, warriors2Attacking);
  REDOUBT_FIELD(f, warriors3Attacking);
  REDOUBT_FIELD(f, warriors4Attacking);
  REDOUBT_FIELD(f, towerModels);
  REDOUBT_FIELD(f, shotSpawn);
  REDOUBT_FIELD(f, movingBody);
  REDOUBT_FIELD(f, boostable);
  REDOUBT_FIELD(f, energyBoost);
  REDOUBT_FIELD(f, boostEffect);
  REDOUBT_FIELD(f, isTowerFreezed);
}

// The value is a fraction, 0.2 for 20 percent more damage. It is stored even when boostable is
// false, since that flag controls just the visible effect. The last child with the tag wins; if
// none has it, an effect found or assigned earlier stays in use.
void Tower::SetEnergyBoost(float value) {
  energyBoost = value;
  for (engine::Transform* child : transform()->children())
    if (child->gameObject()->CompareTag("BoostEffect")) boostEffect = child->gameObject();
  if (boostable && boostEffect) boostEffect->SetActive(value > 0);
}

// The 0.001 lifts exact halves, so they go up however RoundToInt treats them: a boost of 0.25 on
// 50 damage gives 62.5, then 62.501, then 63.
int Tower::ShotDamage() const { return engine::Mathf::RoundToInt((energyBoost + 1) * float(DamageAtLevel()) + 0.001f); }

// Hands out the counter itself, so a caller can change it in place. Other troop types give null,
// which has to be checked before use.
int* Tower::AttackersOf(TROOP_TYPES type) {
  switch (type) {
    case TROOP_TYPES::TROOP1: return &warriors1Attacking;
    case TROOP_TYPES::TROOP2: return &warriors2Attacking;
    case TROOP_TYPES::TROOP3: return &warriors3Attacking;
    case TROOP_TYPES::TROOP4: return &warriors4Attacking;
    default: return nullptr;
  }
}

int Tower::RewardIndex() const { return RewardIndexOf(towerType); }

int Tower::RewardIndexOf(TOWER_TYPES kind) {
  switch (kind) {
    case TOWER_TYPES::TOWER1:
    case TOWER_TYPES::TOWER2:
    case TOWER_TYPES::TOWER3:
    case TOWER_TYPES::TOWER4:
    case TOWER_TYPES::TOWER5:
    case TOWER_TYPES::TOWER6: return int(kind);
    // From here on the index falls behind the enum value, because the Teleport and the economy
    // buildings have values but no reward slot: TOWER7 is 7 and gets 6, TOWER9 is 12 and gets 8. A
    // caller must rule out -1 before using the result as an index.
    case TOWER_TYPES::TOWER7: return 6;
    case TOWER_TYPES::TOWER8: return 7;
    case TOWER_TYPES::TOWER9: return 8;
    case TOWER_TYPES::TOWER10: return 9;
    default: return -1;  // the Teleport and the economy buildings earn no share
  }
}

// The recorder is held by the building's weapon or special component, asked in this order:
// TowerShooting, Teleport, GoldStockScript, TitaniumStockScript, TitaniumMineReplay, Howitzer,
// LaserShooting, ThunderShooting, TauntScript, MineScript, ShieldGenScript, EnergyBoosterScript.
BattleRecording* Tower::Recorder() const {
  // The first component found decides. If its recorder is not set, the result is null and the
  // later ones are not asked.
  if (const auto* weapon = GetComponent<TowerShooting>()) return weapon->replayLog.get();
  if (const auto* store = GetComponent<Teleport>()) return store->replayLog.get();
  if (const auto* gold = GetComponent<GoldStockScript>()) return gold->replayLog.get();
  if (const auto* titanium = GetComponent<TitaniumStockScript>()) return titanium->replayLog.get();
  // Found through its interface, so this file needs no header from the higher subsystem that
  // implements it.
  if (const auto* mine = GetComponent<RecorderHolder>()) return mine->HeldRecorder();
  if (const auto* howitzer = GetComponent<Howitzer>()) return howitzer->replayLog.get();
  if (const auto* laser = GetComponent<LaserShooting>()) return laser->replayLog.get();
  if (const auto* thunder = GetComponent<ThunderShooting>()) return thunder->replayLog.get();
  if (const auto* taunt = GetComponent<TauntScript>()) return taunt->replayLog.get();
  if (const auto* mine = GetComponent<MineScript>()) return mine->replayLog.get();
  if (const auto* dome = GetComponent<ShieldGenScript>()) return dome->replayLog.get();
  if (const auto* booster = GetComponent<EnergyBoosterScript>()) return booster->replayLog.get();
  return nullptr;
}

// ---- records ----

engine::Json Tower::Serialize() {
  // The base record comes first and the building's own keys are added to it; Deserialize follows
  // the same order.
  engine::Json record = BaseOfUnit::Serialize();
  record["Upgrading"] = upgrading;
  record["upgStartTime"] = upgStartTime.ToString();
  record["UpgTotalTime"] = engine::JsonFloat(upgTotalTime);
  record["UpgfirstBuild"] = firstBuild;
  record["towerType"] = int(towerType);
  return record;
}

engine::Json Tower::SerializeForTowerWriter() {
  engine::Json record = engine::Json::object();
  record["position"] = JSONExtension::Vector3ToDictioanry(transform()->position());
  // The level written is the overwriteLevel field, not what Level() reports.
  record["level"] = overwriteLevel;
  record["name"] = gameObject()->name();
  record["towerType"] = int(towerType);
  return record;
}

namespace {

// One marker for both a missing key and a value that is no whole number. It lies outside the
// 32-bit range and is no building kind, so the range checks below turn it away.
constexpr int64_t kNoNumber = INT64_MIN;

// The pointer leads into the record, so it is good only while the record lives unchanged.
const engine::Json* Find(const engine::Json& record, const char* key) {
  auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

// The id tells the log entries of the different keys apart. Control returns to the caller, which
// carries on.
void Unreadable(const char* id, const char* key, const std::string& building, const char* expected) {
  engine::LogException(engine::GameError(std::string(id) + " - The tower record of " + building + " has no " +
                                         expected + " under \"" + key + "\"; that value stays as it was."));
}

}  // namespace

// The base part is read before the type test, so a record that is no object still reaches
// BaseOfUnit. In scenes other than the two named here the upgrade fields keep their values, while
// the kind is read in any scene.
void Tower::Deserialize(const engine::Json& record) {
  BaseOfUnit::Deserialize(record);
  if (!record.is_object()) return;
  const std::string scene = engine::SceneManager::GetActiveSceneName();
  if (scene == scene_names::kMain)
    ReadUpgradeState(record, false);
  else if (scene == scene_names::kMultiplayerEnemy)
    ReadUpgradeState(record, true);
  const engine::Json* type = Find(record, "towerType");
  const int64_t whole = type ? engine::JsonToInt64(*type, kNoNumber) : kNoNumber;
  // The kind is checked as a 64-bit number before the cast. Narrowed first, 4294967296 would wrap
  // to 0 and pass for a real kind.
  if (IsTowerType(whole))
    towerType = TOWER_TYPES(whole);
  else
    Unreadable("wXUK24FKRl", "towerType", gameObject()->name(), "building kind");
}

void Tower::ReadUpgradeState(const engine::Json& record, bool serverText) {
  const std::string& building = gameObject()->name();
  // The flags: JSON booleans in the home scene; in the multiplayer scene the text "True".
  const auto flag = [&](const char* key, const char* id, bool& field) {
    const engine::Json* v = Find(record, key);
    // With server text, a value other than exactly "True" gives false without a log entry, "true"
    // included; just a missing key is reported. In the home scene a value that is no JSON boolean
    // is reported and the field stays.
    if (v && serverText)
      field = engine::JsonToText(*v) == "True";
    else if (v && v->is_boolean())
      field = v->get<bool>();
    else
      Unreadable(id, key, building, serverText ? "value" : "JSON boolean");
  };
  flag("Upgrading", "rcpbLqU3j5", upgrading);

  const engine::Json* start = Find(record, "upgStartTime");
  std::optional<engine::DateTime> date;
  // A start time that is not a string is never parsed, so it ends in the same report as a missing
  // or malformed one.
  if (start && start->is_string()) date = engine::DateTime::Parse(start->get<std::string>());
  if (date)
    upgStartTime = *date;
  else
    Unreadable("3jabeoeIqv", "upgStartTime", building, "en-US date and time");

  const engine::Json* total = Find(record, "UpgTotalTime");
  const int64_t seconds = total ? engine::JsonToInt64(*total, kNoNumber) : kNoNumber;
  // Seconds outside the 32-bit range are refused: 3000000000 is reported and the old duration
  // stays. Zero and negative numbers are accepted. Stored as a float, whole seconds are exact up
  // to 16777216.
  if (seconds != kNoNumber && seconds >= INT32_MIN && seconds <= INT32_MAX)
    upgTotalTime = float(seconds);
  else
    Unreadable("vaoYJCK0BA", "UpgTotalTime", building, "number of seconds");

  flag("UpgfirstBuild", "VJXR4y461b", firstBuild);
}

// Leaves the kind and the upgrade state alone, which lets RestoreBuilding use it when it wants the
// position without the rest of the record.
void Tower::SetPos(const engine::Json& record) { BaseOfUnit::SetPos(record); }

REDOUBT_COMPONENT_DERIVED(Tower, BaseOfUnit)

}  // namespace game
