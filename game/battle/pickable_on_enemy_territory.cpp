/*
 * Supplies the single-player answers to the hooks that PickableInBattle calls during a battle:
 * where to record, whether the hero may walk, and what a tower tap means to the tutorial. It keeps
 * no state of its own beyond the two tutorial links, which TutorialStep fills on first need.
 */
#include "game/battle/pickable_on_enemy_territory.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/platform/tutorial_manager.h"
#include "game/battle/artillery.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/tutorial/tutorial_controller.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/stores/tutorial_progress.h"

namespace game {

REDOUBT_COMPONENT_DERIVED(PickableOnEnemyTerritory, PickableInBattle)

namespace {
// The first attack's tutorial (its place in the battle tutorials) waits at this stage for the tap.
constexpr int kFirstAttackTutorial = 0, kMarkedTowerStage = 6;
}  // namespace

void PickableOnEnemyTerritory::Fields(engine::FieldList<PickableOnEnemyTerritory>& f) {
  REDOUBT_FIELD(f, tutorialController);
  REDOUBT_FIELD(f, tutorialOverlay);
}

BattleRecording* PickableOnEnemyTerritory::Recorder() const {
  return instantiateWarrior ? instantiateWarrior->replayLog.get() : nullptr;
}

bool PickableOnEnemyTerritory::HeroMayWalk() const { return !flareActive && !ArtilleryOn(); }

void PickableOnEnemyTerritory::TutorialStep(engine::GameObject* tower) {
  // Tested first, so once the tutorial is done a tap costs no scene lookup.
  if (TutorialProgress::IsDone(2)) return;
  if (!tutorialController) tutorialController = TutorialController::InScene();
  // The overlay is taken from the controller, so the controller has to be found first. Links set
  // by the scene data are kept.
  if (!tutorialOverlay && tutorialController) tutorialOverlay = tutorialController->tmManager;
  if (!tutorialController || !tutorialOverlay || !tutorialOverlay->IsPlaying()) return;
  const engine::GameObject* target = tutorialController->artilleryDefenseTarget.get();
  if (!target || tower != target || tutorialOverlay->CurrentStage(kFirstAttackTutorial) != kMarkedTowerStage) return;
  // A missing artillery does not hold the tutorial back: the stage still advances.
  if (artillery) artillery->canShoot = true;
  tutorialOverlay->NextStage();
}

}  // namespace game
