/*
 * Lists troops as they enter and leave a trigger and hurts the listed ones when the tower is
 * brought down; nothing runs per frame. The isDefense flag gates both trigger handlers and the
 * blast, so clearing it in Start turns off all of them, while the destruction is still recorded.
 */
#include "game/combat/special/taunt_script.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/unit_tags.h"
#include "game/combat/units/warrior.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

using engine::GameObject;

void TauntScript::Fields(engine::FieldList<TauntScript>& f) {
  REDOUBT_FIELD(f, tower);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, isDefense);
  REDOUBT_FIELD(f, triggerCount);
  REDOUBT_FIELD(f, weigthOfTroop);
}

// For a = 1000 and d = 5 the cube is 125, so the damage is 1000 − 1 × 125 = 875.
int TauntScript::TauntDamage(int a, float d) {
  if (d > 8.6f) return 0;
  const float cube = float(std::pow(double(d), 3.0));
  const float fa = float(a);
  return int(fa - (fa / 1000.0f) * cube);
}

void TauntScript::Start() {
  if (StopsDefendingWhileUpgrading(tower.get())) isDefense = false;
}

// ---- the range table ----

int TauntScript::RingsOf(const GameObject* unit) const { return warriors.RingsOf(unit); }

void TauntScript::OnTriggerEnter(engine::Collider& other) {
  if (!isDefense) return;
  GameObject* unit = other.gameObject();
  if (!unit->CompareTag(unit_tags::kWarrior)) return;
  warriors.Enter(unit, triggerCount);
}

void TauntScript::OnTriggerExit(engine::Collider& other) {
  if (!isDefense) return;
  int rings = 0;
  // The count changes only when Exit returns true.
  if (warriors.Exit(other.gameObject(), rings)) triggerCount = rings;
}

// ---- the explosion ----

void TauntScript::OnDestroy() {
  if (!tower || !tower->destroyed) return;  // only a tower brought down, not one unloaded with its scene
  if (replayLog) replayLog->ObjectDestroyed(gameObject());
  if (isDefense) Explode();
}

void TauntScript::Explode() {
  // Reads the tower unchecked, relying on the test in OnDestroy, its only caller.
  const int a = tower->ShotDamage();
  const engine::Vector3 at = transform()->position();
  ExplodeOnListed(warriors, at, [a](float d) { return TauntDamage(a, d); });
}

REDOUBT_COMPONENT(TauntScript)

}  // namespace game
