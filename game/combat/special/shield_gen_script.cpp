/*
 * Keeps a dome radius for others to ask for: Awake replaces an unusable value with 0, and RadiusOf
 * passes the value on unchecked, so a query made before Awake gets the raw one.
 */
#include "game/combat/special/shield_gen_script.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "game/combat/towers/tower.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

void ShieldGenScript::Fields(engine::FieldList<ShieldGenScript>& f) {
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, shieldRadius);
  REDOUBT_FIELD(f, shield);
}

float ShieldGenScript::RadiusOf(const Tower& building) {
  // Other building types get 0 even if they carry this component.
  if (building.towerType != TOWER_TYPES::TOWER9) return 0;
  const ShieldGenScript* dome = building.GetComponent<ShieldGenScript>();
  return dome ? dome->shieldRadius : 0;
}

void ShieldGenScript::Awake() {
  // A NaN fails the comparison; positive infinity passes it and is caught by isfinite.
  if (shieldRadius >= 0 && std::isfinite(shieldRadius)) return;
  engine::LogException(engine::GameError("Sd4QwY7nLc - " + gameObject()->name() +
                                         " has an unusable shieldRadius; the dome counts as 0."));
  shieldRadius = 0;
}

void ShieldGenScript::OnDestroy() {
  if (replayLog) replayLog->ObjectDestroyed(gameObject());
}

REDOUBT_COMPONENT(ShieldGenScript)

}  // namespace game
