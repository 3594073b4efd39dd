#pragma once
// The component of every building: its kind, its building job (first construction or upgrade),
// the counters of the troops attacking it, and its two save records.
//
// Tower record (Serialize), keys in this order: "position" {"x","y","z"}, "Id" (the object's
// run-time instance number, never read), "level", "name", "Upgrading" (boolean), "upgStartTime"
// (the en-US general date and time text), "UpgTotalTime" (seconds as the float's round-trip text,
// a whole number without a decimal point), "UpgfirstBuild" (boolean), "towerType" (integer).
// Tower layout record (SerializeForTowerWriter), for the enemy base files: "position", "level"
// (overwriteLevel), "name", "towerType".
//
// Reading a tower record (Deserialize): the position, the name and the level (a real is rounded to
// the nearest whole number, halves to even; through the level setter), then by the active scene:
// - "MainScene": "Upgrading" and "UpgfirstBuild" must be JSON booleans; "upgStartTime" is parsed as
//   en-US text; "UpgTotalTime" is rounded to whole seconds like the level (3599.5 reads as 3600);
// - "MultiplayerEnemyScene" (records built from the game server's text): "Upgrading" and
//   "UpgfirstBuild" are upgrading when their text is "True" (a JSON true reads as "True"); the
//   other two as in the home scene;
// - any other scene: the four upgrade fields are not read;
// then "towerType". "Id" is never read. A key that is missing or holds a value of the wrong kind
// (a type outside TOWER_TYPES included) is logged with an id naming the key and the building, and
// its field keeps the value it had; the other keys are still read. SetPos reads the position only.
#include <vector>

#include "engine/object/template_ref.h"
#include "engine/services/date_time.h"
#include "game/combat/towers/tower_types.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/troop_types.h"
#include "game/core/producers/building_links.h"

namespace engine {
class Transform;
}

namespace game {

class Tower : public BaseOfUnit, public ProducerBuilding {
 public:
  TOWER_TYPES towerType = TOWER_TYPES::TOWER1;
  engine::Ref<engine::GameObject> shotTarget;  // where troops' shots fly to
  bool upgrading = false;
  engine::DateTime upgStartTime;  // local date and time the job started
  float upgTotalTime = 0;         // seconds
  bool firstBuild = false;
  int overwriteLevel = 0;  // the level the layout record gives
  // Living troops of each kind whose target this building is; the troops alone change them.
  int warriors1Attacking = 0;
  int warriors2Attacking = 0;
  int warriors3Attacking = 0;
  int warriors4Attacking = 0;
  std::vector<engine::TemplateRef> towerModels;
  engine::Ref<engine::Transform> shotSpawn;
  engine::Ref<engine::Transform> movingBody;
  bool boostable = false;
  float energyBoost = 0;
  engine::Ref<engine::GameObject> boostEffect;
  bool isTowerFreezed = false;

  static void Fields(engine::FieldList<Tower>& f);

  // What the producers read through ProducerBuilding (building_links.h).
  int BuildingLevel() const override { return Level(); }
  bool BeingUpgraded() const override { return upgrading; }

  float EnergyBoost() const { return energyBoost; }
  // Stores the boost share, takes the last direct child tagged "BoostEffect" as boostEffect, and on
  // a boostable building shows it exactly while the share is above 0.
  void SetEnergyBoost(float value);

  // The damage of one shot or strike of the building's weapon: RoundToInt((energyBoost + 1) x
  // damageByLevel[level] + 0.001) in single precision, halves to even. The 0.001 lifts an exact
  // half (12.5 with a boost of 0.25 on 10) to the next whole number.
  int ShotDamage() const;

  // The counter of troops of that kind attacking this building; nullptr for kinds without one.
  int* AttackersOf(TROOP_TYPES type);

  engine::Json Serialize() override;
  engine::Json SerializeForTowerWriter() override;
  void Deserialize(const engine::Json& record) override;
  void SetPos(const engine::Json& record) override;
  // The index of a defence kind in the battle scenes' reward shares (towerPercentageReward); -1 for
  // the Teleport and the economy buildings, which earn no share.
  static int RewardIndexOf(TOWER_TYPES kind);

 protected:
  int RewardIndex() const override;
  BattleRecording* Recorder() const override;

 private:
  void ReadUpgradeState(const engine::Json& record, bool serverText);
};

}  // namespace game
