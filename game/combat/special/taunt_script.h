#pragma once
// The Taunt Tower (TOWER7): an ordinary target for the troops that, when destroyed, explodes and
// hurts every troop in its range by distance.
//
// Its range rings count troops ("Warrior", drones included, heroes not) as the gun towers' do
// (candidate_table.h), only to know who is in range. When its unit is destroyed (not when its scene
// merely unloads) the destruction goes to the recorder; then, defending, each troop of its table
// that still exists takes TauntDamage for its distance and, surviving, chooses its target again.
// An upgrading Taunt Tower in "MainScene" and "MultiplayerEnemyScene" does not defend.
// weigthOfTroop comes with the template and changes nothing here.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/combat/weapons/candidate_table.h"

namespace game {

class BattleRecording;
class Tower;

class TauntScript : public engine::Component {
 public:
  engine::Ref<Tower> tower;
  engine::Ref<BattleRecording> replayLog;
  bool isDefense = false;
  CandidateTable warriors;  // troops in range with their ring counts
  int triggerCount = 0;
  std::vector<int> weigthOfTroop;  // by troop kind

  static void Fields(engine::FieldList<TauntScript>& f);

  // The damage at distance d of a Taunt Tower whose tower damage is a: the integer part of
  // a − (a / 1000) × d³ in single precision, 0 beyond d = 8.6 (about 0.36 a at 8.6).
  static int TauntDamage(int a, float d);

  // The unit's ring count, or -1 when it is not listed.
  int RingsOf(const engine::GameObject* unit) const;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroy() override;

 private:
  void Explode();
};

}  // namespace game
