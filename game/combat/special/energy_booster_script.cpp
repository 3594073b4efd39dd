/*
 * Hands out a damage boost in one pass over a list of towers, on call and not per frame, and
 * reports its own destruction to the recorder.
 */
#include "game/combat/special/energy_booster_script.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/combat/towers/tower.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

void EnergyBoosterScript::Fields(engine::FieldList<EnergyBoosterScript>& f) {
  REDOUBT_FIELD(f, boostAreaRadius);
  REDOUBT_FIELD(f, helperTowers);
  REDOUBT_FIELD(f, boostPercentageFloater);
  REDOUBT_FIELD(f, replayLog);
}

void EnergyBoosterScript::Methods(engine::MethodList<EnergyBoosterScript>& m) { REDOUBT_METHOD(m, SetBoosterToTowers); }

void EnergyBoosterScript::SetBoosterToTowers() {
  // Purging first lets the loop below use each entry without a null check.
  std::erase_if(helperTowers, [](const engine::Ref<engine::GameObject>& t) { return !t || t->isDestroying(); });
  const engine::Vector3 here = transform()->position();
  for (const engine::Ref<engine::GameObject>& building : helperTowers) {
    Tower* tower = building->GetComponent<Tower>();
    if (!tower) continue;
    // Resetting before the range test takes an earlier boost away from a tower that is out of
    // reach: with radius 5, one at 5.1 ends with 0.
    tower->SetEnergyBoost(0);
    if (engine::Vector3::Distance(building->transform()->position(), here) <= float(boostAreaRadius))
      tower->SetEnergyBoost(boostPercentageFloater);
  }
}

void EnergyBoosterScript::OnDestroy() {
  if (replayLog) replayLog->ObjectDestroyed(gameObject());
}

REDOUBT_COMPONENT(EnergyBoosterScript)

}  // namespace game
