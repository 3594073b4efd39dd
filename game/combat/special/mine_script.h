#pragma once
// The Mine (TOWER8): hidden on an attack path during a battle, it blows itself up a while after the
// first troop or hero steps into its range, hurting every unit in range by distance.
//
// - Its range rings count units as the gun towers' do (candidate_table.h), only to know who is in
//   range: troops ("Warrior") and heroes ("Hero", not in "MainScene"); a drone (DRON) is ignored
//   altogether. The first counted entry starts the countdown, which nothing stops.
// - Visibility: at start the mine takes `material`, the last renderer of its object tree whose
//   object's name has no "Lightning" (the glow it keeps lit), and shows it fully unless a battle
//   hid it (StartOfBattle: alpha 0). While the countdown runs, each frame the alpha is the reveal
//   time so far over timeToReveal, the reveal time grows by the frame time up to timeToReveal and
//   timeToExplode shrinks by it; at 0 or below the mine takes damage equal to its health. A
//   timeToReveal that is not above 0 would be divided by: it is refused when the mine wakes
//   (logged) and the mine then shows fully at the first entry.
// - Explosion, when the mine's unit is destroyed (not when its scene merely unloads): the
//   destruction goes to the recorder; then, defending, each unit of its table that still exists
//   takes MineDamage for its distance, and a troop that survives chooses its target again.
// - An upgrading mine in "MainScene" and "MultiplayerEnemyScene" does not defend and shows fully.
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/combat/weapons/candidate_table.h"

namespace engine {
class Renderer;
}

namespace game {

class BattleRecording;
class Tower;

class MineScript : public engine::Component {
 public:
  engine::Ref<Tower> tower;
  engine::Ref<BattleRecording> replayLog;
  bool isDefense = false;
  CandidateTable warriors;  // units in range with their ring counts
  int triggerCount = 0;
  float timeToExplode = 0;  // seconds from the first entry to the explosion
  float timeToReveal = 0;   // seconds of fade-in after the first entry
  bool detonationCountDownStart = false;
  engine::Ref<engine::Renderer> material;
  float timeToRevealUpWard = 0;
  // The attack paths' waypoints, handed over by the scene loaders for the placement check.
  std::vector<std::vector<engine::Vector3>> pathPoints;
  bool battling = false;

  static void Fields(engine::FieldList<MineScript>& f);
  static void Methods(engine::MethodList<MineScript>& m);

  // The damage at distance x of a mine whose tower damage is a: with d = x + 0.01, the integer
  // part of a − (a / 250) × d³ in single precision, 0 beyond d = 5 (a at the mine, a / 2 at 5).
  static int MineDamage(int a, float x);

  // Every battle set-up calls it: hides the mine (alpha 0) for the battle.
  void StartOfBattle();
  // The unit's ring count, or -1 when it is not listed.
  int RingsOf(const engine::GameObject* unit) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroy() override;

 private:
  void FindMaterial();
  void SetAlpha(float alpha);
  void Explode();
};

}  // namespace game
