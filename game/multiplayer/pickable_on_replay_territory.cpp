/*
 * Fills and shows the panel of a building picked in a replay, and hides it when the picking lets
 * go. Start hooks two listeners to the picking controller's events; these pass the building to the
 * select and deselect methods, which share selectedPickableTransform. The texts are read from the
 * replay's own tower script at the moment of selection, so they do not follow later changes.
 */
#include "game/multiplayer/pickable_on_replay_territory.h"

#include <string>

#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/platform/touch_picking.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/base/jobs/building_ui.h"
#include "game/base/picking/building_in_hand.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/messenger.h"
#include "game/multiplayer/replay_tower_script.h"

namespace game {

REDOUBT_COMPONENT(PickableOnReplayTerritory)

void PickableOnReplayTerritory::Fields(engine::FieldList<PickableOnReplayTerritory>& f) {
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, pickingController);
}

namespace {

void ShowStateAndRanges(engine::GameObject* building, bool show) {
  // Without a BuildingUI the range indicators are left alone too, not only the panel.
  const BuildingUI* ui = building->GetComponent<BuildingUI>();
  if (!ui) return;
  if (ui->buildingState) ui->buildingState->SetActive(show);
  building_in_hand::ShowRanges(building, show);
}

}  // namespace

void PickableOnReplayTerritory::Start() {
  // A controller set in the scene wins; the main camera is only the fallback. With neither, no
  // listener is added and taps do nothing.
  if (!pickingController)
    if (engine::Camera* camera = engine::Camera::main())
      pickingController = camera->gameObject()->GetComponent<engine::MobilePickingController>();
  // The engine's scene-bound calls carry no object, so the picking's events are listened to here.
  if (auto* picking = pickingController.get()) {
    engine::Ref<PickableOnReplayTerritory> self(this);
    picking->OnPickableTransformSelected.AddListener([self](engine::GameObject* b) {
      if (self) self->OnPickableTransformSelectedEnemy(b);
    });
    picking->OnPickableTransformDeselected.AddListener([self](engine::GameObject* b) {
      if (self) self->OnPickableTransformDeselectedEnemy(b);
    });
  }
}

void PickableOnReplayTerritory::OnPickableTransformSelectedEnemy(engine::GameObject* pickableTransform) {
  // The building already selected is ignored, so its texts are not rebuilt.
  if (!pickableTransform || selectedPickableTransform.get() == pickableTransform) return;
  const ReplayTowerScript* tower = pickableTransform->GetComponent<ReplayTowerScript>();
  BuildingUI* ui = pickableTransform->GetComponent<BuildingUI>();
  // Both parts are required before anything changes, so a failed selection keeps the earlier one.
  if (!tower || !ui) return;
  // Levels count from 0 inside and from 1 on the panel: level 2 is shown as 3.
  if (ui->buildingName)
    ui->buildingName->text = Messenger::TowerToName(int(tower->towerType)) + " " + LanguageManager::getString("lvl") +
                             std::to_string(tower->level + 1);
  if (ui->buildingHealth)
    ui->buildingHealth->text = LanguageManager::getString("health") + std::to_string(tower->maxHealth);
  if (ui->buildingDamage)
    ui->buildingDamage->text = LanguageManager::getString("damage") + std::to_string(tower->damage);
  ShowStateAndRanges(pickableTransform, true);
  selectedPickableTransform = pickableTransform;
}

void PickableOnReplayTerritory::OnPickableTransformDeselectedEnemy(engine::GameObject* pickableTransform) {
  if (pickableTransform) ShowStateAndRanges(pickableTransform, false);
  // Cleared even for a null building; otherwise the next tap on the same one would be taken for a
  // repeat and ignored.
  selectedPickableTransform = nullptr;
}

}  // namespace game
