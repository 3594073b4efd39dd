/*
 * Handles taps in two phases, split by attacking. While it is true, selection and release go to
 * the base class; once EndOfAttack clears it, the same events pick up and drop garrison buildings.
 * A tap leads to SelectForPlacing, a started move sets dragStart, BeforeFlare then pans the camera
 * each frame, each move recolours the plate, and the deselect event settles the drop. The steps
 * share go, selectedPickableTransform, isSelected and startPos, so whatever ends a selection has
 * to reset them together with the grid and the arrows.
 */
#include "game/battle/pickable_on_multi_enemy_territory.h"

#include <utility>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/touch_picking.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/picking/building_in_hand.h"
#include "game/battle/multiplayer_scene_links.h"
#include "game/battle/send_warr_obj_manager.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/units/unit_tags.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

REDOUBT_COMPONENT_DERIVED(PickableOnMultiEnemyTerritory, PickableInBattle)

void PickableOnMultiEnemyTerritory::Fields(engine::FieldList<PickableOnMultiEnemyTerritory>& f) {
  REDOUBT_FIELD(f, cam);
  REDOUBT_FIELD(f, deskValidColor);
  REDOUBT_FIELD(f, deskInvalidColor);
}

void PickableOnMultiEnemyTerritory::Methods(engine::MethodList<PickableOnMultiEnemyTerritory>& m) {
  REDOUBT_METHOD(m, EndOfAttack);
}

// ---- start and frames ----

void PickableOnMultiEnemyTerritory::Start() {
  // The base start comes first because it fills pickingController and touchInput, which the
  // listeners below are attached to.
  PickableInBattle::Start();
  if (!cam)
    if (engine::GameObject* main = engine::GameObject::Find("Main Camera")) cam = main->GetComponent<engine::Camera>();
  if (TowerModelManager* pool = TowerModelManager::i.get()) {
    arrows = pool->arrows;
    desk = pool->desk;
  }
  // The listeners hold a Ref and test it on each call, so an event that arrives after this
  // component is gone does nothing.
  engine::Ref<PickableOnMultiEnemyTerritory> self(this);
  if (auto* picking = pickingController.get()) {
    picking->OnPickableTransformMoveStarted.AddListener([self](engine::GameObject* b) {
      if (self) self->OnPickableTransformMoveStarted(b);
    });
    picking->OnPickableTransformMoved.AddListener([self](engine::GameObject* b) {
      if (self) self->OnPickableTransformMoved(b);
    });
  }
  if (auto* input = touchInput.get())
    input->OnDragStop.AddListener([self] {
      // Stops the edge panning as soon as the drag ends, though the building may stay selected.
      if (self) self->dragStart = false;
    });
}

void PickableOnMultiEnemyTerritory::BeforeFlare() {
  if (dragStart) OnDragUpdateCall();
}

void PickableOnMultiEnemyTerritory::LateUpdate() {
  PickableInBattle::LateUpdate();
  // A building about to be destroyed must not take the arrow marker, which the tower pool keeps
  // for the whole run, with it.
  if (go && go->isDestroying()) {
    building_in_hand::ReleaseArrows(arrows.get());
    ShowGrid(false);
    // go is not cleared by a drop, so this cleanup also runs when the building dropped last is
    // destroyed. Clearing it here keeps the cleanup from running again on the next frame.
    go = nullptr;
    selectedPickableTransform = nullptr;
    isSelected = dragStart = false;
  }
}

void PickableOnMultiEnemyTerritory::OnDestroy() {
  // SelectForPlacing switches movability on and a drop leaves it on, so it is taken back here.
  // During the attack this class has not touched it.
  if (!attacking && pickingController) pickingController->SetSelectionMovable(false);
}

void PickableOnMultiEnemyTerritory::EndOfAttack() { attacking = false; }

BattleRecording* PickableOnMultiEnemyTerritory::Recorder() const { return BattleRecording::InScene(); }

// ---- selecting ----

void PickableOnMultiEnemyTerritory::OnPickableTransformSelectedEnemy(engine::GameObject* b) {
  if (!b || b->CompareTag(unit_tags::kPub)) return;
  if (attacking) {
    startPos = b->transform()->position();
    SelectDuringAttack(b);
    return;
  }
  // The building already in hand keeps its startPos: taking it again would make the spot it was
  // dragged to the place a bad drop returns to.
  if (selectedPickableTransform.get() == b) return;
  // The place a bad drop returns to. A building picked up at (4, 0, 6) and let go where it may not
  // stand goes back to (4, 0, 6).
  startPos = b->transform()->position();
  SelectForPlacing(b);
}

void PickableOnMultiEnemyTerritory::SelectForPlacing(engine::GameObject* b) {
  if (!grid) ShowGrid(false);  // finds it
  go = b;
  // A pop still running from an earlier selection is stopped first, so that popRoutine_ tracks the
  // only one.
  StopCoroutine(popRoutine_);
  popRoutine_ = StartCoroutine(AnimateScaleForSelection(engine::Ref<engine::GameObject>(b)));
  isSelected = true;
  if (pickingController) pickingController->SetSelectionMovable(true);
  ShowGrid(true);
  building_in_hand::AttachArrows(arrows.get(), b);
  ShowRanges(b, true);
  if (pickingController) pickingController->snapToGrid = !building_in_hand::IsMine(b);
  selectedPickableTransform = b;
  // No move event has come yet, so without this the plate would keep the colour of the building
  // handled before.
  ColourDesk(b);
}

engine::Routine PickableOnMultiEnemyTerritory::AnimateScaleForSelection(engine::Ref<engine::GameObject> b) {
  return building_in_hand::PopForSelection(std::move(b));
}

void PickableOnMultiEnemyTerritory::OnPickableTransformForAttack(engine::GameObject* b) {
  if (!b || b->CompareTag(unit_tags::kPub)) return;
  PickableInBattle::OnPickableTransformForAttack(b);
}

// ---- moving and dropping ----

bool PickableOnMultiEnemyTerritory::MovingAllowed() const {
  return pickingController && pickingController->selectionMovable();
}

// Only raises the flag; the panning itself runs from BeforeFlare each frame, so it goes on while
// the pointer rests at the edge and no move is reported.
void PickableOnMultiEnemyTerritory::OnPickableTransformMoveStarted(engine::GameObject* /*b*/) { dragStart = true; }

void PickableOnMultiEnemyTerritory::OnPickableTransformMoved(engine::GameObject* b) {
  if (!b || b->CompareTag(unit_tags::kPub) || !MovingAllowed()) return;
  if (isSelected) ColourDesk(b);
  // Looked up afresh on each move; a scene without the links or the booster skips the step.
  if (auto* links = engine::GameObject::FindObjectOfType<MultiplayerEnergyBooster>())
    if (EnergyBoosterScript* booster = links->EnergyBooster()) booster->SetBoosterToTowers();
}

// The drop is settled when the building is deselected, so the end of a move alone changes nothing
// and the building stays in hand.
void PickableOnMultiEnemyTerritory::OnPickableTransformMoveEnded(engine::Vector3 /*startPos*/,
                                                                 engine::GameObject* /*b*/) {}

void PickableOnMultiEnemyTerritory::OnPickableTransformDeselectedEnemy(engine::GameObject* b) {
  if (!b || b->CompareTag(unit_tags::kPub)) return;
  if (attacking) return PickableInBattle::OnPickableTransformDeselectedEnemy(b);
  // Without a building in hand there is nothing to drop, for instance after LateUpdate has cleared
  // the selection of a destroyed one.
  if (!MovingAllowed() || !isSelected) return;
  dragStart = false;
  if (!building_in_hand::SpotSuits(b, true)) b->transform()->SetPosition(startPos);
  ShowGrid(false);
  building_in_hand::ReleaseArrows(arrows.get());
  ShowRanges(b, false);
  isSelected = false;
  StopCoroutine(popRoutine_);
  // A drop within the 0.25 s pop would otherwise leave the building at an in-between size.
  b->transform()->SetLocalScale(engine::Vector3::one());
  selectedPickableTransform = nullptr;
}

void PickableOnMultiEnemyTerritory::ColourDesk(engine::GameObject* b) {
  if (desk) desk->color = building_in_hand::SpotSuits(b, false) ? deskValidColor : deskInvalidColor;
}

// ---- edge panning ----

bool PickableOnMultiEnemyTerritory::IsMouseOnEdge() const {
  return building_in_hand::OnScreenEdge(building_in_hand::PointerPosition());
}

void PickableOnMultiEnemyTerritory::OnDragUpdateCall() {
  building_in_hand::PanAtScreenEdge(touchCamera.get(), building_in_hand::PointerPosition());
}

// ---- scene objects ----

void PickableOnMultiEnemyTerritory::ShowGrid(bool show) {
  // The grid is searched for only while unset, so a failed search is tried again on the next call.
  if (!grid)
    if (auto* holder = engine::GameObject::FindObjectOfType<SendWarrObjManager>()) grid = holder->grid;
  if (grid) grid->SetActive(show);
}

}  // namespace game
