#include "game/battle/pickable_on_enemy_territory.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/battle/instantiate_warrior.h"
#include "game/multiplayer/replay_log.h"

namespace game {

REDOUBT_COMPONENT_DERIVED(PickableOnEnemyTerritory, PickableInBattle)

void PickableOnEnemyTerritory::Fields(engine::FieldList<PickableOnEnemyTerritory>& f) {
  REDOUBT_FIELD(f, tutorialController);
  REDOUBT_FIELD(f, tutorialOverlay);
}

ReplayLog* PickableOnEnemyTerritory::Recorder() const {
  return instantiateWarrior ? instantiateWarrior->replayLog.get() : nullptr;
}

bool PickableOnEnemyTerritory::HeroMayWalk() const { return !flareActive && !ArtilleryOn(); }

void PickableOnEnemyTerritory::TutorialStep(engine::GameObject* /*tower*/) {
  // The first attack's artillery lesson takes its target's tap here once the tutorials exist.
  if (!tutorialController || !tutorialOverlay) return;
}

}  // namespace game
